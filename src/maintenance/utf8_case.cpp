#include "maintenance/utf8_case.h"

#include <cstdint>

namespace {

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point of the character at pos and its length; 0 length for a byte
// that does not start a valid (shortest-form) sequence.
char32_t DecodeCharacter(std::string_view text, size_t pos, size_t& length)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    length = 0;
    size_t count = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        count = 2;
        code = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3;
        code = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (pos + count > text.size())
        return 0;
    for (size_t i = 1; i < count; ++i) {
        if (!IsContinuationByte(byte(i)))
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    length = count;
    return code;
}

void AppendCharacter(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Only letters below U+0800 have partners here, so longer characters
        // are copied as held and never reach this point.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// In Latin Extended-A the two cases of a letter are neighbours: capitals at
// even code points in these ranges, at odd ones in the others.
bool IsCapitalOfPair(char32_t c)
{
    if ((c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177))
        return c % 2 == 0;
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E))
        return c % 2 == 1;
    return false;
}

char32_t LowerCode(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (IsCapitalOfPair(c))
        return c + 1;
    if (c == 0x0178)
        return 0xFF;
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)
        return c + 0x20;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    return c;
}

char32_t UpperCode(char32_t c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x0178;
    if (c > 0x0100 && IsCapitalOfPair(c - 1))
        return c - 1;
    // Final sigma has no capital of its own; it shares the one of sigma.
    if (c >= 0x03B1 && c <= 0x03C9)
        return c == 0x03C2 ? 0x03A3 : c - 0x20;
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    return c;
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t))
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t length = 0;
        const char32_t code = DecodeCharacter(text, pos, length);
        if (length == 0) {
            out += text[pos++];
            continue;
        }
        const char32_t mapped = map(code);
        if (mapped == code)
            out.append(text, pos, length);
        else
            AppendCharacter(out, mapped);
        pos += length;
    }
    return out;
}

} // namespace

size_t GetUtf8CharacterLength(std::string_view text, size_t pos)
{
    size_t length = 0;
    DecodeCharacter(text, pos, length);
    return length == 0 ? 1 : length;
}

std::string ToLowerUtf8(std::string_view text)
{
    return MapCharacters(text, LowerCode);
}

std::string ToUpperUtf8(std::string_view text)
{
    return MapCharacters(text, UpperCode);
}
