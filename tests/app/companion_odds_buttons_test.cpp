// "Comp Oqr" and "histoods" as the maintenance window runs them: the odds text
// asked for in the update files' folder, the odds file built and packed, a
// failed build packing nothing, and the past odds stored with every file that
// could not be read named at the end.

#include "maintenance/import_text_source.h"
#include "maintenance/odds_text_builder.h"
#include "maintenance_window_fixture.h"
#include "storage/competition_file.h"
#include "storage/field_cipher.h"

#include <filesystem>

namespace {

// The recorded question (368) is this filter, "@" and the update files' folder set just before the
// click.
const char* const kFilter = "Marvex Odds Text Files (*.dat)|*.dat||";
// Prefixed to every odds text that Run writes.
const char* const kHeader = "05.20\n14.12.2026\n0\n";

class CompanionOddsButtonsTest : public MaintenanceWindowFixture
{
protected:
    // Two identical leagues: the run opens Beta, while the odds go to Alpha through the link set
    // in SetUp.
    void WriteData() override
    {
        WriteLeague("Alpha 2026.qr");
        WriteLeague("Beta 2026.qr");
        std::filesystem::create_directories(m_data.File("Texts"));
    }
    void SetUp() override
    {
        // Stops at once if the base setup failed, before the companion tables are filled.
        ASSERT_NO_FATAL_FAILURE(MaintenanceWindowFixture::SetUp());
        // The companion tables as the start-up would have loaded them.
        g_arrBookmakers = {CBookmakerData("Book", "WWW", "", 5, 0, "Book")};
        g_arrMarvexTeams.assign(2, {});
        g_arrMarvexTeams[0].Set(1, "ASH", "t", {}, "f", "Ash");
        g_arrMarvexTeams[1].Set(2, "BIRCH", "t", {}, "f", "Birch");
        CMarvexLeagueData league;
        league.Set(1, "ALP", "t", "Alpha", "", 0);
        g_arrMarvexLeagues = {league};
        g_arrMarvexLinks.assign(1, {});
        // Links league "Alpha" to "Alpha 2026.qr", so entries for ALP are looked up in that file.
        g_arrMarvexLinks[0].Set("Alpha", "alpha_matches.dat", "Alpha 2026.qr");
    }
    void TearDown() override
    {
        // Clears the three companion tables this fixture filled, so they do not reach later tests.
        MaintenanceWindowFixture::TearDown();
        g_arrMarvexTeams.clear();
        g_arrMarvexLeagues.clear();
        g_arrMarvexLinks.clear();
    }

    // Ash - Birch of 1 December, without odds.
    void WriteLeague(const std::string& name)
    {
        CCompetitionHeader header;
        header.nKind = 1;
        header.nOddsRecorded = 1;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Ash");
        teams[1].SetNameAndId(1, "Birch");
        CMatchArray matches = {
            CMatchData({}, {}, {}, {}, 0, 0, 20261201, 0, 1, 1, 0, 1000, 1000, 1000, 1000, 0, 0, 0, 0)};
        ASSERT_TRUE(WriteCompetitionFile(m_data.File(name), header, teams, matches));
    }

    // Writes the odds text with the header into "Texts/odds.dat" and makes it the file the dialog
    // returns. Opens Beta so the run's closing of competitions can be seen, then clicks the
    // command. Afterwards the remembered folder must be the chosen file's folder, "Texts".
    void Run(MaintenanceCommand command, const std::string& text)
    {
        m_messages.answer = m_data.File("Texts/odds.dat");
        WriteWholeFile(m_messages.answer, kHeader + text);
        m_messages.asked.clear();
        m_messages.messages.clear();
        g_strUpdateFileFolder = m_data.Path();
        m_pWindow->OpenCompetition("Beta 2026.qr", "Beta", -1);
        m_pWindow->GetMaintenanceButton(command).click();
        EXPECT_EQ(m_messages.asked, (std::vector<std::string> {std::string(kFilter) + "@" + m_data.Path()}));
        EXPECT_EQ(g_strUpdateFileFolder, m_data.File("Texts"));
        EXPECT_TRUE(g_strCompetitionFile.empty()) << "no competition of the run is left open";
    }
};

} // namespace

TEST_F(CompanionOddsButtonsTest, CompOqrBuildsAndPacksTheOddsFile)
{
    const std::string text = "<T>14.12.2026 10:00\nAlpha#ALP\n<M>ASH - BIRCH|20.12.2026 - 15.00|\nBook||2.0|3.0|4.0\n";
    Run(MaintenanceCommand::CompOqr, text);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Packed file is ok");
    EXPECT_TRUE(std::filesystem::exists(m_data.File("import.oqr")));

    CTextSource lines(m_messages.answer);
    // Builds the expected bytes by calling the builder directly on the same text, without packing.
    CImportTextSource source(lines);
    CMemoryFile expected;
    BuildOddsImportFile(expected, source, false);
    EXPECT_EQ(ReadWholeFile(m_data.File("import.oqr_")), expected.GetBytes());
    // The header, one competition, one match with its one entry.
    EXPECT_EQ(expected.GetBytes().size(), (2 * 256 + 8) + (8 + 64 + 8) + 6 * 8 + 9 * 8u);
}

TEST_F(CompanionOddsButtonsTest, AFailedCompOqrRemovesItsOutputsAndPacksNothing)
{
    // Alpha is cut to 100 bytes so it cannot be read, and an older "import.oqr" is in place. The
    // failed run must remove both outputs.
    WriteWholeFile(m_data.File("Alpha 2026.qr"), ReadWholeFile(m_data.File("Alpha 2026.qr")).substr(0, 100));
    WriteWholeFile(m_data.File("import.oqr"), "an older run's file");
    // Only the error message names the failure; nothing is packed.
    Run(MaintenanceCommand::CompOqr, "no time\nAlpha#ALP\n");
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "Archive problem (odds data file) : " + m_data.File("Alpha 2026.qr") + "\n");
    EXPECT_EQ(m_messages.messages[0].caption, "Error");
    EXPECT_FALSE(std::filesystem::exists(m_data.File("import.oqr")));
    EXPECT_FALSE(std::filesystem::exists(m_data.File("import.oqr_")));
}

TEST_F(CompanionOddsButtonsTest, HistoodsStoresThePastOddsAndNamesTheFilesLeftOut)
{
    // "Broken.qr" is a 100-byte copy that cannot be read; the history list names it and Alpha
    // under ALP.
    WriteWholeFile(m_data.File("Broken.qr"), ReadWholeFile(m_data.File("Beta 2026.qr")).substr(0, 100));
    WriteWholeFile(m_data.File(kHistoryFilesName), "ALP#Alpha 2026.qr\nALP#Broken.qr\n");
    // The text has BIRCH at home and ASH away, won 0:1. Alpha stores Ash - Birch, so the odds
    // 4.0|3.0|2.0 are stored reversed: home 2.0, away 4.0 (423).
    Run(MaintenanceCommand::Histoods, "no time\nAlpha#ALP\n<M>BIRCH - ASH|0:1|1.12.2026|\nBook||4.0|3.0|2.0\n");
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text,
              "Competition files without the odds :\nArchive problem : " + m_data.File("Broken.qr"));
    // Nothing is packed. "import.oqr_" holds only the ciphered header: the fields "05.20" and
    // "14.12.2026", then the integer 0.
    EXPECT_FALSE(std::filesystem::exists(m_data.File("import.oqr")));
    CMemoryFile header;
    for (const char* field : {"05.20", "14.12.2026"})
        WriteFileCipherText(header, field);
    WriteFileCipherInt(header, 0);
    EXPECT_EQ(ReadWholeFile(m_data.File("import.oqr_")), header.GetBytes());

    CCompetition alpha;
    ASSERT_TRUE(ReadCompetitionFile("Alpha 2026.qr", alpha));
    ASSERT_EQ(alpha.matches.at(0).GetOddsCount(), 1);
    EXPECT_DOUBLE_EQ(alpha.matches[0].GetOdds(0).GetHomeOdds(), 2.0);
    EXPECT_DOUBLE_EQ(alpha.matches[0].GetOdds(0).GetAwayOdds(), 4.0);
}
