#pragma once

// The categories of the maintenance checks' findings, each of which the data
// editors may give a colour in the colour table ("Colors.cfg").

#include "model/color_data.h"

#include <array>
#include <string>
#include <vector>

struct CCheckCategory
{
    // The category's name in the colours list and in the colour table.
    const char* text;
    // What the category stands for, as the data editors wrote it (Slovak).
    const char* description;
};

// In the order of the colours list: a colour entry stores its category's
// position here.
extern const std::array<CCheckCategory, 24> kCheckCategories;

// The category's colour: the first entry of that name (exact) takes it; a
// category without one gets a new entry (name, colour, index) at the end.
void SetCategoryColor(std::vector<CColorData>& colors, const std::string& name, int index, ColorRef color);
