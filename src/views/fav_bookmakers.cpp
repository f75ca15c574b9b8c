/*
 * Lets the user move bookmakers between a non-favourites list and a favourites list, and stores
 * the favourites on OK. Both lists are filled once from SplitWebBookmakersByFavorite, each kept
 * sorted by name, with every item carrying its bookmaker id. The arrow buttons and double-clicks
 * move the selected item across, and each button is enabled only while its source list has a
 * selection. OnOK writes the ids into g_arrFavoriteBookmakers, and ChooseFavoriteBookmakers
 * compares them with the earlier ids to decide whether the matches windows must be rebuilt.
 */
#include "views/fav_bookmakers.h"

#include "model/globals.h"
#include "odds/favorite_bookmakers.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/sorted_lists.h"
#include "ui/window_registry.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The bookmaker's id travels with its name, so that OK needs no look-up by
// name (which would confuse bookmakers of one name).
constexpr int kIdRole = Qt::UserRole;

QListWidget* MakeList(QWidget* parent, const char* objectName, const std::vector<CBookmakerChoice>& choices)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(180, 200);
    for (const CBookmakerChoice& choice : choices) {
        // InsertSorted returns the row where the name landed, which need not be the last row; the
        // id must be set on that row.
        const int row = InsertSorted(*list, ToQString(choice.name));
        list->item(row)->setData(kIdRole, choice.id);
    }
    return list;
}

QPushButton* MakeMoveButton(QWidget* parent, const char* text, const char* objectName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // The button stays disabled until a selection in its source list enables it.
    button->setEnabled(false);
    return button;
}

} // namespace

FavBookmakers::FavBookmakers(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Favorite bookmakers");

    const CBookmakerChoices choices = SplitWebBookmakersByFavorite();
    m_pNonFavoritesList = MakeList(this, "nonFavoritesList", choices.others);
    m_pFavoritesList = MakeList(this, "favoritesList", choices.favorites);
    m_pAddButton = MakeMoveButton(this, "=>", "addFavoriteButton");
    m_pRemoveButton = MakeMoveButton(this, "<=", "removeFavoriteButton");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Actual non-favorite bookmakers", this), 0, 0);
    grid->addWidget(new QLabel("Actual favorite bookmakers", this), 0, 2);
    grid->addWidget(m_pNonFavoritesList, 1, 0, 3, 1);
    // The two move buttons sit in the middle column and meet between rows 1 and 2, while both
    // lists span rows 1 to 3.
    grid->addWidget(m_pAddButton, 1, 1, Qt::AlignBottom);
    grid->addWidget(m_pRemoveButton, 2, 1, Qt::AlignTop);
    grid->addWidget(m_pFavoritesList, 1, 2, 3, 1);
    grid->addWidget(buttons, 4, 0, 1, 3);

    connect(m_pNonFavoritesList, &QListWidget::itemSelectionChanged, this, &FavBookmakers::OnSelChangeNonFavorites);
    connect(m_pFavoritesList, &QListWidget::itemSelectionChanged, this, &FavBookmakers::OnSelChangeFavorites);
    // A double-click first selects the clicked item, so the same move as the arrow button applies
    // to it.
    connect(m_pNonFavoritesList, &QListWidget::itemDoubleClicked, this, &FavBookmakers::OnAddFavorite);
    connect(m_pFavoritesList, &QListWidget::itemDoubleClicked, this, &FavBookmakers::OnRemoveFavorite);
    connect(m_pAddButton, &QPushButton::clicked, this, &FavBookmakers::OnAddFavorite);
    connect(m_pRemoveButton, &QPushButton::clicked, this, &FavBookmakers::OnRemoveFavorite);
    connect(buttons, &QDialogButtonBox::accepted, this, &FavBookmakers::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FavBookmakers::OnSelChangeNonFavorites()
{
    m_pAddButton->setEnabled(!m_pNonFavoritesList->selectedItems().isEmpty());
}

void FavBookmakers::OnSelChangeFavorites()
{
    m_pRemoveButton->setEnabled(!m_pFavoritesList->selectedItems().isEmpty());
}

void FavBookmakers::OnAddFavorite()
{
    // The button is disabled only after an item really moved, so it waits for a new selection.
    if (MoveSelectedSorted(*m_pNonFavoritesList, *m_pFavoritesList))
        m_pAddButton->setEnabled(false);
}

void FavBookmakers::OnRemoveFavorite()
{
    if (MoveSelectedSorted(*m_pFavoritesList, *m_pNonFavoritesList))
        m_pRemoveButton->setEnabled(false);
}

void FavBookmakers::OnOK()
{
    std::vector<int> chosen;
    // The ids are collected in the favourites list's shown, name-sorted order.
    for (int row = 0; row < m_pFavoritesList->count(); ++row)
        chosen.push_back(m_pFavoritesList->item(row)->data(kIdRole).toInt());
    // KeepEachBookmakerOnce drops repeated ids before they are stored.
    g_arrFavoriteBookmakers = KeepEachBookmakerOnce(chosen);
    accept();
}

bool ChooseFavoriteBookmakers(QWidget* parent)
{
    const std::vector<int> before = g_arrFavoriteBookmakers;
    FavBookmakers dialog(parent);
    // Cancel, or an OK that leaves the same ids in the same order, returns false and rebuilds
    // nothing; the vector comparison also counts a change of order as a change.
    if (dialog.exec() != QDialog::Accepted || g_arrFavoriteBookmakers == before)
        return false;
    RebuildMatchesWindows();
    return true;
}
