// "Fix database", "Repair powers", "Change files" and "&Prediction method" as
// the maintenance window runs them: the question first, nothing left open, the
// files that were left as they were said once before the closing message.

#include "app/window_registry.h"
#include "maintenance/prediction_method_dlg.h"
#include "maintenance_window_fixture.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "support/dialog_controls.h"

#include <QCheckBox>

namespace {

// Runs the maintenance commands through the window and checks the recorded messages, the open
// competition and the bytes of the season files.
class DatabaseRepairsButtonsTest : public MaintenanceWindowFixture
{
protected:
    // Both seasons are written to the data directory, but only Alpha is in the catalogue, as part
    // ALP.
    void WriteData() override
    {
        WriteSeason("Alpha 2024.qr");
        WriteSeason("Beta 2024.qr");
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 0);
        g_arrActualCompetitions = {alpha};
    }

    // A league used for calculations of two teams and one match, stored with
    // the points of an older file: 2, 1, 1, 0.
    void WriteSeason(const std::string& fileName)
    {
        CCompetitionHeader header;
        header.strDisplayName = fileName;
        header.nKind = 1;
        header.bUseForCalculations = 1;
        header.nPointsWin = 2;
        header.nPointsOvertimeWin = 1;
        header.nPointsDraw = 1;
        header.nPointsOvertimeLoss = 0;
        CTeamArray teams(2);
        teams[0].SetNameAndId(0, "Ash");
        teams[1].SetNameAndId(1, "Birch");
        CMatchArray matches(1);
        matches[0].SetDate(20240901);
        matches[0].SetTeams(0, 1);
        matches[0].SetGoals(3, 0, {}, {}, {}, {});
        // Outside the maintenance mode the points are stored as they are.
        g_nStartMode = 0;
        // Going back to the maintenance mode right after the write means every later store by a
        // repair uses the store rules, under which a win is worth 3.
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
        g_nStartMode = kMaintenanceStartMode;
    }

    // Reads the stored header again: 2 means the file was left as written, and 3 means a repair
    // stored it.
    int PointsForAWin(const std::string& name) const
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(m_data.File(name), competition));
        return competition.header.nPointsWin;
    }

    // Damages "Beta 2024.qr"; returns its bytes.
    std::string DamageBeta()
    {
        const std::string bytes = Bytes("Beta 2024.qr");
        // Cutting the file to half its bytes makes it fail to read; returning the damaged bytes
        // lets a later equal comparison show that no repair wrote to it.
        WriteWholeFile(m_data.File("Beta 2024.qr"), bytes.substr(0, bytes.size() / 2));
        return Bytes("Beta 2024.qr");
    }
};

} // namespace

// No Yes answer is queued, so after each question Alpha keeps its bytes, the archive entry stays
// and no Statistics.dat appears.
TEST_F(DatabaseRepairsButtonsTest, TheRepairsAskFirstAndNoChangesNothing)
{
    const struct
    {
        MaintenanceCommand command;
        const char* question;
    } cases[] = {
        {MaintenanceCommand::FixDatabase, "Do you really want to recalculate databases ?\nIt will take some time .."},
        {MaintenanceCommand::RepairPowers, "Do you really want to repair powers ?\nIt will take some time .."},
    };
    const std::string alpha = Bytes("Alpha 2024.qr");
    // The archive entry shows that the archive survives an unanswered question; once Fix database
    // runs, it clears the archive.
    CForecastData entry;
    entry.Set("ALP", 1, 2, 3, 4, 5, 1, 1, 1, {});
    g_arrForecastArchive = {entry};
    for (const auto& c : cases) {
        m_messages.messages.clear();
        Click(c.command);
        ASSERT_EQ(m_messages.messages.size(), 1u);
        EXPECT_EQ(m_messages.messages[0].text, c.question);
        EXPECT_EQ(m_messages.messages[0].caption, "Fix DB");
        EXPECT_EQ(m_messages.messages[0].icon, MessageIcon::Question);
        EXPECT_EQ(Bytes("Alpha 2024.qr"), alpha);
        EXPECT_EQ(g_arrForecastArchive.size(), 1u);
    }
    EXPECT_FALSE(FileExists(m_data.File("Statistics.dat")));
}

TEST_F(DatabaseRepairsButtonsTest, TheRepairsCloseEverythingAndSayTheDamagedFileBeforeTheirMessage)
{
    const struct
    {
        MaintenanceCommand command;
        bool asks;
        const char* closing;
    } cases[] = {
        {MaintenanceCommand::FixDatabase, true, "Database files fixed .."},
        {MaintenanceCommand::RepairPowers, true, "Powers repaired.."},
        {MaintenanceCommand::ChangeFiles, false, nullptr},
    };
    const std::string beta = DamageBeta();
    for (const auto& c : cases) {
        // Alpha is written again with the old points each time, because the previous case already
        // stored it with 3 and the points check would otherwise pass without a rewrite.
        WriteSeason("Alpha 2024.qr");
        // Opening Alpha and its overall table gives the command something to close; afterwards the
        // view is gone and no competition is open.
        m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1);
        m_pWindow->GetButton(MainCommand::OverallTable).click();
        ASSERT_NE(GetViewWindow(kOverallTableWindow), nullptr);
        m_messages.messages.clear();
        m_messages.answers = {MessageAnswer::Yes};

        Click(c.command);

        EXPECT_EQ(GetViewWindow(kOverallTableWindow), nullptr);
        EXPECT_TRUE(g_strCompetitionFile.empty());
        EXPECT_TRUE(g_arrTeams.empty());
        EXPECT_EQ(PointsForAWin("Alpha 2024.qr"), 3) << "rewritten under the store rules";
        EXPECT_EQ(Bytes("Beta 2024.qr"), beta);
        std::vector<std::string> texts;
        for (const CRecordingMessages::Message& message : m_messages.messages)
            texts.push_back(message.text);
        std::vector<std::string> expected;
        // The order is the question for commands that ask, then one Error message naming Beta as
        // not changed, then the Info closing message; ChangeFiles has neither question nor closing
        // message here.
        if (c.asks)
            expected.push_back(m_messages.messages[0].text);
        expected.push_back("These files were not changed :\nArchive problem : " + m_data.File("Beta 2024.qr"));
        if (c.closing)
            expected.push_back(c.closing);
        EXPECT_EQ(texts, expected);
        // The error message sits at index 1 after a question and at 0 without one.
        const size_t failure = c.asks ? 1 : 0;
        ASSERT_GT(m_messages.messages.size(), failure);
        EXPECT_EQ(m_messages.messages[failure].caption, "Error");
        if (c.closing) {
            EXPECT_EQ(m_messages.messages.back().caption, "Info");
        }
    }
}

TEST_F(DatabaseRepairsButtonsTest, FixDatabaseWritesTheStatisticsEvenWithNothingCounted)
{
    // A stale statistics entry and an archive entry show that the command throws both away even
    // though nothing new is counted.
    CForecastData entry;
    entry.Set("ALP", 1, 2, 3, 4, 5, 1, 1, 1, {});
    g_arrForecastArchive = {entry};
    g_mapFactorStatistics = {{"stale", "1-0-0-0-0-0-0#1:0"}};
    m_messages.answers = {MessageAnswer::Yes};

    Click(MaintenanceCommand::FixDatabase);

    // One match a league counts nothing: an entry count of 0 and no entry.
    EXPECT_EQ(Bytes("Statistics.dat"), std::string(4, '\0'));
    EXPECT_TRUE(g_mapFactorStatistics.empty());
    EXPECT_TRUE(g_arrForecastArchive.empty());
    // The list holds both seasons with full paths and CRLF, Beta too although it is not in the
    // catalogue.
    EXPECT_EQ(Bytes("spracovane.lst"), m_data.File("Alpha 2024.qr") + "\r\n" + m_data.File("Beta 2024.qr") + "\r\n");
}

TEST_F(DatabaseRepairsButtonsTest, PredictionMethodWritesTheArchiveOnlyWhenRebuilt)
{
    // The forecast file must exist beforehand, so an unchanged byte comparison shows that nothing
    // was written.
    const std::string forecast = Bytes("Forecast.dat");
    ASSERT_FALSE(forecast.empty());
    g_mapFactorStatistics.clear();
    // With no statistics in memory, the dialog is confirmed and then cancelled; the command writes
    // nothing and says why in one message.
    WhenModalRuns<CPredictionMethodDlg>([](CPredictionMethodDlg& dialog) {
        Child<QCheckBox>(dialog, "overallSeasonForm").setChecked(true);
        Child<QPushButton>(dialog, "ok").click();
        Child<QPushButton>(dialog, "cancel").click();
    });
    Click(MaintenanceCommand::PredictionMethod);
    EXPECT_EQ(Bytes("Forecast.dat"), forecast);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "No statistics in memory: run Fix database first.");

    // One statistics entry, with a key starting 5001 and counts starting with 1, is rebuilt into
    // one archive entry whose AF value and home wins are both 1.
    g_mapFactorStatistics = {{"5001_AF_5000_CF_5000_HA_5000_HIA_5000_HIH_ALP", "1-0-0-0-0-0-0#3:0"}};
    WhenModalRuns<CPredictionMethodDlg>([](CPredictionMethodDlg& dialog) {
        Child<QCheckBox>(dialog, "overallSeasonForm").setChecked(true);
        Child<QPushButton>(dialog, "ok").click();
    });
    Click(MaintenanceCommand::PredictionMethod);
    // Both arrays are emptied before LoadForecast, so what is checked comes only from the written
    // file.
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    LoadForecast();
    ASSERT_EQ(g_arrForecastArchive.size(), 1u);
    EXPECT_EQ(g_arrForecastArchive[0].GetAfValue(), 1);
    EXPECT_EQ(g_arrForecastArchive[0].GetHomeWins(), 1);
    ASSERT_FALSE(g_arrFactorNames.empty());
    EXPECT_EQ(g_arrFactorNames[0].GetName(), "_AF_");
}
