/*
 * Drives the favourite bookmakers chooser: two alphabetical lists, the others and the favourites,
 * with buttons moving the current item between them, and OK writing the favourites' ids back to
 * g_arrFavoriteBookmakers. The fixture saves both globals, installs a five-bookmaker table and
 * restores them on destruction, closing view windows first. Choose queues its action on a
 * zero-delay timer and then calls ChooseFavoriteBookmakers; the action finds the running chooser
 * through activeModalWidget and must end it, and if no chooser is running the timer records a
 * failure and rejects any modal dialog so the run still ends.
 */
#include "views/fav_bookmakers.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "support/help_page_text.h"
#include "support/dialog_controls.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A matches window that only counts its rebuilds.
class CCountingMatchesWindow : public CViewWindow
{
public:
    // Registered as the all-matches window so that a change of favourites reaches it; it counts
    // only calls with rebuild set.
    CCountingMatchesWindow() : CViewWindow(kAllMatchesWindow) {}
    void FillMatches(bool rebuild) override { m_nRebuilds += rebuild ? 1 : 0; }
    int m_nRebuilds = 0;
};

class FavBookmakersTest : public ::testing::Test
{
protected:
    // The initialiser list copies both globals before the body overwrites them.
    FavBookmakersTest() : m_bookmakers(g_arrBookmakers), m_favorites(g_arrFavoriteBookmakers)
    {
        // Table order is not alphabetical; "Tipos" (SVK) is a favourite stored
        // before; ids 0 and 5 (the table's length) lie outside 1..4.
        g_arrBookmakers = {CBookmakerData("Zeta", "WWW", "", 5, 0, ""),  CBookmakerData("Tipos", "SVK", "", 1, 0, ""),
                           CBookmakerData("bwin", "WWW", "", 3, 0, ""),  CBookmakerData("Alpha", "www", "", 0, 0, ""),
                           CBookmakerData("Omega", "WWW", "", 2, 0, "")};
        // Ids 1 (Tipos, SVK) and 2 (Omega).
        g_arrFavoriteBookmakers = {1, 2};
    }
    ~FavBookmakersTest() override
    {
        // View windows opened by a test are closed before the globals are restored.
        CloseOtherWindows(-1);
        g_arrBookmakers = m_bookmakers;
        g_arrFavoriteBookmakers = m_favorites;
    }

    static QListWidget& Others(QWidget& dialog) { return Child<QListWidget>(dialog, "nonFavoritesList"); }
    static QListWidget& Favorites(QWidget& dialog) { return Child<QListWidget>(dialog, "favoritesList"); }

    static Names Texts(const QListWidget& list)
    {
        Names texts;
        for (int row = 0; row < list.count(); ++row)
            texts.push_back(ToStdString(list.item(row)->text()));
        return texts;
    }

    // An ASSERT in a void helper returns only from the helper, so a missing name skips the click
    // but lets the test go on.
    static void Move(QWidget& dialog, const char* listName, const std::string& name, const char* buttonName)
    {
        auto& list = Child<QListWidget>(dialog, listName);
        const QList<QListWidgetItem*> found = list.findItems(ToQString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list.setCurrentItem(found.front());
        Child<QPushButton>(dialog, buttonName).click();
    }
    static void MoveToFavorites(QWidget& dialog, const std::string& name)
    {
        Move(dialog, "nonFavoritesList", name, "addFavoriteButton");
    }

    // Runs the chooser; action works on the dialog once its modal run has
    // started and must end that run.
    static bool Choose(std::function<void(FavBookmakers&)> action)
    {
        // With zero delay the lambda runs once ChooseFavoriteBookmakers has entered its modal
        // loop.
        QTimer::singleShot(0, [action] {
            if (auto* dialog = qobject_cast<FavBookmakers*>(QApplication::activeModalWidget())) {
                action(*dialog);
                return;
            }
            ADD_FAILURE() << "the favourite bookmakers dialog is not running";
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                modal->reject();
        });
        return ChooseFavoriteBookmakers(nullptr);
    }

private:
    CBookmakerArray m_bookmakers;
    std::vector<int> m_favorites;
};

} // namespace

TEST_F(FavBookmakersTest, BothListsAreAlphabeticalAndAMovedNameFindsItsPlace)
{
    FavBookmakers dialog;
    // Only the web bookmakers, as the help page tells: "Tipos" (SVK) is in neither list.
    EXPECT_NE(HelpPageSectionText("favorite-bookmakers").find("Two lists of the web bookmakers"), std::string::npos);
    // Sorted regardless of case: Alpha, bwin, Zeta; Tipos is in neither list though it is a stored
    // favourite.
    EXPECT_EQ(Texts(Others(dialog)), (Names{"Alpha", "bwin", "Zeta"}));
    EXPECT_EQ(Texts(Favorites(dialog)), (Names{"Omega"}));
    auto& add = Child<QPushButton>(dialog, "addFavoriteButton");
    // Add stays disabled until an item of the others list is current.
    EXPECT_FALSE(add.isEnabled());
    MoveToFavorites(dialog, "Zeta");
    MoveToFavorites(dialog, "Alpha");
    EXPECT_EQ(Texts(Favorites(dialog)), (Names{"Alpha", "Omega", "Zeta"}));
    EXPECT_EQ(Texts(Others(dialog)), (Names{"bwin"}));
    EXPECT_FALSE(add.isEnabled()) << "after a move the arrow waits for the next pick";
}

TEST_F(FavBookmakersTest, OkStoresTheShownFavouritesAlphabeticallyIdZeroAndTheLastIdIncluded)
{
    CCountingMatchesWindow* matches = nullptr;
    // The window opened here is the one OK must rebuild; its count tells how often.
    OpenViewWindow(kAllMatchesWindow, [&matches] { return matches = new CCountingMatchesWindow; });

    const bool changed = Choose([](FavBookmakers& dialog) {
        MoveToFavorites(dialog, "Zeta");
        MoveToFavorites(dialog, "Alpha");
        Child<QPushButton>(dialog, "okButton").click();
    });
    EXPECT_TRUE(changed);
    // Alpha (0), Omega (2), Zeta (5); the SVK favourite (1) is gone.
    EXPECT_EQ(g_arrFavoriteBookmakers, (std::vector<int>{0, 2, 5}));
    // One changed OK, one rebuild.
    EXPECT_EQ(matches->m_nRebuilds, 1);

    // OK without a change rebuilds nothing.
    EXPECT_FALSE(Choose([](FavBookmakers& dialog) { Child<QPushButton>(dialog, "okButton").click(); }));
    EXPECT_EQ(g_arrFavoriteBookmakers, (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(matches->m_nRebuilds, 1);
}

TEST_F(FavBookmakersTest, CancelChangesNothing)
{
    const bool changed = Choose([](FavBookmakers& dialog) {
        MoveToFavorites(dialog, "bwin");
        Move(dialog, "favoritesList", "Omega", "removeFavoriteButton");
        Child<QPushButton>(dialog, "cancelButton").click();
    });
    // Cancel returns false and keeps both the SVK favourite and Omega.
    EXPECT_FALSE(changed);
    EXPECT_EQ(g_arrFavoriteBookmakers, (std::vector<int>{1, 2}));
}

TEST_F(FavBookmakersTest, AMoveOutlivesASwitchToAnotherWindow)
{
    FavBookmakers dialog;
    dialog.show();
    MoveToFavorites(dialog, "bwin");
    // The events of leaving the window and coming back to it; the move made before them must
    // survive.
    for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::ActivationChange, QEvent::WindowActivate,
                                    QEvent::ActivationChange}) {
        QEvent event(type);
        QApplication::sendEvent(&dialog, &event);
    }
    EXPECT_EQ(Texts(Favorites(dialog)), (Names{"bwin", "Omega"}));
    EXPECT_EQ(Texts(Others(dialog)), (Names{"Alpha", "Zeta"}));
    Child<QPushButton>(dialog, "okButton").click();
    // OK on a dialog shown without Choose still stores the favourites, here in the list's order:
    // bwin (3) before Omega (2).
    EXPECT_EQ(g_arrFavoriteBookmakers, (std::vector<int>{3, 2}));
}
