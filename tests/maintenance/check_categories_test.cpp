/*
 * Checks SetCategoryColor: the colour goes only to the first entry whose name matches exactly,
 * case included, and a name not yet present is appended with its colour and number.
 */
#include "maintenance/check_categories.h"

#include <gtest/gtest.h>

TEST(CheckCategoriesTest, AColourGoesToTheFirstEntryOfTheExactName)
{
    std::vector<CColorData> colors = {{"all ok", 1, 9}, {"All ok", 2, 9}, {"All ok", 3, 9}};
    SetCategoryColor(colors, "All ok", 9, 0xABCDEF);
    EXPECT_EQ(colors, (std::vector<CColorData> {{"all ok", 1, 9}, {"All ok", 0xABCDEF, 9}, {"All ok", 3, 9}}));
    SetCategoryColor(colors, "Old match", 23, 0x123456);
    ASSERT_EQ(colors.size(), 4u);
    EXPECT_EQ(colors.back(), CColorData("Old match", 0x123456, 23));
}
