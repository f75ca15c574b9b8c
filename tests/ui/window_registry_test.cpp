/*
 * Tests for a global registry that keeps at most one view window per integer kind and forwards
 * broadcasts to them. The fixture opens views through OpenViewWindow with a factory that builds
 * CRecordingView, whose overrides append "kind call" strings to the shared m_calls, so each test
 * can compare exactly which calls a broadcast made and in what order. CRecordingMain stands in for
 * the main window and counts only calls made with rebuild set. The registry outlives each test, so
 * TearDown must empty it and clear the main window.
 */
#include "ui/window_registry.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

namespace {

// A view that records the broadcasts it receives.
class CRecordingView : public CViewWindow
{
public:
    CRecordingView(int kind, std::vector<std::string>& calls) : CViewWindow(kind), m_calls(calls) {}

    void Refresh() override { Record("Refresh"); }
    void RefreshView(bool rebuild) override { Record(rebuild ? "RefreshView(rebuild)" : "RefreshView(recolour)"); }
    void FillMatches(bool rebuild) override { Record(rebuild ? "FillMatches(rebuild)" : "FillMatches(recolour)"); }
    void SelectTeams() override { Record("SelectTeams"); }

private:
    // Prefixing the kind lets one list show both which window got the call and the order across
    // windows, e.g. "20 RefreshView(recolour)".
    void Record(const std::string& call) { m_calls.push_back(std::to_string(GetKind()) + " " + call); }
    std::vector<std::string>& m_calls;
};

class CRecordingMain : public IMainWindowSelection
{
public:
    void RecolorCommonMatches(bool rebuild) override { refills += rebuild ? 1 : 0; }
    void OpenCompetition(const std::string&, const std::string&, int) override {}
    int refills = 0;
};

class WindowRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Kind -1 matches no open view, so every view is closed; the main window pointer is
        // cleared because the CRecordingMain it may hold lives on a test's stack.
        CloseOtherWindows(-1);
        SetMainWindow(nullptr);
    }

    CViewWindow* Open(int kind)
    {
        // The factory runs only when no window of this kind is open; otherwise the existing one is
        // returned and restored, as the first test checks.
        return OpenViewWindow(kind, [&] { return new CRecordingView(kind, m_calls); });
    }

    std::vector<std::string> m_calls;
};

} // namespace

TEST_F(WindowRegistryTest, OneWindowPerKindRestoredWhenAskedAgain)
{
    CViewWindow* table = Open(20);
    table->showMinimized();
    EXPECT_EQ(Open(20), table);
    EXPECT_FALSE(table->isMinimized());
    EXPECT_EQ(GetViewWindow(20), table);
}

TEST_F(WindowRegistryTest, CloseOtherWindowsKeepsOne)
{
    CloseOtherWindows(-1); // nothing open: nothing happens
    for (int kind : {12, 20, 30, 75, 77, 80})
        Open(kind);
    CloseOtherWindows(20);
    for (int kind : {12, 30, 75, 77, 80})
        EXPECT_EQ(GetViewWindow(kind), nullptr) << kind;
    EXPECT_NE(GetViewWindow(20), nullptr);
}

TEST_F(WindowRegistryTest, AViewClosedByTheUserLeavesItsSlot)
{
    Open(65)->close();
    QApplication::processEvents();
    // Flushes deferred deletions so the closed view is destroyed before its slot is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(GetViewWindow(65), nullptr);
    UpdateSelectionInWindows(true);
    EXPECT_TRUE(m_calls.empty()) << "no broadcast reaches it";
}

TEST_F(WindowRegistryTest, BroadcastsCallEachKindsEntry)
{
    CRecordingMain main;
    SetMainWindow(&main);
    UpdateSelectionInWindows(false);
    EXPECT_EQ(main.refills, 1) << "with every view closed the main window still refills";

    for (int kind : {12, 20, 30, 31, 60, 65, 75, 80})
        Open(kind);
    m_calls.clear();
    // Kind 75 is open but gets no entry here, and the main-window counter stays at 1.
    UpdateSelectionInWindows(true);
    EXPECT_EQ(m_calls, (std::vector<std::string> {"12 Refresh", "20 RefreshView(recolour)", "30 FillMatches(recolour)",
                                                  "31 FillMatches(rebuild)", "60 RefreshView(recolour)",
                                                  "65 RefreshView(recolour)", "80 SelectTeams"}));
    EXPECT_EQ(main.refills, 1);

    m_calls.clear();
    RefreshTableWindows(true, true);
    EXPECT_EQ(m_calls, (std::vector<std::string> {"20 RefreshView(rebuild)"})) << "league tables only";
    m_calls.clear();
    RefreshTableWindows(false, false);
    EXPECT_EQ(m_calls, (std::vector<std::string> {"20 RefreshView(recolour)", "60 RefreshView(recolour)",
                                                  "65 RefreshView(recolour)"}));
    m_calls.clear();
    RefreshMatchWindows();
    EXPECT_EQ(m_calls,
              (std::vector<std::string> {"12 Refresh", "30 FillMatches(recolour)", "31 FillMatches(recolour)"}));
    m_calls.clear();
    RebuildMatchesWindows();
    EXPECT_EQ(m_calls, (std::vector<std::string> {"30 FillMatches(rebuild)", "31 FillMatches(rebuild)"}));
}
