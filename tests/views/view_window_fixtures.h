#pragma once

#include "model/globals.h"
#include "storage/competition_file.h"
#include "support/test_support.h"
#include "ui/color_list_ctrl.h"
#include "ui/window_registry.h"
#include "views/table_view_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Answers the save-file and colour dialogs of the views.
class CScriptedDialogs : public CRecordingMessages
{
public:
    std::string AskSaveFileName(const std::string&, const std::string&, const std::string&,
                                const std::string&) override
    {
        return answer;
    }
    bool AskColor(ColorRef, ColorRef& chosen) override
    {
        chosen = colorAnswer;
        return true;
    }
    std::string answer;
    ColorRef colorAnswer = 0;
};

// Answers the dialogs and lets a test act while a search lets input through:
// onPump runs at each pump with its number (1 before the first match).
class CSearchMessages : public CScriptedDialogs
{
public:
    void PumpMessages() override
    {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    int pumps = 0;
    std::function<void(int)> onPump;
};

// A double-click as a mouse makes it: a click, then the second press as a
// double click, then its release.
inline void DoubleClickCell(CColorListCtrl& list, int row, int column)
{
    const QPoint point = list.visualRect(list.GetModel().index(row, column)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QApplication::processEvents();
}

inline QStringList ListColumn(CColorListCtrl& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts << list.GetItemText(row, column);
    return texts;
}

// A CSV export to a path that cannot be written (a folder) is reported as
// "File problem : <path>" captioned "Error".
template <class Window>
void ExpectUnwritableCsvReported(Window& window, const CTempFolder& folder)
{
    CScriptedDialogs dialogs;
    std::filesystem::create_directories(folder.File("blocked.csv"));
    dialogs.answer = folder.File("blocked.csv");
    window.OnExportCsv();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "File problem : " + folder.File("blocked.csv"));
    EXPECT_EQ(dialogs.messages[0].caption, "Error");
}

// The main window as far as the views need it: it records what it is asked to
// open ("file|competition|keepKind"), closes the other views and opens the
// competition as the real one does.
class CStandInMain : public IMainWindowSelection
{
public:
    void RecolorCommonMatches(bool) override {}
    void OpenCompetition(const std::string& file, const std::string& competition, int keepKind) override
    {
        opened.push_back(file + "|" + competition + "|" + std::to_string(keepKind));
        CloseOtherWindows(keepKind);
        g_strCompetitionFile = file;
        EXPECT_TRUE(OpenCompetitionFile(file, false));
    }
    void ShowRenamedTeams() override { ++renamed; }
    std::vector<std::string> opened;
    int renamed = 0;
};

// The open window of a kind after its opener ran; throws when there is none
// or it is of another class.
template <class Window>
Window& OpenViewWindowOf(int kind, void (*open)())
{
    open();
    auto* window = dynamic_cast<Window*>(GetViewWindow(kind));
    if (!window)
        throw std::runtime_error("no window of kind " + std::to_string(kind));
    return *window;
}

// A view window test over an open competition "Test League" with nobody
// chosen, its data folder a fresh temporary one; every view is closed after it.
class CViewWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultConfiguration();
        g_strDataDir = m_folder.Path();
        g_strCompetitionName = "Test League";
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
    }
    void TearDown() override
    {
        CloseOtherWindows(-1);
        g_arrTeams.clear();
        g_arrMatches.clear();
        g_strHomeTeam.clear();
        g_strAwayTeam.clear();
    }

    CTempFolder m_folder;
};
