// The average-odds import over hand-made companion tables, odds texts and
// competition files: the line form, the dates, the four tries, and the log.

#include "check_fixture.h"

#include "maintenance/average_odds_import.h"
#include "model/globals.h"
#include "model/marvex_data.h"
#include "platform/byte_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

// One row of the line-reading table: the raw text, whether ReadAverageOddsLine accepts it, and the
// fields it must yield; expected is only compared for accepted rows.
struct CLineCase
{
    const char* line;
    bool read;
    CAverageOddsLine expected;
};

// Accepted rows keep exactly one blank or tab between the seven numbers, then any run of blanks
// and tabs before the date. Each number is read from the start of its token: "2x" gives 2.0 and
// "x" gives 0. Rejected rows have a doubled separator among the numbers, a leading blank, no date,
// only whitespace after the odds, or nothing at all.
const CLineCase kLines[] = {
    {"1 2 3 0 1.50 3.20 5.00 12.03.2024", true, {1, 2, 3, 0, 1.5, 3.2, 5.0, "12.03.2024"}},
    {"1\t2 3\t0 1.5 3.2 5 12.03.2024", true, {1, 2, 3, 0, 1.5, 3.2, 5.0, "12.03.2024"}},
    // Any blanks and tabs around the date; what follows it is ignored.
    {"7 8 0 0 2x 3.1y 4 \t   1.4.2020 \t rest", true, {7, 8, 0, 0, 2.0, 3.1, 4.0, "1.4.2020"}},
    {"-5 x -1 0 0 0 0 d", true, {-5, 0, -1, 0, 0.0, 0.0, 0.0, "d"}},
    // Long digit runs are read without overflow.
    {"99999999999999999999 -99999999999999999999 0 0 1e999 2 3 d", true,
     {INT32_MAX, INT32_MIN, 0, 0, HUGE_VAL, 2.0, 3.0, "d"}},
    {"1  2 3 0 1.50 3.20 5.00 12.03.2024", false, {}},
    {"1 2 3 0 1.50 3.20\t\t5.00 12.03.2024", false, {}},
    {" 1 2 3 0 1.50 3.20 5.00 12.03.2024", false, {}},
    {"1 2 3 0 1.50 3.20 5.00", false, {}},
    {"1 2 3 0 1.50 3.20 5.00 \t ", false, {}},
    {"", false, {}},
};

} // namespace

TEST(AverageOddsLine, TokensAreSeparatedByOneBlankOrTabUpToTheDate)
{
    for (const CLineCase& c : kLines) {
        CAverageOddsLine read;
        // ASSERT ends the whole test at the first wrong accept or reject, since the field checks
        // below would be meaningless; the line text identifies the failing row.
        ASSERT_EQ(ReadAverageOddsLine(c.line, read), c.read) << c.line;
        // A rejected line leaves read unchecked; nothing is claimed about what a failed read
        // writes into it.
        if (!c.read)
            continue;
        EXPECT_EQ(read.homeId, c.expected.homeId) << c.line;
        EXPECT_EQ(read.awayId, c.expected.awayId) << c.line;
        EXPECT_EQ(read.homeGoals, c.expected.homeGoals) << c.line;
        EXPECT_EQ(read.awayGoals, c.expected.awayGoals) << c.line;
        // EXPECT_EQ on doubles is exact, so "1e999" must come back as HUGE_VAL itself.
        EXPECT_EQ(read.odds1, c.expected.odds1) << c.line;
        EXPECT_EQ(read.oddsX, c.expected.oddsX) << c.line;
        EXPECT_EQ(read.odds2, c.expected.odds2) << c.line;
        EXPECT_EQ(read.dateText, c.expected.dateText) << c.line;
    }
}

TEST(AverageOddsLine, DatesSplitAtTwoPointsAndLogWhatIsLeftOnAProblem)
{
    // text is parsed in place: rest is what it holds afterwards and logged is everything the
    // callback received; day, month and year are only compared when parsing succeeds.
    struct Case
    {
        const char* text;
        bool parsed;
        int day, month, year;
        const char* rest;
        const char* logged;
    };
    // "12.03.2024" splits at its two points into 12, 3 and 2024 and leaves "2024" in text.
    // "31.02." and "x.y.z" still succeed, so no range check is made and empty or non-numeric parts
    // read as 0. Failures: no number before a point, no points, or only one point. "12..2024"
    // reads day 12, stops at the second point, leaves ".2024" and logs ".2024 !!! date problem
    // !!!".
    const Case cases[] = {
        {"12.03.2024", true, 12, 3, 2024, "2024", ""},
        {"1.4.99999999999999", true, 1, 4, INT32_MAX, "99999999999999", ""},
        {"31.02.", true, 31, 2, 0, "", ""},
        {"x.y.z", true, 0, 0, 0, "z", ""},
        {".03.2024", false, 0, 0, 0, ".03.2024", ".03.2024 !!! date problem !!!"},
        {"12..2024", false, 12, 0, 0, ".2024", ".2024 !!! date problem !!!"},
        {"12-03-2024", false, 0, 0, 0, "12-03-2024", "12-03-2024 !!! date problem !!!"},
        {"12.03", false, 12, 0, 0, "03", "03 !!! date problem !!!"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string logged;
        // The outputs start at 0, so the zero expectations hold whether the parser writes 0 or
        // leaves a field untouched.
        int day = 0, month = 0, year = 0;
        // The callback appends without separators, so logged stays empty on success and holds the
        // problem line on failure.
        EXPECT_EQ(ParseDayMonthYear(text, [&](const std::string& line) { logged += line; }, day, month, year),
                  c.parsed)
            << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
        EXPECT_EQ(logged, c.logged) << c.text;
        if (c.parsed) {
            EXPECT_EQ(day, c.day) << c.text;
            EXPECT_EQ(month, c.month) << c.text;
            EXPECT_EQ(year, c.year) << c.text;
        }
    }
}

namespace {

// A 1:0 match between the given team indexes on a yyyymmdd date, with empty goal records, so only
// teams and date matter to the import.
CMatchData MakeTeamsMatch(int date, int home, int away)
{
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetGoals(1, 0, {}, {}, {}, {});
    return match;
}

// The four companion tables are globals read by the import; clearing them before and after each
// test keeps one test's entries out of the next.
class AverageOddsImportTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        g_arrMarvexTeams.clear();
        g_arrMarvexLeagues.clear();
        g_arrMarvexLinks.clear();
        g_arrMarvexMatches.clear();
    }
    void TearDown() override
    {
        g_arrMarvexTeams.clear();
        g_arrMarvexLeagues.clear();
        g_arrMarvexLinks.clear();
        g_arrMarvexMatches.clear();
        CheckFixture::TearDown();
    }

    // The import looks up competition team names by mappedName: a competition team with no entry
    // here, like Fir, is logged as "not found MarvexId". The other fields are fillers.
    static void AddTeam(int id, const std::string& mappedName)
    {
        CMarvexTeamData team;
        team.Set(id, "key", "third", {}, "fifth", mappedName);
        g_arrMarvexTeams.push_back(team);
    }
    // Links name a folder, a text file in it and the competition it feeds; the first test gives
    // them in other letter cases than the files on disk, and the log still shows the on-disk
    // paths.
    static void AddLine(std::vector<CMarvexLinkData>& table, const std::string& folder, const std::string& file,
                        const std::string& competition)
    {
        CMarvexLinkData link;
        link.Set(folder, file, competition);
        table.push_back(link);
    }

    // Folders are made first because the texts live in sub-folders such as Lg and Cp.
    void WriteText(const std::string& relativePath, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(DataFile(relativePath)).parent_path());
        WriteWholeFile(DataFile(relativePath), text);
    }

    // Loads as the main window does; forgetting empties the open competition.
    CAverageOddsImportHooks Hooks()
    {
        // Recording each path lets the second test check the order and count of loads, including
        // Alpha.qr loaded twice.
        return {[this](const std::string& path) {
                    m_loadedPaths.push_back(path);
                    g_strCompetitionFile = path;
                    return OpenCompetitionFile(path, false);
                },
                [] {
                    g_arrTeams.clear();
                    g_arrMatches.clear();
                    g_strCompetitionFile.clear();
                }};
    }

    // Splits only at CR LF; a tail without CR LF fails the test and is dropped, so every log line,
    // the last included, must end in CR LF. Empty text gives no lines.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    void ExpectLog(const std::vector<std::string>& expected)
    {
        const std::vector<std::string> lines = Lines(Report("MarvexLog.dat"));
        for (size_t i = 0; i < std::max(lines.size(), expected.size()); ++i)
            EXPECT_EQ(i < lines.size() ? lines[i] : "<none>", i < expected.size() ? expected[i] : "<none>")
                << "line " << i + 1;
    }

    // Reads the competition back from disk, so the checks see what the import wrote rather than
    // what is loaded.
    static CCompetition Read(const std::string& name)
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(name, competition).IsOk()) << name;
        return competition;
    }

    // EXPECT_DOUBLE_EQ allows a few units of rounding in the stored odds.
    static void ExpectOdds(const CMatchData& match, double home, double draw, double away, const char* what)
    {
        EXPECT_DOUBLE_EQ(match.GetAverageHomeOdds(), home) << what;
        EXPECT_DOUBLE_EQ(match.GetAverageDrawOdds(), draw) << what;
        EXPECT_DOUBLE_EQ(match.GetAverageAwayOdds(), away) << what;
    }
};

} // namespace

TEST_F(AverageOddsImportTest, EachLinkedTextSetsTheAverageOddsOfItsCompetitionAndLogsEveryLine)
{
    // A plain league and a cup; Fir has no companion id.
    WriteCompetition("Alpha.qr", MakeHeader("Alpha League", 1),
                     {MakeTeam(0, "Ash"), MakeTeam(1, "Birch"), MakeTeam(2, "Cedar"), MakeTeam(3, "Fir")},
                     {MakeTeamsMatch(20240310, 0, 1), MakeTeamsMatch(20240312, 2, 0), MakeTeamsMatch(20240317, 1, 2),
                      MakeTeamsMatch(20240320, 0, 2)});
    WriteCompetition("Cups/Cup.qr", MakeHeader("Cup", 3), {MakeTeam(0, "Dune"), MakeTeam(1, "Elm")},
                     {MakeTeamsMatch(20240401, 1, 0), MakeTeamsMatch(20240410, 1, 0)});
    // Ash, Birch and Cedar have ids 100001 to 100003, which the league folder's "s" marker lets
    // text lines write as 1 to 3; Dune and Elm use 7 and 8 directly; 100009 maps to no competition
    // team.
    for (auto [id, name] : std::vector<std::pair<int, std::string>> {
             {100001, "Ash"}, {100002, "Birch"}, {100003, "Cedar"}, {7, "Dune"}, {8, "Elm"}, {100009, "Nobody"}})
        AddTeam(id, name);
    // The league folder shifts small ids (marker "s"); the cup folder has no league record.
    CMarvexLeagueData league;
    // The record's folder "lg" matches the link's "LG" and the correction's "Lg", so folders are
    // compared regardless of case.
    league.Set(4, "key", "third", "lg", "s", 0);
    g_arrMarvexLeagues = {league};
    AddLine(g_arrMarvexLinks, "LG", "ALPHA.TXT", "alpha.qr");
    AddLine(g_arrMarvexLinks, "Cp", "cup.txt", "Cup.qr");
    // Nowhere.qr does not exist: the log shows its line with an empty first field, nothing else is
    // done with other.txt, and no problem is reported.
    AddLine(g_arrMarvexLinks, "Cp", "other.txt", "Nowhere.qr");
    CMarvexMatchData correction;
    // Text ids 3 and 1 become 100003 (Cedar) and 100001 (Ash) on 20.03.2024; with this entry the
    // line "3 1 ... 3.60 3.50 1.95" lands on match 3, Ash at home, with its home and away odds
    // swapped to 1.95, 3.50, 3.60.
    correction.Set("Lg", "alpha.txt", 100003, 100001, "s", "20.03.2024", "20.03.2024", -1, -1);
    g_arrMarvexMatches = {correction};

    const std::vector<std::string> alphaLines = {
        "1 2 1 0 1.50 3.40 6.00 10.03.2024",      // shifted ids, the first try
        "100001 3 0 0 2.10 3.10 3.30 12.03.2024", // stored reversed: a league does not look there
        "2  3 1 1 1.90 3.30 4.00 15.03.2024",     // two blanks
        "2 3 1 1 1.90 3.30 4.00 \t  15.03.2024",  // the third try: two days away
        "3 1 0 2 1.0 3.00 2.00 20.03.2024",       // odds of exactly 1
        "3 1 0 2 3.60 3.50 1.95 20.03.2024",      // corrected: teams and odds swapped
        "1 9 0 0 1.50 3.00 5.00 10.03.2024",      // a name that is no team's
        "1 2 0 0 1.50 3.00 5.00 10.13.2024",
        "1 2 0 0 1.50 3.00 5.00 10-03-2024",
    };
    std::string alphaText;
    for (const std::string& line : alphaLines)
        alphaText += line + "\r\n";
    WriteText("Lg/alpha.txt", alphaText);
    // Bare LF endings and a last line without one are still read: the first line hits match 0
    // (Elm:Dune) reversed on its day, the second is two days from match 1 and is not matched.
    WriteText("Cp/cup.txt", "7 8 0 0 2.00 3.00 4.00 01.04.2024\n"  // reversed, same day
                            "7 8 0 0 2.50 3.00 2.80 12.04.2024"); // reversed, two days away
    WriteText("Cp/other.txt", "7 8 0 0 2.00 3.00 4.00 01.04.2024\n");
    // Never imported: the data directory's own entries, even under a link
    // that names the data directory's folder.
    WriteText("alpha.txt", alphaText);
    // This link names the data directory's own folder and the alpha.txt at its top; the log shows
    // no entry for it, so top-level texts are never imported.
    AddLine(g_arrMarvexLinks, std::filesystem::path(DataFile("alpha.txt")).parent_path().filename().string(),
            "alpha.txt", "Alpha.qr");

    const CAverageOddsImportOutcome outcome = RunAverageOddsImport(Hooks());

    const std::string alpha = DataFile("Alpha.qr");
    const std::string cup = DataFile("Cups/Cup.qr");
    // Rejected lines, missing ids and date problems go only to the log, not to problems.
    EXPECT_TRUE(outcome.problems.empty());
    EXPECT_EQ(outcome.lastImportedFile, alpha);
    // The texts are handled in folder order, Cp before Lg, not in link order. Each block starts
    // with the competition path, the text path and the link's competition name, then "opened",
    // then teams without an id, then line failures in text order.
    ExpectLog({
        cup + " " + DataFile("Cp/cup.txt") + " Cup.qr",
        cup + " opened succesfully !",
        "7 8 0 0 2.50 3.00 2.80 12.04.2024 (Dune:Elm) !!! match not found !!!",
        " " + DataFile("Cp/other.txt") + " Nowhere.qr",
        alpha + " " + DataFile("Lg/alpha.txt") + " alpha.qr",
        alpha + " opened succesfully !",
        "Fir !!! not found MarvexId !!!",
        alphaLines[1] + " (Ash:Cedar) !!! match not found !!!",
        alphaLines[2] + " !!! not recognized !!!",
        alphaLines[4] + " !!! not recognized !!!",
        alphaLines[6] + " !!! not recognized !!!",
        "2024 !!! date problem !!!",
        "10-03-2024 !!! date problem !!!",
    });

    const CCompetition alphaRead = Read("Alpha.qr");
    // Importing any odds into a competition sets its nOddsRecorded to 1.
    EXPECT_EQ(alphaRead.header.nOddsRecorded, 1);
    ExpectOdds(alphaRead.matches[0], 1.50, 3.40, 6.00, "first try");
    // Unmatched matches keep 0 odds after the write and read back.
    ExpectOdds(alphaRead.matches[1], 0, 0, 0, "reversed in a league");
    ExpectOdds(alphaRead.matches[2], 1.90, 3.30, 4.00, "third try");
    ExpectOdds(alphaRead.matches[3], 1.95, 3.50, 3.60, "corrected and swapped");
    const CCompetition cupRead = Read("Cup.qr");
    EXPECT_EQ(cupRead.header.nOddsRecorded, 1);
    ExpectOdds(cupRead.matches[0], 4.00, 3.00, 2.00, "second try: reversed");
    ExpectOdds(cupRead.matches[1], 0, 0, 0, "reversed two days away");
}

TEST_F(AverageOddsImportTest, ACompetitionThatCannotBeReadIsNeverWrittenAndTheRunGoesOn)
{
    WriteMatches("Alpha.qr", MakeHeader("Alpha", 1), {MakeMatch(20240310, 1, 0)});
    WriteMatches("Beta.qr", MakeHeader("Beta", 1), {MakeMatch(20240310, 1, 0)});
    WriteMatches("Gamma.qr", MakeHeader("Gamma", 1), {MakeMatch(20240310, 1, 0)});
    const std::string beta = DataFile("Beta.qr");
    // The first 300 bytes make Beta unreadable; keeping them shows later that the failed
    // competition is never rewritten.
    const std::string betaBytes = ReadWholeFile(beta).substr(0, 300);
    WriteWholeFile(beta, betaBytes);
    const std::string gammaBytes = ReadWholeFile(DataFile("Gamma.qr"));
    // A competition file outside the data directory, which a path in the link table reaches.
    CTempFolder outside;
    const std::string outsideFile = outside.File("Alpha.qr");
    std::filesystem::copy_file(DataFile("Alpha.qr"), outsideFile);
    const std::string outsideBytes = ReadWholeFile(outsideFile);
    // Relative to the data directory the outside file's path starts with "..", which the assertion
    // makes sure of, so this link leaves the directory.
    const std::string outsideLink =
        std::filesystem::path(outsideFile).lexically_relative(std::filesystem::path(DataFile(""))).string();
    ASSERT_EQ(outsideLink.rfind("..", 0), 0u) << outsideLink;
    AddTeam(1, "Home");
    AddTeam(2, "Away");
    const std::string line = "1 2 1 0 1.50 3.40 6.00 10.03.2024\n";
    // In folder order: a, b, c, d, e.
    for (const char* name : {"a.txt", "b.txt", "d.txt", "e.txt"})
        WriteText(std::string("Texts/") + name, line);
    // A folder in place of c.txt makes reading that text fail while Gamma itself opens.
    std::filesystem::create_directories(DataFile("Texts/c.txt"));
    AddLine(g_arrMarvexLinks, "Texts", "a.txt", "Alpha.qr");
    AddLine(g_arrMarvexLinks, "Texts", "b.txt", "Beta.qr");
    AddLine(g_arrMarvexLinks, "Texts", "c.txt", "Gamma.qr");
    AddLine(g_arrMarvexLinks, "Texts", "d.txt", outsideLink);
    // The backslash path with ".." inside resolves back to Alpha.qr, which is loaded and written a
    // second time.
    AddLine(g_arrMarvexLinks, "Texts", "e.txt", "Sub\\..\\Alpha.qr");

    const CAverageOddsImportOutcome outcome = RunAverageOddsImport(Hooks());

    // Only the unreadable competition and the unreadable text give problems, in run order; the
    // outside link adds none.
    EXPECT_EQ(outcome.problems,
              (std::vector<std::string> {"Archive problem : " + beta, "File problem : " + DataFile("Texts/c.txt")}));
    EXPECT_EQ(outcome.lastImportedFile, DataFile("Alpha.qr"));
    EXPECT_EQ(ReadWholeFile(beta), betaBytes);
    // Gamma was loaded, but since its text could not be read its bytes stay as they were.
    EXPECT_EQ(ReadWholeFile(DataFile("Gamma.qr")), gammaBytes) << "its text could not be read";
    EXPECT_EQ(ReadWholeFile(outsideFile), outsideBytes);
    ExpectOdds(Read("Alpha.qr").matches[0], 1.50, 3.40, 6.00, "before and after the failures");
    // Alpha, Beta, Gamma, then Alpha again for e.txt; the outside file is never loaded.
    EXPECT_EQ(m_loadedPaths, (std::vector<std::string> {DataFile("Alpha.qr"), beta, DataFile("Gamma.qr"),
                                                        DataFile("Alpha.qr")}));
    const std::vector<std::string> log = Lines(Report("MarvexLog.dat"));
    // Log indexes are 0-based: the Beta error is its fourth line, and the outside link's line has
    // an empty first field like a missing competition.
    ASSERT_EQ(log.size(), 10u);
    EXPECT_EQ(log[3], beta + " !!! ERROR during opening !!!");
    EXPECT_EQ(log[6], "File problem : " + DataFile("Texts/c.txt"));
    EXPECT_EQ(log[7], " " + DataFile("Texts/d.txt") + " " + outsideLink);
    EXPECT_EQ(log[8], DataFile("Alpha.qr") + " " + DataFile("Texts/e.txt") + " Sub\\..\\Alpha.qr");
}
