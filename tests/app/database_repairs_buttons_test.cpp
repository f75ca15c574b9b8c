// "Fix database", "Repair powers", "Change files" and "&Prediction method" as
// the maintenance window runs them: the question first, nothing left open, the
// files that were left as they were said once before the closing message.

#include "maintenance/prediction_method_dlg.h"
#include "maintenance_window_fixture.h"
#include "platform/directory_walk.h"
#include "storage/competition_file.h"
#include "storage/unfinished_runs.h"
#include "support/dialog_controls.h"
#include "ui/window_registry.h"

#include <QCheckBox>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int kKilledAtStatistics = 71;
constexpr int kRanToItsEnd = 72;

// Ends the process, as a kill would, right after "Statistics.dat" is in place.
void EndAtStatistics(const std::string& path)
{
    if (path.ends_with("/Statistics.dat"))
        ::_exit(kKilledAtStatistics);
}

class DatabaseRepairsButtonsTest : public MaintenanceWindowFixture
{
protected:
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
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
        g_nStartMode = kMaintenanceStartMode;
    }

    int PointsForAWin(const std::string& name) const
    {
        CCompetition competition;
        EXPECT_TRUE(ReadCompetitionFile(m_data.File(name), competition));
        return competition.header.nPointsWin;
    }

    // Starts the program again in the maintenance mode, answering yes to what
    // the start asks; returns what the start showed.
    std::vector<std::string> StartAgain()
    {
        delete m_pWindow;
        m_pWindow = nullptr;
        ShutdownApplication();
        m_messages.messages.clear();
        m_messages.answers = {MessageAnswer::Yes};
        std::string error;
        EXPECT_TRUE(InitializeApplication(m_data.Path(), kMaintenanceStartMode, error)) << error;
        m_pWindow = new CQuorlinDlg(kMaintenanceStartMode);
        m_pWindow->Initialize();
        return TakeTexts();
    }

    // How many times the next start (StartAgain) says "Info: <said>".
    long StartSays(const std::string& said)
    {
        const std::vector<std::string> texts = StartAgain();
        return std::count(texts.begin(), texts.end(), "Info: " + said);
    }

    // Damages "Beta 2024.qr"; returns its bytes.
    std::string DamageBeta()
    {
        const std::string bytes = Bytes("Beta 2024.qr");
        WriteWholeFile(m_data.File("Beta 2024.qr"), bytes.substr(0, bytes.size() / 2));
        return Bytes("Beta 2024.qr");
    }
};

// Answers yes, and the session ends the program from the count-th time the
// walk asks whether to go on.
class CQuittingMessages : public CRecordingMessages
{
public:
    explicit CQuittingMessages(int count) : m_nCount(count) { answers = {MessageAnswer::Yes}; }
    bool IsQuitRequested() const override { return ++m_nAsked >= m_nCount; }

private:
    int m_nCount;
    mutable int m_nAsked = 0;
};

} // namespace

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
        // The statistics would lack the league left alone.
        {MaintenanceCommand::FixDatabase, true,
         "Database files were not all fixed: \"Statistics.dat\" was not written.\n"
         "Run \"Fix database\" again once the files named before can be read."},
        {MaintenanceCommand::RepairPowers, true,
         "Powers were not all repaired.\n"
         "Run \"Repair powers\" again once the files named before can be read and written."},
        {MaintenanceCommand::ChangeFiles, false, nullptr},
    };
    const std::string beta = DamageBeta();
    for (const auto& c : cases) {
        WriteSeason("Alpha 2024.qr");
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
        if (c.asks)
            expected.push_back(m_messages.messages[0].text);
        expected.push_back("These files were not changed :\nArchive problem : " + m_data.File("Beta 2024.qr"));
        if (c.closing)
            expected.push_back(c.closing);
        EXPECT_EQ(texts, expected);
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
    EXPECT_EQ(Bytes("spracovane.lst"), m_data.File("Alpha 2024.qr") + "\r\n" + m_data.File("Beta 2024.qr") + "\r\n");
}

TEST_F(DatabaseRepairsButtonsTest, FixDatabaseOverADamagedSeasonKeepsTheOldStatisticsAndSaysItDidNotFinish)
{
    WriteWholeFile(m_data.File("Statistics.dat"), "old statistics");
    DamageBeta();
    g_mapFactorStatistics = {{"stale", "1-0-0-0-0-0-0#1:0"}};
    m_messages.answers = {MessageAnswer::Yes};

    Click(MaintenanceCommand::FixDatabase);

    EXPECT_EQ(Bytes("Statistics.dat"), "old statistics");
    EXPECT_TRUE(g_mapFactorStatistics.empty()) << "no archive is built from a walk that lacks a league";
    ASSERT_FALSE(m_messages.messages.empty());
    EXPECT_EQ(m_messages.messages.back().text,
              "Database files were not all fixed: \"Statistics.dat\" was not written.\n"
              "Run \"Fix database\" again once the files named before can be read.");
    const std::optional<CRunMark> mark = FindRunMark(LongRun::FixDatabase);
    ASSERT_TRUE(mark) << "a walk that left a season undone is still to be run";
    EXPECT_TRUE(mark->leftUndone);
}

// Each tool stopped after its first season, as the session ends the program; the next start names it (and offers
// to finish "Repair powers"), until a run of it reaches its end.
TEST_F(DatabaseRepairsButtonsTest, AToolKilledHalfWayIsSaidAtTheNextStartUntilARunEnds)
{
    const struct
    {
        MaintenanceCommand command;
        const char* said;
    } cases[] = {
        {MaintenanceCommand::FixDatabase,
         "\"Fix database\" was interrupted: \"Statistics.dat\" was not written.\nRun \"Fix database\" again."},
        {MaintenanceCommand::RepairPowers, "\"Repair powers\" was interrupted: some powers were not repaired.\n"
                                      "Do you want to finish it now ?"},
    };
    for (const auto& c : cases) {
        {
            CQuittingMessages quitting(2);
            Click(c.command);
            EXPECT_EQ(quitting.messages.size(), 1u) << "no closing message";
        }
        SetMessageService(&m_messages);
        EXPECT_FALSE(FileExists(m_data.File("Statistics.dat")));

        // The next start, which finishes "Repair powers" when asked to.
        for (int start = 0; start < 2; ++start) {
            const std::vector<std::string> texts = StartAgain();
            const std::string said =
                std::string(c.command == MaintenanceCommand::FixDatabase ? "Info: " : "Fix DB: ") + c.said;
            EXPECT_EQ(std::count(texts.begin(), texts.end(), said), start == 0 ? 1 : 0) << said;
            if (c.command == MaintenanceCommand::FixDatabase && start == 0) {
                // A run to its end takes the mark away.
                m_messages.answers = {MessageAnswer::Yes};
                Click(MaintenanceCommand::FixDatabase);
                EXPECT_TRUE(FileExists(m_data.File("Statistics.dat")));
            }
        }
        EXPECT_EQ(PointsForAWin("Beta 2024.qr"), 3) << "every season is done";
        std::filesystem::remove(m_data.File("Statistics.dat"));
        WriteSeason("Alpha 2024.qr");
        WriteSeason("Beta 2024.qr");
    }
}

// A tool that reached its end past a season it could not read keeps its mark:
// the next start names it (and offers to finish "Repair powers") until a run
// of it leaves nothing undone.
TEST_F(DatabaseRepairsButtonsTest, AToolThatLeftASeasonUndoneIsSaidAtTheNextStartUntilARunLeavesNone)
{
    const struct
    {
        MaintenanceCommand command;
        LongRun run;
        const char* said;
    } cases[] = {
        {MaintenanceCommand::FixDatabase, LongRun::FixDatabase,
         "Info: \"Fix database\" left some files undone: \"Statistics.dat\" was not written.\n"
         "Run \"Fix database\" again."},
        {MaintenanceCommand::RepairPowers, LongRun::RepairPowers,
         "Fix DB: \"Repair powers\" left some files undone: some powers were not repaired.\n"
         "Do you want to finish it now ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        DamageBeta();
        m_messages.answers = {MessageAnswer::Yes};
        Click(c.command);
        EXPECT_TRUE(FindRunMark(c.run).value_or(CRunMark{}).leftUndone) << "the mark stays, as left undone";
        WriteSeason("Beta 2024.qr"); // readable again

        for (int start = 0; start < 2; ++start) {
            const std::vector<std::string> texts = StartAgain();
            EXPECT_EQ(std::count(texts.begin(), texts.end(), c.said), start == 0 ? 1 : 0) << start;
            if (c.command == MaintenanceCommand::FixDatabase && start == 0) {
                m_messages.answers = {MessageAnswer::Yes};
                Click(MaintenanceCommand::FixDatabase);
            }
        }
        EXPECT_FALSE(FindRunMark(c.run));
        EXPECT_EQ(PointsForAWin("Beta 2024.qr"), 3) << "the season left undone is done";
        WriteSeason("Beta 2024.qr");
    }
}

// "Statistics.dat" is the last write of "Fix database": until it is in place
// the rewritten seasons stand beside the old statistics. The mark goes only
// after it, so a kill even right after it has put it in place (and so any
// kill before) leaves the mark, and the next start names the run.
TEST_F(DatabaseRepairsButtonsTest, FixDatabaseKilledAsItWritesTheStatisticsIsSaidAtTheNextStart)
{
    WriteWholeFile(m_data.File("Statistics.dat"), "old statistics");
    m_messages.answers = {MessageAnswer::Yes};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        SetFileReplacedHook(EndAtStatistics);
        Click(MaintenanceCommand::FixDatabase);
        ::_exit(kRanToItsEnd);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kKilledAtStatistics) << "the run wrote no statistics";
    EXPECT_NE(Bytes("Statistics.dat"), "old statistics");
    EXPECT_EQ(PointsForAWin("Beta 2024.qr"), 3) << "the seasons were rewritten before";

    EXPECT_EQ(StartSays("\"Fix database\" was interrupted: \"Statistics.dat\" was not written.\n"
                        "Run \"Fix database\" again."),
              1);
}

// Statistics that cannot be written leave the run undone, as a season passed
// by does: the mark stays, and the next start names the run.
TEST_F(DatabaseRepairsButtonsTest, FixDatabaseThatCannotWriteTheStatisticsIsSaidAtTheNextStart)
{
    const std::string statistics = m_data.File("Statistics.dat");
    std::filesystem::create_directories(statistics); // no file can take its place
    m_messages.answers = {MessageAnswer::Yes};

    Click(MaintenanceCommand::FixDatabase);

    const std::vector<std::string> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "Error: File problem : " + statistics + "\nNo statistics file available.");
    EXPECT_EQ(texts[2], "Info: Database files fixed, but \"Statistics.dat\" was not written.\n"
                        "Run \"Fix database\" again once it can be written.");
    EXPECT_TRUE(FindRunMark(LongRun::FixDatabase).value_or(CRunMark{}).leftUndone);

    std::filesystem::remove(statistics);
    EXPECT_EQ(StartSays("\"Fix database\" left some files undone: \"Statistics.dat\" was not written.\n"
                        "Run \"Fix database\" again."),
              1);
}

TEST_F(DatabaseRepairsButtonsTest, PredictionMethodWritesTheArchiveOnlyWhenRebuilt)
{
    const std::string forecast = Bytes("Forecast.dat");
    ASSERT_FALSE(forecast.empty());
    g_mapFactorStatistics.clear();
    WhenModalRuns<CPredictionMethodDlg>([](CPredictionMethodDlg& dialog) {
        Child<QCheckBox>(dialog, "overallSeasonForm").setChecked(true);
        Child<QPushButton>(dialog, "ok").click();
        Child<QPushButton>(dialog, "cancel").click();
    });
    Click(MaintenanceCommand::PredictionMethod);
    EXPECT_EQ(Bytes("Forecast.dat"), forecast);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, "No statistics in memory: run Fix database first.");

    g_mapFactorStatistics = {{"5001_AF_5000_CF_5000_HA_5000_HIA_5000_HIH_ALP", "1-0-0-0-0-0-0#3:0"}};
    WhenModalRuns<CPredictionMethodDlg>([](CPredictionMethodDlg& dialog) {
        Child<QCheckBox>(dialog, "overallSeasonForm").setChecked(true);
        Child<QPushButton>(dialog, "ok").click();
    });
    Click(MaintenanceCommand::PredictionMethod);
    g_arrFactorNames.clear();
    g_arrForecastArchive.clear();
    LoadForecast();
    ASSERT_EQ(g_arrForecastArchive.size(), 1u);
    EXPECT_EQ(g_arrForecastArchive[0].GetAfValue(), 1);
    EXPECT_EQ(g_arrForecastArchive[0].GetHomeWins(), 1);
    ASSERT_FALSE(g_arrFactorNames.empty());
    EXPECT_EQ(g_arrFactorNames[0].GetName(), "_AF_");
}
