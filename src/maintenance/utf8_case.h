#pragma once

// Letter case of the names in the data editors' texts, which are UTF-8. A
// case change works on whole characters, so a multi-byte character is never
// cut in half. The letters of the Latin (ASCII, Latin-1, Latin Extended-A),
// Greek and Cyrillic alphabets that have a case partner of the same byte
// length change; every other character, and any byte that does not form a
// valid character, stays as it is. The result never depends on the locale.

#include <cstddef>
#include <string>
#include <string_view>

// The number of bytes of the character that starts at pos: 1 for an ASCII
// character or a byte that does not start a valid sequence.
size_t GetUtf8CharacterLength(std::string_view text, size_t pos);

std::string ToLowerUtf8(std::string_view text);
std::string ToUpperUtf8(std::string_view text);
