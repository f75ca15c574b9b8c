// "Make bin_imp" and "Soccerway" as the maintenance window runs them: the
// source asked for in the tools' folder, the update file built in the data
// directory and packed, a broken source reported and packed nowhere.

#include "app/maintenance_commands.h"
#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "maintenance/import_text_source.h"
#include "maintenance/results_builder.h"
#include "model/globals.h"
#include "platform/byte_stream.h"
#include "storage/competition_file.h"
#include "storage/data_files.h"
#include "scripted_open.h"
#include "support/test_support.h"
#include "../storage/competition_fixtures.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <filesystem>
#include <functional>

namespace {

// Each entry pairs a maintenance button with the open-file filter it must ask with, the source's
// name under Sources, the packed output's name in the data directory, and the builder call whose
// bytes the unpacked output must equal.
struct CButtonCase
{
    MaintenanceCommand command;
    const char* filter;
    const char* source;
    const char* output;
    std::function<void(CByteStream&, CImportTextSource&)> build;
};

const CButtonCase kButtons[] = {
    {MaintenanceCommand::MakeBinImp, "Quorlin Text Import Files (*.tqri)|*.tqri||", "results.tqri", "import.qri",
     [](CByteStream& out, CImportTextSource& source) { BuildResultsImportFile(out, source, true, true); }},
    {MaintenanceCommand::Soccerway, "Quorlin Pure Text Import Files (*.sqri)|*.sqri||", "results.sqri", "socc.lqr",
     [](CByteStream& out, CImportTextSource& source) { BuildPureTextImportFile(out, source); }},
};

// Header and competition list shared by both buttons' sources: one league, part ALP, file "Alpha
// 2024.qr", teams Ash and Birch; the first test appends report lines to it.
const char kList[] = "05.20\n14.12.2026\n0\n1\nAlpha League\n1\nALP\nAlpha 2024.qr\n2\nAsh\nBirch\n1\n0\n0\n";

class ResultsBuilderButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The version fetch of the start-up goes to a closed local port.
        WriteWholeFile(m_data.File("Server.cfg"), "http://127.0.0.1:9\n");
        std::string error;
        // Stops the test at once if start-up fails, showing the returned error.
        ASSERT_TRUE(InitializeApplication(m_data.Path(), kMaintenanceStartMode, error)) << error;
        WriteSeason("Alpha 2024.qr", {"Ash", "Birch"});
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 1);
        g_arrActualCompetitions = {alpha};
        SaveConfiguration();
        // Every dictionary starts empty; Rnx_ID.dat is then rewritten so that the league name maps
        // to the code ALP used by the report lines.
        for (const char* dictionary : {"Rnx.dat", "Rnx_ID.dat", "RightNames.dat", "PlayerNameMistakes.dat"})
            WriteWholeFile(m_data.File(dictionary), "");
        WriteWholeFile(m_data.File("Rnx_ID.dat"), "Alpha League#ALP\n");
        std::filesystem::create_directories(m_data.File("Sources"));
        m_pWindow = new CQuorlinDlg(kMaintenanceStartMode);
        m_pWindow->Initialize();
        // Drops the start-up's messages so that each test counts only the ones its clicks produce.
        m_service.messages.clear();
    }
    void TearDown() override
    {
        // The window goes before the application shuts down, the reverse of SetUp's order.
        delete m_pWindow;
        ShutdownApplication();
    }

    // The update file that the builder makes of the source.
    static std::string Built(const CButtonCase& button, const std::string& path)
    {
        // Reads the same source file afresh, so the expected bytes come from the builder alone,
        // not from the button.
        CTextSource lines(path);
        CImportTextSource source(lines);
        CMemoryFile out;
        button.build(out, source);
        return out.GetBytes();
    }

    CTempFolder m_data;
    CScriptedOpen m_service;
    CQuorlinDlg* m_pWindow = nullptr;
};

} // namespace

TEST_F(ResultsBuilderButtonsTest, TheSourceChosenInTheToolsFolderIsBuiltAndPacked)
{
    const std::string reports = "#Alpha League\n2024-09-01|x|Fin|x|x|Ash|Birch|x|2-1|||SCORERS|\n"
                                "@ALP\nAsh 2-1 Birch 01 Sep,24\n";
    for (const CButtonCase& button : kButtons) {
        const std::string source = m_data.File(std::string("Sources/") + button.source);
        WriteWholeFile(source, kList + reports);
        // Both buttons run in one fixture, so the scripted answer, the recorded questions and
        // messages, and the tool folder are reset on each pass.
        m_service.answer = source;
        m_service.asked.clear();
        m_service.messages.clear();
        g_strToolFolder = m_data.Path();
        // A competition is open before the click; the last check shows that none is left open
        // after the build.
        m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);

        m_pWindow->GetMaintenanceButton(button.command).click();

        ASSERT_EQ(m_service.asked.size(), 1u) << button.output;
        EXPECT_EQ(m_service.asked[0].first, button.filter);
        // The question is asked in the tool folder as set before the click; afterwards the tool
        // folder is the chosen file's folder.
        EXPECT_EQ(m_service.asked[0].second, m_data.Path());
        EXPECT_EQ(g_strToolFolder, m_data.File("Sources"));
        ASSERT_EQ(m_service.messages.size(), 1u) << button.output;
        EXPECT_EQ(m_service.messages[0].text, "Packed file is ok");
        EXPECT_TRUE(std::filesystem::exists(m_data.File(button.output))) << button.output;
        // The unpacked file, the output name with "_" appended, must hold exactly the bytes that
        // Built makes from the same source.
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
        // A packed file left by an earlier run must be gone after the failed build.
        WriteWholeFile(m_data.File(button.output), "an older run's packed file");
        m_service.answer = source;
        m_service.messages.clear();

        m_pWindow->GetMaintenanceButton(button.command).click();

        ASSERT_EQ(m_service.messages.size(), 1u) << button.output;
        EXPECT_EQ(m_service.messages[0].text, source + " ends inside a block or a list after line 4");
        EXPECT_FALSE(std::filesystem::exists(m_data.File(button.output))) << button.output;
        EXPECT_FALSE(std::filesystem::exists(m_data.File(std::string(button.output) + "_"))) << button.output;
    }
}

TEST_F(ResultsBuilderButtonsTest, OutsideTheMaintenanceModeTheButtonsDoNothing)
{
    // A window in start mode 0, never initialized.
    CQuorlinDlg ordinary(0);
    m_service.answer = m_data.File("Sources/results.tqri");
    for (const CButtonCase& button : kButtons)
        ordinary.GetMaintenanceButton(button.command).click();
    // No open-file question at all shows that neither button started a build.
    EXPECT_TRUE(m_service.asked.empty());
}
