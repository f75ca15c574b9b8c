#pragma once

#include "platform/archive.h"
#include "platform/byte_stream.h"
#include "platform/color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The data files store every value as a field of whole 8-byte Blowfish blocks,
// each block enciphered by itself (ECB) under one key built at start-up:
//   integer  8 bytes   "%8ld", cut to 8 characters
//   real     8 bytes   "%04.4lf", cut to 8 characters, zero bytes after
//   code     8 bytes   text, zero-padded or cut to 8
//   string  64 bytes   text, zero-padded or cut to 64
//   text   256 bytes   text, zero-padded or cut to 256
// Texts read back up to their first zero byte. A longer text is cut at a UTF-8
// character boundary (CutUtf8Text), so it may keep a few bytes less than its
// field holds; a text that fits is stored byte for byte. An integer reads back
// only when its field holds one number (ParseWholeLong, zero bytes after it
// allowed); any other field is damage (CArchiveException::badData).

constexpr size_t kNumberFieldSize = 8;
constexpr size_t kCodeFieldSize = 8;
constexpr size_t kStringFieldSize = 64;
constexpr size_t kTextFieldSize = 256;
constexpr size_t kCipherKeySize = 32;

// One keyed Blowfish context (standard Blowfish, big-endian halves).
class CFieldCipher
{
public:
    // Throws std::runtime_error when the cipher cannot be set up.
    CFieldCipher(const unsigned char* key, size_t keyLength);
    ~CFieldCipher();

    CFieldCipher(const CFieldCipher&) = delete;
    CFieldCipher& operator=(const CFieldCipher&) = delete;

    // length is a multiple of 8; each 8-byte block is processed alone.
    void Encipher(unsigned char* blocks, size_t length) const;
    void Decipher(unsigned char* blocks, size_t length) const;

private:
    void* m_pModule;
};

// The process-wide context that every field helper uses; null until keyed.
extern CFieldCipher* g_pCipherContext;

// The seed of this build's key (a build setting).
uint32_t GetBuildCipherSeed();

// Fills length bytes with the key of a seed: each byte is the next value of the
// runtime generator seeded with it, modulo 100.
void BuildCipherKey(unsigned char* key, size_t length, uint32_t seed = GetBuildCipherSeed());

// A second keying of g_pCipherContext's key, for another thread: a libmcrypt
// module keeps working state, so two threads never share one. Made on the
// thread that keyed g_pCipherContext (opening modules from several threads at
// once is not safe); throws std::runtime_error when it cannot be set up.
std::unique_ptr<CFieldCipher> CloneFieldCipher();

// While one lives, the field helpers of its thread use its cipher in place of
// g_pCipherContext.
class CThreadFieldCipher
{
public:
    explicit CThreadFieldCipher(const CFieldCipher& cipher);
    ~CThreadFieldCipher();

    CThreadFieldCipher(const CThreadFieldCipher&) = delete;
    CThreadFieldCipher& operator=(const CThreadFieldCipher&) = delete;

private:
    const CFieldCipher* m_pOuter;
};

// Builds the key and keys g_pCipherContext with it. Returns false and describes
// the failure when the cipher cannot be set up.
bool InitFieldCipher(std::string& error, uint32_t seed = GetBuildCipherSeed());
void ReleaseFieldCipher();

// Field helpers over an archive. Readers throw CArchiveException::endOfFile when
// the archive ends inside a field, and badData for an integer field that holds
// no number.
void WriteCipherInt(CArchive& ar, int32_t value);
void ReadCipherInt(CArchive& ar, int32_t& value);
void ReadCipherColor(CArchive& ar, ColorRef& value);
void ReadCipherBool(CArchive& ar, int32_t& value);
void ReadCipherShort(CArchive& ar, int16_t& value);
void WriteCipherDouble(CArchive& ar, double value);
void ReadCipherDouble(CArchive& ar, double& value);
void WriteCipherCode(CArchive& ar, const std::string& value);
void ReadCipherCode(CArchive& ar, std::string& value);
void WriteCipherString(CArchive& ar, const std::string& value);
void ReadCipherString(CArchive& ar, std::string& value);
void WriteCipherText(CArchive& ar, const std::string& value);
void ReadCipherText(CArchive& ar, std::string& value);

// One field in the archive's direction: written when it stores, read when it loads.
void ArchiveCipherInt(CArchive& ar, int32_t& value);
void ArchiveCipherDouble(CArchive& ar, double& value);
void ArchiveCipherString(CArchive& ar, std::string& value);
void ArchiveCipherText(CArchive& ar, std::string& value);
// A plain 4-byte integer in the archive's direction.
void ArchivePlainInt(CArchive& ar, int32_t& value);

// A run of consecutive enciphered fields whose total size is known before the
// first of them, passed in the archive's direction like the ArchiveCipher
// helpers. Storing writes each field as they do. Loading deciphers the run a
// buffer at a time instead of a field at a time: ECB blocks are independent,
// so every value is the one the single-field readers give, at a fraction of
// the cost. When the archive holds fewer bytes than the run, each field is read
// alone instead, so a cut file fails at the same field, with the same error,
// and a check between two fields (a team index) still comes first.
//
// The fields passed must add up to runBytes exactly. A list count that is
// checked against the bytes left must be passed with ArchiveCount: the run
// reads ahead, and the archive's bytes left are no longer the reader's.
//
// A loading run may also take the whole rest of an archive whose every
// remaining field is enciphered (the matches of a competition without
// overtime results): the records are then deciphered a buffer at a time
// across all of them. A field beyond the archive's end then throws
// CArchiveException::endOfFile, as the archive does.
class CCipherFieldRun
{
public:
    // Throws std::logic_error when runBytes is not a whole number of blocks.
    CCipherFieldRun(CArchive& ar, size_t runBytes);
    // The rest of a loading archive, which must be whole blocks
    // (IsRestOfArchiveWholeBlocks).
    explicit CCipherFieldRun(CArchive& ar);
    static bool IsRestOfArchiveWholeBlocks(const CArchive& ar);

    CCipherFieldRun(const CCipherFieldRun&) = delete;
    CCipherFieldRun& operator=(const CCipherFieldRun&) = delete;

    void ArchiveInt(int32_t& value);
    void ArchiveDouble(double& value);
    void ArchiveString(std::string& value);
    void ArchiveCode(std::string& value);
    // A list count, as ArchiveCipherCount passes it, checked against the
    // bytes left to the reader.
    int32_t ArchiveCount(int32_t count, size_t bytesPerEntry);
    // The bytes left to the reader (loading): those deciphered ahead and not
    // yet taken, and the archive's.
    uint64_t GetBytesLeft() const;

private:
    // The deciphered bytes of the next field of that width.
    const unsigned char* Next(size_t width)
    {
        if (m_nEnd - m_nBegin < width)
            Refill(width);
        const unsigned char* field = m_buffer + m_nBegin;
        m_nBegin += width;
        return field;
    }
    // Makes at least width deciphered bytes ready: the rest of the run as far
    // as the buffer holds it, or (not bulk) just the next field.
    void Refill(size_t width);

    static constexpr size_t kBufferSize = 4096;

    CArchive& m_ar;
    bool m_bBulk;
    bool m_bRestOfArchive = false;
    size_t m_nRunLeft;   // bytes of the run not yet taken from the archive
    size_t m_nBegin = 0; // next deciphered byte in the buffer
    size_t m_nEnd = 0;   // end of the deciphered bytes
    unsigned char m_buffer[kBufferSize];
};

// The same fields written straight to a file (the update files). They give the
// same bytes as the archive helpers. A file that ends inside a field throws
// CArchiveException::endOfFile: a truncated file must never yield the values
// that zero bytes decipher to; an integer field that holds no number throws
// badData as above.
void WriteFileCipherInt(CByteStream& file, int32_t value);
void ReadFileCipherInt(CByteStream& file, int32_t& value);
void WriteFileCipherDouble(CByteStream& file, double value);
void ReadFileCipherDouble(CByteStream& file, double& value);
void WriteFileCipherCode(CByteStream& file, const std::string& value);
void ReadFileCipherCode(CByteStream& file, std::string& value);
void WriteFileCipherString(CByteStream& file, const std::string& value);
void ReadFileCipherString(CByteStream& file, std::string& value);
void WriteFileCipherText(CByteStream& file, const std::string& value);
void ReadFileCipherText(CByteStream& file, std::string& value);
