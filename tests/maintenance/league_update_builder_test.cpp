/*
 * Tests the builder that turns a data editors' text into the new-leagues section of an update
 * file, and the step that appends every listed season's matches to an import file.
 * LeagueUpdateBuilderTest writes the text to one data file and runs BuildNewLeagueImportFile over
 * it. It returns either the written bytes or the CBuildError message, so one string comparison
 * checks both outcomes. BuildOneRecord reads those bytes back through the import's own header and
 * section readers. AllMatchesTest writes competition files and fills the global
 * g_arrActualCompetitions, which AppendAllMatchesToImportFile reads. Expected bytes come from the
 * same cipher writers and are compared as hex.
 */
#include "maintenance/league_update_builder.h"

#include "maintenance/import_text_source.h"
#include "model/globals.h"
#include "model/import_match.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "storage/import_match_file.h"
#include "update/new_leagues_section.h"
#include "update/update_file.h"
#include "../storage/storage_fixture.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the builder. Every helper reuses the single data file "leagues.tnqr", so a later
// call overwrites the text of an earlier one.
class LeagueUpdateBuilderTest : public StorageTest
{
protected:
    // Returns the path, not the text, because CTextSource opens a file. The same path heads every
    // build error message that the tests expect.
    std::string Source(const std::string& text)
    {
        const std::string path = DataFile("leagues.tnqr");
        WriteWholeFile(path, text);
        return path;
    }

    // The bytes that the builder writes for the text, or its error message.
    std::string Build(const std::string& text, std::string* nextLine = nullptr)
    {
        CTextSource lines(Source(text));
        CImportTextSource source(lines);
        CMemoryFile out;
        try {
            // A refused source ends here with a CBuildError, and its message is returned in place
            // of the bytes. Callers compare the result either with expected bytes or with an
            // expected message.
            BuildNewLeagueImportFile(source, out);
        } catch (const CBuildError& error) {
            return error.what();
        }
        // This read happens only after a successful build, so the line shows where the builder
        // left the source: the first line after its last block, or empty when nothing follows. On
        // a build error nextLine is left as it was.
        if (nextLine && !source.ReadLine(*nextLine))
            nextLine->clear();
        return out.GetBytes();
    }

    // The one record of a one-block source, as the new-leagues import reads it.
    CNewLeagueRecord BuildOneRecord(const std::string& text)
    {
        CMemoryFile out("out", Build(text));
        CUpdateFileHeader header;
        // The header is read first so the file stands at the new-leagues section that
        // ReadNewLeaguesSection expects.
        EXPECT_EQ(ReadUpdateFileHeader(out, header), kUpdateDone);
        std::vector<CNewLeagueRecord> records;
        ReadNewLeaguesSection(out, records);
        EXPECT_EQ(records.size(), 1u);
        // Falls back to a default record when none was read, so the size expectation above reports
        // the failure instead of the code indexing an empty vector.
        return records.empty() ? CNewLeagueRecord() : records[0];
    }
};

// Every source starts with these three lines: two text lines and a number. The builder writes them
// as cipher text, cipher text and a cipher int, in that order.
const char kHeader[] = "05.20\n14.12.2026\n0\n";

// A block of the team lines (from line 14) and the given correction lines; the rest empty.
std::string TeamsBlock(const std::vector<std::string>& teamLines, const std::vector<std::string>& corrections = {},
                       const std::string& fileName = "Premier 2026.qr", const std::string& folder = "England")
{
    // Counting source lines from 1, the file name lands on the 5th line, the folder on the 8th,
    // the flags on the 11th to 13th and the first team line on the 14th. With one team, the
    // correction count is the 15th line and the first correction the 16th, the numbers the error
    // messages below refer to. The "1" before the file name is the block count, and the team count
    // comes from teamLines, so it always matches.
    std::string text = std::string(kHeader) + "1\n" + fileName + "\n1\n0\n" + folder + "\n" +
                       std::to_string(teamLines.size()) + "\nPremier\n0\n0\n0\n";
    for (const std::string& line : teamLines)
        text += line + "\n";
    text += std::to_string(corrections.size()) + "\n";
    for (const std::string& line : corrections)
        text += line + "\n";
    // After the corrections come eight values (3, 2, 1, 1 and four zeros), then nine zero counts:
    // the seven lists, the table groups and the related files.
    return text + "3\n2\n1\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
}

std::string OneTeamBlock(const std::string& teamLine, const std::vector<std::string>& corrections = {},
                         const std::string& fileName = "Premier 2026.qr", const std::string& folder = "England")
{
    // The usual single-team form of TeamsBlock.
    return TeamsBlock({teamLine}, corrections, fileName, folder);
}

} // namespace

TEST_F(LeagueUpdateBuilderTest, BlocksAreWrittenFieldForFieldAndTheSourceStaysAfterThem)
{
    // Two blocks: the first fills every field, the second has no teams and an empty folder. A
    // competition list follows them so the test can check where the builder stops reading.
    const std::string text = std::string(kHeader) +
                             "2\n"
                             // A league of two teams with everything its block can hold.
                             "Premier 2026.qr\n2\n1\nEngland\n2\nPremier League\n2\n-1\n1\n"
                             "Arsenal|1500|1600|1400|The Gunners\n"
                             "Chelsea\n"
                             "1\nChelsea|1|0|0|3|1|0|0|0|0|0|-3\n"
                             "3\n2\n1\n0\n4\n2\n1\n3\n"
                             "1\nPremier 2025.qr\n1\nArsenal\n1\nChelsea\n"
                             "1\nfirst text\n0\n0\n2\nfourth a\nfourth b\n"
                             "1\n2\nGroup A\n"
                             "1\nCup 2026.qr\n"
                             // A block without teams: its correction count follows at once.
                             "Cup 2026.qr\n4\n0\n\n0\nCup\n1\n0\n0\n0\n3\n2\n1\n1\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n"
                             "1\nEngland\n";
    std::string next;
    const std::string built = Build(text, &next);

    CMemoryFile expected;
    WriteFileCipherText(expected, "05.20");
    WriteFileCipherText(expected, "14.12.2026");
    WriteFileCipherInt(expected, 0);
    WriteFileCipherInt(expected, 2);
    WriteFileCipherText(expected, "Premier 2026.qr");
    WriteFileCipherInt(expected, 2);
    WriteFileCipherInt(expected, 1);
    WriteFileCipherText(expected, "England");
    WriteFileCipherInt(expected, 2);
    WriteFileCipherText(expected, "Premier League");
    // The flag lines "2", "-1" and "1" come out as 1, 0 and 1: a value above zero is written as 1,
    // anything else as 0.
    for (int flag : {1, 0, 1})
        WriteFileCipherInt(expected, flag);
    // Each team is written as name, second name, then overall, home and away powers, although the
    // source line puts the second name last.
    WriteFileCipherText(expected, "Arsenal");
    WriteFileCipherText(expected, "The Gunners");
    for (int power : {1500, 1600, 1400})
        WriteFileCipherInt(expected, power);
    // A team line holding only a name gives an empty second name and 1000 for each power.
    WriteFileCipherText(expected, "Chelsea");
    WriteFileCipherText(expected, "");
    for (int power : {1000, 1000, 1000})
        WriteFileCipherInt(expected, power);
    // The correction count, then each correction as the team name and its eleven values, written
    // as read, negative values included.
    WriteFileCipherInt(expected, 1);
    WriteFileCipherText(expected, "Chelsea");
    for (int value : {1, 0, 0, 3, 1, 0, 0, 0, 0, 0, -3})
        WriteFileCipherInt(expected, value);
    // The eight values after the corrections are copied as they stand.
    for (int value : {3, 2, 1, 0, 4, 2, 1, 3})
        WriteFileCipherInt(expected, value);
    // Every list is a count followed by its lines, so an empty list is only a count of 0.
    const auto list = [&expected](std::vector<std::string> lines) {
        WriteFileCipherInt(expected, static_cast<int32_t>(lines.size()));
        for (const std::string& line : lines)
            WriteFileCipherText(expected, line);
    };
    // The seven lists in source order: previous-season files, the two team-name lists, then four
    // text lists, the second and third of which are empty.
    list({"Premier 2025.qr"});
    list({"Arsenal"});
    list({"Chelsea"});
    list({"first text"});
    list({});
    list({});
    list({"fourth a", "fourth b"});
    // Table groups: a count, then each group as its number before its text.
    WriteFileCipherInt(expected, 1);
    WriteFileCipherInt(expected, 2);
    WriteFileCipherText(expected, "Group A");
    list({"Cup 2026.qr"});

    // The second block has kind 4 and odds flag 0. Its empty folder line is kept as empty text,
    // and its team count is 0, so no team records follow the flags.
    WriteFileCipherText(expected, "Cup 2026.qr");
    WriteFileCipherInt(expected, 4);
    WriteFileCipherInt(expected, 0);
    WriteFileCipherText(expected, "");
    WriteFileCipherInt(expected, 0);
    WriteFileCipherText(expected, "Cup");
    for (int flag : {1, 0, 0})
        WriteFileCipherInt(expected, flag);
    WriteFileCipherInt(expected, 0); // corrections
    for (int value : {3, 2, 1, 1, 0, 0, 0, 0})
        WriteFileCipherInt(expected, value);
    for (int empty = 0; empty < 9; ++empty)
        WriteFileCipherInt(expected, 0); // seven lists, the groups, the related files

    // Comparing hex strings makes a failure show the differing bytes.
    EXPECT_EQ(ToHex(built), ToHex(expected.GetBytes()));
    EXPECT_EQ(next, "1") << "the competition list that follows the blocks";
}

TEST_F(LeagueUpdateBuilderTest, TeamLinesGiveNamePowersAndSecondName)
{
    // Each row is a team line and what it must give. The line is cut at '|' into at most five
    // fields, and the fifth keeps any further bars. A power outside 200 to 4000, or one that is
    // not a number, becomes 1000. In the fourth row, 5000 and 150 become 1000, 4000 stays, and the
    // second name keeps "|Ltd". In the fifth row, 200 stays while 4001 and 199 fall back. Spaces
    // around the name and second name are kept, and " 1400" still reads as 1400.
    const struct
    {
        const char* line;
        const char* name;
        int overall, home, away;
        const char* alias;
    } cases[] = {
        {"Arsenal|1500|1600|1400", "Arsenal", 1500, 1600, 1400, ""},
        {"Arsenal|1500", "Arsenal", 1500, 1000, 1000, ""},
        {"Arsenal", "Arsenal", 1000, 1000, 1000, ""},
        {"Arsenal|5000|150|4000|The Gunners|Ltd", "Arsenal", 1000, 1000, 4000, "The Gunners|Ltd"},
        {"Arsenal|200|4001|199", "Arsenal", 200, 1000, 1000, ""},
        // An empty field ends the cutting: it is read with the rest as the last field.
        {"Arsenal||1600", "Arsenal", 1000, 1000, 1000, ""},
        {"Arsenal|1500||1400|x", "Arsenal", 1500, 1000, 1000, ""},
        {"|Arsenal|1500", "|Arsenal|1500", 1000, 1000, 1000, ""},
        {" Arsenal |x|1600| 1400| Gunners ", " Arsenal ", 1000, 1600, 1400, " Gunners "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Every case runs a full build and reads the record back the way the import does.
        const CNewLeagueRecord record = BuildOneRecord(OneTeamBlock(c.line));
        ASSERT_EQ(record.teams.size(), 1u);
        EXPECT_EQ(record.teams[0].name, c.name);
        EXPECT_EQ(record.teams[0].startOverall, c.overall);
        EXPECT_EQ(record.teams[0].startHome, c.home);
        EXPECT_EQ(record.teams[0].startAway, c.away);
        EXPECT_EQ(record.teams[0].alias, c.alias);
    }
}

TEST_F(LeagueUpdateBuilderTest, CorrectionLinesGiveTheNameAndElevenValues)
{
    // The second correction names "Arsenal FC", which has no team line in the block, and is still
    // accepted. Its negative values pass through unchanged.
    const CNewLeagueRecord record = BuildOneRecord(
        OneTeamBlock("Arsenal", {"Arsenal|1|2|3|4|5|6|7|8|9|10|11", "Arsenal FC|-1|0|0|0|0|0|0|0|0|0|-6|99|100"}));
    ASSERT_EQ(record.corrections.size(), 2u);
    EXPECT_EQ(record.corrections[0].teamName, "Arsenal");
    EXPECT_EQ(record.corrections[0].values, (CTableCorrections{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(record.corrections[1].teamName, "Arsenal FC");
    EXPECT_EQ(record.corrections[1].values, (CTableCorrections{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -6}))
        << "values beyond the eleventh are ignored";
}

TEST_F(LeagueUpdateBuilderTest, ASourceTheNewLeaguesImportWouldMisreadOrRefuseIsABrokenBuild)
{
    const std::string path = DataFile("leagues.tnqr");
    // Two names that part only after the 64 bytes of the stored name: the euro
    // sign at the limit does not fit whole, so both would be stored as one.
    const std::string stem = std::string(62, 'n') + "\xE2\x82\xAC";
    // Each row is a source and the exact message the build stops with: the data file's path, the
    // source line at fault counted from 1, and the rule broken. A correction with ten values or
    // with an empty value fails on its own line, the 16th for the first correction of a one-team
    // block. A bad second correction fails on the 17th. File names holding a folder or lacking
    // ".qr" fail on the 5th line; folders that climb with ".." or start at the root fail on the
    // 8th.
    const struct
    {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"ten values", OneTeamBlock("Arsenal", {"Arsenal|1|2|3|4|5|6|7|8|9|10"}),
         path + ", line 16: a correction line needs a team name and eleven values"},
        {"an empty value", OneTeamBlock("Arsenal", {"Arsenal|1|2|3|4||6|7|8|9|10|11"}),
         path + ", line 16: a correction line needs a team name and eleven values"},
        {"no name", OneTeamBlock("Arsenal", {"Arsenal|0|0|0|0|0|0|0|0|0|0|0", "|1|2|3|4|5|6|7|8|9|10|11"}),
         path + ", line 17: a correction line needs a team name and eleven values"},
        {"a file name with a folder", OneTeamBlock("Arsenal", {}, "../x.qr"),
         path + ", line 5: the competition file name \"../x.qr\" is not a plain name"},
        {"a file name without .qr", OneTeamBlock("Arsenal", {}, "Premier 2026.txt"),
         path + ", line 5: the competition file name \"Premier 2026.txt\" is not a plain name"},
        {"a folder above Data", OneTeamBlock("Arsenal", {}, "x.qr", "England/../.."),
         path + ", line 8: the folder \"England/../..\" is not a plain name"},
        {"a rooted folder", OneTeamBlock("Arsenal", {}, "x.qr", "/tmp"),
         path + ", line 8: the folder \"/tmp\" is not a plain name"},
        {"two team names stored alike",
         TeamsBlock({stem + " Athletic|1100|1100|1100", "Arsenal", stem + " United|900|900|900|Utd"}),
         path + ", line 16: the team names \"" + stem + " Athletic\" and \"" + stem +
             " United\" are one name when cut to 64 bytes"},
        {"a source that ends inside a block", std::string(kHeader) + "1\nx.qr\n1\n0\nEngland\n3\nLeague\n0\n0\n0\nA\nB\n",
         path + " ends inside a block or a list after line 15"},
    };
    // The name clash is reported at the third team line, the second name of the pair, with
    // "Arsenal" between the two. So names are compared across the whole block, not only with their
    // neighbours. The last row promises three teams but gives two, so its message names the last
    // line read, the 15th.
    for (const auto& c : cases)
        EXPECT_EQ(Build(c.text), c.message) << c.name;
}

// A count below 0 has no lines either; it is written as 0, since the import
// refuses a file holding a count below 0.
TEST_F(LeagueUpdateBuilderTest, ANewLeagueCountOfZeroOrBelowGivesTheHeaderAndACountOfZero)
{
    // A header-only file: the three header fields, then the new-league count as 0, with no blocks
    // after it.
    CMemoryFile expected;
    WriteFileCipherText(expected, "05.20");
    WriteFileCipherText(expected, "14.12.2026");
    WriteFileCipherInt(expected, 0);
    WriteFileCipherInt(expected, 0);
    for (const char* count : {"0\n", "-3\n"})
        EXPECT_EQ(ToHex(Build(std::string(kHeader) + count)), ToHex(expected.GetBytes())) << count;
}

namespace {

CPlayerEventArray Events(int minute, const char* name)
{
    // A one-event list, the form every scorer and card list in these matches takes.
    return {CPlayerEvent(minute, name)};
}

CMatchData StoredMatch(int date, int home, int away, int homeGoals, int awayGoals, int overtime = 0, int kind = 0,
                       int round = 0)
{
    // A match as a competition file stores it. A scorer at minute 12 (home) or 85 (away) is added
    // only for a side that scored. Every match gets a "Sent Off" event at minute 60 and one set of
    // odds.
    CMatchData match;
    match.SetDate(date);
    match.SetTeams(home, away);
    match.SetGoals(homeGoals, awayGoals, homeGoals ? Events(12, "Home Scorer") : CPlayerEventArray{},
                   awayGoals ? Events(85, "Away Scorer") : CPlayerEventArray{}, {}, Events(60, "Sent Off"));
    match.SetOvertime(overtime);
    match.SetOvertimeKind(kind);
    match.SetRound(round);
    match.AppendOdds(1, 2.1, 3.2, 3.5, 2.0, 3.3, 3.6, 0, true);
    return match;
}

CImportMatchData Record(int date, int home, int away, int homeGoals, int awayGoals, int overtime = 0, int kind = 0,
                        int round = 0)
{
    // The import record the appended section must hold for the StoredMatch built from the same
    // arguments. It carries the same events in the same places, but Set takes home and away before
    // the date, and the record has no odds.
    CImportMatchData record;
    record.Set(home, away, date, homeGoals, awayGoals, overtime, kind, round,
               homeGoals ? Events(12, "Home Scorer") : CPlayerEventArray{},
               awayGoals ? Events(85, "Away Scorer") : CPlayerEventArray{}, {}, Events(60, "Sent Off"));
    return record;
}

void WriteSection(CByteStream& out, const std::string& name, const std::vector<CImportMatchData>& records)
{
    // A section as the appender writes it: the competition file name, the record count, then each
    // record.
    WriteFileCipherText(out, name);
    WriteFileCipherInt(out, static_cast<int32_t>(records.size()));
    for (const CImportMatchData& record : records)
        WriteImportMatch(out, record);
}

// Fixture for AppendAllMatchesToImportFile, which takes its files from the global competition
// list.
class AllMatchesTest : public StorageTest
{
protected:
    void WriteSeason(const std::string& fileName, int kind, bool overtimeResults, CMatchArray matches)
    {
        // Writes a three-team season (ids 0 to 2, named "Team 0" to "Team 2") into the data
        // folder. The tests vary only the kind and the overtime-results flag. A failing
        // ASSERT_TRUE here ends this helper only, not the test.
        CCompetitionHeader header;
        header.nKind = kind;
        header.bOvertimeResults = overtimeResults;
        header.nOddsRecorded = 1;
        CTeamArray teams(3);
        for (int i = 0; i < 3; ++i)
            teams[static_cast<size_t>(i)].SetNameAndId(i, "Team " + std::to_string(i));
        ASSERT_TRUE(WriteCompetitionFile(DataFile(fileName), header, teams, matches));
    }

    static CActualCompetition Competition(const std::string& name, const std::vector<std::string>& files)
    {
        // A list entry whose parts all share the code "X" and the flag 0, differing only in file
        // name.
        CActualCompetition competition(name);
        for (const std::string& file : files)
            competition.AddPart("X", file, 0);
        return competition;
    }

    std::string Append()
    {
        // Appends into an empty memory file, so the result holds only what the appender wrote.
        CMemoryFile out;
        AppendAllMatchesToImportFile(out);
        return out.GetBytes();
    }

    // Collects the messages shown during a run; the tests check their text and icon.
    CRecordingMessages m_messages;
};

} // namespace

TEST_F(AllMatchesTest, EveryListedFileWithMatchesGivesOneSectionOfItsSortedMatches)
{
    // The league records no overtime results: its match with an overtime mark
    // goes without it. The cup keeps both kinds.
    WriteSeason("League 2026.qr", 1, false,
                {StoredMatch(20260810, 1, 0, 2, 1), StoredMatch(20260803, 0, 1, 1, 1, 1, 2),
                 StoredMatch(20260810, 0, 2, 0, 3)});
    WriteSeason("Cup 2026.qr", 4, true, {StoredMatch(20260905, 2, 1, 2, 1, 1, 1, 23), StoredMatch(20260901, 0, 1, 1, 1, 1, 2, 22)});
    WriteSeason("Empty 2026.qr", 1, false, {});
    // The list order sets the section order: the cup first, then the league. "Missing 2026.qr"
    // does not exist. "CUP 2026.QR" counts as the cup's file already taken, so it brings neither a
    // second section nor a message. "Empty 2026.qr" has no matches and gets no section. "League
    // 2026.qr" is listed twice but written once.
    g_arrActualCompetitions = {
        Competition("Cup", {"Cup 2026.qr"}),
        Competition("England", {"League 2026.qr", "Missing 2026.qr", "CUP 2026.QR"}),
        Competition("Other", {"Empty 2026.qr", "League 2026.qr"}),
    };

    const std::string built = Append();

    CMemoryFile expected;
    // Matches come sorted by date, then home team: the 3 August league match first, then the two
    // 10 August ones with home team 0 before 1. The cup keeps overtime 1, its kinds 2 and 1 and
    // its rounds 22 and 23.
    WriteSection(expected, "Cup 2026.qr", {Record(20260901, 0, 1, 1, 1, 1, 2, 22), Record(20260905, 2, 1, 2, 1, 1, 1, 23)});
    WriteSection(expected, "League 2026.qr",
                 {Record(20260803, 0, 1, 1, 1), Record(20260810, 0, 2, 0, 3), Record(20260810, 1, 0, 2, 1)});
    EXPECT_EQ(ToHex(built), ToHex(expected.GetBytes()));
    ASSERT_EQ(m_messages.messages.size(), 1u) << "a file is looked for once, however often it is listed";
    EXPECT_EQ(m_messages.messages[0].text, "Not loaded : Missing 2026.qr");
    EXPECT_EQ(m_messages.messages[0].icon, MessageIcon::Error);

    // With an empty list nothing at all is written, not even a count.
    g_arrActualCompetitions.clear();
    EXPECT_EQ(Append(), "") << "no list, no section";
}

TEST_F(AllMatchesTest, ADamagedFileIsABrokenBuild)
{
    // The file keeps its name but loses its last 20 bytes, so it exists yet cannot be read whole.
    // The append stops with a CBuildError naming the full path. Unlike a missing file, the damage
    // is not reported as a message.
    WriteSeason("League 2026.qr", 1, false, {StoredMatch(20260810, 1, 0, 2, 1)});
    const std::string path = DataFile("League 2026.qr");
    const std::string bytes = ReadWholeFile(path);
    WriteWholeFile(path, bytes.substr(0, bytes.size() - 20));
    g_arrActualCompetitions = {Competition("England", {"League 2026.qr"})};
    try {
        Append();
        FAIL() << "a cut file was passed over";
    } catch (const CBuildError& error) {
        EXPECT_EQ(std::string(error.what()), "Archive problem : " + path);
    }
    EXPECT_TRUE(m_messages.messages.empty());
}
