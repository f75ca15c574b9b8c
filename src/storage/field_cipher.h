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
// Texts read back up to their first zero byte.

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

// Builds the key and keys g_pCipherContext with it. Returns false and describes
// the failure when the cipher cannot be set up.
bool InitFieldCipher(std::string& error, uint32_t seed = GetBuildCipherSeed());
void ReleaseFieldCipher();

// Field helpers over an archive. Readers throw CArchiveException::endOfFile when
// the archive ends inside a field.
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

// The same fields written straight to a file (the update files). They give the
// same bytes as the archive helpers. A file that ends inside a field throws
// CArchiveException::endOfFile: a truncated file must never yield the values
// that zero bytes decipher to.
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
