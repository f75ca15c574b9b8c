#include "app/color_list_ctrl.h"
#include "app/main_commands.h"
#include "app/quorlin_dlg.h"
#include "odds_finder_fixtures.h"
#include "view_window_fixtures.h"
#include "views/bookmakers_odds_dlg.h"
#include "views/fixtures_dlg.h"
#include "views/odds_finder_dlg.h"
#include "views/view_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Lets a test act while a search lets input through.
class CSearchMessages : public CScriptedDialogs
{
public:
    void PumpMessages() override
    {
        if (onPump)
            onPump();
    }
    std::function<void()> onPump;
};

std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t end = line.find(';'); end != std::string::npos; end = line.find(';', start)) {
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return cells;
}

// The fixtures: alpha A1-A2 (home odds 1.80 and 2.20), alpha A2-A4, beta
// B1-B2, gamma G1-G2.
class OddsFinderDlgTest : public OddsFinderFolder
{
protected:
    void SetUp() override
    {
        OddsFinderFolder::SetUp();
        g_arrFixtures = {FinderFixture("alpha.qr", 0, 1, "A1", "A2", {1.8, 2.2}),
                         FinderFixture("alpha.qr", 1, 3, "A2", "A4"), FinderFixture("beta.qr", 0, 1, "B1", "B2"),
                         FinderFixture("gamma.qr", 0, 1, "G1", "G2")};
    }

    static void Choose(QWidget& dialog, const char* name, const QString& text)
    {
        auto* combo = dialog.findChild<QComboBox*>(name);
        ASSERT_NE(combo, nullptr) << name;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << name << " " << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QString Shown(QWidget& dialog, const char* name)
    {
        return dialog.findChild<QComboBox*>(name)->currentText();
    }
    static QPushButton& Button(QWidget& dialog, const char* name)
    {
        return *dialog.findChild<QPushButton*>(name);
    }

    CSearchMessages m_messages;
};

} // namespace

TEST_F(OddsFinderDlgTest, OpensWithAllFixturesAndWritesTheListAsCsv)
{
    COddsFinderDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "All competitions fixtures overview");
    EXPECT_EQ(ListColumn(dialog.GetList(), 2),
              (QStringList {"alpha", "A1", "A2", "beta", "B1", "gamma", "G1"}));
    EXPECT_EQ(ListColumn(dialog.GetList(), 10), (QStringList {"", "---", "---", "", "---", "", "---"}));
    EXPECT_EQ(ListColumn(dialog.GetList(), 9)[1], "1.100");
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled());

    const std::string csv = dialog.FormatCsv();
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(csv.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u + 7u);
    EXPECT_EQ(lines[0], "All competitions fixtures overview");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(Cells(lines[2]), (std::vector<std::string> {"Date", "Time", "Home Team", "Away Team", "", "1", "X", "2",
                                                          "", "Odd diff.", "Serie"}));
    EXPECT_EQ(Cells(lines[3]), (std::vector<std::string> {" ", " ", " alpha", " ", " ", " ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(Cells(lines[4]), (std::vector<std::string> {" 01-Sep-2024", " 15:00", " A1", " A2", " ", " 2.00",
                                                          " 3.40", " 3.80", " ", " 1.100", " ---"}));
    ExpectUnwritableCsvReported(dialog, m_folder);

    // Nothing in the open competition's set: one column, one row.
    Choose(dialog, "fixtureSet", "Opened competition fixtures");
    EXPECT_EQ(dialog.windowTitle(), "Fixtures overview (Open League)");
    EXPECT_EQ(ListColumn(dialog.GetList(), 0), (QStringList {"No fixtures available"}));
    EXPECT_EQ(dialog.FormatCsv(), "Fixtures overview (Open League)\n\n\n No fixtures available;\n");
}

TEST_F(OddsFinderDlgTest, AppliedSeriesFilterListsTheWholeRun)
{
    COddsFinderDlg dialog;
    Choose(dialog, "seriesTeam", "Home team");
    Choose(dialog, "seriesKind", "Home wins");
    Choose(dialog, "seriesLength", "3");
    // A filter control alone changes nothing.
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 7);
    Button(dialog, "applyFilterButton").click();
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1", "beta", "B1", "gamma", "G1"}));
    EXPECT_EQ(ListColumn(dialog.GetList(), 10), (QStringList {"", "5", "", "5", "", "3"}));
    EXPECT_EQ(g_nFinderSeriesKind1, 1);
    EXPECT_EQ(g_nFinderSeriesKind2, 7);
    EXPECT_EQ(g_nFinderSeriesLength, 0);

    Choose(dialog, "ratioThreshold", "1.10");
    Button(dialog, "applyFilterButton").click();
    EXPECT_EQ(ListColumn(dialog.GetList(), 2), (QStringList {"alpha", "A1"}));
    Button(dialog, "showAllButton").click();
    EXPECT_EQ(ListColumn(dialog.GetList(), 2).size(), 7);
}

// "From" 2.00 while "To" is 2.00 leaves "To" without 2.00: it takes 20.00 and
// shows it, in the finder as in the fixtures overview; so does a stale
// setting when the dialog opens.
TEST_F(OddsFinderDlgTest, AStaleBoundTakesTheOpenEndInBothDialogs)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QDialog>()>>> dialogs = {
        {"finder", [] { return std::make_unique<COddsFinderDlg>(); }},
        {"fixtures", [] { return std::make_unique<CFixturesDlg>(); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        g_dFilterOddsFrom = 3.0;
        g_dFilterOddsTo = 2.0;
        const std::unique_ptr<QDialog> dialog = make();
        EXPECT_EQ(Shown(*dialog, "oddsFrom"), "1.05");
        EXPECT_EQ(Shown(*dialog, "oddsTo"), "2.00");
        EXPECT_DOUBLE_EQ(g_dFilterOddsFrom, 1.05);

        Choose(*dialog, "oddsFrom", "2.00");
        EXPECT_EQ(dialog->findChild<QComboBox*>("oddsTo")->itemText(0), "2.05");
        EXPECT_EQ(Shown(*dialog, "oddsTo"), "20.00");
        EXPECT_DOUBLE_EQ(g_dFilterOddsTo, 20.0);
        EXPECT_DOUBLE_EQ(g_dFilterOddsFrom, 2.0);

        // A choice still offered stays.
        Choose(*dialog, "oddsTo", "3.00");
        EXPECT_EQ(Shown(*dialog, "oddsFrom"), "2.00");
        Choose(*dialog, "oddsFrom", "1.50");
        EXPECT_EQ(Shown(*dialog, "oddsTo"), "3.00");
        EXPECT_DOUBLE_EQ(g_dFilterOddsTo, 3.0);
    }
}

TEST_F(OddsFinderDlgTest, WhileSearchingNothingClosesTheDialog)
{
    COddsFinderDlg dialog;
    dialog.show();
    bool acted = false;
    m_messages.onPump = [&] {
        if (acted)
            return;
        acted = true;
        EXPECT_TRUE(dialog.IsSearching());
        EXPECT_FALSE(Button(dialog, "closeButton").isEnabled());
        EXPECT_FALSE(Button(dialog, "applyFilterButton").isEnabled());
        EXPECT_FALSE(Button(dialog, "favoriteBookmakersButton").isEnabled());
        EXPECT_FALSE(dialog.findChild<QComboBox*>("seriesKind")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QComboBox*>("fixtureSet")->isEnabled());
        EXPECT_FALSE(dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.OnClose();
        dialog.GetList().selectRow(1);
        dialog.OnRowDoubleClicked(1);
    };
    Button(dialog, "applyFilterButton").click();
    m_messages.onPump = nullptr;
    EXPECT_TRUE(acted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.GetHomeTeam(), -1);
    EXPECT_TRUE(Button(dialog, "closeButton").isEnabled());
    EXPECT_TRUE(dialog.findChild<QComboBox*>("seriesKind")->isEnabled());

    // Idle, Esc ends the dialog with OK.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetHomeTeam(), -1);
}

TEST_F(OddsFinderDlgTest, OddsPreviewShowsTheRowsFixture)
{
    COddsFinderDlg dialog;
    dialog.GetList().selectRow(3);
    dialog.OnListClicked();
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled()); // a separator
    dialog.GetList().selectRow(4);
    dialog.OnListClicked();
    ASSERT_TRUE(Button(dialog, "oddsPreviewButton").isEnabled());
    QString home;
    QTimer::singleShot(0, [&] {
        auto* odds = qobject_cast<CBookmakersOddsDlg*>(QApplication::activeModalWidget());
        if (!odds)
            return;
        home = odds->findChild<QLabel*>("homeTeam")->text();
        odds->reject();
    });
    Button(dialog, "oddsPreviewButton").click();
    EXPECT_EQ(home, "B1");
    EXPECT_FALSE(Button(dialog, "oddsPreviewButton").isEnabled());
}

TEST_F(OddsFinderDlgTest, DoubleClickHandsTheFixtureToTheMainWindow)
{
    ASSERT_TRUE(OpenCompetitionFile("alpha.qr", false));
    g_strCompetitionFile = "alpha.qr";
    const std::map<std::string, std::string> files = m_pBefore->files;
    {
        RegisterViewCommands();
        CQuorlinDlg window(0);
        SetMainWindow(&window);
        ASSERT_TRUE(window.GetButton(MainCommand::OddsFinder).isEnabled());
        const COpenCompetitionRecord before(m_folder.Path());

        // Close leaves the main window's competition and teams.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<COddsFinderDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            Button(*dialog, "closeButton").click();
        });
        RunMainCommandOpener(MainCommand::OddsFinder);
        EXPECT_TRUE(COpenCompetitionRecord(m_folder.Path()) == before);
        EXPECT_EQ(g_nHomeTeam, -1);

        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<COddsFinderDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            DoubleClickCell(dialog->GetList(), 4, 2);
        });
        RunMainCommandOpener(MainCommand::OddsFinder);
        SetMainWindow(nullptr);
        EXPECT_EQ(g_strCompetitionFile, "beta.qr");
        EXPECT_EQ(g_strHomeTeam, "B1");
        EXPECT_EQ(g_strAwayTeam, "B2");
    }
    // The main window opened beta, as asked; no competition file changed.
    m_pBefore = std::make_unique<COpenCompetitionRecord>(m_folder.Path());
    EXPECT_EQ(m_pBefore->files, files);
}
