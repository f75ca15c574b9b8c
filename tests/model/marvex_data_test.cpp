// The companion database's line rules and its team name lookup.

#include "model/marvex_data.h"

#include <gtest/gtest.h>

namespace
{

using Names = std::vector<std::string>;

// One expected outcome per line: the value ParseMarvexTeamLine writes for each field, and whether
// ReadMarvexTeamLine accepts the line.
struct TeamCase
{
    const char* line;
    bool taken;
    int32_t id;
    const char* key;
    const char* third;
    Names names;
    const char* fifth;
    const char* mapped;
};

TEST(MarvexTeamLine, FieldsAndWhichLinesAreTaken)
{
    // Fields are split at '#': id, key, third text, a comma list of other names, fifth text and
    // mapped name. The id is read from its leading digits, so " 7x" gives 7. A line is accepted
    // only with an id above 0 and non-empty key, third, fifth and mapped texts. An empty id or key
    // ends the parse with the later outputs empty, while an empty third text does not.
    const TeamCase cases[] = {
        {"12#Key#Three#a,b#Five#Mapped", true, 12, "Key", "Three", {"a", "b"}, "Five", "Mapped"},
        // The mapped name is the whole rest, '#' and blanks included.
        {"12#Key#Three#a,b#Five#FC #1 ", true, 12, "Key", "Three", {"a", "b"}, "Five", "FC #1 "},
        // Splitting stops at a comma that starts what remains.
        {"3#K#T#a,,b#F#M", true, 3, "K", "T", {"a", ",b"}, "F", "M"},
        {"3#K#T#a,#F#M", true, 3, "K", "T", {"a"}, "F", "M"},
        {"3#K#T#a,b,c#F#M", true, 3, "K", "T", {"a", "b", "c"}, "F", "M"},
        {"3#K#T#,a,b#F#M", true, 3, "K", "T", {",a,b"}, "F", "M"},
        {"3#K#T##F#M", true, 3, "K", "T", {}, "F", "M"},
        {" 7x#K#T##F#M", true, 7, "K", "T", {}, "F", "M"},
        // No fifth '#', an empty field 5 or an empty mapped name.
        {"12#Key#Three#a,b#Five", false, 12, "Key", "Three", {"a", "b"}, "", ""},
        {"12#Key#Three#a,b##Mapped", false, 12, "Key", "Three", {"a", "b"}, "", ""},
        {"12#Key#Three#a,b#Five#", false, 12, "Key", "Three", {"a", "b"}, "Five", ""},
        // Ids that are not above 0; empty id, key or third text.
        {"0#Key#Three#a#Five#Mapped", false, 0, "Key", "Three", {"a"}, "Five", "Mapped"},
        {"-4#Key#Three#a#Five#Mapped", false, -4, "Key", "Three", {"a"}, "Five", "Mapped"},
        {"#Key#Three#a#Five#Mapped", false, 0, "", "", {}, "", ""},
        {"12##Three#a#Five#Mapped", false, 12, "", "", {}, "", ""},
        {"12#Key##a#Five#Mapped", false, 12, "Key", "", {"a"}, "Five", "Mapped"},
        {"", false, 0, "", "", {}, "", ""},
        // A digit run beyond 32 bits is clamped, never undefined.
        {"99999999999999999999#K#T##F#M", true, INT32_MAX, "K", "T", {}, "F", "M"},
    };
    for (const TeamCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Outputs start with sentinel values and a stale name, so each expectation shows that a
        // field is overwritten, or reset to 0 or empty when it is not reached.
        int32_t id = -99;
        std::string key, third, fifth, mapped;
        Names names{"stale"};
        ParseMarvexTeamLine(c.line, id, key, third, names, fifth, mapped);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(third, c.third);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(fifth, c.fifth);
        EXPECT_EQ(mapped, c.mapped);

        // The record is filled only when the line is accepted; comparing it with a default record
        // shows that a refused line leaves it untouched.
        CMarvexTeamData team;
        ASSERT_EQ(ReadMarvexTeamLine(c.line, team), c.taken);
        if (c.taken) {
            EXPECT_EQ(team.GetId(), c.id);
            EXPECT_EQ(team.GetLastText(), c.key);
            EXPECT_EQ(team.GetThirdText(), c.third);
            EXPECT_EQ(team.GetOtherNames(), c.names);
            EXPECT_EQ(team.GetFifthText(), c.fifth);
            EXPECT_EQ(team.GetMappedName(), c.mapped);
        } else {
            EXPECT_EQ(team, CMarvexTeamData()) << "a skipped line leaves the record as it was";
        }
    }
}

// One expected outcome per league line: the parsed fields and whether ReadMarvexLeagueLine accepts
// the line.
struct LeagueCase
{
    const char* line;
    bool taken;
    int32_t id;
    const char* key;
    const char* third;
    const char* folder;
    const char* marker;
    int32_t number;
};

TEST(MarvexLeagueLine, FieldsAndWhichLinesAreTaken)
{
    // League lines hold id, key, third text, folder, marker and an optional number. Only the
    // leading digits of the number count, so 7x gives 7, and a seventh field is ignored. A line is
    // accepted only with an id above 0, a key, a third text and a marker. Without a '#' after it,
    // the folder is not stored.
    const LeagueCase cases[] = {
        {"5#Key#Three#Folder#S", true, 5, "Key", "Three", "Folder", "S", 0},
        {"5#Key#Three#Folder#S#7", true, 5, "Key", "Three", "Folder", "S", 7},
        {"5#Key#Three#Folder#s#7x#9", true, 5, "Key", "Three", "Folder", "s", 7},
        // Field 4 may be empty; field 3 must not be.
        {"5#Key#Three##N", true, 5, "Key", "Three", "", "N", 0},
        {"5#Key##Folder#S", false, 5, "Key", "", "Folder", "S", 0},
        // An empty field 5 before a '#' makes the whole rest field 5.
        {"5#Key#Three#Folder##7", true, 5, "Key", "Three", "Folder", "#7", 0},
        // Four fields: no field 5.
        {"5#Key#Three#Folder", false, 5, "Key", "Three", "", "", 0},
        {"5#Key#Three#Folder#", false, 5, "Key", "Three", "Folder", "", 0},
        {"0#Key#Three#Folder#S", false, 0, "Key", "Three", "Folder", "S", 0},
        {"5##Three#Folder#S", false, 5, "", "", "", "", 0},
        {"#Key#Three#Folder#S", false, 0, "", "", "", "", 0},
    };
    for (const LeagueCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Sentinels of -99 show that a missing number is reset to 0.
        int32_t id = -99, number = -99;
        std::string key, third, folder, marker;
        ParseMarvexLeagueLine(c.line, id, key, third, folder, marker, number);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(third, c.third);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(marker, c.marker);
        EXPECT_EQ(number, c.number);

        CMarvexLeagueData league;
        ASSERT_EQ(ReadMarvexLeagueLine(c.line, league), c.taken);
        if (c.taken) {
            EXPECT_EQ(league.GetId(), c.id);
            EXPECT_EQ(league.GetLeagueKey(), c.key);
            EXPECT_EQ(league.GetFolderName(), c.folder);
            EXPECT_EQ(league.GetIdRangeMarker(), c.marker);
            EXPECT_EQ(league.GetNumber(), c.number);
            // The id counts as shifted for marker S in either case and for no other marker, such
            // as N.
            EXPECT_EQ(league.IsIdShifted(), std::string(c.marker) == "S" || std::string(c.marker) == "s");
        }
    }
}

TEST(MarvexLinkLine, ThreeFieldsTheLastBeingTheRest)
{
    // Link lines are folder, file, and the rest of the line as the competition file name. All
    // three must be non-empty, and a file field without a '#' after it is not stored.
    struct Case
    {
        const char* line;
        bool taken;
        const char* folder;
        const char* file;
        const char* competition;
    } const cases[] = {
        {"Folder#File.txt#Alpha 2024.qr", true, "Folder", "File.txt", "Alpha 2024.qr"},
        {"Folder#File.txt#Sub#Alpha.qr", true, "Folder", "File.txt", "Sub#Alpha.qr"},
        {"Folder#File.txt#", false, "Folder", "File.txt", ""},
        {"Folder##Alpha.qr", false, "Folder", "", ""},
        {"#File.txt#Alpha.qr", false, "", "", ""},
        {"Folder#File.txt", false, "Folder", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string folder, file, competition;
        ParseMarvexLinkLine(c.line, folder, file, competition);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(competition, c.competition);
        CMarvexLinkData link;
        ASSERT_EQ(ReadMarvexLinkLine(c.line, link), c.taken);
        if (c.taken) {
            EXPECT_EQ(link.GetCompetitionFileName(), c.competition);
        }
    }
}

struct MatchCase
{
    const char* line;
    bool taken;
    int32_t home;
    int32_t away;
    const char* marker;
    const char* date;
    const char* corrected;
    int32_t eighth;
    int32_t ninth;
};

TEST(MarvexMatchLine, SevenOrNineFieldsAndWhichLinesAreTaken)
{
    // Match lines hold folder, file, home id, away id, marker, date and corrected date, then an
    // optional pair of numbers that default to -1. Ids of 0 are accepted but a negative one is
    // not, and neither is an empty date or corrected date. An empty away field ends the parse with
    // both ids at -1.
    const MatchCase cases[] = {
        {"F#f.txt#12#34#S#1.2.2024#3.2.2024", true, 12, 34, "S", "1.2.2024", "3.2.2024", -1, -1},
        {"F#f.txt#12#34##1.2.2024#3.2.2024#5#6", true, 12, 34, "", "1.2.2024", "3.2.2024", 5, 6},
        // Field 8 without a '#' after it does not count; field 9 is the rest.
        {"F#f.txt#12#34##1.2.2024#3.2.2024#5", true, 12, 34, "", "1.2.2024", "3.2.2024", -1, -1},
        {"F#f.txt#12#34##1.2.2024#3.2.2024#5#6#7", true, 12, 34, "", "1.2.2024", "3.2.2024", 5, 6},
        // An empty field 7 before a '#' makes the whole rest field 7.
        {"F#f.txt#12#34##1.2.2024##5#6", true, 12, 34, "", "1.2.2024", "#5#6", -1, -1},
        {"F#f.txt#0#0##d#c", true, 0, 0, "", "d", "c", -1, -1},
        {"F#f.txt#-1#34##1.2.2024#3.2.2024", false, -1, 34, "", "1.2.2024", "3.2.2024", -1, -1},
        {"F#f.txt#12#-1##1.2.2024#3.2.2024", false, 12, -1, "", "1.2.2024", "3.2.2024", -1, -1},
        {"F#f.txt#12#34##1.2.2024#", false, 12, 34, "", "1.2.2024", "", -1, -1},
        {"F#f.txt#12#34###3.2.2024", false, 12, 34, "", "", "", -1, -1},
        {"F#f.txt#12#34#S#1.2.2024", false, 12, 34, "S", "", "", -1, -1},
        {"F#f.txt#12##S#1.2.2024#3.2.2024", false, -1, -1, "", "", "", -1, -1},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::string folder, file, marker, date, corrected;
        // Sentinels of -99 show that the two optional numbers are reset to -1 when absent.
        int32_t home = -99, away = -99, eighth = -99, ninth = -99;
        ParseMarvexMatchLine(c.line, folder, file, home, away, marker, date, corrected, eighth, ninth);
        EXPECT_EQ(home, c.home);
        EXPECT_EQ(away, c.away);
        EXPECT_EQ(marker, c.marker);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(corrected, c.corrected);
        EXPECT_EQ(eighth, c.eighth);
        EXPECT_EQ(ninth, c.ninth);

        CMarvexMatchData match;
        ASSERT_EQ(ReadMarvexMatchLine(c.line, match), c.taken);
        if (c.taken) {
            EXPECT_EQ(match.GetFolderName(), "F");
            EXPECT_EQ(match.GetFileName(), "f.txt");
            EXPECT_EQ(match.GetCorrectedDate(), c.corrected);
            EXPECT_EQ(match.GetEighthNumber(), c.eighth);
            EXPECT_EQ(match.GetNinthNumber(), c.ninth);
        }
    }
}

TEST(MarvexMatchData, DefaultsAndSameMatch)
{
    // A default match has ids and numbers of -1, a league number is 0 and a team id is 0. A match
    // id of 0 is accepted by the line rules, while a team id must be above 0.
    const CMarvexMatchData empty;
    EXPECT_EQ(empty.GetHomeId(), -1);
    EXPECT_EQ(empty.GetAwayId(), -1);
    EXPECT_EQ(empty.GetEighthNumber(), -1);
    EXPECT_EQ(empty.GetNinthNumber(), -1);
    EXPECT_EQ(CMarvexLeagueData().GetNumber(), 0);
    EXPECT_EQ(CMarvexTeamData().GetId(), 0);

    CMarvexMatchData match;
    match.Set("F", "f.txt", 12, 34, "s", "1.2.2024", "3.2.2024", -1, -1);
    // A small s marker counts as swapped too.
    EXPECT_TRUE(match.IsSwapped());
    // Folder, file and ids must be equal with case and in order. The date is compared as text, so
    // 01.02.2024 does not match 1.2.2024, while an empty date matches any date.
    EXPECT_TRUE(match.IsSameMatch("F", "f.txt", 12, 34, "1.2.2024"));
    EXPECT_TRUE(match.IsSameMatch("F", "f.txt", 12, 34, "")) << "no date text matches any date";
    EXPECT_FALSE(match.IsSameMatch("F", "f.txt", 12, 34, "01.02.2024"));
    EXPECT_FALSE(match.IsSameMatch("f", "f.txt", 12, 34, "")) << "names compare with case";
    EXPECT_FALSE(match.IsSameMatch("F", "F.txt", 12, 34, ""));
    EXPECT_FALSE(match.IsSameMatch("F", "f.txt", 34, 12, ""));
}

// Only id and mapped name vary between records; the other fields are fixed.
CMarvexTeamData MakeTeam(int32_t id, const std::string& mapped)
{
    CMarvexTeamData team;
    team.Set(id, "key", "third", {}, "fifth", mapped);
    return team;
}

TEST(FindMarvexTeamName, LastQualifyingRecordWinsAndTheIndexAgrees)
{
    // Three teams, Ash, Birch and Cedar, at indexes 0 to 2.
    CTeamArray teams(3);
    teams[0].SetNameAndId(0, "Ash");
    teams[1].SetNameAndId(1, "Birch");
    teams[2].SetNameAndId(2, "Cedar");
    // For each id, the result is the mapped name of the last record whose name equals a team name
    // with case. A later record for the same id that names no team leaves the earlier match in
    // place.
    const std::vector<CMarvexTeamData> table = {
        MakeTeam(1, "Ash"),   MakeTeam(2, "Elm"),    MakeTeam(1, "Birch"), MakeTeam(1, "Oak"),
        MakeTeam(3, "cedar"), MakeTeam(4, "Cedar"),  MakeTeam(4, "Ash"),   MakeTeam(5, "Birch"),
    };
    // The index is built once from the same table and teams, and must give the same answer as
    // FindMarvexTeamName for each id.
    const CMarvexTeamNameIndex index(table, teams);
    const struct
    {
        int32_t id;
        const char* name;
    } cases[] = {
        {1, "Birch"}, // a later record that names no team does not replace it
        {2, ""},      // a name of no team
        {3, ""},      // names compare with case
        {4, "Ash"},   // two qualify: the last wins
        {5, "Birch"},
        {6, ""},
        {0, ""},
    };
    // Ids 6 and 0 have no record at all and give an empty name from both lookups.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(FindMarvexTeamName(c.id, teams, table), c.name);
        EXPECT_EQ(index.Find(c.id), c.name);
    }
}

} // namespace
