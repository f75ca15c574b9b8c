/*
 * Lets the user move the actual competitions between a non-favourite list and a favourite list.
 * SplitCompetitionsByFavorite splits g_arrActualCompetitions by whether each name is in
 * g_arrFavoriteCompetitions, and OnInitDialog inserts each half into its list with InsertSorted.
 * The arrow buttons or a double click move the selected item to the other list; each button
 * becomes enabled only after a selection in its list. OK rebuilds g_arrFavoriteCompetitions from
 * the favourites list, while Cancel leaves it unchanged.
 */
#include "app/favorite_competitions_dlg.h"

#include "ui/sorted_lists.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Makes one linear search of the favourites per competition. A stored favourite that is not an
// actual competition appears in neither list.
CFavoriteSplit SplitCompetitionsByFavorite()
{
    CFavoriteSplit split;
    for (const CActualCompetition& entry : g_arrActualCompetitions) {
        const bool favorite = std::find(g_arrFavoriteCompetitions.begin(), g_arrFavoriteCompetitions.end(),
                                        entry.GetName()) != g_arrFavoriteCompetitions.end();
        (favorite ? split.favorites : split.others).push_back(entry.GetName());
    }
    return split;
}

CFavoriteCompetitionsDlg::CFavoriteCompetitionsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Favorite competitions");

    m_pNonFavoritesList = new QListWidget(this);
    // The object names give the widgets fixed names that findChild can look up.
    m_pNonFavoritesList->setObjectName("nonFavoritesList");
    m_pFavoritesList = new QListWidget(this);
    m_pFavoritesList->setObjectName("favoritesList");
    for (QListWidget* list : {m_pNonFavoritesList, m_pFavoritesList}) {
        // With single selection, each move transfers exactly one item.
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setMinimumSize(200, 180);
    }

    m_pAddButton = new QPushButton("=>", this);
    m_pAddButton->setObjectName("addFavoriteButton");
    // Both move buttons start disabled because nothing is selected yet.
    m_pAddButton->setEnabled(false);
    m_pRemoveButton = new QPushButton("<=", this);
    m_pRemoveButton->setObjectName("removeFavoriteButton");
    m_pRemoveButton->setEnabled(false);

    auto* okButton = new QPushButton("OK", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");

    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch(1);
    moveButtons->addWidget(m_pAddButton);
    moveButtons->addSpacing(16);
    moveButtons->addWidget(m_pRemoveButton);
    // The stretch of 1 above and 2 below places the arrow buttons in the upper part of the column.
    moveButtons->addStretch(2);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Actual non-favorite competitions", this), 0, 0, Qt::AlignHCenter);
    lists->addWidget(new QLabel("Actual favorite competitions", this), 0, 2, Qt::AlignHCenter);
    lists->addWidget(m_pNonFavoritesList, 1, 0);
    lists->addLayout(moveButtons, 1, 1);
    lists->addWidget(m_pFavoritesList, 1, 2);
    // Only the two list columns grow with the dialog; the button column keeps its width.
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(okButton);
    bottom->addStretch(1);
    bottom->addWidget(cancelButton);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel("F1 - Help", this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);

    connect(m_pNonFavoritesList, &QListWidget::itemSelectionChanged, this,
            &CFavoriteCompetitionsDlg::OnSelChangeNonFavorites);
    connect(m_pFavoritesList, &QListWidget::itemSelectionChanged, this,
            &CFavoriteCompetitionsDlg::OnSelChangeFavorites);
    connect(m_pNonFavoritesList, &QListWidget::itemDoubleClicked, this, &CFavoriteCompetitionsDlg::OnAddFavorite);
    connect(m_pFavoritesList, &QListWidget::itemDoubleClicked, this, &CFavoriteCompetitionsDlg::OnRemoveFavorite);
    connect(m_pAddButton, &QPushButton::clicked, this, &CFavoriteCompetitionsDlg::OnAddFavorite);
    connect(m_pRemoveButton, &QPushButton::clicked, this, &CFavoriteCompetitionsDlg::OnRemoveFavorite);
    connect(okButton, &QPushButton::clicked, this, &CFavoriteCompetitionsDlg::OnOK);
    // Cancel closes the dialog without touching g_arrFavoriteCompetitions.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    OnInitDialog();
}

void CFavoriteCompetitionsDlg::OnInitDialog()
{
    const CFavoriteSplit split = SplitCompetitionsByFavorite();
    for (const std::string& name : split.favorites)
        InsertSorted(*m_pFavoritesList, ToQString(name));
    for (const std::string& name : split.others)
        InsertSorted(*m_pNonFavoritesList, ToQString(name));
}

void CFavoriteCompetitionsDlg::OnSelChangeNonFavorites()
{
    // Any selection change enables the button; clearing the selection does not disable it again.
    m_pAddButton->setEnabled(true);
}

void CFavoriteCompetitionsDlg::OnSelChangeFavorites()
{
    m_pRemoveButton->setEnabled(true);
}

void CFavoriteCompetitionsDlg::OnAddFavorite()
{
    // The button is disabled again only when MoveSelectedSorted reports a move, so a failed move
    // leaves it usable.
    if (MoveSelectedSorted(*m_pNonFavoritesList, *m_pFavoritesList))
        m_pAddButton->setEnabled(false);
}

void CFavoriteCompetitionsDlg::OnRemoveFavorite()
{
    if (MoveSelectedSorted(*m_pFavoritesList, *m_pNonFavoritesList))
        m_pRemoveButton->setEnabled(false);
}

void CFavoriteCompetitionsDlg::OnOK()
{
    // The global list is replaced completely, in the favourites list's row order. A favourite that
    // was never listed is therefore dropped from it.
    g_arrFavoriteCompetitions.clear();
    for (int row = 0; row < m_pFavoritesList->count(); ++row)
        g_arrFavoriteCompetitions.push_back(ToStdString(m_pFavoritesList->item(row)->text()));
    // Accepted only after the global list has been rebuilt.
    accept();
}
