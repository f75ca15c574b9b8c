#include "maintenance/league_code.h"

#include <gtest/gtest.h>

namespace {

const char* const kPremier = "England Premier League 2006-2007.qr";
const char* const kFirst = "England 1st Division 2006-2007.qr";
const char* const kCzech = "Czech Liga 2006-2007.qr";

std::vector<CActualCompetition> MakeList()
{
    CActualCompetition england("England");
    england.AddPart("ANG", kPremier, 1);
    england.AddPart("ANG2", kFirst, 0);
    CActualCompetition czech("Czech");
    czech.AddPart("CES", kCzech, 1);
    // An older season that still carries the first division's code.
    czech.AddPart("ANG2", "Czech Liga 2005-2006.qr", 0);
    // The same file listed by a second competition, in another case.
    CActualCompetition favourites("Favourites");
    favourites.AddPart("", "czech liga 2006-2007.QR", 0);
    return {england, czech, favourites};
}

} // namespace

TEST(LeagueCodeTest, ACodeIsFreeUnlessAnotherFileHasIt)
{
    const std::vector<CActualCompetition> list = MakeList();
    const struct
    {
        const char* code;
        std::string file;
        bool free;
    } cases[] = {
        {"", kCzech, false},
        {"ang", kCzech, false},                            // another file's code in another case
        {"ces", "CZECH LIGA 2006-2007.QR", true},          // only the open file has it
        {"CES", std::string("/data/Data/") + kCzech, true}, // the open file given with its folder
        {"CES", "/data/Data/Other 2006-2007.qr", false},
        {"ANG2", kFirst, false},                           // the open file and another one have it
        {"POL", kCzech, true},                             // nobody has it
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLeagueIdFree(list, c.code, c.file), c.free) << c.code << " for " << c.file;
}

TEST(LeagueCodeTest, ApplyingACodeChangesEveryPartOfTheFileAndNoOther)
{
    std::vector<CActualCompetition> list = MakeList();
    EXPECT_TRUE(ApplyLeagueId(list, std::string("/data/Data/") + kCzech, "CZE"));
    EXPECT_EQ(list[1].GetPartLeagueCode(0), "CZE");
    EXPECT_EQ(list[2].GetPartLeagueCode(0), "CZE");
    EXPECT_EQ(list[1].GetPartLeagueCode(1), "ANG2");
    EXPECT_EQ(list[1].GetPartFileName(0), kCzech);
    EXPECT_EQ(list[0], MakeList()[0]);

    const std::vector<CActualCompetition> before = list;
    EXPECT_FALSE(ApplyLeagueId(list, "Unlisted 2006-2007.qr", "UNL"));
    EXPECT_EQ(list, before);
}
