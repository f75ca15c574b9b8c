/*
 * Checks the competition chooser and the favourites editor against the program-wide competition,
 * favourite, fixture, filter and folder globals. The fixture fills those globals with six
 * competitions, five favourite names and five fixture lists, and restores the earlier values when
 * each test ends, so tests do not see each other's changes. Tests either call the filtering
 * functions directly or build a dialog, drive its widgets by object name and read back the list
 * rows, the dialog result, the chosen file and competition, and the globals. A nested modal
 * favourites run is driven from a zero-delay timer, and file choosing is answered by a scripted
 * service.
 */
#include "app/favorite_competitions_dlg.h"
#include "app/open_competition_dlg.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "support/dialog_controls.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Answers the open-file dialog from a script and records how it was asked.
class CScriptedFileDialogs : public CRecordingMessages
{
public:
    // One open-file request. The caption is not kept, so tests can check only the filter and the
    // start folder.
    struct Request
    {
        std::string filter;
        std::string folder;
    };

    // Logs every call in order before answering, so the number of requests shows how often a
    // dialog asked. An empty answer stands for a cancelled choice.
    std::string AskOpenFileName(const std::string& /*caption*/, const std::string& filter,
                                const std::string& folder) override
    {
        requests.push_back({filter, folder});
        return answer;
    }

    std::vector<Request> requests;
    // Returned for every request until a test changes it.
    std::string answer;
};

// Row texts from top to bottom, so comparisons check the dialog's sort order as well as its
// content.
Names ListTexts(const QListWidget& list)
{
    Names texts;
    for (int row = 0; row < list.count(); ++row)
        texts.push_back(ToStdString(list.item(row)->text()));
    return texts;
}

void Select(QListWidget& list, const std::string& text)
{
    const QList<QListWidgetItem*> found = list.findItems(ToQString(text), Qt::MatchExactly);
    // A name that is missing or shown twice fails here. Being a fatal assertion in a helper, it
    // returns only from Select, and the test goes on with the old selection.
    ASSERT_EQ(found.size(), 1) << text;
    list.setCurrentItem(found.front());
}

// Runs the action on the favourites dialog once its modal run has started; the
// action must end that run.
void WhenFavoritesDialogRuns(std::function<void(CFavoriteCompetitionsDlg&)> action)
{
    // A zero-delay timer fires only once an event loop runs, and that is the modal loop started by
    // the button click that follows the call. So the action sees the dialog already running.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<CFavoriteCompetitionsDlg*>(QApplication::activeModalWidget());
        if (dialog != nullptr) {
            action(*dialog);
            return;
        }
        ADD_FAILURE() << "the favourites dialog is not running";
        // On the wrong dialog, rejecting whatever modal dialog is up ends its loop, so the failing
        // test returns instead of waiting forever.
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
}

// Every test gets the same six competitions and favourites through the globals, and the destructor
// puts the previous globals back even when an expectation fails.
class OpenCompetitionTest : public ::testing::Test
{
protected:
    // The member initializers copy every global before the body overwrites it.
    OpenCompetitionTest()
        : m_competitions(g_arrActualCompetitions), m_favorites(g_arrFavoriteCompetitions),
          m_fixtures(g_arrCompetitionFixtures), m_onlyFavorites(g_bShowOnlyFavorites),
          m_onlyWithFixtures(g_bShowOnlyWithFixtures), m_folder(g_strCompetitionFolder)
    {
        // Deliberately out of alphabetical order, one name in lower case.
        g_arrActualCompetitions.clear();
        AddCompetition("Spain La Liga", {"Spain.qr"});
        AddCompetition("England Premier League", {"EnglandA.qr", "EnglandB.qr"});
        AddCompetition("ecuador Apertura", {"Ecuador.qr"});
        AddCompetition("Italy Serie A", {"Italy.qr"});
        AddCompetition("Germany Bundesliga", {"Germany.qr"});
        AddCompetition("Brazil Serie A", {});

        // "germany Bundesliga" differs only in case; "Portugal Liga" is not listed.
        g_arrFavoriteCompetitions = {"Spain La Liga", "Italy Serie A", "germany Bundesliga", "Portugal Liga",
                                     "Brazil Serie A"};

        // Fixture file names differ in case from the parts' files. Only the open lists of Spain,
        // England's second part and Germany make a competition count as having fixtures, and
        // Brazil has no part to match.
        g_arrCompetitionFixtures.clear();
        AddFixtures("SPAIN.QR", true);
        AddFixtures("englandb.qr", true); // the second part's file
        AddFixtures("Italy.qr", false);
        AddFixtures("Germany.qr", true);
        AddFixtures("Ecuador.qr", false);

        // Both filters start off. The old-competition folder starts at /data, which the first
        // open-file request must show.
        g_bShowOnlyFavorites = 0;
        g_bShowOnlyWithFixtures = 0;
        g_strCompetitionFolder = "/data";
    }

    ~OpenCompetitionTest() override
    {
        g_arrActualCompetitions = m_competitions;
        g_arrFavoriteCompetitions = m_favorites;
        g_arrCompetitionFixtures = m_fixtures;
        g_bShowOnlyFavorites = m_onlyFavorites;
        g_bShowOnlyWithFixtures = m_onlyWithFixtures;
        g_strCompetitionFolder = m_folder;
    }

    // Each file becomes one part in the given order, so the first file is what choosing the entry
    // returns. An empty list leaves a competition with no parts.
    static void AddCompetition(const std::string& name, const Names& files)
    {
        CActualCompetition entry(name);
        for (const std::string& file : files)
            entry.AddPart("X", file, 1);
        g_arrActualCompetitions.push_back(entry);
    }

    static void AddFixtures(const std::string& file, bool open)
    {
        CCompetitionFixtures fixtures(file);
        fixtures.SetHasOpenFixtures(open);
        g_arrCompetitionFixtures.push_back(fixtures);
    }

    static QListWidget& List(QWidget& dialog) { return Child<QListWidget>(dialog, "competitionList"); }
    static QPushButton& OkButton(QWidget& dialog) { return Child<QPushButton>(dialog, "okButton"); }
    static QCheckBox& OnlyFavorites(QWidget& dialog) { return Child<QCheckBox>(dialog, "showOnlyFavoritesCheck"); }
    static QCheckBox& OnlyWithFixtures(QWidget& dialog)
    {
        return Child<QCheckBox>(dialog, "showOnlyWithFixturesCheck");
    }

private:
    // Copies of the globals taken before the constructor body ran.
    std::vector<CActualCompetition> m_competitions;
    Names m_favorites;
    std::vector<CCompetitionFixtures> m_fixtures;
    int m_onlyFavorites;
    int m_onlyWithFixtures;
    std::string m_folder;
};

} // namespace

// --- The offered competitions ---------------------------------------------------

TEST_F(OpenCompetitionTest, OfferedCompetitionsUnderTheFilters)
{
    struct Case
    {
        bool onlyFavorites;
        bool onlyWithFixtures;
        Names expected;
    };
    // Expected names keep the order of g_arrActualCompetitions, because the function filters
    // without sorting; only the dialog sorts.
    const Case cases[] = {
        {false, false,
         {"Spain La Liga", "England Premier League", "ecuador Apertura", "Italy Serie A", "Germany Bundesliga",
          "Brazil Serie A"}},
        // Exact names only: "germany Bundesliga" does not make Germany a favourite.
        {true, false, {"Spain La Liga", "Italy Serie A", "Brazil Serie A"}},
        // Any part counts, file names ignore case, closed fixture lists do not count.
        {false, true, {"Spain La Liga", "England Premier League", "Germany Bundesliga"}},
        {true, true, {"Spain La Liga"}},
    };
    // The two flags are printed on failure to tell the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(GetOfferedCompetitions(c.onlyFavorites, c.onlyWithFixtures), c.expected)
            << c.onlyFavorites << c.onlyWithFixtures;

    // With no favourites, the favourite filter leaves nothing rather than everything.
    g_arrFavoriteCompetitions.clear();
    EXPECT_TRUE(GetOfferedCompetitions(true, false).empty());
}

TEST_F(OpenCompetitionTest, ListIsSortedIgnoringCaseAndFollowsTheCheckBoxes)
{
    // The dialog takes its check-box states from the globals when it is built.
    g_bShowOnlyFavorites = 1;
    COpenCompetitionDlg dialog;
    QListWidget& list = List(dialog);
    EXPECT_TRUE(OnlyFavorites(dialog).isChecked());
    EXPECT_FALSE(OnlyWithFixtures(dialog).isChecked());
    EXPECT_EQ(ListTexts(list), (Names{"Brazil Serie A", "Italy Serie A", "Spain La Liga"}));
    EXPECT_FALSE(OkButton(dialog).isEnabled());

    Select(list, "Italy Serie A");
    EXPECT_TRUE(OkButton(dialog).isEnabled());

    // A refill leaves nothing selected, so OK goes off.
    OnlyWithFixtures(dialog).click();
    EXPECT_EQ(ListTexts(list), Names{"Spain La Liga"});
    EXPECT_FALSE(OkButton(dialog).isEnabled());

    // Favourites off, fixtures still on: England, Germany and Spain, sorted.
    OnlyFavorites(dialog).click();
    EXPECT_EQ(ListTexts(list), (Names{"England Premier League", "Germany Bundesliga", "Spain La Liga"}));

    // Both boxes off gives all six. "ecuador Apertura" sits between Brazil and England because the
    // sort ignores case.
    OnlyWithFixtures(dialog).click();
    EXPECT_EQ(ListTexts(list), (Names{"Brazil Serie A", "ecuador Apertura", "England Premier League",
                                      "Germany Bundesliga", "Italy Serie A", "Spain La Liga"}));
}

TEST_F(OpenCompetitionTest, NoFavouritesLeaveTheFavouriteListEmpty)
{
    g_arrFavoriteCompetitions.clear();
    g_bShowOnlyFavorites = 1;
    COpenCompetitionDlg dialog;
    EXPECT_EQ(List(dialog).count(), 0);
    // OK stays off when the list has no row to select.
    EXPECT_FALSE(OkButton(dialog).isEnabled());
}

// --- Choosing ------------------------------------------------------------------------

TEST_F(OpenCompetitionTest, ChosenEntryGivesItsFirstPartFileAndName)
{
    struct Case
    {
        std::string name;
        bool doubleClick;
        std::string file;
    };
    const Case cases[] = {
        {"England Premier League", false, "EnglandA.qr"},
        {"Spain La Liga", true, "Spain.qr"},
        {"Brazil Serie A", false, ""}, // no parts: nothing to open
    };
    for (const Case& c : cases) {
        COpenCompetitionDlg dialog;
        QListWidget& list = List(dialog);
        Select(list, c.name);
        // A double-click is sent as the list's signal. Both ways must accept and give the same
        // choice.
        if (c.doubleClick)
            emit list.itemDoubleClicked(list.currentItem());
        else
            OkButton(dialog).click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(dialog.GetChosenFile(), c.file) << c.name;
        EXPECT_EQ(dialog.GetChosenCompetition(), c.name);
    }
}

TEST_F(OpenCompetitionTest, OkWithoutSelectionStaysInTheDialog)
{
    COpenCompetitionDlg dialog;
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    // OnOK is called directly because the OK button is disabled without a selection, and a click
    // on a disabled button does nothing.
    dialog.OnOK();
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(dialog.GetChosenFile(), "");
    EXPECT_EQ(dialog.GetChosenCompetition(), "");
}

TEST_F(OpenCompetitionTest, OldCompetitionsGivesThePathAndRemembersItsFolder)
{
    CScriptedFileDialogs files;
    files.answer = "/data/old seasons/Spain 2004.qr";
    {
        COpenCompetitionDlg dialog;
        Child<QPushButton>(dialog, "oldCompetitionsButton").click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetChosenFile(), "/data/old seasons/Spain 2004.qr");
        EXPECT_EQ(dialog.GetChosenCompetition(), "");
    }
    // The kept folder is the chosen path without its file name.
    EXPECT_EQ(g_strCompetitionFolder, "/data/old seasons");

    files.answer.clear(); // cancelled: stay, nothing chosen
    COpenCompetitionDlg dialog;
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    Child<QPushButton>(dialog, "oldCompetitionsButton").click();
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(dialog.GetChosenFile(), "");
    EXPECT_EQ(g_strCompetitionFolder, "/data/old seasons");

    // Two requests were made. The first starts in /data with the .qr filter, the second in the
    // remembered folder, and no message box was shown either time.
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].filter, "Quorlin Files (*.qr)|*.qr||");
    EXPECT_EQ(files.requests[0].folder, "/data");
    EXPECT_EQ(files.requests[1].folder, "/data/old seasons");
    EXPECT_TRUE(files.messages.empty());
}

// --- Filter settings and favourites --------------------------------------------------

TEST_F(OpenCompetitionTest, StoreFilterSettingsReportsOnlyRealChanges)
{
    // Each click toggles a box. StoreFilterSettings reports whether the final states differ from
    // those the dialog started with, and writes them to the globals. For example, "fxfx" from 1,1
    // toggles each box twice, so nothing changed.
    struct Case
    {
        int startFavorites;
        int startFixtures;
        std::string clicks; // 'f' favourites, 'x' fixtures
        bool changed;
        int endFavorites;
        int endFixtures;
    };
    const Case cases[] = {
        {0, 0, "", false, 0, 0},   {0, 0, "f", true, 1, 0}, {1, 0, "f", true, 0, 0},
        {0, 1, "xx", false, 0, 1}, {0, 0, "fx", true, 1, 1}, {1, 1, "fxfx", false, 1, 1},
    };
    for (const Case& c : cases) {
        g_bShowOnlyFavorites = c.startFavorites;
        g_bShowOnlyWithFixtures = c.startFixtures;
        COpenCompetitionDlg dialog;
        // 'f' clicks the favourites box; any other letter clicks the fixtures box.
        for (char click : c.clicks)
            (click == 'f' ? OnlyFavorites(dialog) : OnlyWithFixtures(dialog)).click();
        Child<QPushButton>(dialog, "closeButton").click(); // kept however the dialog ends
        EXPECT_EQ(dialog.StoreFilterSettings(), c.changed) << c.clicks;
        EXPECT_EQ(g_bShowOnlyFavorites, c.endFavorites) << c.clicks;
        EXPECT_EQ(g_bShowOnlyWithFixtures, c.endFixtures) << c.clicks;
    }
}

// Trace: the favourites list starts as Brazil, Italy, Spain. Adding England and pressing OK stores
// the shown list sorted, dropping "germany Bundesliga" and "Portugal Liga", which no listed
// competition carries by exact name.
TEST_F(OpenCompetitionTest, FavouritesAcceptedMarkAChangeAndRefillTheFavouriteList)
{
    g_bShowOnlyFavorites = 1;
    COpenCompetitionDlg dialog;
    Select(List(dialog), "Italy Serie A");
    WhenFavoritesDialogRuns([](CFavoriteCompetitionsDlg& favorites) {
        Select(Child<QListWidget>(favorites, "nonFavoritesList"), "England Premier League");
        Child<QPushButton>(favorites, "addFavoriteButton").click();
        Child<QPushButton>(favorites, "okButton").click();
    });
    // The click starts the favourites dialog's modal run, which the queued action ends with OK.
    Child<QPushButton>(dialog, "favoritesButton").click();

    EXPECT_EQ(g_arrFavoriteCompetitions,
              (Names{"Brazil Serie A", "England Premier League", "Italy Serie A", "Spain La Liga"}));
    EXPECT_EQ(ListTexts(List(dialog)), g_arrFavoriteCompetitions);
    // OK keeps its state although the refill left nothing selected; it then does nothing.
    EXPECT_TRUE(OkButton(dialog).isEnabled());
    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    OkButton(dialog).click();
    EXPECT_EQ(accepted, 0);

    // Accepted favourites count as a change even though neither check box moved.
    EXPECT_TRUE(dialog.StoreFilterSettings());
    EXPECT_EQ(g_bShowOnlyFavorites, 1);
}

TEST_F(OpenCompetitionTest, FavouritesCancelledChangeNothing)
{
    const Names favorites = g_arrFavoriteCompetitions;
    COpenCompetitionDlg dialog;
    WhenFavoritesDialogRuns([](CFavoriteCompetitionsDlg& favorites) {
        Select(Child<QListWidget>(favorites, "favoritesList"), "Spain La Liga");
        Child<QPushButton>(favorites, "removeFavoriteButton").click();
        Child<QPushButton>(favorites, "cancelButton").click();
    });
    Child<QPushButton>(dialog, "favoritesButton").click();
    EXPECT_EQ(g_arrFavoriteCompetitions, favorites);
    // No filter is on, so all six competitions stay listed.
    EXPECT_EQ(List(dialog).count(), 6);
    EXPECT_FALSE(dialog.StoreFilterSettings());
}

// --- The favourites dialog -----------------------------------------------------------

TEST_F(OpenCompetitionTest, FavouritesDialogSplitsByExactNameInAlphabeticalOrder)
{
    // The split keeps the order of g_arrActualCompetitions. The dialog's lists sort the same names
    // ignoring case.
    const CFavoriteSplit split = SplitCompetitionsByFavorite();
    EXPECT_EQ(split.favorites, (Names{"Spain La Liga", "Italy Serie A", "Brazil Serie A"}));
    EXPECT_EQ(split.others, (Names{"England Premier League", "ecuador Apertura", "Germany Bundesliga"}));

    CFavoriteCompetitionsDlg dialog;
    EXPECT_EQ(ListTexts(Child<QListWidget>(dialog, "favoritesList")),
              (Names{"Brazil Serie A", "Italy Serie A", "Spain La Liga"}));
    EXPECT_EQ(ListTexts(Child<QListWidget>(dialog, "nonFavoritesList")),
              (Names{"ecuador Apertura", "England Premier League", "Germany Bundesliga"}));
    // With nothing selected in either list, neither move button is enabled.
    EXPECT_FALSE(Child<QPushButton>(dialog, "addFavoriteButton").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "removeFavoriteButton").isEnabled());
}

TEST_F(OpenCompetitionTest, FavouritesDialogMovesNamesBothWays)
{
    CFavoriteCompetitionsDlg dialog;
    QListWidget& others = Child<QListWidget>(dialog, "nonFavoritesList");
    QListWidget& favorites = Child<QListWidget>(dialog, "favoritesList");
    QPushButton& add = Child<QPushButton>(dialog, "addFavoriteButton");
    QPushButton& remove = Child<QPushButton>(dialog, "removeFavoriteButton");
    const Names startOthers = ListTexts(others);
    const Names startFavorites = ListTexts(favorites);

    Select(others, "Germany Bundesliga");
    EXPECT_TRUE(add.isEnabled());
    add.click();
    EXPECT_EQ(ListTexts(favorites), (Names{"Brazil Serie A", "Germany Bundesliga", "Italy Serie A", "Spain La Liga"}));
    EXPECT_EQ(ListTexts(others), (Names{"ecuador Apertura", "England Premier League"}));
    // A move clears the selection, so the add button goes off again.
    EXPECT_FALSE(add.isEnabled());
    EXPECT_TRUE(others.selectedItems().isEmpty());
    dialog.OnAddFavorite(); // no selection: nothing moves
    EXPECT_EQ(others.count(), 2);

    Select(favorites, "Germany Bundesliga");
    EXPECT_TRUE(remove.isEnabled());
    // Double-clicking a favourite removes it just like the remove button, returning both lists to
    // their starting contents.
    emit favorites.itemDoubleClicked(favorites.currentItem());
    EXPECT_EQ(ListTexts(others), startOthers);
    EXPECT_EQ(ListTexts(favorites), startFavorites);
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_EQ(g_arrFavoriteCompetitions.size(), 5u); // nothing stored before OK
}

TEST_F(OpenCompetitionTest, FavouritesDialogOkStoresTheShownListCancelKeepsAll)
{
    const Names stored = g_arrFavoriteCompetitions;
    {
        CFavoriteCompetitionsDlg dialog;
        Select(Child<QListWidget>(dialog, "favoritesList"), "Brazil Serie A");
        Child<QPushButton>(dialog, "removeFavoriteButton").click();
        Child<QPushButton>(dialog, "cancelButton").click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(g_arrFavoriteCompetitions, stored);

    {
        // OK without any move still rewrites the favourites from the shown list.
        CFavoriteCompetitionsDlg dialog;
        Child<QPushButton>(dialog, "okButton").click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Alphabetical; names the competition list does not hold are gone.
    EXPECT_EQ(g_arrFavoriteCompetitions, (Names{"Brazil Serie A", "Italy Serie A", "Spain La Liga"}));

    // With no competitions both lists are empty, and OK stores an empty favourite list.
    g_arrActualCompetitions.clear();
    CFavoriteCompetitionsDlg empty;
    EXPECT_EQ(Child<QListWidget>(empty, "favoritesList").count(), 0);
    EXPECT_EQ(Child<QListWidget>(empty, "nonFavoritesList").count(), 0);
    Child<QPushButton>(empty, "okButton").click();
    EXPECT_TRUE(g_arrFavoriteCompetitions.empty());
}
