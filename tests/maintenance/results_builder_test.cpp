// The results builders against files written with the field writers, and
// their files taken in by another copy's import from the download server.

#include "maintenance/results_builder.h"

#include "loopback_http_server.h"
#include "maintenance/update_packer.h"
#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"
#include "storage/import_match_file.h"
#include "update/import_flow.h"
#include "../storage/competition_fixtures.h"
#include "../storage/storage_fixture.h"
#include "support/data_directory_scope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

// A record as text, so that a failure shows its values; found by the test
// framework beside the record's class.
void PrintTo(const CImportMatchData& match, std::ostream* out)
{
    *out << match.GetDate() << " " << match.GetHomeTeam() << "-" << match.GetAwayTeam() << " " << match.GetHomeGoals()
         << ":" << match.GetAwayGoals() << " ot " << match.GetFlag() << "/" << match.GetOvertimeKind() << " round "
         << match.GetRound();
    for (const CPlayerEventArray* events : {&match.GetHomeGoalEvents(), &match.GetAwayGoalEvents(),
                                            &match.GetHomeCardEvents(), &match.GetAwayCardEvents()}) {
        *out << " |";
        for (const CPlayerEvent& event : *events)
            *out << " " << event.GetPlayerName() << " " << event.GetMinute();
    }
}

namespace {

class CSilentProgress : public IUpdateProgress
{
public:
    void SetStatusText(const std::string&) override {}
};

CImportMatchData BuilderRecord(int home, int away, int date, int homeGoals, int awayGoals, int overtime = 0,
                               int kind = 0, CPlayerEventArray homeScorers = {},
                               CPlayerEventArray awayScorers = {}, CPlayerEventArray homeCards = {})
{
    CImportMatchData match;
    match.Set(home, away, date, homeGoals, awayGoals, overtime, kind, 0, homeScorers, awayScorers, homeCards, {});
    return match;
}

// Two leagues of the competition list, their files in the data directory, and
// the dictionaries that the report lines need.
class ResultsBuilderTest : public StorageTest
{
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        WriteLeagues(m_dataDir);
        SetList("Beta 2026.qr");
        WriteWholeFile(DataFile("Rnx_ID.dat"), "Alpha League#ALP\nBeta League#BET\n");
        WriteWholeFile(DataFile("Rnx.dat"), "ALP#Ash FC#Ash\n");
        WriteWholeFile(DataFile("PlayerNameMistakes.dat"), "Jonse#Jones\n");
        WriteWholeFile(DataFile("RightNames.dat"), "BET#Elm Town#Elm\n");
    }

    // Beta lies in a sub-folder.
    static void WriteLeagues(const CTempFolder& folder)
    {
        // Cups that record overtime results.
        WriteSeason(folder.File("Alpha 2026.qr"), {"Ash", "Birch", "Cedar", "Dune"}, {}, 2, 1, 1);
        std::filesystem::create_directories(folder.File("Beta"));
        WriteSeason(folder.File("Beta/Beta 2026.qr"), {"Elm", "Fir", "Gorse"}, {}, 2, 1, 1);
    }

    static void SetList(const std::string& betaFile)
    {
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2026.qr", 1);
        CActualCompetition beta("Beta League");
        beta.AddPart("BET", betaFile, 1);
        g_arrActualCompetitions = {alpha, beta};
    }

    std::string Source(const std::string& text)
    {
        const std::string path = DataFile("source.tqri");
        WriteWholeFile(path, text);
        return path;
    }

    template <class Build>
    std::string Run(const std::string& text, Build build)
    {
        CTextSource lines(Source(text));
        CImportTextSource source(lines);
        CMemoryFile out;
        build(out, source);
        return out.GetBytes();
    }

    std::string BuildPureText(const std::string& text)
    {
        return Run(text, [](CByteStream& out, CImportTextSource& source) { BuildPureTextImportFile(out, source); });
    }

    std::string BuildResults(const std::string& text, bool withHeader = true, bool withMatches = true)
    {
        return Run(text, [&](CByteStream& out, CImportTextSource& source) {
            BuildResultsImportFile(out, source, withHeader, withMatches);
        });
    }

    static void WriteSection(CByteStream& out, const std::string& fileName,
                             const std::vector<CImportMatchData>& matches)
    {
        WriteFileCipherText(out, fileName);
        WriteFileCipherInt(out, static_cast<int32_t>(matches.size()));
        for (const CImportMatchData& match : matches)
            WriteImportMatch(out, match);
    }

    CRecordingMessages m_messages;
};

const char kResultsHeader[] = "05.20\n14.12.2026\n1\nreserved\n";
// Both leagues with their team names; reserved list A holds a line.
const char kList[] = "1\nTest Competitions\n2\n"
                     "ALP\nAlpha 2026.qr\n4\nAsh\nBirch\nCedar\nDune\n1\n"
                     "BET\nBeta 2026.qr\n3\nElm\nFir\nGorse\n1\n"
                     "1\nreserved A\n0\n";

void WriteHeader(CByteStream& out)
{
    WriteFileCipherText(out, "05.20");
    WriteFileCipherText(out, "14.12.2026");
    WriteFileCipherInt(out, 1);
    WriteFileCipherText(out, "reserved");
}

void WriteList(CByteStream& out)
{
    WriteFileCipherInt(out, 1);
    WriteFileCipherText(out, "Test Competitions");
    WriteFileCipherInt(out, 2);
    for (const auto& [code, file, teams] :
         {std::tuple<const char*, const char*, std::vector<const char*>>{"ALP", "Alpha 2026.qr",
                                                                          {"Ash", "Birch", "Cedar", "Dune"}},
          {"BET", "Beta 2026.qr", {"Elm", "Fir", "Gorse"}}}) {
        WriteFileCipherText(out, code);
        WriteFileCipherText(out, file);
        WriteFileCipherInt(out, static_cast<int32_t>(teams.size()));
        for (const char* team : teams)
            WriteFileCipherText(out, team);
        WriteFileCipherInt(out, 1);
    }
    WriteFileCipherInt(out, 1);
    WriteFileCipherText(out, "reserved A");
    WriteFileCipherInt(out, 0);
}

// Alpha, Beta, Alpha again: the report lines of both of Alpha's runs.
const char kReports[] =
    "2026-08-01|x|Fin|x|x|Ash|Birch|x|5-0|||SCORERS|\n" // before any competition line
    "#Alpha League\n"
    "2026-08-10|x|Fin|x|x|Ash FC|Birch|x|2-1|||SCORERS|x|(23) JOHN SMITH|x|(50) ROE|x|DOE(70)|RED CARDS|GREEN(30)|\n"
    "\n"
    " |x|Fin|x|x|Cedar|Dune|x|0-0|||SCORERS|x|(5) AB CD|\n" // the date of the line before; a scorer above the score
    "#Unknown Cup\n"
    "2026-08-11|x|Fin|x|x|Ash|Cedar|x|1-0|||SCORERS|\n"    // a key without a code
    "#Beta League\n"
    " |x|Fin|x|x|Elm|Fir|x|3-3|||SCORERS|\n"                // no date carries over into another league
    "2026-08-12|x|Fin|x|x|Elm|Fir|x|1-1|1-1|4-3|SCORERS|x|(12) OAK|x|PINE(80)|\n"
    "#Unknown Cup\n"
    "#Beta League\n" // the same league again after a key without a code
    " |x|Fin|x|x|Fir|Gorse|x|0-0|0-0|5-4|SCORERS|x|(95) OAK|x|PINE(100)|\n"
    "2026-08-13|x|Fin|x|x|Fir|Nobody|x|1-0|||SCORERS|\n" // an unknown team
    "#Alpha League\n"
    "2026-08-03|x|Fin|x|x|Dune|Ash FC|x|1-1|1-2||SCORERS|x|DOE(100)|\n";

// Alpha's records of both runs, sorted by date and home team; then Beta's.
const std::vector<CImportMatchData> kAlphaRecords = {
    BuilderRecord(3, 0, 20260803, 1, 2, 1, 1, {}, {{100, "Doe"}}),
    BuilderRecord(0, 1, 20260810, 2, 1, 0, 0, {{23, "John Smith"}, {50, "Roe"}}, {{70, "Doe"}}, {{30, "Green"}}),
    BuilderRecord(2, 3, 20260810, 1, 0, 0, 0, {{5, "Ab Cd"}}),
};
const std::vector<CImportMatchData> kBetaRecords = {
    BuilderRecord(0, 1, 20260812, 2, 1, 1, 2, {{12, "Oak"}}, {{80, "Pine"}}),
    // Level after the scorers are counted: the shoot-out winner's goal.
    BuilderRecord(1, 2, 20260812, 2, 1, 1, 2, {{95, "Oak"}}, {{100, "Pine"}}),
};

} // namespace

TEST_F(ResultsBuilderTest, EachCompetitionFileGetsOneSectionOfItsRecognisedMatches)
{
    CMemoryFile expected;
    WriteHeader(expected);
    WriteList(expected);
    WriteSection(expected, "Alpha 2026.qr", kAlphaRecords);
    WriteSection(expected, "Beta 2026.qr", kBetaRecords);
    EXPECT_EQ(ToHex(BuildResults(std::string(kResultsHeader) + kList + kReports)), ToHex(expected.GetBytes()));
    EXPECT_TRUE(m_messages.messages.empty());
}

TEST_F(ResultsBuilderTest, TheFlagsLeaveOutTheHeaderAndTheMatches)
{
    const struct
    {
        bool withHeader, withMatches;
    } cases[] = {{false, false}, {false, true}, {true, false}};
    for (const auto& c : cases) {
        const std::string text = std::string(c.withHeader ? kResultsHeader : "") + kList + kReports;
        CMemoryFile expected;
        if (c.withHeader)
            WriteHeader(expected);
        WriteList(expected);
        if (c.withMatches) {
            WriteSection(expected, "Alpha 2026.qr", kAlphaRecords);
            WriteSection(expected, "Beta 2026.qr", kBetaRecords);
        }
        EXPECT_EQ(ToHex(BuildResults(text, c.withHeader, c.withMatches)), ToHex(expected.GetBytes()))
            << c.withHeader << c.withMatches;
    }

    // Nothing listed and no report line: the header and three zero counts.
    CMemoryFile empty;
    WriteHeader(empty);
    for (int i = 0; i < 3; ++i)
        WriteFileCipherInt(empty, 0);
    EXPECT_EQ(ToHex(BuildResults(std::string(kResultsHeader) + "0\n0\n0\n")), ToHex(empty.GetBytes()));
}

TEST_F(ResultsBuilderTest, AFileThatCannotBeReadIsToldAtEachSwitchAndItsLinesAreSkipped)
{
    SetList("Gone/Beta 2026.qr"); // a path, taken as it stands
    CMemoryFile expected;
    WriteHeader(expected);
    WriteList(expected);
    WriteSection(expected, "Alpha 2026.qr", kAlphaRecords);
    EXPECT_EQ(ToHex(BuildResults(std::string(kResultsHeader) + kList + kReports)), ToHex(expected.GetBytes()));
    ASSERT_EQ(m_messages.messages.size(), 1u); // the same league again does not switch
    EXPECT_EQ(m_messages.messages[0].text, "Not loaded : Gone/Beta 2026.qr");
    EXPECT_EQ(m_messages.messages[0].icon, MessageIcon::Error);
}

TEST_F(ResultsBuilderTest, ABrokenBuildLeavesNoOutput)
{
    // A grinning face at the limit of the 64-byte name does not fit whole:
    // both names would be stored as one, and the import would refuse the file.
    const std::string stem = std::string(61, 'n') + "\xF0\x9F\x98\x80";
    const std::string alpha = ReadWholeFile(DataFile("Alpha 2026.qr"));
    WriteWholeFile(DataFile("Alpha 2026.qr"), alpha.substr(0, alpha.size() - 20));
    const struct
    {
        std::string source;
        std::string message;
    } cases[] = {
        {std::string(kResultsHeader) + kList + kReports, "Archive problem : " + DataFile("Alpha 2026.qr")},
        {std::string(kResultsHeader) + "1\nTest Competitions\n2\nALP\n",
         DataFile("source.tqri") + " ends inside a block or a list after line 8"},
        {std::string(kResultsHeader) + "1\nTest Competitions\n1\nALP\nAlpha 2026.qr\n3\n" + stem + " Athletic\nBirch\n" +
             stem + " United\n1\n0\n0\n",
         DataFile("source.tqri") + ", line 13: the team names \"" + stem + " Athletic\" and \"" + stem +
             " United\" are one name when cut to 64 bytes"},
    };
    for (const auto& c : cases) {
        const std::string path = Source(c.source);
        WriteWholeFile(DataFile("import.qri"), "an older run's packed file");
        EXPECT_EQ(BuildUnpackedUpdateFile("import.qri",
                                          [&](CByteStream& out) {
                                              CTextSource lines(path);
                                              CImportTextSource source(lines);
                                              BuildResultsImportFile(out, source, true, true);
                                          }),
                  c.message);
        EXPECT_FALSE(std::filesystem::exists(DataFile("import.qri_"))) << c.message;
        EXPECT_FALSE(std::filesystem::exists(DataFile("import.qri"))) << c.message;
    }
}

TEST(AdjustGoalsToEventsTest, GoalsRiseToTheScorersAndALevelShootOutGetsItsWinner)
{
    const CPlayerEventArray one = {{10, "A"}};
    const CPlayerEventArray two = {{10, "A"}, {20, "B"}};
    const struct
    {
        int home, away;
        CPlayerEventArray homeList, awayList;
        int overtime, kind;
        int homeAfter, awayAfter;
    } cases[] = {
        {2, 1, one, one, 1, 2, 2, 1},  // extra time 1-1, shoot-out 4-3: already 2-1
        {0, 0, two, {}, 0, 0, 2, 0},   // a score below the scorers
        {1, 0, one, one, 1, 2, 2, 1},  // level after the rise: the home side won the shoot-out
        {0, 1, one, one, 1, 2, 1, 2},  // the away side did
        {0, 0, one, one, 1, 2, 1, 1},  // no winner among the goals passed in
        {1, 0, one, one, 1, 1, 1, 1},  // extra time only: no shoot-out goal
        {1, 0, one, one, 0, 2, 1, 1},  // no overtime flag
    };
    for (const auto& c : cases) {
        int home = c.home;
        int away = c.away;
        AdjustGoalsToEvents(home, away, c.homeList, c.awayList, c.overtime, c.kind);
        EXPECT_EQ(home, c.homeAfter) << c.home << "-" << c.away;
        EXPECT_EQ(away, c.awayAfter) << c.home << "-" << c.away;
    }
}

// Free text under '@' lines: Alpha, Beta, an address, Alpha again.
const char kPureText[] =
    "Ash 9-9 Birch 01 Aug,26\n" // before any competition line
    "@ALP Alpha League\n"
    "Ash 2-1 Birch 10 Aug,26\n"
    "Cedar 1-1 pen Dune \n" // the date of the line before; no shoot-out goal
    "@BET\n"
    "Elm Town 0-0 Fir \n" // no date carries over from another group
    "Fir 3-2 ot Elm Town 12 Aug,26\n"
    "Fir 1-0 Elm 13 Aug,26 reported by someone@example.org\n" // an address starts a group of no league
    "Elm 4-4 Fir 14 Aug,26\n"
    "@ALP\n"
    "Dune 0-1 Ash 08 Aug,26\n"
    "@ ALP\n" // a code that begins with a blank
    "Ash 5-5 Cedar 14 Aug,26\n";

TEST_F(ResultsBuilderTest, PureTextGivesALeaguesFileWithoutNewLeaguesAndOneSectionPerFile)
{
    CMemoryFile expected;
    WriteHeader(expected);
    WriteFileCipherInt(expected, 0);
    WriteList(expected);
    WriteSection(expected, "Alpha 2026.qr",
                 {BuilderRecord(3, 0, 20260808, 0, 1), BuilderRecord(0, 1, 20260810, 2, 1), BuilderRecord(2, 3, 20260810, 1, 1, 1, 2)});
    WriteSection(expected, "Beta 2026.qr", {BuilderRecord(1, 0, 20260812, 3, 2, 1, 1)});
    EXPECT_EQ(ToHex(BuildPureText(std::string(kResultsHeader) + kList + kPureText)), ToHex(expected.GetBytes()));
    EXPECT_TRUE(m_messages.messages.empty());
}

namespace {

// Copy B holds the same leagues without matches and takes what copy A built
// from the download server.
class ResultsRoundTripTest : public ResultsBuilderTest
{
protected:
    void SetUp() override
    {
        ResultsBuilderTest::SetUp();
        m_strOldVersion = g_strVersion;
        g_strVersion = "06.03";
        const CDataDirectoryScope inB(m_copyB.Path());
        WriteLeagues(m_copyB);
    }
    void TearDown() override
    {
        g_strVersion = m_strOldVersion;
        g_nStartMode = 0;
        ResultsBuilderTest::TearDown();
    }

    // Builds the update file of that name in A and packs it.
    std::string BuildInA(const std::string& name, const std::string& text,
                         const std::function<void(CByteStream&, CImportTextSource&)>& build)
    {
        const std::string path = Source(text);
        EXPECT_EQ(BuildUnpackedUpdateFile(name,
                                          [&](CByteStream& out) {
                                              CTextSource lines(path);
                                              CImportTextSource source(lines);
                                              build(out, source);
                                          }),
                  std::nullopt);
        PackUpdateFile(GetUnpackedUpdateFilePath(name), GetDataDirectoryFile(name), false);
        return ReadWholeFile(DataFile(name));
    }

    // Serves the packed file at the script and runs the import in B.
    int ImportInB(const std::string& script, const std::string& packed, DownloadImport kind, int startMode)
    {
        CLoopbackServer server(std::map<std::string, CHttpReply>{{script, HttpResponse("200 OK", packed)}});
        g_strDataDir = m_copyB.Path();
        g_nStartMode = startMode;
        g_arrActualCompetitions.clear();
        WriteWholeFile(m_copyB.File("Server.cfg"), server.Url("") + "\n");
        CSilentProgress progress;
        return RunDownloadImport(kind, progress).result;
    }

    CCompetition ReadInB(const std::string& relative)
    {
        CCompetition season;
        const CDataDirectoryScope inB(m_copyB.Path());
        EXPECT_TRUE(ReadCompetitionFile(m_copyB.File(relative), season)) << relative;
        return season;
    }

    CTempFolder m_copyB;
    std::string m_strOldVersion;
};

// More of Alpha's matches, as report lines of either form and as records: the
// server takes no file of 1000 bytes or less.
struct CMoreMatches
{
    std::string reportLines = "#Alpha League\n";
    std::string freeTextLines = "@ALP\n";
    std::vector<CImportMatchData> records;
};

CMoreMatches MoreAlphaMatches()
{
    const char* const months[] = {"Sep", "Oct", "Nov"};
    CMoreMatches more;
    for (int month = 9; month <= 11; ++month) {
        for (int day = 10; day <= 28; ++day) {
            const std::string score = std::to_string(day % 3) + "-" + std::to_string(day % 2);
            const std::string dd = std::to_string(day);
            more.reportLines += "2026-" + std::to_string(month).insert(0, month < 10 ? "0" : "") + "-" + dd +
                                "|x|Fin|x|x|Birch|Cedar|x|" + score + "|||SCORERS|\n";
            more.freeTextLines += "Birch " + score + " Cedar " + dd + " " + months[month - 9] + ",26\n";
            more.records.push_back(BuilderRecord(1, 2, 20260000 + month * 100 + day, day % 3, day % 2));
        }
    }
    return more;
}

// A match of B as the builder's record says it.
CImportMatchData AsRecord(const CMatchData& match)
{
    CImportMatchData record;
    record.SetFromMatch(match, 1);
    return record;
}

std::vector<CImportMatchData> AsRecords(const CCompetition& season)
{
    std::vector<CImportMatchData> records;
    for (const CMatchData& match : season.matches)
        records.push_back(AsRecord(match));
    SortImportMatches(records, 0, static_cast<int>(records.size()) - 1);
    return records;
}

} // namespace

TEST_F(ResultsRoundTripTest, TheResultsFileBringsTheRecognisedMatchesOfBothRunsIntoTheMaintenanceCopy)
{
    const CMoreMatches more = MoreAlphaMatches();
    const std::string packed = BuildInA("import.qri", std::string(kResultsHeader) + kList + kReports + more.reportLines,
                                        [](CByteStream& out, CImportTextSource& source) {
                                            BuildResultsImportFile(out, source, true, true);
                                        });
    EXPECT_EQ(ImportInB("/download/import.php?param=06.03", packed, DownloadImport::Results, kMaintenanceStartMode),
              kUpdateDone);
    std::vector<CImportMatchData> alpha = kAlphaRecords;
    alpha.insert(alpha.end(), more.records.begin(), more.records.end());
    EXPECT_EQ(AsRecords(ReadInB("Alpha 2026.qr")), alpha);
    EXPECT_EQ(AsRecords(ReadInB("Beta/Beta 2026.qr")), kBetaRecords);
}

TEST_F(ResultsRoundTripTest, ThePureTextFileServedAsLeaguesAndResultsGivesTheRecognisedMatches)
{
    const CMoreMatches more = MoreAlphaMatches();
    const std::string packed = BuildInA("socc.lqr", std::string(kResultsHeader) + kList + kPureText + more.freeTextLines,
                                        [](CByteStream& out, CImportTextSource& source) {
                                            BuildPureTextImportFile(out, source);
                                        });
    EXPECT_EQ(ImportInB("/download/import_lqr.php?param=06.03", packed, DownloadImport::ResultsNewLeagues, 0),
              kUpdateDone);
    std::vector<CImportMatchData> alpha = {BuilderRecord(3, 0, 20260808, 0, 1), BuilderRecord(0, 1, 20260810, 2, 1),
                                           BuilderRecord(2, 3, 20260810, 1, 1, 1, 2)};
    alpha.insert(alpha.end(), more.records.begin(), more.records.end());
    EXPECT_EQ(AsRecords(ReadInB("Alpha 2026.qr")), alpha);
    EXPECT_EQ(AsRecords(ReadInB("Beta/Beta 2026.qr")),
              (std::vector<CImportMatchData>{BuilderRecord(1, 0, 20260812, 3, 2, 1, 1)}));
}
