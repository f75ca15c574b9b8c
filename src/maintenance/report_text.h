#pragma once

// The small text rules shared by the readers of result lines: numbers are read
// as the C library's atol reads them, trimming takes white space (blanks,
// tabs, line ends), and a score is "H-A" with its '-' after at least one
// character.

#include "platform/number_text.h"

#include <string>
#include <string_view>

namespace report_text {

using std::string_view;
constexpr size_t npos = string_view::npos;

inline int ReadNumber(string_view text)
{
    return ParseLong(std::string(text).c_str());
}

inline bool Contains(string_view text, string_view what)
{
    return text.find(what) != npos;
}

inline string_view TrimLeft(string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first == npos ? string_view() : text.substr(first);
}

inline string_view Trim(string_view text)
{
    text = TrimLeft(text);
    return text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
}

// "H-A" whose '-' follows at least one character; false otherwise.
inline bool ReadScore(string_view text, int& home, int& away)
{
    const size_t dash = text.find('-');
    if (dash == npos || dash == 0)
        return false;
    home = ReadNumber(text.substr(0, dash));
    away = ReadNumber(text.substr(dash + 1));
    return true;
}

} // namespace report_text
