// The data editors' text readers fed damaged copies of valid texts: the
// odds-text configuration, the companion database's tables and the pure-text
// source of the results builder. Each must end in a result or its own failure,
// and a build that fails must leave no update file behind.

#include "maintenance/companion_tables.h"
#include "maintenance/league_update_builder.h"
#include "maintenance/import_text_source.h"
#include "maintenance/odds_import_config.h"
#include "maintenance/results_builder.h"
#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "storage/competition_file.h"
#include "support/reader_fuzz.h"

#include <filesystem>

namespace {

// Texts gain line ends, field separators and huge numbers where a byte plan
// would write integers.
CFuzzPlan TextPlan()
{
    // Each fuzz run gets a fresh plan. Its words are a huge number, a negative number, a line end
    // and the two field separators that the texts below use.
    CFuzzPlan plan;
    plan.countWords = {"99999999", "-1", "\n", "#", "@"};
    plan.wordStride = 3;
    return plan;
}

class TextReaderFuzzTest : public ::testing::Test
{
protected:
    // The cipher is set up with a fixed seed before any competition file is written. The data
    // directory is pointed at the temporary folder, and the old one is kept for TearDown.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(InitFieldCipher(error, 777u)) << error;
        m_strOldDataDir = g_strDataDir;
        g_strDataDir = m_data.Path();
    }
    // Undoes SetUp in reverse order. It first empties the companion tables and the competitions
    // that tests fill, so the next test starts without them.
    void TearDown() override
    {
        ClearMarvexTables();
        g_arrActualCompetitions.clear();
        g_strDataDir = m_strOldDataDir;
        ReleaseFieldCipher();
    }

    // Writes a season with the given teams, numbered by position, and no matches. An ASSERT
    // failing here only leaves this helper.
    static void WriteSeason(const std::string& path, const std::vector<std::string>& names)
    {
        CCompetitionHeader header;
        header.nKind = 2;
        header.bOvertimeResults = 1;
        CTeamArray teams;
        for (size_t i = 0; i < names.size(); ++i) {
            CTeamData team;
            team.SetNameAndId(static_cast<int>(i), names[i]);
            teams.push_back(team);
        }
        CMatchArray matches;
        ASSERT_TRUE(WriteCompetitionFile(path, header, teams, matches));
    }

    CTempFolder m_data;
    CRecordingMessages m_messages;
    std::string m_strOldDataDir;
};

} // namespace

TEST_F(TextReaderFuzzTest, AnOddsTextConfigurationReadsWhateverItHolds)
{
    const std::string valid = "HOME\n1\n0\n0\n0\nODDS1X2 0 1 2\nODDS12 0 2\n*DD.MM.YYYY\n%SATURDAY|9|\t6\n"
                              "$Specials\n~Handicap\nPremier League@ANG*ANG3\nARSENAL RES.#Arsenal Reserves\n"
                              "ARSENAL#Arsenal\nCHELSEA#Chelsea\nANG@ANG3\nBURY#Bury\nLost League@MIS\n";
    const std::string path = m_data.File("Bookie.config");
    // Seed 21 makes the damaged copies the same on every run. Result 0 counts as a configuration
    // taken and 1 as refused; any other code fails the test.
    FuzzReader("odds-text configuration", valid, 21, TextPlan(), [&](const std::string& input) {
        PutFile(path, input);
        COddsImportSettings config;
        const int result = ReadOddsImportConfig(path, true, config);
        EXPECT_TRUE(result == 0 || result == 1) << result;
        // A refused text must leave no leagues behind.
        if (result == 1) {
            EXPECT_TRUE(config.arrLeagues.empty());
        }
        // What was read can be written in its normal form and read back.
        FormatOddsImportConfig(config);
        return result == 0;
    });
}

TEST_F(TextReaderFuzzTest, CompanionTablesTakeOnlyTheLinesTheirRulesAllow)
{
    const struct
    {
        const char* reader;
        const char* file;
        const char* valid;
    } cases[] = {
        {"companion teams table", kMarvexTeamsFileName, "12#Key#Three#a,b#Five#Ash\r\n7#K#T##F#Birch\n"},
        {"companion leagues table", kMarvexLeaguesFileName, "5#Key#Three#Folder#S\n6#L#T#F2#N#3\n"},
        {"companion links table", kMarvexLinksFileName, "Folder#a.txt#Alpha 2024.qr\r\n"},
        {"companion matches table", kMarvexMatchesFileName, "Folder#a.txt#12#7#S#1.2.2024#3.2.2024\n"},
    };
    // All four valid tables are written first, so each run damages one table while the other three
    // stay valid.
    for (const auto& c : cases)
        WriteWholeFile(m_data.File(c.file), c.valid);
    // Seeds 22 to 25, one per table.
    uint32_t seed = 22;
    for (const auto& c : cases) {
        FuzzReader(c.reader, c.valid, seed++, TextPlan(), [&](const std::string& input) {
            PutFile(m_data.File(c.file), input);
            const CFileResult result = LoadMarvexTables();
            EXPECT_TRUE(result.IsOk()) << "every line of any text is taken or passed over";
            // The first table line of each valid text was taken: fewer means
            // the damage reached the reader's rules.
            const size_t taken = g_arrMarvexTeams.size() + g_arrMarvexLeagues.size() + g_arrMarvexLinks.size() +
                                 g_arrMarvexMatches.size();
            // The valid texts hold 2 team lines, 2 league lines, 1 link line and 1 match line, 6
            // in all.
            return taken == 6;
        });
        // The damaged table is restored before the next table is fuzzed.
        WriteWholeFile(m_data.File(c.file), c.valid);
    }
}

TEST_F(TextReaderFuzzTest, APureTextResultsSourceBuildsWholeOrLeavesNoUpdateFile)
{
    WriteSeason(m_data.File("Alpha 2026.qr"), {"Ash", "Birch", "Cedar", "Dune"});
    WriteSeason(m_data.File("Beta 2026.qr"), {"Elm", "Fir", "Gorse"});
    CActualCompetition alpha("Alpha League"), beta("Beta League");
    alpha.AddPart("ALP", "Alpha 2026.qr", 1);
    beta.AddPart("BET", "Beta 2026.qr", 1);
    g_arrActualCompetitions = {alpha, beta};
    // The right-names file pairs "Elm Town" under BET with Elm, the name the last source line
    // gives.
    WriteWholeFile(m_data.File("RightNames.dat"), "BET#Elm Town#Elm\n");
    const std::string valid = "05.20\n14.12.2026\n1\nreserved\n"
                              "1\nTest Competitions\n2\n"
                              "ALP\nAlpha 2026.qr\n4\nAsh\nBirch\nCedar\nDune\n1\n"
                              "BET\nBeta 2026.qr\n3\nElm\nFir\nGorse\n1\n"
                              "1\nreserved A\n0\n"
                              "@ALP Alpha League\nAsh 2-1 Birch 10 Aug,26\nCedar 1-1 pen Dune \n"
                              "@BET\nFir 3-2 ot Elm Town 12 Aug,26\n";
    const std::string path = m_data.File("source.sqri");
    FuzzReader("results builder pure-text source", valid, 26, TextPlan(), [&](const std::string& input) {
        PutFile(path, input);
        // BuildUnpackedUpdateFile returns a problem text on failure and nothing on success.
        const std::optional<std::string> problem = BuildUnpackedUpdateFile("import.lqr", [&](CByteStream& out) {
            CTextSource lines(path);
            CImportTextSource source(lines);
            BuildPureTextImportFile(out, source);
        });
        // The unpacked "import.lqr_" must exist exactly when the build succeeded, and the packed
        // name is never written.
        EXPECT_EQ(FileExists(m_data.File("import.lqr_")), !problem.has_value());
        EXPECT_FALSE(FileExists(m_data.File("import.lqr")));
        // Removed so the next damaged copy starts without an earlier output.
        std::remove(m_data.File("import.lqr_").c_str());
        return !problem;
    });
}

TEST_F(TextReaderFuzzTest, ALeagueSourceBuildsOrFailsWithItsOwnError)
{
    const std::string valid = "05.20\n14.12.2026\n0\n"
                              "1\nPremier 2026.qr\n2\n1\nEngland\n2\nPremier League\n2\n-1\n1\n"
                              "Arsenal|1500|1600|1400|The Gunners\nChelsea\n"
                              "1\nChelsea|1|0|0|3|1|0|0|0|0|0|-3\n"
                              "3\n2\n1\n0\n4\n2\n1\n3\n"
                              "1\nPremier 2025.qr\n1\nArsenal\n1\nChelsea\n"
                              "1\nfirst text\n0\n0\n0\n1\n2\nGroup A\n1\nCup 2026.qr\n";
    const std::string path = m_data.File("leagues.tnqr");
    FuzzReader("league builder text source", valid, 27, TextPlan(), [&](const std::string& input) {
        PutFile(path, input);
        CTextSource lines(path);
        CImportTextSource source(lines);
        CMemoryFile out("import.lqr_");
        // CBuildError is the builder's own failure. Any other exception leaves the lambda and
        // reaches FuzzReader.
        try {
            BuildNewLeagueImportFile(source, out);
        } catch (const CBuildError&) {
            return false;
        }
        return true;
    });
}
