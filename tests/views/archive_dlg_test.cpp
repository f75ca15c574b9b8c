#include "views/archive_dlg.h"

#include "archive_fixtures.h"
#include "view_window_fixtures.h"

#include "model/competition_list.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

using Names = std::vector<std::string>;

class ArchiveDlgTest : public ArchiveFolderTest
{
protected:
    void SetUp() override
    {
        ArchiveFolderTest::SetUp();
        MakeTwoLeagues();
        SetMainWindow(&m_main);
        // The open competition with its own chain of three earlier seasons.
        g_strCompetitionFile = "North 2024.qr";
        ASSERT_TRUE(OpenCompetitionFile(g_strCompetitionFile, false));
        ASSERT_EQ(EarlierSeasonNames(), (Names {"North 2023", "North 2022", "North 2021"}));
    }
    void TearDown() override
    {
        CloseOtherWindows(-1);
        SetMainWindow(nullptr);
        ArchiveFolderTest::TearDown();
    }

    static Names EarlierSeasonNames()
    {
        Names names;
        for (const CSeasonData& season : g_arrHistorySeasons)
            names.push_back(season.GetDisplayName());
        return names;
    }

    // Runs the archive as the main window's button does, with the dialog
    // answered by answer.
    static void RunArchive(const std::function<void(CArchiveDlg&)>& answer)
    {
        bool answered = false;
        // The timer fires only once the dialog's modal loop is running, so the lambda finds the
        // dialog as the active modal widget. If no archive dialog came up, answered stays false
        // and the expectation below fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CArchiveDlg*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no archive dialog";
                return;
            }
            answered = true;
            answer(*dialog);
        });
        RunCompetitionArchive();
        EXPECT_TRUE(answered);
    }

    static void Select(CArchiveDlg& dialog, const QString& text)
    {
        // Exactly one match is required, so a name that is listed twice or not at all fails
        // instead of picking an arbitrary entry.
        const QList<QListWidgetItem*> items = dialog.GetList().findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        dialog.GetList().setCurrentItem(items.front());
    }

    static QPushButton& Button(CArchiveDlg& dialog, const char* name)
    {
        auto* button = dialog.findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }

    CStandInMain m_main;
};

QStringList Texts(QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

TEST_F(ArchiveDlgTest, CloseKeepsTheOpenCompetitionWithItsOwnEarlierSeasons)
{
    CRecordingMessages messages;
    RunArchive([](CArchiveDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Archive");
        // The open competition and the other league's season come first, then the earlier seasons
        // of the open one, newest first.
        EXPECT_EQ(Texts(dialog.GetList()),
                  (QStringList {"North 2024", "South 2024", "North 2023", "North 2022", "North 2021"}));
        EXPECT_FALSE(Button(dialog, "okButton").isEnabled()) << "nothing chosen yet";
        Button(dialog, "closeButton").click();
    });
    EXPECT_EQ(EarlierSeasonNames(), (Names {"North 2023", "North 2022", "North 2021"}));

    // The file is gone before the open competition is read again: the read
    // fails quietly and changes nothing.
    const CTeamArray teams = g_arrTeams;
    RunArchive([](CArchiveDlg& dialog) {
        std::filesystem::remove(g_strDataDir + "/Leagues/North 2024.qr");
        dialog.reject();
    });
    EXPECT_EQ(EarlierSeasonNames(), (Names {"North 2023", "North 2022", "North 2021"}));
    EXPECT_EQ(g_arrTeams, teams);
    EXPECT_EQ(g_strCompetitionFile, "North 2024.qr");
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(m_main.opened.empty());
}

TEST_F(ArchiveDlgTest, OkOnASeasonOpensItThroughTheMainWindowAndClosesTheViews)
{
    // A registered view window, which choosing a season must close.
    RegisterViewWindow(new CViewWindow(kPowerTableWindow));
    RunArchive([](CArchiveDlg& dialog) {
        Select(dialog, "North 2022");
        EXPECT_TRUE(Button(dialog, "okButton").isEnabled());
        Button(dialog, "okButton").click();
    });
    // The opened text joins the file, the list entry and -1 with bars. An earlier season has no
    // entry, hence the empty middle part.
    EXPECT_EQ(m_main.opened, (Names {"North 2022.qr||-1"})) << "an earlier season is no entry of the list";
    EXPECT_EQ(GetViewWindow(kPowerTableWindow), nullptr);

    // A double click takes the entry too; a part file opens with its entry's name.
    RunArchive([](CArchiveDlg& dialog) {
        Select(dialog, "South 2024");
        // Emitting the signal directly stands in for a double click without simulating mouse
        // input.
        emit dialog.GetList().itemDoubleClicked(dialog.GetList().currentItem());
    });
    EXPECT_EQ(m_main.opened.back(), "South 2024.qr|Two Leagues|-1");
}

TEST_F(ArchiveDlgTest, AChosenSeasonWithoutAFileActsAsClose)
{
    // Shown otherwise than its file holds, so that the read again shows.
    g_arrTeams[0].SetDisplayName("Changed");
    RunArchive([](CArchiveDlg& dialog) {
        Select(dialog, "North 2022");
        std::filesystem::remove(g_strDataDir + "/Leagues/North 2022.qr");
        Button(dialog, "okButton").click();
    });
    EXPECT_TRUE(m_main.opened.empty());
    ASSERT_FALSE(g_arrTeams.empty());
    EXPECT_EQ(g_arrTeams[0].GetDisplayName(), "North 2024 Rovers") << "the open competition was read again";
    // North 2022's file is gone, so the chain now stops at North 2023, and North 2021 is cut off
    // with it.
    EXPECT_EQ(EarlierSeasonNames(), (Names {"North 2023"})) << "the chain as its files now stand";
}
