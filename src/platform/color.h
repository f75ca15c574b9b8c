#pragma once

#include <cstdint>

// A colour as the data files store it: 0x00BBGGRR.
using ColorRef = uint32_t;

constexpr ColorRef MakeRgb(unsigned red, unsigned green, unsigned blue)
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

// A colour argument of -1 means a list's own default: the palette's text
// colour for texts, its base colour for backgrounds.
constexpr ColorRef kDefaultColor = static_cast<ColorRef>(-1);
