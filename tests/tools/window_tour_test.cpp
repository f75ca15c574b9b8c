#include "window_tour.h"

#include "app/about_dlg.h"
#include "app/favorite_competitions_dlg.h"
#include "app/open_competition_dlg.h"
#include "app/quorlin_dlg.h"
#include "model/globals.h"
#include "support/dialog_controls.h"
#include "support/help_page_text.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/main_commands.h"
#include "views/fixtures_dlg.h"
#include "views/match_statistics.h"
#include "views/table_matches_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>

namespace {

// The windows whose lists stay empty until the user does something.
bool MayBeEmpty(const std::string& stem)
{
    return stem == "favorite-bookmakers";
}

// Opens every window of the mode's tour on the started tour and checks that
// it shows, as a window of its own, with a title and its lists filled.
void ExpectEveryWindowOpensWithContent(CWindowTour& tour, TourMode mode)
{
    std::string error;
    for (const CTourWindow& window : GetTourWindows(mode)) {
        SCOPED_TRACE(window.stem);
        std::unique_ptr<QWidget> opened = tour.Open(window, error);
        ASSERT_NE(opened, nullptr) << error;
        QApplication::processEvents();
        EXPECT_TRUE(opened->isVisible());
        EXPECT_TRUE(opened->isWindow());
        EXPECT_FALSE(opened->windowTitle().isEmpty());
        const QList<CColorListCtrl*> lists = opened->findChildren<CColorListCtrl*>();
        if (!lists.empty() && !MayBeEmpty(window.stem)) {
            const bool filled = std::any_of(lists.begin(), lists.end(),
                                            [](const CColorListCtrl* list) { return list->GetItemCount() > 0; });
            EXPECT_TRUE(filled) << "every list of the window is empty";
        }
    }
}

// Every text of the window's lists.
std::vector<std::string> ListTexts(const QWidget& window)
{
    std::vector<std::string> texts;
    for (const CColorListCtrl* list : window.findChildren<CColorListCtrl*>())
        for (int row = 0; row < list->GetItemCount(); ++row)
            for (int column = 0; column < list->GetHeaderColumnCount(); ++column)
                texts.push_back(list->GetItemText(row, column).toStdString());
    return texts;
}

std::vector<std::string> MessageTexts(const CRecordingMessages& messages)
{
    std::vector<std::string> texts;
    for (const CRecordingMessages::Message& message : messages.messages)
        texts.push_back(message.caption + ": " + message.text);
    return texts;
}

// Whether the window shows the reminder of the help key.
bool ShowsTheHelpLabel(const QWidget& window)
{
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QStringLiteral("F1 - Help") && label->isVisible();
    });
}

// The anchors of the windows that the page's list of the windows showing
// "F1 - Help" names: the names between the colon and the end of the sentence,
// parted by commas and "and", a remark in brackets dropped.
std::set<std::string> AnchorsTheKeysSectionNames()
{
    const std::string text = HelpPageSectionText("keys");
    const std::string opening = "These windows show \"F1 - Help\": ";
    const size_t start = text.find(opening);
    if (start == std::string::npos)
        return {};
    const size_t from = start + opening.size();
    std::string list = text.substr(from, text.find(". ", from) - from);
    for (size_t open = list.find(" ("); open != std::string::npos; open = list.find(" ("))
        list.erase(open, list.find(')', open) + 1 - open);
    std::set<std::string> anchors;
    for (size_t at = 0; at <= list.size();) {
        size_t end = std::min(list.find(", ", at), list.find(" and ", at));
        const std::string name = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        anchors.insert(HelpPageAnchorOf(name));
        if (end == std::string::npos)
            break;
        at = end + (list.compare(end, 2, ", ") == 0 ? 2 : 5);
    }
    return anchors;
}

// The section of a window of the tour whose stem is not its section's anchor.
std::string SectionOfStem(const std::string& stem)
{
    static const std::map<std::string, std::string> kSections = {
        {"team-graph", "graph"},
        {"odds-predictions", "odds-vs-predictions"},
        {"value-history", "prev-season"},
        // The import of the maintenance mode is the window of IMPORT.
        {"maintenance-import", "import"},
    };
    const auto found = kSections.find(stem);
    return found == kSections.end() ? stem : found->second;
}

} // namespace

// F1 opens the help in every window; the reminder "F1 - Help" stands only in
// some, and the keys of the help page name exactly those: every window of
// both tours, the main window in both modes and the windows the tours leave
// out (the choice of a competition with its favourites, ABOUT, the matches
// behind a count of a league table).
TEST(WindowTourTest, TheHelpPageNamesTheWindowsThatShowF1Help)
{
    std::set<std::string> showing;
    std::set<std::string> walked;
    const auto look = [&](const std::string& section, const QWidget& window) {
        SCOPED_TRACE(section);
        EXPECT_FALSE(HelpPageSectionText(section).empty()) << "no section of the page";
        walked.insert(section);
        if (ShowsTheHelpLabel(window))
            showing.insert(section);
    };
    CRecordingMessages messages;
    for (const TourMode mode : {TourMode::Punter, TourMode::Maintenance}) {
        CTempFolder data;
        std::string error;
        CWindowTour tour;
        ASSERT_TRUE(tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.Path(), error, mode)) << error;
        look(GetTourMainWindowStem(mode), *tour.GetMainWindow());
        for (const CTourWindow& window : GetTourWindows(mode)) {
            std::unique_ptr<QWidget> opened = tour.Open(window, error);
            ASSERT_NE(opened, nullptr) << window.stem << ": " << error;
            QApplication::processEvents();
            look(SectionOfStem(window.stem), *opened);
        }
        if (mode == TourMode::Maintenance)
            continue;
        std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> others;
        others.emplace_back("open-competition", std::make_unique<COpenCompetitionDlg>());
        others.emplace_back("favorite-competitions", std::make_unique<CFavoriteCompetitionsDlg>());
        others.emplace_back("about", std::make_unique<CAboutDlg>());
        ASSERT_TRUE(tour.Prepare(TourCompetition::PremierLeague, error)) << error;
        others.emplace_back("table-matches",
                            std::make_unique<CTableMatchesDlg>(g_nHomeTeam, TableCountColumn::Matches,
                                                               CTableMatchesOptions {}, nullptr));
        for (auto& [section, window] : others) {
            window->show();
            QApplication::processEvents();
            look(section, *window);
        }
    }
    EXPECT_TRUE(walked.count("maintenance-window") && walked.count("removed-matches"));
    EXPECT_EQ(AnchorsTheKeysSectionNames(), showing);
}

// The screenshots of both tours share a folder: one stem, one window.
TEST(WindowTourTest, EveryScreenshotHasAStemOfItsOwn)
{
    std::set<std::string> stems;
    for (const TourMode mode : {TourMode::Punter, TourMode::Maintenance}) {
        EXPECT_TRUE(stems.insert(GetTourMainWindowStem(mode)).second) << GetTourMainWindowStem(mode);
        for (const CTourWindow& window : GetTourWindows(mode)) {
            EXPECT_TRUE(stems.insert(window.stem).second) << "two screenshots named " << window.stem;
        }
    }
}

// Every window of the tour opens on the sample data with its content, and
// nothing is reported but the end of the two passes that announce it.
TEST(WindowTourTest, EveryWindowOpensWithContentAndWithoutAMessage)
{
    CTempFolder data;
    std::string error;
    CRecordingMessages messages;
    CWindowTour tour;
    ASSERT_TRUE(tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.Path(), error)) << error;

    ExpectEveryWindowOpensWithContent(tour, TourMode::Punter);
    EXPECT_EQ(MessageTexts(messages), (std::vector<std::string> {"Information: Operation finished !",
                                                                 "Information: Operation finished !"}))
        << "the fixtures' prediction pass and the odds and predictions search, and nothing else";
}

// The data editors' tour: the main window shows the maintenance strip, and
// every dialog of it opens with its content and without a message.
TEST(WindowTourTest, MaintenanceTourShowsTheStripAndEveryDialog)
{
    CTempFolder data;
    std::string error;
    CRecordingMessages messages;
    CWindowTour tour;
    ASSERT_TRUE(tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.Path(), error, TourMode::Maintenance)) << error;
    auto* strip = tour.GetMainWindow()->findChild<QWidget*>(QStringLiteral("maintenanceStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());

    ExpectEveryWindowOpensWithContent(tour, TourMode::Maintenance);
    EXPECT_EQ(MessageTexts(messages), std::vector<std::string> {});
}

// The sample's real seasons are over: FIXTURES, as its button opens it with
// the Premier League open, lists no fixture of it but says there are none.
TEST(WindowTourTest, TheFixturesOverviewOfThePremierLeagueSaysItHasNone)
{
    CTempFolder data;
    std::string error;
    CRecordingMessages messages;
    CWindowTour tour;
    ASSERT_TRUE(tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.Path(), error)) << error;
    ASSERT_TRUE(tour.Prepare(TourCompetition::PremierLeague, error)) << error;

    std::vector<std::string> firstColumn;
    QString title;
    WhenModalRuns<CFixturesDlg>([&](CFixturesDlg& dialog) {
        title = dialog.windowTitle();
        CColorListCtrl& list = dialog.GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            firstColumn.push_back(list.GetItemText(row, 0).toStdString());
        dialog.OnClose();
    });
    RunMainCommandOpener(MainCommand::Fixtures);
    EXPECT_TRUE(title.contains(QStringLiteral("England Premier League 2024-2025"))) << title.toStdString();
    EXPECT_EQ(firstColumn, std::vector<std::string> {"No fixtures available"});
    EXPECT_EQ(MessageTexts(messages), std::vector<std::string> {});
}

// The picture of FIXTURES shows what its caption says: a pass over every
// competition's fixtures, after which the filter is usable.
TEST(WindowTourTest, ThePictureOfTheFixturesShowsTheUsableFilter)
{
    CTempFolder data;
    std::string error;
    CRecordingMessages messages;
    CWindowTour tour;
    ASSERT_TRUE(tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.Path(), error)) << error;
    const auto& windows = GetTourWindows();
    const auto fixtures = std::find_if(windows.begin(), windows.end(),
                                       [](const CTourWindow& window) { return window.stem == "fixtures"; });
    ASSERT_NE(fixtures, windows.end());
    std::unique_ptr<QWidget> opened = tour.Open(*fixtures, error);
    ASSERT_NE(opened, nullptr) << error;
    auto* set = opened->findChild<QComboBox*>(QStringLiteral("fixtureSet"));
    auto* filter = opened->findChild<QWidget*>(QStringLiteral("filterGroup"));
    ASSERT_NE(set, nullptr);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(set->currentText(), QStringLiteral("All competitions fixtures"));
    EXPECT_TRUE(filter->isEnabled());
    const std::string caption = "After a pass over \"All competitions fixtures\": the filter is usable.";
    EXPECT_NE(HelpPageSectionText("fixtures").find(caption), std::string::npos);
}

// The windows of goals and red cards are taken on a competition that records
// them: no list says "No statistics available", and the match's goals are
// listed with their scorers.
TEST(WindowTourTest, TheWindowsOfGoalsShowGoals)
{
    CTempFolder data;
    std::string error;
    CRecordingMessages messages;
    CWindowTour tour;
    ASSERT_TRUE(tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.Path(), error)) << error;
    int checked = 0;
    for (const CTourWindow& window : GetTourWindows()) {
        if (window.stem != "team-statistics" && window.stem != "league-statistics" && window.stem != "match-details")
            continue;
        SCOPED_TRACE(window.stem);
        ++checked;
        std::unique_ptr<QWidget> opened = tour.Open(window, error);
        ASSERT_NE(opened, nullptr) << error;
        QApplication::processEvents();
        const std::vector<std::string> texts = ListTexts(*opened);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), kNoStatisticsText), 0);
        if (window.stem == "match-details") {
            auto* goals = opened->findChild<CColorListCtrl*>(QStringLiteral("goalsList"));
            ASSERT_NE(goals, nullptr);
            ASSERT_GT(goals->GetItemCount(), 0);
            EXPECT_FALSE(goals->GetItemText(0, 1).isEmpty());
        }
    }
    EXPECT_EQ(checked, 3);
}

// The screenshots of the mode taken on two days far apart are the same,
// picture for picture: the program runs at the sample's build day, not at the
// machine's.
void ExpectTheSamePicturesOnAnyDay(TourMode mode)
{
    CRecordingMessages messages;
    const auto takePictures = [mode](const CCivilDate& day) {
        const CFixedToday machineDay(day);
        std::map<std::string, QImage> pictures;
        std::string error;
        const auto take = [&pictures](const std::string& stem, QWidget& window) {
            pictures[stem] = window.grab().toImage();
            return true;
        };
        EXPECT_TRUE(ShowTourWindows(mode, QUORLIN_SAMPLE_RESULTS, take, error)) << error;
        return pictures;
    };
    const std::map<std::string, QImage> first = takePictures({2026, 12, 16});
    const std::map<std::string, QImage> later = takePictures({2027, 3, 2});
    ASSERT_EQ(first.size(), GetTourWindows(mode).size() + 1) << "the main window and every window of the tour";
    ASSERT_EQ(later.size(), first.size());
    for (const auto& [stem, picture] : first) {
        EXPECT_FALSE(picture.isNull()) << stem;
        EXPECT_TRUE(picture == later.at(stem)) << stem << " shows the day it was taken";
    }
}

TEST(WindowTourTest, ThePuntersPicturesAreTheSameOnAnyDay)
{
    ExpectTheSamePicturesOnAnyDay(TourMode::Punter);
}

TEST(WindowTourTest, TheDataEditorsPicturesAreTheSameOnAnyDay)
{
    ExpectTheSamePicturesOnAnyDay(TourMode::Maintenance);
}
