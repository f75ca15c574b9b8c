#include "window_tour.h"

#include "app/color_list_ctrl.h"
#include "support/test_support.h"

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

} // namespace

// Every window of the tour opens on the sample data with its content, and
// nothing is reported but the end of the two passes that announce it.
TEST(WindowTourTest, EveryWindowOpensWithContentAndWithoutAMessage)
{
    CTempFolder data;
    std::string error;
    CRecordingMessages messages;
    CWindowTour tour;
    ASSERT_TRUE(tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.Path(), error)) << error;

    std::set<std::string> stems;
    for (const CTourWindow& window : GetTourWindows()) {
        SCOPED_TRACE(window.stem);
        EXPECT_TRUE(stems.insert(window.stem).second) << "two screenshots of one name";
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
    std::vector<std::string> texts;
    for (const CRecordingMessages::Message& message : messages.messages)
        texts.push_back(message.caption + ": " + message.text);
    EXPECT_EQ(texts, (std::vector<std::string> {"Information: Operation finished !",
                                                "Information: Operation finished !"}))
        << "the fixtures' prediction pass and the odds and predictions search, and nothing else";
}
