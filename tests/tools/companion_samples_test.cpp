/*
 * Checks the companion sample tables and texts against the sample competitions. SetUp loads the
 * data as the maintenance mode does at start-up, empties the global Marvex tables and loads them
 * from the sample folder; TearDown empties them again so no rows carry into the next test. Each
 * test walks the tables or a text file and looks up every team, league, link and match that it
 * names in the stored seasons, through helpers that split fields, turn dotted dates into date
 * numbers, and resolve team keys to mapped names. The fixture's CRecordingMessages catches any
 * message box, and some tests demand that none was shown.
 */
#include "sample_data_fixture.h"

#include "companion_samples.h"

#include "maintenance/companion_tables.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "model/marvex_data.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/number_text.h"
#include "storage/competition_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// For leagues whose id-range marker is "S", ids below this base are raised by it before lookup;
// see the average-odds test.
constexpr int32_t kLongIdBase = 100000;

// Consecutive separators give empty fields, a trailing separator adds no empty field, and an empty
// text gives no fields at all.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(text);
    while (std::getline(stream, field, separator))
        fields.push_back(field);
    return fields;
}

// The first date of a dotted day.month.year text, as a date number.
int32_t DateOf(const std::string& dotted)
{
    // The parts go in year, month, day order: "14.12.2026" becomes MakeDateNumber(2026, 12, 14).
    // Anything but three parts gives -1.
    const std::vector<std::string> parts = Split(dotted, '.');
    return parts.size() == 3 ? MakeDateNumber(ParseLong(parts[2].c_str()), ParseLong(parts[1].c_str()),
                                              ParseLong(parts[0].c_str()))
                             : -1;
}

// The index of the stored match on that date with those teams, or -1.
int FindMatch(const CCompetition& season, int32_t date, const std::string& home, const std::string& away)
{
    // This is a linear scan where the first stored match wins. The match's team indexes are used
    // directly into season.teams.
    for (size_t m = 0; m < season.matches.size(); ++m) {
        const CMatchData& match = season.matches[m];
        if (match.GetDate() == date && season.teams[static_cast<size_t>(match.GetHomeTeam())].GetName() == home &&
            season.teams[static_cast<size_t>(match.GetAwayTeam())].GetName() == away)
            return static_cast<int>(m);
    }
    return -1;
}

class CompanionSamplesTest : public SampleDataTest
{
protected:
    void SetUp() override
    {
        // The tables are emptied before loading, so rows loaded by an earlier test cannot add to
        // this one's. A fatal failure here skips the test body.
        LoadAsAtStartUp();
        ClearMarvexTables();
        const CFileResult loaded = LoadMarvexTables();
        ASSERT_TRUE(loaded) << loaded.GetProblemText();
    }
    void TearDown() override { ClearMarvexTables(); }

    static std::vector<std::string> Lines(const std::string& relativePath)
    {
        // The path is relative to the sample folder. Splitting only at '\n' keeps any '\r' in the
        // lines.
        return Split(ReadWholeFile(JoinPath(s_pFolder->Path(), relativePath)), '\n');
    }

    // The mapped name of a companion team, empty for an unknown id.
    static std::string MappedName(int32_t id)
    {
        std::string name;
        // There is no early exit, so a duplicated id yields the mapped name of the last such team.
        for (const CMarvexTeamData& team : g_arrMarvexTeams)
            if (team.GetId() == id)
                name = team.GetMappedName();
        return name;
    }

    static std::vector<int32_t> IdsOfKey(const std::string& key)
    {
        std::vector<int32_t> ids;
        // The key must equal GetLastText exactly, and every team with that key is returned.
        for (const CMarvexTeamData& team : g_arrMarvexTeams)
            if (team.GetLastText() == key)
                ids.push_back(team.GetId());
        return ids;
    }

    static const CMarvexLeagueData* LeagueOfKey(const std::string& key)
    {
        for (const CMarvexLeagueData& league : g_arrMarvexLeagues)
            if (league.GetLeagueKey() == key)
                return &league;
        return nullptr;
    }

    // The competition file that the league's "matches.dat" link names.
    static std::string MatchesFileOf(const CMarvexLeagueData& league)
    {
        // The folder is compared ignoring case, and "matches.dat" only has to occur in the link's
        // file name. The first such link wins, and an empty string means none.
        for (const CMarvexLinkData& link : g_arrMarvexLinks)
            if (EqualsIgnoringCase(link.GetFolderName(), league.GetFolderName()) &&
                link.GetFileName().find("matches.dat") != std::string::npos)
                return link.GetCompetitionFileName();
        return {};
    }

    // The "<M>" line's teams, through their team keys, and the text after them.
    static bool MatchLineTeams(const std::string& line, std::string& home, std::string& away, std::string& rest)
    {
        const size_t bar = line.find('|');
        const size_t dash = line.find(" - ");
        // The line must start with "<M>" and have " - " before its first '|'. For "<M>AB - CD|x",
        // the keys are "AB" and "CD" and rest is "x".
        if (line.rfind("<M>", 0) != 0 || bar == std::string::npos || dash == std::string::npos || dash > bar)
            return false;
        const std::vector<int32_t> homeIds = IdsOfKey(line.substr(3, dash - 3));
        const std::vector<int32_t> awayIds = IdsOfKey(line.substr(dash + 3, bar - dash - 3));
        // A key naming no team, or several, rejects the line as if it were not a match line.
        if (homeIds.size() != 1 || awayIds.size() != 1)
            return false;
        home = MappedName(homeIds[0]);
        away = MappedName(awayIds[0]);
        rest = line.substr(bar + 1);
        return true;
    }

    // Constructing the member installs it as the message service, so messages shown during SetUp's
    // loading are recorded too.
    CRecordingMessages m_messages;
};

} // namespace

// Loaded as the maintenance mode loads them at start-up, the companion files
// map every team of the listed seasons once, onto its own name, and link every
// listed season; every link and correction names what exists.
TEST_F(CompanionSamplesTest, TheTablesLoadAndMapOntoTheSampleCompetitions)
{
    // Each table must hold rows, or the loops below would pass without checking anything.
    ASSERT_FALSE(g_arrMarvexTeams.empty());
    ASSERT_FALSE(g_arrMarvexLeagues.empty());
    ASSERT_FALSE(g_arrMarvexLinks.empty());
    ASSERT_FALSE(g_arrMarvexMatches.empty());

    std::set<std::string> sampleTeams;
    // Collects the team names of every competition file anywhere below the sample folder.
    WalkDirectoryTree(s_pFolder->Path(), [&](const std::string& path, const std::string& name) {
        if (name.ends_with(kCompetitionExtension))
            for (const CTeamData& team : Read(path).teams)
                sampleTeams.insert(team.GetName());
        return false;
    });
    // This is a multiset so that each stored team can be shown to be mapped exactly once.
    std::multiset<std::string> mapped;
    std::set<std::string> keys;
    std::set<int32_t> ids;
    for (const CMarvexTeamData& team : g_arrMarvexTeams) {
        // Each mapped name must be a sample team. insert().second is false on a duplicate, so keys
        // and ids must be unique.
        EXPECT_EQ(sampleTeams.count(team.GetMappedName()), 1u) << team.GetMappedName();
        mapped.insert(team.GetMappedName());
        EXPECT_TRUE(keys.insert(team.GetLastText()).second) << team.GetLastText();
        EXPECT_TRUE(ids.insert(team.GetId()).second) << team.GetId();
    }

    // Leagues and listed competitions are paired by position, so the league table must follow the
    // order of g_arrActualCompetitions.
    ASSERT_EQ(g_arrMarvexLeagues.size(), g_arrActualCompetitions.size());
    for (size_t i = 0; i < g_arrActualCompetitions.size(); ++i) {
        const std::string file = g_arrActualCompetitions[i].GetPartFileName(0);
        EXPECT_EQ(MatchesFileOf(g_arrMarvexLeagues[i]), file);
        for (const CTeamData& team : Read(file).teams)
            EXPECT_EQ(mapped.count(team.GetName()), 1u) << file << ": " << team.GetName();
    }
    for (const CMarvexLinkData& link : g_arrMarvexLinks)
        EXPECT_FALSE(FindCompetitionFile(link.GetCompetitionFileName()).empty()) << link.GetCompetitionFileName();
    for (const CMarvexMatchData& correction : g_arrMarvexMatches) {
        // The folder and file name must match a link exactly, unlike the case-insensitive lookups
        // elsewhere.
        EXPECT_TRUE(std::any_of(g_arrMarvexLinks.begin(), g_arrMarvexLinks.end(), [&](const CMarvexLinkData& link) {
            return link.GetFolderName() == correction.GetFolderName() && link.GetFileName() == correction.GetFileName();
        })) << correction.GetFileName();
    }
    EXPECT_TRUE(m_messages.messages.empty());
}

// The average-odds text lies in the folder that its link names and gives the
// matches of a season without bookmakers' odds: through the id shift of its
// league and the team table every line names a stored match, two of them only
// through their corrections.
TEST_F(CompanionSamplesTest, TheAverageOddsTextNamesTheStoredMatchesOfASeasonWithoutOdds)
{
    const std::filesystem::path path(kCompanionAverageOddsPath);
    const std::string folder = path.parent_path().filename().string();
    const std::string fileName = path.filename().string();
    std::string competitionFile;
    // There is no break, so the last link that fits wins.
    for (const CMarvexLinkData& link : g_arrMarvexLinks)
        if (EqualsIgnoringCase(link.GetFolderName(), folder) && EqualsIgnoringCase(link.GetFileName(), fileName))
            competitionFile = link.GetCompetitionFileName();
    ASSERT_FALSE(competitionFile.empty());
    const CCompetition season = Read(competitionFile);
    // The season must carry no odds at all; the text is what supplies them.
    for (const CMatchData& match : season.matches)
        ASSERT_TRUE(match.GetOddsArray().empty()) << competitionFile;
    const auto league = std::find_if(g_arrMarvexLeagues.begin(), g_arrMarvexLeagues.end(),
                                     [&](const CMarvexLeagueData& l) { return EqualsIgnoringCase(l.GetFolderName(), folder); });
    ASSERT_NE(league, g_arrMarvexLeagues.end());
    // The comparison is case-insensitive through ToUpperAscii. Only the "S" marker shifts ids.
    const bool shift = ToUpperAscii(league->GetIdRangeMarker()) == "S";

    std::set<int> found;
    int corrected = 0, lines = 0;
    for (const std::string& line : Lines(kCompanionAverageOddsPath)) {
        SCOPED_TRACE(line);
        const std::vector<std::string> tokens = Split(line, ' ');
        // The tokens are eight space-separated fields: the home and away ids first, the three odds
        // at 4 to 6, and the day.month.year date last.
        ASSERT_EQ(tokens.size(), 8u);
        ++lines;
        int32_t homeId = ParseLong(tokens[0].c_str()), awayId = ParseLong(tokens[1].c_str());
        for (int32_t* id : {&homeId, &awayId})
            *id += shift && *id < kLongIdBase ? kLongIdBase : 0;
        for (size_t odds = 4; odds < 7; ++odds)
            EXPECT_GT(ParseDouble(tokens[odds].c_str()), 1.0);
        std::string home = FindMarvexTeamName(homeId, season.teams, g_arrMarvexTeams);
        std::string away = FindMarvexTeamName(awayId, season.teams, g_arrMarvexTeams);
        ASSERT_FALSE(home.empty() || away.empty());
        std::string date = tokens[7];
        // The lookup without corrections is kept to check afterwards that a correction was needed.
        const int plain = FindMatch(season, DateOf(date), home, away);
        for (const CMarvexMatchData& correction : g_arrMarvexMatches) {
            // Only the first correction matching the folder, file, unshifted-after-shift ids and
            // original date applies. It replaces the date and may swap the teams.
            if (!correction.IsSameMatch(folder, fileName, homeId, awayId, date))
                continue;
            date = correction.GetCorrectedDate();
            if (correction.IsSwapped())
                std::swap(home, away);
            ++corrected;
            break;
        }
        const int match = FindMatch(season, DateOf(date), home, away);
        ASSERT_GE(match, 0);
        // If the plain lookup failed, the corrected one must find another match. If it succeeded,
        // the result must be that same match.
        EXPECT_EQ(plain < 0, match != plain) << "a correction only where one is needed";
        // Each line names a distinct match; with the count check below, the lines cover the season
        // one to one.
        EXPECT_TRUE(found.insert(match).second);
    }
    EXPECT_EQ(corrected, 2);
    EXPECT_EQ(static_cast<size_t>(lines), season.matches.size());
}

// The odds texts name listed leagues, the sample's teams and its bookmakers:
// the coming matches are the fixtures after the build day, the past matches
// stored matches of the season that "HistFiles.dat" names for their league.
TEST_F(CompanionSamplesTest, TheOddsTextsNameListedLeaguesTeamsAndBookmakers)
{
    // Split at '#' into exactly two parts: a league key, then text whose first line is the past
    // season's file name.
    const std::vector<std::string> histFiles = Split(ReadWholeFile(JoinPath(s_pFolder->Path(), "HistFiles.dat")), '#');
    ASSERT_EQ(histFiles.size(), 2u);
    const std::string pastFile = histFiles[1].substr(0, histFiles[1].find('\n'));
    std::set<std::string> bookmakers;
    for (const CBookmakerData& bookmaker : g_arrBookmakers)
        bookmakers.insert(bookmaker.GetKeyName());

    struct Text
    {
        const char* path;
        bool past;
        size_t leagues;
    };
    // The coming matches are those of the two demo competitions, the only ones with fixtures.
    for (const Text& text : {Text {kCompanionComingOddsPath, false, 2}, Text {kCompanionPastOddsPath, true, 1}}) {
        SCOPED_TRACE(text.path);
        const std::vector<std::string> lines = Lines(text.path);
        ASSERT_GT(lines.size(), 4u);
        // The first four lines are a fixed header, so league and match lines start at the fifth.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
                  (std::vector<std::string> {"05.20", "14.12.2026", "0", "<T>14.12.2026 12:00"}));
        CCompetition season;
        size_t leagues = 0, matches = 0, webOdds = 0;
        // Every later line is a "#key" league line, an "<M>" match line, or otherwise a bookmaker
        // odds line.
        for (auto line = lines.begin() + 4; line != lines.end(); ++line) {
            SCOPED_TRACE(*line);
            if (line->front() == '#') {
                const CMarvexLeagueData* league = LeagueOfKey(line->substr(1));
                ASSERT_NE(league, nullptr);
                // In the past text every league reads the season named by "HistFiles.dat". In the
                // coming text each league reads its "matches.dat" competition.
                season = Read(text.past ? pastFile : MatchesFileOf(*league));
                if (text.past) {
                    EXPECT_EQ(line->substr(1), histFiles[0]);
                }
                ++leagues;
                continue;
            }
            std::string home, away, rest;
            if (MatchLineTeams(*line, home, away, rest)) {
                ++matches;
                const std::vector<std::string> fields = Split(rest, '|');
                // A past match line has two fields after the teams; the second is the date of a
                // stored match.
                if (text.past) {
                    ASSERT_EQ(fields.size(), 2u);
                    EXPECT_GE(FindMatch(season, DateOf(fields[1]), home, away), 0);
                    continue;
                }
                ASSERT_EQ(fields.size(), 1u);
                // In a coming match line, the text before " - " is the day, which must lie after
                // kBuildDay. Only the home team is checked against the season.
                EXPECT_GT(DateOf(fields[0].substr(0, fields[0].find(" - "))), kBuildDay);
                const bool known = std::any_of(season.teams.begin(), season.teams.end(),
                                               [&](const CTeamData& team) { return team.GetName() == home; });
                EXPECT_TRUE(known) << home;
                continue;
            }
            const std::vector<std::string> odds = Split(*line, '|');
            // The five fields are the bookmaker key, a marker that counts as web odds when it is
            // "(www)", and three odds.
            ASSERT_EQ(odds.size(), 5u);
            EXPECT_EQ(bookmakers.count(odds[0]), 1u);
            webOdds += odds[1] == "(www)" ? 1 : 0;
            for (size_t o = 2; o < 5; ++o)
                EXPECT_GT(ParseDouble(odds[o].c_str()), 1.0);
        }
        EXPECT_EQ(leagues, text.leagues);
        EXPECT_GT(matches, 0u);
        // There must be more web odds lines than matches, so some match has several.
        EXPECT_GT(webOdds, matches);
    }
}

// The bookmakers' export lists the bookmakers of "Bookmakers.dat" in order,
// with their ids, names and key names, under its header line.
TEST_F(CompanionSamplesTest, TheCompaniesExportGivesTheSampleBookmakers)
{
    const std::vector<std::string> lines = Lines("CompaniesDb.dat");
    // A header line is followed by one line per bookmaker, in the order of g_arrBookmakers.
    ASSERT_EQ(lines.size(), g_arrBookmakers.size() + 1);
    EXPECT_EQ(Split(lines[0], '\t').front(), "name");
    for (size_t b = 0; b < g_arrBookmakers.size(); ++b) {
        const std::vector<std::string> fields = Split(lines[b + 1], '\t');
        ASSERT_EQ(fields.size(), 7u) << lines[b + 1];
        EXPECT_EQ(fields[0], g_arrBookmakers[b].GetName());
        EXPECT_EQ(ParseLong(fields[1].c_str()), g_arrBookmakers[b].GetId());
        EXPECT_EQ(fields[2], g_arrBookmakers[b].GetMarketCode());
        EXPECT_EQ(fields[4], g_arrBookmakers[b].GetWebAddress());
        // The last field is the key name prefixed by "##".
        EXPECT_EQ(fields[6], "##" + g_arrBookmakers[b].GetKeyName());
    }
}
