// "Make bin_imp" and "Soccerway" as the maintenance window runs them: the
// source asked for in the tools' folder, the update file built in the data
// directory and packed, a broken source reported and packed nowhere.

#include "maintenance/import_text_source.h"
#include "maintenance/results_builder.h"
#include "maintenance_window_fixture.h"
#include "storage/competition_file.h"
#include "storage/competition_fixtures.h"

#include <filesystem>
#include <functional>

namespace {

// One row per maintenance button: the file-dialog filter expected in the question, the source file
// name written under Sources, the packed file made in the data directory, and the builder call
// that gives the expected bytes.
struct CButtonCase
{
    MaintenanceCommand command;
    const char* filter;
    const char* source;
    const char* output;
    std::function<void(CByteStream&, CImportTextSource&)> build;
};

// Both tests loop over these two rows, so each assertion runs once per button; the builder lambdas
// are what Built calls.
const CButtonCase kButtons[] = {
    {MaintenanceCommand::MakeBinImp, "Quorlin Text Import Files (*.tqri)|*.tqri||", "results.tqri", "import.qri",
     [](CByteStream& out, CImportTextSource& source) { BuildResultsImportFile(out, source, true, true); }},
    {MaintenanceCommand::Soccerway, "Quorlin Pure Text Import Files (*.sqri)|*.sqri||", "results.sqri", "socc.lqr",
     [](CByteStream& out, CImportTextSource& source) { BuildPureTextImportFile(out, source); }},
};

// Start of the source shared by both rows; the first test appends report lines to it, while the
// broken source in the second test is a different, shorter text.
const char kList[] = "05.20\n14.12.2026\n0\n1\nAlpha League\n1\nALP\nAlpha 2024.qr\n2\nAsh\nBirch\n1\n0\n0\n";

class ResultsBuilderButtonsTest : public MaintenanceWindowFixture
{
protected:
    // Writes the season named in the list, registers its competition, empties the four dictionary
    // files and then gives Rnx_ID.dat one line; Sources must exist before the tests write sources
    // into it.
    void WriteData() override
    {
        WriteSeason("Alpha 2024.qr", {"Ash", "Birch"});
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 1);
        g_arrActualCompetitions = {alpha};
        for (const char* dictionary : {"Rnx.dat", "Rnx_ID.dat", "RightNames.dat", "PlayerNameMistakes.dat"})
            WriteWholeFile(m_data.File(dictionary), "");
        WriteWholeFile(m_data.File("Rnx_ID.dat"), "Alpha League#ALP\n");
        std::filesystem::create_directories(m_data.File("Sources"));
    }

    // The update file that the builder makes of the source.
    static std::string Built(const CButtonCase& button, const std::string& path)
    {
        CTextSource lines(path);
        CImportTextSource source(lines);
        // Builds into memory from the same source file the button read, so the expected bytes come
        // from the same builder call.
        CMemoryFile out;
        button.build(out, source);
        return out.GetBytes();
    }
};

} // namespace

TEST_F(ResultsBuilderButtonsTest, TheSourceChosenInTheToolsFolderIsBuiltAndPacked)
{
    const std::string reports = "#Alpha League\n2024-09-01|x|Fin|x|x|Ash|Birch|x|2-1|||SCORERS|\n"
                                "@ALP\nAsh 2-1 Birch 01 Sep,24\n";
    for (const CButtonCase& button : kButtons) {
        const std::string source = m_data.File(std::string("Sources/") + button.source);
        WriteWholeFile(source, kList + reports);
        // The recorded file question answers with the source path; asked and messages are cleared
        // so each row sees exactly one of each.
        m_messages.answer = source;
        m_messages.asked.clear();
        m_messages.messages.clear();
        // Reset each row, since the click moves the tool folder to the folder of the chosen
        // source, as checked below.
        g_strToolFolder = m_data.Path();
        m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);

        m_pWindow->GetMaintenanceButton(button.command).click();

        ASSERT_EQ(m_messages.asked.size(), 1u) << button.output;
        // The question is recorded as its filter, "@", and the folder it opened in.
        EXPECT_EQ(m_messages.asked[0], std::string(button.filter) + "@" + m_data.Path());
        EXPECT_EQ(g_strToolFolder, m_data.File("Sources"));
        ASSERT_EQ(m_messages.messages.size(), 1u) << button.output;
        EXPECT_EQ(m_messages.messages[0].text, "Packed file is ok");
        EXPECT_TRUE(std::filesystem::exists(m_data.File(button.output))) << button.output;
        // The packed file is checked only for existence; the unpacked output beside it, with a
        // trailing "_", must equal what Built gives.
        EXPECT_EQ(ReadWholeFile(m_data.File(std::string(button.output) + "_")), Built(button, source))
            << button.output;
        EXPECT_TRUE(g_strCompetitionFile.empty()) << "the builder's last competition is not left open";
    }
}

TEST_F(ResultsBuilderButtonsTest, ABrokenSourceIsReportedAndPacksNothing)
{
    for (const CButtonCase& button : kButtons) {
        const std::string source = m_data.File(std::string("Sources/") + button.source);
        WriteWholeFile(source, "05.20\n14.12.2026\n2\nonly one\n");
        WriteWholeFile(m_data.File(button.output), "an older run's packed file");
        m_messages.answer = source;
        m_messages.messages.clear();

        m_pWindow->GetMaintenanceButton(button.command).click();

        ASSERT_EQ(m_messages.messages.size(), 1u) << button.output;
        EXPECT_EQ(m_messages.messages[0].text, source + " ends inside a block or a list after line 4");
        EXPECT_FALSE(std::filesystem::exists(m_data.File(button.output))) << button.output;
        EXPECT_FALSE(std::filesystem::exists(m_data.File(std::string(button.output) + "_"))) << button.output;
    }
}

TEST_F(ResultsBuilderButtonsTest, OutsideTheMaintenanceModeTheButtonsDoNothing)
{
    // A dialog made with 0 is outside the maintenance mode: clicking both buttons must ask no
    // question, so asked stays empty.
    CQuorlinDlg ordinary(0);
    m_messages.answer = m_data.File("Sources/results.tqri");
    for (const CButtonCase& button : kButtons)
        ordinary.GetMaintenanceButton(button.command).click();
    EXPECT_TRUE(m_messages.asked.empty());
}
