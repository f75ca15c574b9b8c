#pragma once

// A small data directory for "SVK Book" and "SVK Finder": one competition
// with odds, its fixtures, the thresholds, and the results each tool writes.

#include "maintenance/svk_odds.h"
#include "maintenance/text_source.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svk_data {

// Two bookmakers of market "WWW" and two of market "SVK".
inline void SetBookmakers()
{
    g_arrBookmakers = {CBookmakerData("Web One", "WWW", "", 1, 0, ""), CBookmakerData("Web Two", "WWW", "", 2, 0, ""),
                       CBookmakerData("Tatra", "SVK", "", 11, 0, ""), CBookmakerData("Dunaj", "SVK", "", 12, 0, "")};
}

// Coefficient 1.15, SVK odds from 2.00 to 3.10, at least two "WWW" entries.
inline const char* const kThresholds = "1.15 coefficient\n2.00\n3.10 highest\n2 bookies\n";

// The "WWW" entries of a match or fixture: webCount of them, each at
// home/2.00-or-given, 3.20, 2.60, so the averages are those odds.
template <class Event>
void AddWebOdds(Event& event, double home = 2.00, int webCount = 2)
{
    for (int id = 1; id <= webCount; ++id)
        event.AppendOdds(id, home, 3.20, 2.60, home, 3.20, 2.60, 0, true);
}

template <class Event>
void AddSvkOdds(Event& event, int id, double home, double away)
{
    event.AppendOdds(id, home, 3.00, away, home, 3.00, away, 0, true);
}

inline CMatchData MakeMatch(int date, int home, int away, int homeGoals, int awayGoals)
{
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, {}, {}, {}, {});
    return match;
}

// "Alpha 2005.qr" (teams Ash, Birch, Cedar, Dale; odds recorded) and
// "SVKParam.txt" in the data directory; the bookmakers must be set first.
inline void WriteSeason()
{
    CMatchArray matches;
    // Listed at exactly 2.00 × 1.15, won.
    matches.push_back(MakeMatch(20050101, 0, 1, 2, 0));
    AddWebOdds(matches.back());
    AddSvkOdds(matches.back(), 11, 2.30, 2.50);
    // One hundredth short.
    matches.push_back(MakeMatch(20050102, 2, 3, 1, 0));
    AddWebOdds(matches.back());
    AddSvkOdds(matches.back(), 11, 2.29, 2.50);
    // Listed, but won after extra time.
    matches.push_back(MakeMatch(20050103, 0, 2, 2, 1));
    matches.back().SetOvertime(1);
    matches.back().SetOvertimeKind(1);
    AddWebOdds(matches.back());
    AddSvkOdds(matches.back(), 11, 2.40, 2.50);
    // Home at the lowest bound (average 1.50), away at the highest, offered
    // by both SVK bookmakers: the first entry names it.
    matches.push_back(MakeMatch(20050104, 1, 3, 0, 1));
    AddWebOdds(matches.back(), 1.50);
    AddSvkOdds(matches.back(), 12, 1.90, 3.10);
    AddSvkOdds(matches.back(), 11, 2.00, 3.10);
    // Before the examined dates, though placed after them in the file.
    matches.push_back(MakeMatch(20041231, 0, 3, 1, 0));
    AddWebOdds(matches.back());
    AddSvkOdds(matches.back(), 11, 2.30, 2.50);
    // Too few "WWW" entries.
    matches.push_back(MakeMatch(20050105, 3, 0, 1, 0));
    AddWebOdds(matches.back(), 2.00, 1);
    AddSvkOdds(matches.back(), 11, 2.50, 2.50);

    CCompetitionHeader header;
    header.strDisplayName = "Alpha";
    header.nKind = 1;
    header.nOddsRecorded = 1;
    // Stores the extra-time result of the third match.
    header.bOvertimeResults = 1;
    CTeamArray teams(4);
    const char* const names[] = {"Ash", "Birch", "Cedar", "Dale"};
    for (int i = 0; i < 4; ++i)
        teams[static_cast<size_t>(i)].SetNameAndId(i, names[i]);
    ASSERT_TRUE(WriteCompetitionFile("Alpha 2005.qr", header, teams, matches));
    WriteWholeFile(GetDataDirectoryFile(kSvkParamFileName), kThresholds);
}

// The fixtures of "Alpha 2005.qr", and of a competition whose file is missing.
inline std::vector<CCompetitionFixtures> MakeFixtures()
{
    CCompetitionFixtures alpha("Alpha 2005.qr");
    CFixtureEntry fixture;
    // The stored names are not the teams' own: the team list names them.
    fixture.Set(0, 1, "Old Ash", "Old Birch", 20261220, "18:00", 0);
    AddWebOdds(fixture);
    AddSvkOdds(fixture, 11, 2.30, 2.50);
    alpha.m_arrFixtures.push_back(fixture);
    // Indexes that name no team: the fixture's own names.
    fixture.Set(-1, 7, "Elm", "Fir", 20261221, "18:00", 0);
    AddWebOdds(fixture);
    AddSvkOdds(fixture, 12, 2.10, 3.00);
    alpha.m_arrFixtures.push_back(fixture);
    // Too few "WWW" entries.
    fixture.Set(2, 3, "Cedar", "Dale", 20261222, "18:00", 0);
    AddWebOdds(fixture, 2.00, 1);
    AddSvkOdds(fixture, 11, 2.50, 2.50);
    alpha.m_arrFixtures.push_back(fixture);

    CCompetitionFixtures missing("Missing 2005.qr");
    fixture.Set(0, 1, "Gorse", "Holly", 20261220, "18:00", 0);
    AddWebOdds(fixture);
    AddSvkOdds(fixture, 11, 2.30, 2.50);
    missing.m_arrFixtures.push_back(fixture);
    return {missing, alpha};
}

inline const char* const kHeader = "Koeficient : 1.15\r\n"
                                   "Min avg odds : 2.00\r\n"
                                   "Max avg odds : 3.10\r\n"
                                   "Min WWW Bookies : 2\r\n"
                                   "\r\n";

inline std::string BookResults()
{
    return std::string(kHeader) +
           "Home : 01-Jan-2005 Ash : Birch  SVK (Tatra) 2.30 AVG 2.00 OK\r\n"
           "Home : 03-Jan-2005 Ash : Cedar  SVK (Tatra) 2.40 AVG 2.00 bad\r\n"
           "Home : 04-Jan-2005 Birch : Dale  SVK (Tatra) 2.00 AVG 1.50 bad\r\n"
           "Away : 04-Jan-2005 Birch : Dale  SVK (Dunaj) 3.10 AVG 2.60 OK\r\n"
           "\r\n"
           "Count : 4\r\n"
           "\r\n"
           "Correct : 2 \r\n"
           "Total profit : 5.40\r\n"
           "Ratio : 1.35\r\n";
}

inline std::string FinderResults()
{
    return std::string(kHeader) +
           "Home : 20-Dec-2026 Ash : Birch  SVK (Tatra) 2.30 AVG 2.00\r\n"
           "Away : 21-Dec-2026 Elm : Fir  SVK (Dunaj) 3.00 AVG 2.60\r\n"
           "\r\n"
           "Count : 2\r\n";
}

} // namespace svk_data
