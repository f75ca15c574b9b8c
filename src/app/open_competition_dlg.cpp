/*
 * Lets the user pick a competition to open, either an entry of the global competition list,
 * optionally filtered to favourites and to competitions with open fixtures, or any file through
 * the file dialog. The constructor builds the widgets and copies the stored filter settings into
 * members. FillCompetitionList refills the list from GetOfferedCompetitions, and both check boxes
 * go through ReadFilters, which refills the list and sets the OK button again. OnOK and
 * OnOldCompetitions set the chosen file and name before accepting, and StoreFilterSettings writes
 * the filters back into the globals.
 */
#include "app/open_competition_dlg.h"

#include "app/favorite_competitions_dlg.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "ui/sorted_lists.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

// Returns true at the first part file whose name matches, ignoring case, a fixture list whose
// HasOpenFixtures holds. A competition with no parts, or an empty fixture array, gives false. The
// cost is parts times fixture lists.
bool HasPresentFixtures(const CActualCompetition& competition)
{
    for (const CCompetitionPartData& part : competition.GetParts()) {
        for (const CCompetitionFixtures& fixtures : g_arrCompetitionFixtures) {
            if (fixtures.HasOpenFixtures() && EqualsIgnoringCase(part.GetFileName(), fixtures.GetName()))
                return true;
        }
    }
    return false;
}

// Each filter only removes entries, so with both false every name of g_arrActualCompetitions comes
// back in order. Example: entries {A, B, C} with favourites {B} and onlyFavorites gives {B}; a
// favourite "b" would not match.
std::vector<std::string> GetOfferedCompetitions(bool onlyFavorites, bool onlyWithFixtures)
{
    std::vector<std::string> offered;
    for (const CActualCompetition& entry : g_arrActualCompetitions) {
        if (onlyFavorites && std::find(g_arrFavoriteCompetitions.begin(), g_arrFavoriteCompetitions.end(),
                                       entry.GetName()) == g_arrFavoriteCompetitions.end())
            continue;
        if (onlyWithFixtures && !HasPresentFixtures(entry))
            continue;
        offered.push_back(entry.GetName());
    }
    return offered;
}

// The filter members start from the globals, not from the check boxes, so StoreFilterSettings
// reports no change unless a box was clicked. OK starts disabled because nothing is selected yet.
COpenCompetitionDlg::COpenCompetitionDlg(QWidget* parent)
    : QDialog(parent), m_bShowOnlyFavorites(g_bShowOnlyFavorites), m_bShowOnlyWithFixtures(g_bShowOnlyWithFixtures)
{
    setWindowTitle("Open competition");

    m_pList = new QListWidget(this);
    m_pList->setObjectName("competitionList");
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setMinimumSize(290, 270);

    m_pOkButton = new QPushButton("OK", this);
    m_pOkButton->setObjectName("okButton");
    m_pOkButton->setDefault(true);
    m_pOkButton->setEnabled(false);
    auto* oldButton = new QPushButton("Old competitions", this);
    oldButton->setObjectName("oldCompetitionsButton");
    auto* favoritesButton = new QPushButton("Favorites", this);
    favoritesButton->setObjectName("favoritesButton");
    auto* closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("closeButton");

    m_pOnlyFavoritesCheck = new QCheckBox("Show only favorite competitions", this);
    m_pOnlyFavoritesCheck->setObjectName("showOnlyFavoritesCheck");
    m_pOnlyWithFixturesCheck = new QCheckBox("Show only competitions with present fixtures", this);
    m_pOnlyWithFixturesCheck->setObjectName("showOnlyWithFixturesCheck");

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Season leagues/competitions", this), 0, Qt::AlignHCenter);
    left->addWidget(m_pList, 1);
    left->addWidget(m_pOnlyFavoritesCheck);
    left->addWidget(m_pOnlyWithFixturesCheck);

    auto* right = new QVBoxLayout;
    right->addSpacing(12);
    for (QPushButton* button : {m_pOkButton, oldButton, favoritesButton, closeButton}) {
        right->addWidget(button);
        right->addSpacing(12);
    }
    right->addStretch(1);
    right->addWidget(new QLabel("F1 - Help", this), 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(m_pList, &QListWidget::itemSelectionChanged, this, &COpenCompetitionDlg::OnSelChangeList);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &COpenCompetitionDlg::OnDblClkList);
    connect(m_pOkButton, &QPushButton::clicked, this, &COpenCompetitionDlg::OnOK);
    connect(oldButton, &QPushButton::clicked, this, &COpenCompetitionDlg::OnOldCompetitions);
    connect(favoritesButton, &QPushButton::clicked, this, &COpenCompetitionDlg::OnFavorites);
    // Close rejects without touching the chosen file or competition, so both stay empty.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pOnlyFavoritesCheck, &QCheckBox::clicked, this, &COpenCompetitionDlg::OnShowOnlyFavorites);
    connect(m_pOnlyWithFixturesCheck, &QCheckBox::clicked, this, &COpenCompetitionDlg::OnShowOnlyWithFixtures);

    // Runs after the connections, but setChecked does not emit clicked, so the initial check
    // states do not trigger ReadFilters.
    OnInitDialog();
}

void COpenCompetitionDlg::OnInitDialog()
{
    m_pOnlyFavoritesCheck->setChecked(m_bShowOnlyFavorites != 0);
    m_pOnlyWithFixturesCheck->setChecked(m_bShowOnlyWithFixtures != 0);
    FillCompetitionList();
}

void COpenCompetitionDlg::FillCompetitionList()
{
    // A refill is no selection change of the user's: the OK button keeps its
    // state unless the caller sets it.
    const QSignalBlocker blocker(m_pList);
    m_pList->clear();
    for (const std::string& name : GetOfferedCompetitions(m_bShowOnlyFavorites != 0, m_bShowOnlyWithFixtures != 0))
        InsertSorted(*m_pList, ToQString(name));
}

bool COpenCompetitionDlg::StoreFilterSettings()
{
    // The favourites flag seeds the result, so a favourites edit alone is enough to ask for a
    // save. Each filter that differs is copied into its global.
    bool changed = m_bFavoritesChanged;
    if (g_bShowOnlyFavorites != m_bShowOnlyFavorites) {
        g_bShowOnlyFavorites = m_bShowOnlyFavorites;
        changed = true;
    }
    if (g_bShowOnlyWithFixtures != m_bShowOnlyWithFixtures) {
        g_bShowOnlyWithFixtures = m_bShowOnlyWithFixtures;
        changed = true;
    }
    return changed;
}

void COpenCompetitionDlg::EnableOkBySelection()
{
    // Counts selected items, not the current item, since a list can have a current item with
    // nothing selected.
    m_pOkButton->setEnabled(!m_pList->selectedItems().isEmpty());
}

void COpenCompetitionDlg::OnSelChangeList()
{
    EnableOkBySelection();
}

void COpenCompetitionDlg::OnOK()
{
    // Cleared first, so a call with no selection leaves no file from an earlier attempt, and the
    // dialog stays open.
    m_strChosenFile.clear();
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    m_strChosenCompetition = ToStdString(selected.front()->text());
    // The file may be empty when the entry has no part file; the dialog accepts anyway.
    m_strChosenFile = GetFirstCompetitionFile(m_strChosenCompetition);
    accept();
}

void COpenCompetitionDlg::OnDblClkList()
{
    OnOK();
}

void COpenCompetitionDlg::OnOldCompetitions()
{
    const std::string path =
        GetMessageService().AskOpenFileName({}, "Quorlin Files (*.qr)|*.qr||", g_strCompetitionFolder);
    if (path.empty())
        return;
    // The chosen file's folder is stored, so the next file dialog starts there.
    g_strCompetitionFolder = GetDirectoryPart(path);
    AcceptChosenCompetitionFile(path);
    m_strChosenFile = path;
    // An empty name tells the caller this file did not come from the list.
    m_strChosenCompetition.clear();
    accept();
}

void COpenCompetitionDlg::OnFavorites()
{
    CFavoriteCompetitionsDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Set even when the favourites filter is off, so that StoreFilterSettings asks for a save. The
    // list is refilled only when that filter shapes it.
    m_bFavoritesChanged = true;
    if (m_bShowOnlyFavorites != 0)
        FillCompetitionList();
}

void COpenCompetitionDlg::ReadFilters()
{
    // Stored as 1 or 0 to match the int globals they are compared with in StoreFilterSettings.
    m_bShowOnlyFavorites = m_pOnlyFavoritesCheck->isChecked() ? 1 : 0;
    m_bShowOnlyWithFixtures = m_pOnlyWithFixturesCheck->isChecked() ? 1 : 0;
    FillCompetitionList();
    EnableOkBySelection();
}

void COpenCompetitionDlg::OnShowOnlyFavorites()
{
    ReadFilters();
}

void COpenCompetitionDlg::OnShowOnlyWithFixtures()
{
    ReadFilters();
}
