#include "window_tour.h"

#include "app/quorlin_dlg.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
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

std::vector<std::string> MessageTexts(const CRecordingMessages& messages)
{
    std::vector<std::string> texts;
    for (const CRecordingMessages::Message& message : messages.messages)
        texts.push_back(message.caption + ": " + message.text);
    return texts;
}

} // namespace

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
