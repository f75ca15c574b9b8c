#pragma once

#include <cstdint>

// A colour as the data files store it: 0x00BBGGRR.
using ColorRef = uint32_t;

constexpr ColorRef MakeRgb(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
