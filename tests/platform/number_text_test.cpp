#include "platform/number_text.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

void ExpectClassicForms()
{
    EXPECT_EQ(FormatLong(-1234), "-1234");
    EXPECT_EQ(FormatLongRightAligned(-1, 8), "      -1");
    EXPECT_EQ(FormatLongRightAligned(123456789, 8), "123456789");
    EXPECT_EQ(FormatFixed(2.5, 2), "2.50");
    EXPECT_EQ(FormatFixed(1234.56789, 4), "1234.5679");
    EXPECT_EQ(FormatFixed(-0.04, 1), "-0.0");
    EXPECT_EQ(FormatFixedZeroPadded(2.5, 4, 4), "2.5000");
    EXPECT_EQ(FormatFixedZeroPadded(-3.0, 7, 1), "-0003.0");
    EXPECT_EQ(FormatFixedZeroPadded(std::numeric_limits<double>::infinity(), 5, 1), "  inf");
    EXPECT_EQ(ParseDouble("2,5"), 2.0) << "a comma is no decimal separator";
    EXPECT_EQ(ParseDouble(" 1.85"), 1.85);
    EXPECT_EQ(ParseDouble("-10.0000"), -10.0);
}

} // namespace

TEST(NumberText, FormsAreThoseOfTheClassicLocale)
{
    ExpectClassicForms();
}

TEST(NumberText, FormsDoNotFollowACommaDecimalLocale)
{
    CCommaLocale locale;
    ExpectClassicForms();
}

TEST(NumberText, ParseLongBehavesAsAtol)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"      -1", -1},     {"20050807", 20050807}, {"  +42x", 42},       {"abc", 0},
        {"", 0},              {" - 5", 0},            {"\t\n12", 12},       {"007", 7},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLong(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ParseDoubleBehavesAsAtof)
{
    EXPECT_EQ(ParseDouble("1234.567"), 1234.567);
    EXPECT_EQ(ParseDouble("  +3.25abc"), 3.25);
    EXPECT_EQ(ParseDouble("x1"), 0.0);
    EXPECT_EQ(ParseDouble("1e3"), 1000.0);
    EXPECT_TRUE(std::isnan(ParseDouble(" nan")));
}

TEST(NumberText, CaseIsFoldedForAsciiOnly)
{
    EXPECT_TRUE(EqualsIgnoringCase("Premier.QR", "premier.qr"));
    EXPECT_FALSE(EqualsIgnoringCase("abc", "abd"));
    EXPECT_FALSE(EqualsIgnoringCase("abc", "abcd"));
    EXPECT_FALSE(EqualsIgnoringCase("\xC4", "\xE4")) << "bytes above 127 are not letters here";
}
