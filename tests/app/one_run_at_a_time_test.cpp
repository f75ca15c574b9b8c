// Every run that pumps events holds the program-wide busy state: a click on
// another command or F1 while it runs starts nothing, nor does a click still
// queued when it ends; the run ends as it would alone, and the run's own
// "STOP" still stops it.

#include "app/import_dlg.h"
#include "app/predictions_settings_dlg.h"
#include "maintenance_window_fixture.h"
#include "model/fixture_data.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "support/dialog_controls.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_print_job.h"
#include "views/fixtures_dlg.h"
#include "views/odds_finder_dlg.h"
#include "views/odds_predictions_dlg.h"
#include "views/odds_statistics_dlg.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Answers as scripted and, at the first pump of a run, lets the test act.
class CProbingMessages : public CScriptedOpenFile
{
public:
    void PumpMessages() override
    {
        ++pumps;
        if (onPump) {
            const std::function<void()> act = std::move(onPump);
            onPump = nullptr;
            act();
        }
    }

    int pumps = 0;
    std::function<void()> onPump;
};

// A run of the table: how it starts, its "STOP" (none for most), and the
// message it ends with when it ends as alone (none to check: nullptr).
struct CRunCase
{
    const char* name;
    std::function<void()> start;
    const char* endMessage = nullptr;
    std::function<QPushButton*()> stop = nullptr;
};

class OneRunAtATimeTest : public MaintenanceWindowFixture
{
protected:
    void WriteData() override
    {
        WriteSeason("Alpha 2024.qr", 3);
        WriteSeason("Beta 2024.qr", 1);
        CActualCompetition alpha("Alpha League");
        alpha.AddPart("ALP", "Alpha 2024.qr", 0);
        CActualCompetition beta("Beta League");
        beta.AddPart("BET", "Beta 2024.qr", 0);
        g_arrActualCompetitions = {alpha, beta};
        // The start-up pumps while it loads the archive.
        CForecastData entry;
        entry.Set("ALP", 1, 2, 3, 4, 5, 1, 1, 1, {});
        g_arrForecastArchive = {entry, entry};
        SaveForecast();
        WriteWholeFile(m_data.File("odds.oqr"), std::string(2000, 'x'));
        WriteWholeFile(m_data.File("SVKParam.txt"), "1.15 coefficient\n2.00\n3.10 highest\n2 bookies\n");
        // F1 would open it.
        WriteWholeFile(m_data.File("quorlin.html"), "<html></html>");
    }

    void SetUp() override
    {
        MaintenanceWindowFixture::SetUp();
        m_pWindow->show();
        m_otherWindow.show();
        QObject::connect(&m_otherWindow, &QPushButton::clicked, [this] { ++m_nProbeClicks; });
    }
    void TearDown() override
    {
        SetPrintDialogFunction({});
        g_arrFixtures.clear();
        MaintenanceWindowFixture::TearDown();
    }

    // A league used for calculations of three teams and its first matches.
    void WriteSeason(const std::string& fileName, int matchCount)
    {
        CCompetitionHeader header;
        header.strDisplayName = fileName;
        header.nKind = 1;
        header.bUseForCalculations = 1;
        CTeamArray teams(3);
        teams[0].SetNameAndId(0, "Ash");
        teams[1].SetNameAndId(1, "Birch");
        teams[2].SetNameAndId(2, "Cedar");
        CMatchArray matches(static_cast<size_t>(matchCount));
        for (int i = 0; i < matchCount; ++i) {
            CMatchData& match = matches[static_cast<size_t>(i)];
            match.SetDate(20240901 + i);
            match.SetTeams(i % 3, (i + 1) % 3);
            match.SetGoals(2, 1, {}, {}, {}, {});
            match.SetAverageOdds(2.0, 3.2, 3.6);
        }
        ASSERT_TRUE(WriteCompetitionFile(fileName, header, teams, matches));
    }

    static CFixtureData Fixture(int home, int away, int date)
    {
        const char* names[] = {"Ash", "Birch", "Cedar"};
        CFixtureEntry entry;
        entry.Set(home, away, names[home], names[away], date, "18:30", 0);
        entry.AppendOdds(1, 2.1, 3.3, 3.6, 2.1, 3.3, 3.6, 1, true);
        CFixtureData fixture;
        fixture.SetFromEntry("Alpha 2024.qr", entry);
        return fixture;
    }

    void OpenAlpha() { m_pWindow->OpenCompetition("Alpha 2024.qr", "Alpha League", -1); }

    // The other commands a user could reach for while the run lasts: a
    // main-window button, a strip button, a button of another window, and F1
    // in the main window as the window system hands a key over: to the window
    // first.
    void ClickOtherCommands()
    {
        QTest::mouseClick(&m_pWindow->GetButton(MainCommand::Help), Qt::LeftButton);
        QTest::mouseClick(&m_pWindow->GetMaintenanceButton(MaintenanceCommand::FixDatabase), Qt::LeftButton);
        QTest::mouseClick(&m_otherWindow, Qt::LeftButton);
        QTest::keyClick(m_pWindow->windowHandle(), Qt::Key_F1);
    }

    // A click on another window that the window system queued in the run's
    // last moments: the run's pumps have passed, the queue delivers it next.
    void QueueClickOnOtherWindow()
    {
        QMetaObject::invokeMethod(
            &m_otherWindow, [this] { QTest::mouseClick(&m_otherWindow, Qt::LeftButton); }, Qt::QueuedConnection);
    }

    // For a case whose run comes after a first pass of its own.
    void ProbeAtNextPump()
    {
        m_service.pumps = 0;
        m_service.onPump = m_probeAction;
    }

    // Shows the fixtures of every competition: the pass of the choice runs.
    static void ChooseEveryCompetition(CFixturesDlg& dialog)
    {
        dialog.findChild<QComboBox*>("fixtureSet")->setCurrentIndex(kAllCompetitionsFixtures);
        dialog.OnFixtureSet(kAllCompetitionsFixtures);
    }

    // Runs the case, acting at its first pump; the expectations say what a
    // click that got through would have started.
    void Run(const CRunCase& run)
    {
        SCOPED_TRACE(run.name);
        m_service.messages.clear();
        m_service.openedTargets.clear();
        m_service.pumps = 0;
        m_nProbeClicks = 0;
        // The walks and the start-up empty them.
        g_arrFixtures = {Fixture(0, 1, 20991001), Fixture(1, 2, 20991002)};
        size_t messagesAtPump = 0;
        size_t messagesAfterClicks = 0;
        int clicksAtPump = 0;
        m_probeAction = [&] {
            messagesAtPump = m_service.messages.size();
            ClickOtherCommands();
            messagesAfterClicks = m_service.messages.size();
            clicksAtPump = m_nProbeClicks;
            QueueClickOnOtherWindow();
            if (run.stop)
                QTest::mouseClick(run.stop(), Qt::LeftButton);
        };
        ProbeAtNextPump();
        run.start();
        m_service.onPump = nullptr;
        // The program's event loop goes on after the run.
        QCoreApplication::processEvents();

        ASSERT_GT(m_service.pumps, 0) << "the run pumps events";
        EXPECT_EQ(messagesAfterClicks, messagesAtPump) << "no command asked its question";
        EXPECT_TRUE(m_service.openedTargets.empty()) << "the help page was not opened";
        EXPECT_EQ(clicksAtPump, 0) << "another window took the click";
        EXPECT_EQ(m_nProbeClicks, 0) << "the click queued at the run's end was carried out after it";
        std::vector<std::string> texts;
        for (const auto& message : m_service.messages)
            texts.push_back(message.caption + ": " + message.text);
        const auto told = [&texts](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        EXPECT_TRUE(!run.stop || told("Information: Operation stopped !")) << "the run's own STOP stopped it";
        EXPECT_TRUE(!run.endMessage || told(run.endMessage)) << run.endMessage;
        // Nothing left behind that would hold the input back.
        QTest::mouseClick(&m_otherWindow, Qt::LeftButton);
        EXPECT_EQ(m_nProbeClicks, 1) << "input flows again once the run has ended";
    }

    // Takes over from the fixture's scripted answers.
    CProbingMessages m_service;
    QPushButton m_otherWindow {QStringLiteral("Another window's command")};
    int m_nProbeClicks = 0;
    // What the test does at the pump.
    std::function<void()> m_probeAction;
};

// The button of that name in the window that shows it.
QPushButton* ShownButton(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name)); button && window->isVisible())
            return button;
    }
    ADD_FAILURE() << "no " << name;
    return nullptr;
}

// The entries of the menu that a right-click on the widget offers; none when
// no menu opens.
QStringList OfferedMenu(QWidget& widget)
{
    QStringList offered;
    QTimer look;
    look.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, [&offered] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                offered << action->text();
            menu->close();
        }
    });
    look.start(0);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&widget, &click);
    return offered;
}

} // namespace

TEST_F(OneRunAtATimeTest, NoOtherCommandStartsWhileARunPumpsEvents)
{
    const auto walk = [this](MaintenanceCommand command) {
        return [this, command] {
            m_service.answers = {MessageAnswer::Yes};
            Click(command);
        };
    };
    const CRunCase runs[] = {
        {"Fix database", walk(MaintenanceCommand::FixDatabase), "Info: Database files fixed .."},
        {"Repair powers", walk(MaintenanceCommand::RepairPowers), "Info: Powers repaired.."},
        {"Check odds", walk(MaintenanceCommand::CheckOdds), "Info: Odds checked .."},
        {"SVK Book", walk(MaintenanceCommand::SvkBook), "Info: Odds SVK checked .."},
        {"power recalculation",
         [this] {
             CPredictionsSettingsDlg dialog(m_pWindow);
             dialog.show();
             auto* type = dialog.findChild<QComboBox*>("powerCalculationType");
             type->setCurrentIndex((type->currentIndex() + 1) % type->count());
             emit type->activated(type->currentIndex());
             m_service.answers = {MessageAnswer::Yes};
             dialog.OnRecalculate();
         },
         "Info: Powers succesfully recalculated"},
        {"start-up",
         [this] {
             delete m_pWindow;
             m_pWindow = new CQuorlinDlg(kMaintenanceStartMode);
             m_pWindow->show();
             m_pWindow->Initialize();
         }},
        {"import of a local file",
         [this] {
             CImportDlg dialog(m_pWindow);
             dialog.show();
             m_service.answer = m_data.File("odds.oqr");
             dialog.OnImportOddsFile();
         }},
        {"fixtures refresh",
         [] {
             CFixturesDlg dialog;
             dialog.show();
             ChooseEveryCompetition(dialog);
         }},
        {"fixtures predictions",
         [this] {
             CFixturesDlg dialog;
             dialog.show();
             ChooseEveryCompetition(dialog);
             ProbeAtNextPump();
             dialog.OnCreatePredictions();
         },
         nullptr, [] { return ShownButton("createPredictionsButton"); }},
        {"odds search",
         [] {
             COddsFinderDlg dialog;
             dialog.show();
             ShownButton("applyFilterButton")->click();
         }},
        {"odds and predictions search",
         [this] {
             OpenAlpha();
             COddsPredictionsDlg dialog;
             dialog.show();
             dialog.OnFindOddsAndPredictions();
         },
         nullptr, [] { return ShownButton("findButton"); }},
        {"odds and predictions statistics",
         [this] {
             OpenAlpha();
             COddsPredictionsStatisticsDlg dialog;
             dialog.show();
             dialog.Calculate();
         },
         nullptr, [] { return ShownButton("calculateButton"); }},
        {"printing",
         [this] {
             const std::string pdf = m_data.File("list.pdf");
             SetPrintDialogFunction([pdf](QPrinter& printer, QWidget*) {
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(ToQString(pdf));
                 return true;
             });
             CColorListCtrl list;
             list.InsertColumn(0, QStringLiteral("Team"), 100, kFormatLeft);
             for (int row = 0; row < 3; ++row)
                 list.InsertColorItem(row, QStringLiteral("Row %1").arg(row), 0, 0xFFFFFF);
             list.show();
             CListPrintJob job;
             job.m_pListCtrl = &list;
             job.Print();
         }},
    };
    for (const CRunCase& run : runs)
        Run(run);
}

// While a dialog's run builds its list, neither the list nor the dialog around
// it offers the list's menu, whose print and export would take the rows built
// so far; once the run has ended, both offer it again.
TEST_F(OneRunAtATimeTest, ARunningDialogsListOffersNoMenuUntilItsRunEnds)
{
    g_arrFixtures = {Fixture(0, 1, 20991001), Fixture(1, 2, 20991002)};
    OpenAlpha();
    CFixturesDlg fixtures;
    COddsFinderDlg finder;
    COddsPredictionsDlg oddsPredictions;
    const struct
    {
        const char* name;
        QDialog& dialog;
        std::function<void()> start;
    } runs[] = {
        {"fixtures refresh", fixtures, [&fixtures] { ChooseEveryCompetition(fixtures); }},
        {"fixtures predictions", fixtures, [&fixtures] { fixtures.OnCreatePredictions(); }},
        {"odds search", finder, [&finder] { Child<QPushButton>(finder, "applyFilterButton").click(); }},
        {"odds and predictions search", oddsPredictions,
         [&oddsPredictions] { oddsPredictions.OnFindOddsAndPredictions(); }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        run.dialog.show();
        auto* list = run.dialog.findChild<CColorListCtrl*>();
        ASSERT_NE(list, nullptr);
        bool looked = false;
        m_service.onPump = [&] {
            looked = true;
            EXPECT_EQ(OfferedMenu(*list->viewport()), QStringList()) << "the list";
            EXPECT_EQ(OfferedMenu(run.dialog), QStringList()) << "the dialog";
        };
        run.start();
        m_service.onPump = nullptr;
        EXPECT_TRUE(looked) << "the run pumps events";
        EXPECT_FALSE(OfferedMenu(*list->viewport()).isEmpty()) << "the list, after the run";
        EXPECT_FALSE(OfferedMenu(run.dialog).isEmpty()) << "the dialog, after the run";
        run.dialog.hide();
    }
}
