// The data editors' list, dictionary and parameter texts fed damaged copies of
// valid texts: the name dictionaries, the results and repair texts, the fix
// lists of the header, odds and cup tools, the small parameter files, an offer
// text and the companion odds texts. Each reader must end in a result or its
// own failure, leave every competition file readable whole, and write nothing
// beside the data directory, even where a list names files.

#include "offer_text_fixture.h"

#include "maintenance/average_odds_import.h"
#include "maintenance/competition_text_exports.h"
#include "maintenance/evaluations.h"
#include "maintenance/fixture_dates.h"
#include "maintenance/header_fixes.h"
#include "maintenance/import_text_source.h"
#include "maintenance/listed_match_fixes.h"
#include "maintenance/name_dictionaries.h"
#include "maintenance/odds_success.h"
#include "maintenance/odds_text_builder.h"
#include "maintenance/repair_goals.h"
#include "maintenance/results_builder.h"
#include "maintenance/svk_odds.h"
#include "model/marvex_data.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "support/reader_fuzz.h"
#include "support/data_directory_scope.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Texts gain line ends, field separators, huge numbers and a climb out of the
// data directory where a byte plan would write integers.
CFuzzPlan ListPlan()
{
    CFuzzPlan plan;
    // ToolPlan copies this plan, so these six words and the range of 160 reach the tool readers as
    // well; only the stride differs there, 5 here against 9.
    plan.countWords = {"99999999", "-1", "\n", "#", "|", "../"};
    plan.wordStride = 5;
    plan.countWordRange = 160;
    return plan;
}

// The tools that read and write competition files for each input get fewer
// inputs, so that the whole target stays quick under the sanitizers.
CFuzzPlan ToolPlan()
{
    // Keeps ListPlan's inserted words and range and only lowers the counts of truncations, bit
    // flips, overwrites and random files; the stride also grows from 5 to 9.
    CFuzzPlan plan = ListPlan();
    plan.truncatedPrefix = 24;
    plan.sampledTruncations = 16;
    plan.bitFlips = 64;
    plan.overwrites = 32;
    plan.randomFiles = 16;
    plan.wordStride = 9;
    return plan;
}

// std::getline drops each '\n' but keeps a '\r', so "a\r\nb\n" gives "a\r" and "b"; a last line
// without '\n' is still returned, a trailing '\n' adds no empty line, and empty text gives no
// lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

// A data directory inside a folder of its own: the folder also holds a
// competition file and a text that no reader may change, however its lists
// name them.
class ListReaderFuzzTest : public CheckFixture
{
protected:
    // g_strDataDir must be set before Store, which resolves paths through Data(). The parent
    // snapshot is taken last, so it already holds outside.qr and Fixtures.dat; taken earlier,
    // every ExpectSoundData call would see those two files as changes.
    void SetUp() override
    {
        CheckFixture::SetUp();
        fs::create_directories(m_dataDir.File("data"));
        g_strDataDir = m_dataDir.File("data");
        Store("../outside.qr", MakeHeader("Outside", 1), {MakeMatch(20060503, 1, 0)});
        WriteWholeFile(m_dataDir.File("Fixtures.dat"), "not the data directory's");
        m_parent = ParentState();
    }
    // Empties the global lists that these tests and CompanionOddsFuzzTest fill, before the base
    // fixture tears down, so a later test does not start with them.
    void TearDown() override
    {
        g_arrCompetitionFixtures.clear();
        g_arrMarvexTeams.clear();
        g_arrMarvexLeagues.clear();
        g_arrMarvexLinks.clear();
        CheckFixture::TearDown();
    }

    // Joins with "/" and does not normalise, so Data("../outside.qr") names a file in the folder
    // above the data directory; this is how the lists below point outside it.
    std::string Data(const std::string& name) const { return g_strDataDir + "/" + name; }

    // A competition file at a path relative to the data directory; the teams
    // "Home" and "Away" unless others are given.
    void Store(const std::string& relativePath, CCompetitionHeader header, CMatchArray matches,
               CTeamArray teams = {MakeTeam(0, "Home"), MakeTeam(1, "Away")})
    {
        // Creates missing folders first, so paths such as "sub/C.qr" and "Beta/Beta 2026.qr" can
        // be written; for "../outside.qr" the parent folder already exists.
        fs::create_directories(fs::path(Data(relativePath)).parent_path());
        const std::string path = Data(relativePath);
        // The scope object lives until Store returns, so it covers the write. A failed ASSERT_TRUE
        // returns from Store only, not from the calling test.
        const CDataDirectoryScope scope(CDataDirectoryScope::FolderOf(path));
        ASSERT_TRUE(WriteCompetitionFile(path, header, teams, matches).IsOk()) << relativePath;
    }

    // Every file beside the data directory, with its bytes.
    std::map<std::string, std::string> ParentState() const
    {
        // Only top-level entries are listed, keyed by full path. A subfolder maps to an empty
        // string, so its presence is compared but its contents are not.
        std::map<std::string, std::string> state;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dataDir.Path())) {
            if (entry.path().filename() != "data")
                state[entry.path().string()] = entry.is_regular_file() ? ReadWholeFile(entry.path().string()) : "";
        }
        return state;
    }

    // What every input must leave: the data directory's parent as it was, and
    // each competition file of the data directory readable whole.
    void ExpectSoundData(const std::string& input)
    {
        // The first 64 bytes of the input, in hex, identify the damaged input in any failure.
        // Callers that run this once after fuzzing pass a label instead, and the hex then shows
        // that label.
        EXPECT_EQ(ParentState(), m_parent) << ToHex(input.substr(0, 64));
        // Walks every subfolder, and only files ending in ".qr" are read back.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(g_strDataDir)) {
            if (entry.path().extension() != ".qr")
                continue;
            CCompetition competition;
            EXPECT_TRUE(ReadCompetitionFile(entry.path().string(), competition).IsOk())
                << entry.path() << " after " << ToHex(input.substr(0, 64));
        }
    }

    // Builds the update file name from the text source at path: the build ends
    // with the unpacked file written whole, or with its error and no file.
    // True when it was built.
    bool BuildsWholeOrNothing(const std::string& name, const std::string& path,
                              const std::function<void(CByteStream&, CImportTextSource&)>& build)
    {
        // A fresh text source is opened inside each build, so every input is read from its start.
        const std::optional<std::string> problem = BuildUnpackedUpdateFile(name, [&](CByteStream& out) {
            CTextSource lines(path);
            CImportTextSource source(lines);
            build(out, source);
        });
        // Whole or nothing: the file name followed by "_" exists exactly when no problem was
        // reported, and the plain name must never appear.
        EXPECT_EQ(FileExists(Data(name + "_")), !problem.has_value());
        EXPECT_FALSE(FileExists(Data(name)));
        // Removed after the checks so that the next input's existence check cannot pass on this
        // input's leftover file.
        std::remove(Data(name + "_").c_str());
        return !problem;
    }

    // Snapshot taken at the end of SetUp and compared by ExpectSoundData after each input.
    std::map<std::string, std::string> m_parent;
    // The dictionary test checks this once, after all three of its readers have run, and expects
    // it to be empty.
    CRecordingMessages m_messages;
};

} // namespace

TEST_F(ListReaderFuzzTest, NameDictionariesTakeOnlyLinesWithEveryPart)
{
    // The valid texts include a line with an extra fourth part, CRLF endings and a name with a
    // space. Each lambda below counts the valid result as three entries, so none of those lines
    // may be dropped.
    const std::string teams = "ALP#Ash FC#Ash\nBET#Elm Town#Elm#x\r\nALP#Birch U.#Birch\n";
    const std::string ids = "Alpha League#ALP\r\nBeta League#BET\nGamma#GAM#x\n";
    const std::string mistakes = "Jonse#Jones\nSmiht#Smith\r\nO Neil#O'Neil\n";
    FuzzReader("team name dictionary", teams, 41, ListPlan(), [&](const std::string& input) {
        // Each input replaces the whole file before the list is loaded, so nothing carries over
        // from the previous input.
        PutFile(Data("Rnx.dat"), input);
        CNameDictionary list;
        LoadNameDictionary(list, kResultsNameDictionary);
        for (const CNameEntryData& entry : list.GetEntries()) {
            // Whatever is read, no entry may keep an empty key, wrong name or right name.
            EXPECT_FALSE(entry.GetKey().empty() || entry.GetWrongName().empty() || entry.GetRightName().empty());
        }
        // The outcomes of ReplaceNames, LookUpNameId and CorrectPlayerName are not checked; they
        // only have to run to an end on whatever list was read.
        std::string text = "Ash FC - Elm Town";
        list.ReplaceNames(text, "ALP");
        return list.GetSize() == 3;
    });
    FuzzReader("competition id dictionary", ids, 42, ListPlan(), [&](const std::string& input) {
        PutFile(Data("Rnx_ID.dat"), input);
        CNameIdArray list;
        LoadNameIdDictionary(list, kResultsNameDictionary);
        for (const CNameIdData& entry : list) {
            EXPECT_FALSE(entry.GetName().empty() || entry.GetId().empty());
        }
        std::string line = "x|Beta League|rest";
        std::string id;
        LookUpNameId(list, line, id, NameIdLine::Report);
        return list.size() == 3;
    });
    FuzzReader("player name mistakes", mistakes, 43, ListPlan(), [&](const std::string& input) {
        PutFile(Data("PlayerNameMistakes.dat"), input);
        CNameMistakeArray list;
        LoadPlayerNameMistakes(list);
        for (const CNameMistakeData& entry : list) {
            EXPECT_FALSE(entry.GetWrongText().empty() || entry.GetRightText().empty());
        }
        std::string name = "Jonse Smiht";
        CorrectPlayerName(name, list);
        return list.size() == 3;
    });
    // A single check after all three fuzz runs, so a message raised by any damaged input of any of
    // the three readers fails the test.
    EXPECT_TRUE(m_messages.messages.empty()) << "every damaged dictionary can be read";
}

TEST_F(ListReaderFuzzTest, AResultsTextBuildsWholeOrLeavesNoUpdateFile)
{
    // Both files share one header and differ only in their teams, which match the team lists in
    // the valid text: three for ALP and two for BET.
    CCompetitionHeader cup = MakeHeader("Alpha", 2, 1);
    Store("Alpha 2026.qr", cup, {}, {MakeTeam(0, "Ash"), MakeTeam(1, "Birch"), MakeTeam(2, "Cedar")});
    // The Beta file lies in a subfolder, while its competition entry names only "Beta 2026.qr".
    Store("Beta/Beta 2026.qr", cup, {}, {MakeTeam(0, "Elm"), MakeTeam(1, "Fir")});
    AddCompetition("Alpha League", {{"ALP", "Alpha 2026.qr", 1}});
    AddCompetition("Beta League", {{"BET", "Beta 2026.qr", 1}});
    WriteWholeFile(Data("Rnx_ID.dat"), "Alpha League#ALP\nBeta League#BET\n");
    WriteWholeFile(Data("Rnx.dat"), "ALP#Ash FC#Ash\n");
    WriteWholeFile(Data("PlayerNameMistakes.dat"), "Jonse#Jones\n");
    // The first Alpha match uses the dictionary's wrong name "Ash FC" and carries scorers and red
    // cards; the second has a blank date field; the Beta match fills the two extra score fields.
    const std::string valid = "05.20\n14.12.2026\n1\nreserved\n"
                              "1\nTest Competitions\n2\n"
                              "ALP\nAlpha 2026.qr\n3\nAsh\nBirch\nCedar\n1\n"
                              "BET\nBeta 2026.qr\n2\nElm\nFir\n1\n"
                              "1\nreserved A\n0\n"
                              "#Alpha League\n"
                              "2026-08-10|x|Fin|x|x|Ash FC|Birch|x|2-1|||SCORERS|x|(23) JONSE|x|DOE(70)|"
                              "RED CARDS|GREEN(30)|\n"
                              " |x|Fin|x|x|Cedar|Ash|x|0-0|||SCORERS|\n"
                              "#Beta League\n"
                              "2026-08-12|x|Fin|x|x|Elm|Fir|x|1-1|1-1|4-3|SCORERS|x|(12) OAK|x|PINE(80)|\n";
    const std::string path = Data("source.tqri");
    FuzzReader("results builder results text", valid, 44, ListPlan(), [&](const std::string& input) {
        PutFile(path, input);
        // Whether a damaged input builds is not asserted; only the whole-or-nothing rule checked
        // inside BuildsWholeOrNothing must hold for every input.
        return BuildsWholeOrNothing("import.qri", path, [](CByteStream& out, CImportTextSource& source) {
            BuildResultsImportFile(out, source, true, true);
        });
    });
    // Checked once after the last input, because this builder writes its update file only inside
    // the data directory and that file is removed after each build.
    ExpectSoundData("the last results text");
}

TEST_F(ListReaderFuzzTest, ARepairFileRepairsOnlyWholeFilesInTheDataDirectory)
{
    g_nStartMode = kMaintenanceStartMode;
    AddCompetition("Alpha", {{"ALP", "Alpha.qr", 1}});
    // Beta's file lies outside the data directory, so its line in the valid text is the one that
    // must fail.
    AddCompetition("Beta", {{"BET", "../outside.qr", 1}});
    WriteWholeFile(Data("RightIDs.dat"), "Alpha#ALP\nBeta#BET\n");
    WriteWholeFile(Data("RightNamesVer3.dat"), "ALP#Hosts#Home\n");
    WriteWholeFile(Data("PlayerNameMistakes.dat"), "Smiht#Smith\n");
    // Four lines: Alpha results on 12 and 26 January, which match the two stored matches, an Alpha
    // line for 19 January that matches neither, and one Beta line.
    const std::string valid = "R|Alpha|12.01.2008|Hosts|Away|2-1|x|Full Time|GOALS|1|Smiht|23|1|Jones|50|"
                              "RED CARDS|Brown|30|\n"
                              "N|Alpha|19.01.2008|Away|Home|1-1|x|A.E.T. 2-1|GOALS|\n"
                              "D|Alpha|26.01.2008|Home|Away|0-0|x|Full Time|GOALS|\n"
                              "R|Beta|12.01.2008|Home|Away|0-2|x|Full Time|GOALS|\n";
    const std::string path = Data("repair.trgq");
    FuzzReader("repair goals file", valid, 45, ToolPlan(), [&](const std::string& input) {
        // Alpha.qr is rewritten before every input, so a repair from the previous input cannot
        // change what this one starts from.
        Store("Alpha.qr", MakeHeader("Alpha", 1),
                     {MakeMatch(20080112, 1, 1), MakeMatch(20080126, 0, 0)});
        // Emptied after the store, so each run starts without fixtures held over from the previous
        // input.
        g_arrCompetitionFixtures.clear();
        PutFile(path, input);
        CRepairRun run;
        RepairGoalsFromFile(path, run);
        // Zero writes is allowed, but any file written must be Alpha.qr inside the data directory.
        for (const std::string& written : run.GetWrittenFiles())
            EXPECT_EQ(written, Data("Alpha.qr"));
        ExpectSoundData(input);
        // The line naming the competition outside the data directory always fails.
        return run.GetWrittenFiles().size() == 1;
    });
}

TEST_F(ListReaderFuzzTest, HeaderFixListsChangeOnlyWholeFilesInTheDataDirectory)
{
    AddCompetition("Alpha", {{"ALP", "A.qr", 1}});
    // Each case names its list file, a valid text that mentions A.qr, B.qr, sub/C.qr and
    // ../outside.qr, and the call that reads that list.
    const struct
    {
        const char* reader;
        const char* file;
        std::string valid;
        std::function<CFileResult(CCompetitionFileFailures&)> run;
    } cases[] = {
        {"related files fix list", "CommCompetitFix.txt", "A.qr\n2\nB.qr\nsub/C.qr\n../outside.qr\n1\nA.qr\n",
         [](CCompetitionFileFailures& failures) {
             return ReplaceHeaderListsFromFile(HeaderList::RelatedFiles, failures);
         }},
        {"previous seasons fix list", "PrevSeasonsFix.txt", "sub/C.qr\n1\nA.qr\n../outside.qr\n0\nB.qr\n1\nA.qr\n",
         [](CCompetitionFileFailures& failures) {
             return ReplaceHeaderListsFromFile(HeaderList::PreviousSeasonFiles, failures);
         }},
        {"odds availability fix list", "OddsAvailFix.txt", "A.qr\n1\n../outside.qr\n1\nsub/C.qr\n0\nB.qr\n2\n",
         [](CCompetitionFileFailures& failures) { return SetOddsRecordedFromFile(failures); }},
        {"odds correction list", "OddsCorrection_2.txt", "1 A.qr\n0 sub/C.qr\n1 ../outside.qr\n2 B.qr\n",
         [](CCompetitionFileFailures& failures) { return FixOddsRecordedFromList(failures); }},
    };
    // A.qr and sub/C.qr hold one match each and B.qr none, so the lists meet files both with and
    // without matches.
    Store("A.qr", MakeHeader("A", 1), {MakeMatch(20060503, 2, 1)});
    Store("B.qr", MakeHeader("B", 3), {});
    Store("sub/C.qr", MakeHeader("C", 1), {MakeMatch(20060510, 0, 0)});
    // The bytes are read once, so each input restores the three files exactly instead of storing
    // them again.
    const std::map<std::string, std::string> stored = {
        {"A.qr", ReadWholeFile(Data("A.qr"))},
        {"B.qr", ReadWholeFile(Data("B.qr"))},
        {"sub/C.qr", ReadWholeFile(Data("sub/C.qr"))},
    };
    // Seeds 46 to 49, one for each case in order.
    uint32_t seed = 46;
    for (const auto& c : cases) {
        FuzzReader(c.reader, c.valid, seed++, ToolPlan(), [&](const std::string& input) {
            // Restored before the list is written, so a change made by the previous input is gone.
            for (const auto& [name, bytes] : stored)
                PutFile(Data(name), bytes);
            PutFile(Data(c.file), input);
            CCompetitionFileFailures failures;
            const CFileResult result = c.run(failures);
            ExpectSoundData(input);
            // The valid list's one failure is the file outside the data directory.
            return result.IsOk() && failures.GetFailures().size() == 1;
        });
    }
}

TEST_F(ListReaderFuzzTest, MatchFixListsChangeOnlyTheCompetitionsOfTheList)
{
    // SKO1 points outside the data directory and SKO2 at the stored cup, so of the three lines in
    // each valid list only the SKO1 line should fail.
    AddCompetition("Slovak cup", {{"SKO1", "../outside.qr", 1}, {"SKO2", "Cup 2006.qr", 1}});
    const struct
    {
        const char* reader;
        ListedMatchFix fix;
        const char* file;
        const char* valid;
    } cases[] = {
        {"cup rounds fix list", ListedMatchFix::CupRounds, "CupRoundsFix.txt",
         "SKO2#3.5.2006#Home#Away#31\nSKO1#3.5.2006#Home#Away#2\nSKO2#10.5.2006#Away#Home#4\n"},
        {"odds cleaner list", ListedMatchFix::ClearOdds, "OddsCleaner.txt",
         "SKO2#3.5.2006#Home#Away\nSKO1#3.5.2006#Home#Away\nSKO2#10.5.2006#Away#Home\n"},
    };
    uint32_t seed = 50;
    for (const auto& c : cases) {
        FuzzReader(c.reader, c.valid, seed++, ToolPlan(), [&](const std::string& input) {
            // Stored again for each input, so the cup always starts with its two matches of 3 and
            // 10 May 2006.
            Store("Cup 2006.qr", MakeHeader("Cup", 3),
                         {MakeMatch(20060503, 2, 1), MakeMatch(20060510, 0, 0)});
            PutFile(Data(c.file), input);
            CRepairRun run;
            FixListedMatches(c.fix, run);
            // Any file written must be the cup file; the outside file stays unchanged, and
            // ExpectSoundData checks that too.
            for (const std::string& written : run.GetWrittenFiles())
                EXPECT_EQ(written, Data("Cup 2006.qr"));
            ExpectSoundData(input);
            // One failure, as in the valid list with its single SKO1 line.
            return run.GetFailures().GetFailures().size() == 1;
        });
    }
}

TEST_F(ListReaderFuzzTest, TheMdServiceListReadsOnlyCompetitionFiles)
{
    Store("Liga 2024.qr", MakeHeader("Liga", 1), {MakeMatch(20240810, 2, 1)});
    // The cup lies under "sub", although the list names only "Cup 2024.qr"; the list also names a
    // missing file and the outside file.
    Store("sub/Cup 2024.qr", MakeHeader("Cup", 3), {MakeMatch(20240901, 0, 0)});
    const std::string valid = "Cup 2024.qr\nMissing.qr\r\nLiga 2024.qr\n../outside.qr\n";
    FuzzReader("md service list", valid, 52, ToolPlan(), [&](const std::string& input) {
        PutFile(Data(kMdServiceListName), input);
        // Must return OK for every input, damaged or not.
        const CFileResult result = RunMdService();
        EXPECT_TRUE(result.IsOk()) << result.path;
        ExpectSoundData(input);
        // Matches the valid list only when both competitions reach the output, with 20240810
        // written as "10-Aug-2024" and 20240901 as "01-Sep-2024".
        return ReadWholeFile(Data(kMdServiceOutputName)).find("Liga;10-Aug-2024") != std::string::npos &&
               ReadWholeFile(Data(kMdServiceOutputName)).find("Cup;01-Sep-2024") != std::string::npos;
    });
}

TEST_F(ListReaderFuzzTest, ParameterFilesGiveANumberOrZero)
{
    // Parsed from clean lines without a file, so each field read from the damaged file is compared
    // with a value that does not depend on the file reader.
    const CSvkThresholds validSvk = ParseSvkThresholds({"1.15", "1.5 lowest", "3.20", "4"});
    // The valid file gives the second line trailing text and a CRLF ending.
    FuzzReader("svk parameters", "1.15\n1.5 lowest\r\n3.20\n4\n", 53, ListPlan(), [&](const std::string& input) {
        PutFile(Data(kSvkParamFileName), input);
        const CSvkThresholds read = ReadSvkThresholds();
        return read.coefficient == validSvk.coefficient && read.lowestOdds == validSvk.lowestOdds &&
               read.highestOdds == validSvk.highestOdds && read.leastWwwEntries == validSvk.leastWwwEntries;
    });
    FuzzReader("under/over threshold", "65 per cent\r\nanything\n", 54, ListPlan(), [&](const std::string& input) {
        PutFile(Data(kUnderOverThresholdName), input);
        // Starts at -7, so a read that leaves the value untouched can never count as the valid 65.
        int threshold = -7;
        // Must be OK for every input; on the valid text, the leading 65 is taken from "65 per
        // cent".
        EXPECT_TRUE(ReadUnderOverThreshold(threshold).IsOk());
        return threshold == 65;
    });
    FuzzReader("fixture limit date", "20260314\nlater lines\n", 55, ListPlan(), [&](const std::string& input) {
        PutFile(Data(kFixtureLimitFileName), input);
        // Only the first line's 20260314 counts; the later lines must not change it.
        return ReadFixtureLimitDate() == 20260314;
    });
}

TEST_F(ListReaderFuzzTest, AnOfferTextCountsOnlyWhatItsConfigurationRecognises)
{
    // England holds five teams, among them "Arsenal Reserves"; England 3 holds Bury and Arsenal,
    // so ARSENAL appears in both competitions.
    AddCompetition("England", {{"ANG", "ang.qr", 0}, {"ANG3", "ang3.qr", 0}});
    Store("ang.qr", MakeHeader("England", 1),
          {CMatchData({}, {}, {}, {}, 0, 0, 20260314, 0, 1, 2, 1, 1000, 1000, 1000, 1000, 0, 0, 0, 0),
           CMatchData({}, {}, {}, {}, 0, 0, 20260307, 1, 0, 0, 0, 1000, 1000, 1000, 1000, 0, 0, 0, 0)},
          {MakeTeam(0, "Arsenal"), MakeTeam(1, "Chelsea"), MakeTeam(2, "Arsenal Reserves"),
           MakeTeam(3, "Manchester Utd"), MakeTeam(4, "Leeds")});
    Store("ang3.qr", MakeHeader("England 3", 1), {}, {MakeTeam(0, "Bury"), MakeTeam(1, "Arsenal")});
    fs::create_directories(Data("Configs"));
    // Only Nike.config is written; the Configs\Other.config that the valid text names later is
    // never created.
    WriteWholeFile(Data("Configs/Nike.config"), "HOME\n0\n0\n0\n0\nODDS1X2 0 1 2\nODDS12 0 2\n" + kOfferConfigBody);
    const std::string valid = "Configs\\Nike.config\n"
                              "SATURDAY 14.03.\n"
                              "Premier League\n"
                              "ARSENAL - CHELSEA 1.07 3.60 5.03\n"
                              "SATURDAY 07.03.\n"
                              "CHELSEA - ARSENAL 1.08 3.40 5.00\n"
                              "ANG\n"
                              "BURY - ARSENAL 2.50 3.20 2.75\n"
                              "Configs\\Other.config\n"
                              "ARSENAL - CHELSEA 1.07 3.60 5.03\n";
    // The expected outcome comes from the valid text itself and must have no problem, so the
    // reference is checked before any damaged input is tried.
    const COddsSuccessOutcome expected = CountOddsSuccess(SplitLines(valid), kOfferToday);
    ASSERT_EQ(expected.strProblem, "");
    FuzzReader("bookmaker offer text", valid, 56, ListPlan(), [&](const std::string& input) {
        const COddsSuccessOutcome outcome = CountOddsSuccess(SplitLines(input), kOfferToday);
        // A damaged text may end only with no problem or with a problem beginning "File problem :
        // ".
        EXPECT_TRUE(outcome.strProblem.empty() || outcome.strProblem.starts_with("File problem : "))
            << outcome.strProblem;
        ExpectSoundData(input);
        return outcome.strProblem.empty() && outcome.strText == expected.strText;
    });
}

namespace {

CMatchData OddsMatch(int date)
{
    // Three bookmakers, 31 to 33, give the same odds, and the averages are then recomputed so the
    // stored match carries them.
    CMatchData match({}, {}, {}, {}, 0, 0, date, 0, 1, 1, 0, 1000, 1000, 1000, 1000, 0, 0, 0, 0);
    for (const int bookmaker : {31, 32, 33})
        match.AppendOdds(bookmaker, 2.00, 3.30, 3.40, 2.00, 3.30, 3.40, 0, true);
    match.RecalculateAverageOdds();
    return match;
}

// One companion league "EPL" whose matches text feeds two competition files.
class CompanionOddsFuzzTest : public ListReaderFuzzTest
{
protected:
    void SetUp() override
    {
        ListReaderFuzzTest::SetUp();
        CCompetitionHeader header = MakeHeader("League", 1);
        // Both files share this header with nOddsRecorded set to 1, and each starts with one match
        // from OddsMatch.
        header.nOddsRecorded = 1;
        Store("League A.qr", header, {OddsMatch(20260310)}, {MakeTeam(0, "Ash"), MakeTeam(1, "Birch")});
        Store("Second/League B.qr", header, {OddsMatch(20260311)}, {MakeTeam(0, "Cedar"), MakeTeam(1, "Dune")});
        // The last field of each bookmaker, "BookA" and "BookB", is the name that starts the odds
        // lines of the texts below.
        g_arrBookmakers = {CBookmakerData("Book A", "WWW", "", 5, 0, "BookA"),
                           CBookmakerData("Book B", "WWW", "", 7, 0, "BookB")};
        for (const auto& [id, name] : std::vector<std::pair<int, std::string>> {
                 {11, "Ash"}, {12, "Birch"}, {21, "Cedar"}, {22, "Dune"}}) {
            CMarvexTeamData team;
            std::string key = name;
            // The cast to unsigned char keeps std::toupper defined for bytes above 127; the
            // upper-case key, such as "ASH", matches the team names in the "<M>" lines.
            for (char& c : key)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            team.Set(id, key, "third", {}, "fifth", name);
            g_arrMarvexTeams.push_back(team);
        }
        CMarvexLeagueData league;
        league.Set(1, "EPL", "third", "England", "", 0);
        g_arrMarvexLeagues = {league};
        // Two links, written "england" and "England", both name epl_matches.dat and lead to League
        // A.qr and League B.qr; League B is stored under "Second".
        g_arrMarvexLinks.assign(2, {});
        g_arrMarvexLinks[0].Set("england", "epl_matches.dat", "League A.qr");
        g_arrMarvexLinks[1].Set("England", "epl_matches.dat", "League B.qr");
    }
};

} // namespace

TEST_F(CompanionOddsFuzzTest, AComingOddsTextBuildsWholeOrLeavesNoUpdateFile)
{
    // The three matches give their times as "18.30", "08.00" and "1930", and the second BookB line
    // carries an extra field, "more".
    const std::string valid = "05.20\n12.03.2026\n1\nkept\n"
                              "<T>12.3.2026 18:30:05\n"
                              "Premier League#EPL\n"
                              "<M>ASH - BIRCH|12.3.2026 - 18.30|\n"
                              "BookA|(www)|2.10|3.20|3.50\n"
                              "BookB||1.90|3.30|3.80|more\n"
                              "<M>CEDAR - DUNE|13.3.2026 - 08.00|\n"
                              "BookB|(www)|2.50|3.10|2.80\n"
                              "<M>BIRCH - ASH|14.3.2026 - 1930|\n"
                              "BookA|(www)|2.30|3.10|3.00\n";
    const std::string path = Data("odds.dat");
    FuzzReader("companion coming odds text", valid, 57, ListPlan(), [&](const std::string& input) {
        PutFile(path, input);
        return BuildsWholeOrNothing("import.oqr", path, [](CByteStream& out, CImportTextSource& source) {
            BuildOddsImportFile(out, source, false);
        });
    });
    ExpectSoundData("the last coming odds text");
}

TEST_F(CompanionOddsFuzzTest, HistoryFilesNameOnlyCompetitionsInTheDataDirectory)
{
    // Only the history list is damaged; this odds text stays the same for every input.
    const std::string source = "05.20\n12.03.2026\n1\nkept\n"
                               "no time\n"
                               "Premier#EPL\n"
                               "<M>BIRCH - ASH|1:0|10.3.2026|x\n"
                               "BookB|(www)|1.60|3.30|6.00\n"
                               "BookA|(www)|2.10|3.20|3.50\n"
                               "<M>CEDAR - DUNE|2:2|11.3.2026|\n"
                               "BookA||2.50|3.10|2.80\n";
    WriteWholeFile(Data("odds.dat"), source);
    // Names League A twice and points one entry outside the data directory.
    const std::string valid = "EPL#League A.qr\nEPL#../outside.qr\nEPL#Second/League B.qr\nEPL#League A.qr\n";
    PutFile(Data(kHistoryFilesName), valid);
    // Read from the valid list once, so each damaged list is judged by equal contents rather than
    // by its bytes.
    const std::vector<CNamedStringList> expected = ReadHistoryFileLists(Data(kHistoryFilesName));
    FuzzReader("companion history files", valid, 58, ToolPlan(), [&](const std::string& input) {
        PutFile(Data(kHistoryFilesName), input);
        const bool same = ReadHistoryFileLists(Data(kHistoryFilesName)) == expected;
        CTextSource lines(Data("odds.dat"));
        CImportTextSource text(lines);
        CMemoryFile out;
        try {
            // Every input must build with no problems and no CBuildError. The streamed front()
            // runs only when the expectation fails, so an empty list is never indexed.
            const std::vector<std::string> problems = BuildOddsImportFile(out, text, true);
            EXPECT_TRUE(problems.empty()) << problems.front();
        } catch (const CBuildError& error) {
            ADD_FAILURE() << error.what();
        }
        ExpectSoundData(input);
        return same;
    });
}

TEST_F(ListReaderFuzzTest, AnAverageOddsTextSetsOnlyWholeCompetitions)
{
    Store("Alpha.qr", MakeHeader("Alpha League", 1),
          {MakeMatch(20240310, 1, 0), MakeMatch(20240317, 0, 0), MakeMatch(20240324, 2, 2)},
          {MakeTeam(0, "Ash"), MakeTeam(1, "Birch")});
    // The ids 100001 and 100002 stand beside the numbers 1 and 2, and the valid text uses both
    // forms.
    for (const auto& [id, name] : std::vector<std::pair<int, std::string>> {{100001, "Ash"}, {100002, "Birch"}}) {
        CMarvexTeamData team;
        team.Set(id, "key", "third", {}, "fifth", name);
        g_arrMarvexTeams.push_back(team);
    }
    CMarvexLeagueData league;
    league.Set(4, "key", "third", "lg", "s", 0);
    g_arrMarvexLeagues = {league};
    g_arrMarvexLinks.assign(1, {});
    g_arrMarvexLinks[0].Set("Lg", "alpha.txt", "Alpha.qr");
    // The first hook records the opened path before opening it; the second clears the teams,
    // matches and that path again, so one competition's data does not reach the next.
    const CAverageOddsImportHooks hooks {[](const std::string& path) {
                                             g_strCompetitionFile = path;
                                             return OpenCompetitionFile(path, false);
                                         },
                                         [] {
                                             g_arrTeams.clear();
                                             g_arrMatches.clear();
                                             g_strCompetitionFile.clear();
                                         }};
    // The folder named by the link must exist before the text is written into it.
    fs::create_directories(Data("Lg"));
    // CRLF endings, and a tab and spaces before the last date, are part of the valid text.
    const std::string valid = "1 2 1 0 1.50 3.40 6.00 10.03.2024\r\n"
                              "100001 100002 0 0 2.10 3.10 3.30 17.03.2024\r\n"
                              "1 2 2 2 1.90 3.30 4.00 \t  24.03.2024\n";
    PutFile(Data("Lg/alpha.txt"), valid);
    // A clean run with no problems produces the reference log before any damaged input is tried.
    ASSERT_TRUE(RunAverageOddsImport(hooks).problems.empty());
    const std::string expectedLog = ReadWholeFile(Data(kOddsTextLogName));
    FuzzReader("average odds text", valid, 59, ToolPlan(), [&](const std::string& input) {
        PutFile(Data("Lg/alpha.txt"), input);
        const CAverageOddsImportOutcome outcome = RunAverageOddsImport(hooks);
        // Every input must give no problems; front() is streamed only when the list is not empty.
        EXPECT_TRUE(outcome.problems.empty()) << outcome.problems.front();
        ExpectSoundData(input);
        // Matches the valid text only when the log is byte for byte the reference log.
        return ReadWholeFile(Data(kOddsTextLogName)) == expectedLog;
    });
}
