/*
 * Enciphers and deciphers the fixed-width fields of the data files with Blowfish in ECB mode
 * through libmcrypt: each integer or real is rendered as 8 text bytes and each text is zero-padded
 * to its field width, then the bytes are enciphered in place before writing and deciphered in
 * place after reading. The key is built from a seed. InitFieldCipher sets up the process-wide
 * g_pCipherContext, and CloneFieldCipher rebuilds an equal context from the stored seed.
 * CThreadFieldCipher makes such a clone its thread's cipher, which Context prefers over the
 * global. CCipherFieldRun deciphers a run of fields in buffered chunks, and InitFieldCipher must
 * succeed before any field is read or written.
 */
#include "storage/field_cipher.h"

#include "model/helpers.h"
#include "platform/number_text.h"
#include "platform/runtime_random.h"
#include "storage/record_io.h"

#include <mcrypt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#ifndef QUORLIN_CIPHER_SEED
#error "QUORLIN_CIPHER_SEED must be set by the build"
#endif

// Owned here: created by InitFieldCipher and deleted by ReleaseFieldCipher. While it is null and
// no thread cipher is set, every field read or write throws std::logic_error from Context.
CFieldCipher* g_pCipherContext = nullptr;

namespace {

// The seed that keyed g_pCipherContext, for its clones.
uint32_t s_nContextSeed = 0;
// The cipher of this thread while a CThreadFieldCipher lives on it.
thread_local const CFieldCipher* t_pThreadCipher = nullptr;

} // namespace

namespace {

// The handle is held untyped in the object; this gives it back libmcrypt's MCRYPT type for each
// call.
MCRYPT Module(void* module)
{
    return static_cast<MCRYPT>(module);
}

// A cipher set on this thread by CThreadFieldCipher wins, so a thread working with a clone uses it
// rather than the shared global context.
const CFieldCipher& Context()
{
    if (t_pThreadCipher)
        return *t_pThreadCipher;
    if (!g_pCipherContext)
        throw std::logic_error("the field cipher is not keyed");
    return *g_pCipherContext;
}

// Renders "%8ld" into the first 8 bytes of a zeroed block: a longer form is cut.
void RenderInt(unsigned char (&block)[kNumberFieldSize + 1], int32_t value)
{
    // Sixteen bytes hold any int32_t in decimal, which is at most 11 characters with the sign;
    // to_chars writes no terminating zero, so the length comes from the returned end.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const size_t length = static_cast<size_t>(end - digits);
    // A form of 8 or more characters is cut: -12345678 keeps only "-1234567". 42 gets six blanks
    // of left padding and becomes "      42".
    if (length >= kNumberFieldSize) {
        std::memcpy(block, digits, kNumberFieldSize);
    } else {
        const size_t padding = kNumberFieldSize - length;
        std::memset(block, ' ', padding);
        std::memcpy(block + padding, digits, length);
    }
}

// Renders "%04.4lf" cut to its first 8 characters; the rest of the block stays zero.
void RenderDouble(unsigned char (&block)[kNumberFieldSize + 1], double value)
{
    // At most kNumberFieldSize characters are copied; a shorter text leaves zero bytes after it in
    // the zeroed block.
    const std::string text = FormatFixedZeroPadded(value, 4, 4);
    std::memcpy(block, text.data(), text.size() < kNumberFieldSize ? text.size() : kNumberFieldSize);
}

template <class Stream>
void WriteEnciphered(Stream& stream, unsigned char* plain, size_t width)
{
    // Enciphering works in place, so the caller's buffer holds ciphertext afterwards; every caller
    // passes a scratch block.
    Context().Encipher(plain, width);
    stream.Write(plain, width);
}

// Reads and deciphers one field.
template <class Stream>
void ReadDeciphered(Stream& stream, unsigned char* field, size_t width)
{
    // The context is fetched before the read, so an unkeyed cipher throws before any bytes are
    // taken from the stream.
    const CFieldCipher& context = Context();
    stream.ReadExact(field, width);
    context.Decipher(field, width);
}

// A number field, rendered into a zeroed block: the bytes that the rendering
// leaves free stay zero.
template <class Stream, class Render>
void WriteNumberField(Stream& stream, Render render)
{
    // The extra byte lets the block match the renderers' parameter type; only kNumberFieldSize
    // bytes are enciphered and written.
    unsigned char block[kNumberFieldSize + 1] = {};
    render(block);
    WriteEnciphered(stream, block, kNumberFieldSize);
}

// The value of a deciphered real field, whose 8 bytes need not end in a zero byte.
double DoubleOfField(const unsigned char* field)
{
    // The added terminator stops ParseDouble at the field's end when all 8 bytes are characters.
    char text[kNumberFieldSize + 1];
    std::memcpy(text, field, kNumberFieldSize);
    text[kNumberFieldSize] = 0;
    return ParseDouble(text);
}

// A deciphered text field reads up to its first zero byte.
void AssignTextOfField(std::string& value, const unsigned char* field, size_t width)
{
    const void* zero = std::memchr(field, 0, width);
    // With no zero byte the text fills the whole field.
    const size_t length = zero ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - field) : width;
    value.assign(reinterpret_cast<const char*>(field), length);
}

// These two overloads give IntOfField's damage message a file name from either kind of stream.
const std::string& NameOf(const CArchive& ar)
{
    return ar.GetFileName();
}

const std::string& NameOf(const CByteStream& file)
{
    return file.GetFilePath();
}

// The value of a deciphered integer field: "%8ld" (blanks, an optional sign,
// digits), the unused bytes zero. A field that holds no number, or more than
// a number, is damage: the atol rule would read it as 0, or as the digits
// before the damage, and a count of 0 drops everything that follows it.
// The file is named only for damage: asking each field's stream for it was a
// share of every read.
template <class Stream>
int32_t IntOfField(const unsigned char* field, const Stream& stream)
{
    // Only trailing zero bytes are dropped, so the parser sees exactly the characters the writer
    // rendered, blanks included.
    size_t length = kNumberFieldSize;
    while (length > 0 && field[length - 1] == 0)
        --length;
    int32_t value = 0;
    if (!TryParseWholeLong({reinterpret_cast<const char*>(field), length}, value))
        throw CArchiveException(CArchiveException::badData, NameOf(stream), "an integer field that holds no number");
    return value;
}

template <class Stream>
int32_t ReadInt(Stream& stream)
{
    // The field has no terminator; IntOfField works from its fixed length.
    unsigned char field[kNumberFieldSize];
    ReadDeciphered(stream, field, kNumberFieldSize);
    return IntOfField(field, stream);
}

template <class Stream>
double ReadDouble(Stream& stream)
{
    unsigned char field[kNumberFieldSize];
    ReadDeciphered(stream, field, kNumberFieldSize);
    return DoubleOfField(field);
}

template <class Stream>
void WriteInt(Stream& stream, int32_t value)
{
    // The generic lambda lets one WriteNumberField take either renderer, which each need the
    // block's exact array type.
    WriteNumberField(stream, [value](auto& block) { RenderInt(block, value); });
}

template <class Stream>
void WriteDouble(Stream& stream, double value)
{
    WriteNumberField(stream, [value](auto& block) { RenderDouble(block, value); });
}

// A text longer than its field is cut, but never inside a UTF-8 character: a
// name ending in half a letter would read back as a broken byte, and two names
// that differ only after the cut would still be stored as one.
template <size_t Width, class Stream>
void WriteTextField(Stream& stream, const std::string& value)
{
    // A value that fills the field is stored with no zero byte, and AssignTextOfField then takes
    // all Width bytes; a shorter one is followed by zeros.
    unsigned char plain[Width + 1] = {};
    std::memcpy(plain, value.data(), GetUtf8CutLength(value, Width));
    WriteEnciphered(stream, plain, Width);
}

template <size_t Width, class Stream>
void ReadTextField(Stream& stream, std::string& value)
{
    unsigned char field[Width];
    ReadDeciphered(stream, field, Width);
    AssignTextOfField(value, field, Width);
}

} // namespace

CFieldCipher::CFieldCipher(const unsigned char* key, size_t keyLength)
{
    // The names are copied into writable arrays because mcrypt_module_open takes non-const char
    // pointers.
    char algorithm[] = MCRYPT_BLOWFISH;
    char mode[] = MCRYPT_ECB;
    MCRYPT module = mcrypt_module_open(algorithm, nullptr, mode, nullptr);
    if (module == MCRYPT_FAILED)
        throw std::runtime_error("the Blowfish module of libmcrypt cannot be opened");
    // Every field is enciphered as whole 8-byte blocks in ECB, so another block size would change
    // the file layout.
    if (mcrypt_enc_get_block_size(module) != 8) {
        mcrypt_module_close(module);
        throw std::runtime_error("the Blowfish module of libmcrypt has an unexpected block size");
    }
    // The key is copied into a zeroed local buffer of at most 64 bytes for mcrypt_generic_init and
    // wiped right after, whether the set-up succeeds or not.
    unsigned char keyCopy[64] = {};
    if (keyLength == 0 || keyLength > sizeof keyCopy) {
        mcrypt_module_close(module);
        throw std::runtime_error("the cipher key has an unusable length");
    }
    std::memcpy(keyCopy, key, keyLength);
    const int result = mcrypt_generic_init(module, keyCopy, static_cast<int>(keyLength), nullptr);
    std::memset(keyCopy, 0, sizeof keyCopy);
    // The destructor does not run for a constructor that throws, so each failure path closes the
    // module itself.
    if (result < 0) {
        mcrypt_module_close(module);
        throw std::runtime_error("the Blowfish key set-up of libmcrypt failed");
    }
    m_pModule = module;
}

CFieldCipher::~CFieldCipher()
{
    mcrypt_generic_deinit(Module(m_pModule));
    mcrypt_module_close(Module(m_pModule));
}

void CFieldCipher::Encipher(unsigned char* blocks, size_t length) const
{
    // In ECB each 8-byte block is handled on its own, so length must be a multiple of the block
    // size; every caller passes whole fields.
    mcrypt_generic(Module(m_pModule), blocks, static_cast<int>(length));
}

void CFieldCipher::Decipher(unsigned char* blocks, size_t length) const
{
    mdecrypt_generic(Module(m_pModule), blocks, static_cast<int>(length));
}

uint32_t GetBuildCipherSeed()
{
    // The seed is fixed when the program is built; the #error above stops a build that does not
    // set it.
    return static_cast<uint32_t>(QUORLIN_CIPHER_SEED);
}

void BuildCipherKey(unsigned char* key, size_t length, uint32_t seed)
{
    // The same seed always yields the same key bytes, each the generator's next value modulo 100.
    // This is what lets CloneFieldCipher rebuild the key instead of keeping it.
    CRuntimeRandom random(seed);
    for (size_t i = 0; i < length; ++i)
        key[i] = static_cast<unsigned char>(random.Next() % 100);
}

bool InitFieldCipher(std::string& error, uint32_t seed)
{
    // The old context goes first, so after a failed re-key g_pCipherContext is null and Context
    // throws instead of using the old key.
    ReleaseFieldCipher();
    unsigned char key[kCipherKeySize + 1] = {};
    BuildCipherKey(key, kCipherKeySize, seed);
    try {
        g_pCipherContext = new CFieldCipher(key, kCipherKeySize);
    } catch (const std::exception& e) {
        error = e.what();
        std::memset(key, 0, sizeof key);
        return false;
    }
    std::memset(key, 0, sizeof key);
    // The seed is stored only after success, for CloneFieldCipher to rebuild the same key.
    s_nContextSeed = seed;
    return true;
}

std::unique_ptr<CFieldCipher> CloneFieldCipher()
{
    if (!g_pCipherContext)
        throw std::logic_error("the field cipher is not keyed");
    unsigned char key[kCipherKeySize + 1] = {};
    BuildCipherKey(key, kCipherKeySize, s_nContextSeed);
    // The guard wipes the rebuilt key when the function leaves, whether make_unique returns or
    // throws.
    struct CWipe
    {
        unsigned char* key;
        ~CWipe() { std::memset(key, 0, kCipherKeySize + 1); }
    } wipe {key};
    return std::make_unique<CFieldCipher>(key, kCipherKeySize);
}

// The thread's previous cipher is saved and put back by the destructor, so nested scopes restore
// one another in reverse order.
CThreadFieldCipher::CThreadFieldCipher(const CFieldCipher& cipher) : m_pOuter(t_pThreadCipher)
{
    t_pThreadCipher = &cipher;
}

CThreadFieldCipher::~CThreadFieldCipher()
{
    t_pThreadCipher = m_pOuter;
}

void ReleaseFieldCipher()
{
    delete g_pCipherContext;
    g_pCipherContext = nullptr;
}

// Each of these reads or writes one field on the archive; the Color, Bool and Short readers
// convert the field's int32_t value.
void WriteCipherInt(CArchive& ar, int32_t value) { WriteInt(ar, value); }
void ReadCipherInt(CArchive& ar, int32_t& value) { value = ReadInt(ar); }
void ReadCipherColor(CArchive& ar, ColorRef& value) { value = static_cast<ColorRef>(ReadInt(ar)); }
void ReadCipherBool(CArchive& ar, int32_t& value) { value = ReadInt(ar); }
void ReadCipherShort(CArchive& ar, int16_t& value) { value = static_cast<int16_t>(ReadInt(ar)); }
void WriteCipherDouble(CArchive& ar, double value) { WriteDouble(ar, value); }
void ReadCipherDouble(CArchive& ar, double& value) { value = ReadDouble(ar); }
void WriteCipherCode(CArchive& ar, const std::string& value) { WriteTextField<kCodeFieldSize>(ar, value); }
void ReadCipherCode(CArchive& ar, std::string& value) { ReadTextField<kCodeFieldSize>(ar, value); }
void WriteCipherString(CArchive& ar, const std::string& value) { WriteTextField<kStringFieldSize>(ar, value); }
void ReadCipherString(CArchive& ar, std::string& value) { ReadTextField<kStringFieldSize>(ar, value); }
void WriteCipherText(CArchive& ar, const std::string& value) { WriteTextField<kTextFieldSize>(ar, value); }
void ReadCipherText(CArchive& ar, std::string& value) { ReadTextField<kTextFieldSize>(ar, value); }

void ArchiveCipherInt(CArchive& ar, int32_t& value)
{
    if (ar.IsStoring())
        WriteCipherInt(ar, value);
    else
        ReadCipherInt(ar, value);
}

void ArchiveCipherDouble(CArchive& ar, double& value)
{
    if (ar.IsStoring())
        WriteCipherDouble(ar, value);
    else
        ReadCipherDouble(ar, value);
}

void ArchiveCipherString(CArchive& ar, std::string& value)
{
    if (ar.IsStoring())
        WriteCipherString(ar, value);
    else
        ReadCipherString(ar, value);
}

void ArchiveCipherText(CArchive& ar, std::string& value)
{
    if (ar.IsStoring())
        WriteCipherText(ar, value);
    else
        ReadCipherText(ar, value);
}

void ArchivePlainInt(CArchive& ar, int32_t& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// Bulk reading is used only when loading with the whole run still in the archive; otherwise Refill
// deciphers only what each field needs.
CCipherFieldRun::CCipherFieldRun(CArchive& ar, size_t runBytes)
    : m_ar(ar)
    , m_bBulk(ar.IsLoading() && ar.GetBytesLeft() >= runBytes)
    , m_nRunLeft(runBytes)
{
    // A run that is not whole blocks could not be deciphered block by block.
    if (runBytes % kNumberFieldSize != 0)
        throw std::logic_error("a run of enciphered fields must be whole blocks");
}

// m_bRestOfArchive makes a read past the run report end-of-file damage in the archive instead of a
// logic error.
CCipherFieldRun::CCipherFieldRun(CArchive& ar) : CCipherFieldRun(ar, static_cast<size_t>(ar.GetBytesLeft()))
{
    m_bRestOfArchive = true;
}

bool CCipherFieldRun::IsRestOfArchiveWholeBlocks(const CArchive& ar)
{
    return ar.IsLoading() && ar.GetBytesLeft() % kNumberFieldSize == 0;
}

uint64_t CCipherFieldRun::GetBytesLeft() const
{
    // The deciphered bytes still buffered plus those the archive has not yet given.
    return m_nEnd - m_nBegin + m_ar.GetBytesLeft();
}

int32_t CCipherFieldRun::ArchiveCount(int32_t count, size_t bytesPerEntry)
{
    // The count is checked against the bytes left before any entry is read, so a damaged count
    // fails here rather than in the caller's entry loop.
    ArchiveInt(count);
    if (m_ar.IsLoading() && !CountFits(count, bytesPerEntry, GetBytesLeft()))
        m_ar.ThrowDamaged(CArchiveException::badCount);
    return count;
}

void CCipherFieldRun::ArchiveInt(int32_t& value)
{
    if (m_ar.IsStoring())
        WriteCipherInt(m_ar, value);
    else
        value = IntOfField(Next(kNumberFieldSize), m_ar);
}

void CCipherFieldRun::ArchiveDouble(double& value)
{
    if (m_ar.IsStoring())
        WriteCipherDouble(m_ar, value);
    else
        value = DoubleOfField(Next(kNumberFieldSize));
}

void CCipherFieldRun::ArchiveString(std::string& value)
{
    if (m_ar.IsStoring())
        WriteCipherString(m_ar, value);
    else
        AssignTextOfField(value, Next(kStringFieldSize), kStringFieldSize);
}

void CCipherFieldRun::ArchiveCode(std::string& value)
{
    if (m_ar.IsStoring())
        WriteCipherCode(m_ar, value);
    else
        AssignTextOfField(value, Next(kCodeFieldSize), kCodeFieldSize);
}

void CCipherFieldRun::Refill(size_t width)
{
    // Worked case in bulk mode: with 8 bytes kept and 40 left in the run, a 32-byte field reads
    // all 40 bytes if the buffer has room, leaving 48 buffered.
    const size_t kept = m_nEnd - m_nBegin;
    if (width > kept + m_nRunLeft) {
        if (m_bRestOfArchive)
            m_ar.ThrowDamaged(CArchiveException::endOfFile);
        throw std::logic_error("a field beyond the end of its run");
    }
    // Fields are whole blocks, so what is kept and what is added are too.
    std::memmove(m_buffer, m_buffer + m_nBegin, kept);
    const size_t part = m_bBulk ? std::min(m_nRunLeft, kBufferSize - kept) : width - kept;
    ReadDeciphered(m_ar, m_buffer + kept, part);
    m_nBegin = 0;
    m_nEnd = kept + part;
    m_nRunLeft -= part;
}

// The same field functions for a plain byte stream, without an archive.
void WriteFileCipherInt(CByteStream& file, int32_t value) { WriteInt(file, value); }
void ReadFileCipherInt(CByteStream& file, int32_t& value) { value = ReadInt(file); }
void WriteFileCipherDouble(CByteStream& file, double value) { WriteDouble(file, value); }
void ReadFileCipherDouble(CByteStream& file, double& value) { value = ReadDouble(file); }
void WriteFileCipherCode(CByteStream& file, const std::string& value) { WriteTextField<kCodeFieldSize>(file, value); }
void ReadFileCipherCode(CByteStream& file, std::string& value) { ReadTextField<kCodeFieldSize>(file, value); }
void WriteFileCipherString(CByteStream& file, const std::string& value) { WriteTextField<kStringFieldSize>(file, value); }
void ReadFileCipherString(CByteStream& file, std::string& value) { ReadTextField<kStringFieldSize>(file, value); }
void WriteFileCipherText(CByteStream& file, const std::string& value) { WriteTextField<kTextFieldSize>(file, value); }
void ReadFileCipherText(CByteStream& file, std::string& value) { ReadTextField<kTextFieldSize>(file, value); }
