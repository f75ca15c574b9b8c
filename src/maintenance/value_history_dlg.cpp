/*
 * Builds the history dialog that pairs teams of the open competition with previous-season values.
 * Picking a season file reads it and replaces the global history seasons and teams with that
 * file's own earlier seasons. Teams with a case-insensitive namesake in the file leave New teams;
 * the file's other team names join HIGHER and LOWER in Values. Add records each pair as row
 * numbers of both lists in m_arrPairedTeams and m_arrPairedValues. OK turns the picked files into
 * the competition's earlier-season list, maps existing pairings onto it and applies each new pair
 * through ApplyHistoryValue; Delete clears the earlier-season files and every team's values.
 */
#include "maintenance/value_history_dlg.h"

#include "maintenance/value_history.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/messages.h"
#include "platform/number_text.h"
#include "platform/qt/qt_ui_service.h"
#include "storage/competition_file.h"
#include "storage/competition_file_walk.h"
#include "ui/sorted_lists.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QListWidget* MakeList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // With single selection, GetSelectedRow can take the first selected item as the selection.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// A column of the dialog: its caption with the count beside it (when
// given), its list and the button below (when given).
void AddColumn(QGridLayout& grid, int column, const QString& caption, QLabel* count, QListWidget* list,
               QPushButton* button)
{
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(caption, list->parentWidget()));
    if (count)
        header->addWidget(count);
    header->addStretch();
    grid.addLayout(header, 0, column);
    grid.addWidget(list, 1, column);
    if (button)
        grid.addWidget(button, 2, column);
}

// The first row of that text, ignoring case, as the lists search; -1 when none.
int FindRowIgnoringCase(const QListWidget& list, const QString& text)
{
    // Returns the first match, so of several rows that differ only in case, the later ones are
    // never found.
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

// A season's file name ("England Premier League 2023-2024.qr") is longer
// than a list's default width: the list grows to show its rows whole.
void FitListToRows(QListWidget& list)
{
    // Example: rows 250 pixels wide, a 1-pixel frame and a 16-pixel scroll bar give 250 + 2 + 16 =
    // 268. The minimum only grows, so a shorter file name added later does not shrink the list.
    const int wanted =
        list.sizeHintForColumn(0) + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
    list.setMinimumWidth(std::max(list.minimumWidth(), wanted));
}

int GetSelectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

bool Contains(const std::vector<int>& rows, int row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

bool HasNamesake(const CTeamArray& teams, const std::string& name)
{
    // Case-insensitive, unlike ApplyHistoryValue, which matches names exactly.
    return std::any_of(teams.begin(), teams.end(),
                       [&](const CTeamData& team) { return EqualsIgnoringCase(team.GetName(), name); });
}

} // namespace

CValueHistoryDlg::CValueHistoryDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("valueHistory"));
    m_pFileList = MakeList(this, "fileList");
    m_pAddButton = MakeButton(this, QStringLiteral("Add"), "addButton");
    m_pAddButton->setEnabled(false);
    m_pValueList = MakeList(this, "valueList");
    m_pPairList = MakeList(this, "pairList");
    m_pNewTeamList = MakeList(this, "newTeamList");
    m_pNewTeamCount = new QLabel(this);
    m_pNewTeamCount->setObjectName(QStringLiteral("newTeamCount"));
    // The pair count starts at 0; the new team count is set once the list has been filled.
    m_pPairCount = new QLabel(QStringLiteral("0"), this);
    m_pPairCount->setObjectName(QStringLiteral("pairCount"));
    auto* prevSeason = MakeButton(this, QStringLiteral("Prev. season"), "prevSeasonButton");
    auto* remove = MakeButton(this, QStringLiteral("Delete"), "deleteButton");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* grid = new QGridLayout;
    AddColumn(*grid, 0, QStringLiteral("Earlier seasons"), nullptr, m_pFileList, prevSeason);
    AddColumn(*grid, 1, QStringLiteral("New teams"), m_pNewTeamCount, m_pNewTeamList, nullptr);
    AddColumn(*grid, 2, QStringLiteral("Values"), nullptr, m_pValueList, m_pAddButton);
    AddColumn(*grid, 3, QStringLiteral("Pairs"), m_pPairCount, m_pPairList, nullptr);
    // "Delete" drops every earlier season, not a pair: it stands with them.
    grid->addWidget(remove, 3, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // The first level as loaded is kept because the teams' marks are positions in it, and
    // OnPrevSeason may replace g_arrHistoryTeams before OK maps the marks onto a new list.
    if (!g_arrHistoryTeams.empty())
        m_arrLoadedFirstLevel = g_arrHistoryTeams.front();
    // Every team starts as a new team; picking an earlier season removes the teams that have
    // namesakes there.
    for (const CTeamData& team : g_arrTeams)
        InsertSorted(*m_pNewTeamList, ToQString(team.GetName()));
    m_pNewTeamCount->setText(QString::number(m_pNewTeamList->count()));
    InsertSorted(*m_pValueList, QString::fromLatin1(kHigherValue));
    InsertSorted(*m_pValueList, QString::fromLatin1(kLowerValue));
    setWindowTitle(QStringLiteral("Setting History (") + ToQString(g_strCompetitionName) + QStringLiteral(")"));

    connect(prevSeason, &QPushButton::clicked, this, &CValueHistoryDlg::OnPrevSeason);
    connect(m_pAddButton, &QPushButton::clicked, this, &CValueHistoryDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CValueHistoryDlg::OnDelete);
    connect(m_pNewTeamList, &QListWidget::itemSelectionChanged, this, &CValueHistoryDlg::OnSelChange);
    connect(m_pValueList, &QListWidget::itemSelectionChanged, this, &CValueHistoryDlg::OnSelChange);
    connect(buttons, &QDialogButtonBox::accepted, this, &CValueHistoryDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CValueHistoryDlg::OnPrevSeason()
{
    const std::string path = AskOpenFileInFolder("Quorlin Files (*.qr)|*.qr||", g_strCompetitionFolder);
    // An empty path ends the pick with nothing changed.
    if (path.empty())
        return;
    AcceptChosenCompetitionFile(path);
    CWaitCursor wait;
    // Read whole before anything changes: a file that fails leaves the lists,
    // the pairs and the earlier seasons as they were.
    CWholeCompetition read;
    CWholeFileWalkOptions options;
    options.earlierSeasons = true;
    const CFileResult result = TryReadCompetitionFile(path, read, options);
    if (!result) {
        ShowError(result.GetProblemText(), "Error");
        return;
    }
    const QString fileName = ToQString(GetFileName(path));
    // A file already listed, compared ignoring case, is not added again, but its seasons and teams
    // are still read and applied.
    if (FindRowIgnoringCase(*m_pFileList, fileName) < 0) {
        m_pFileList->addItem(fileName);
        FitListToRows(*m_pFileList);
    }
    // The global earlier seasons are replaced by the ones read from this file, not merged with
    // those of earlier picks.
    g_arrHistorySeasons = std::move(read.earlierSeasons.seasons);
    g_arrHistoryTeams = std::move(read.earlierSeasons.levelTeams);
    for (const CTeamData& team : read.competition.teams) {
        const QString name = ToQString(team.GetName());
        // A team present in both seasons needs no value and leaves New teams; a team only in the
        // earlier file becomes a value naming a possible predecessor.
        if (HasNamesake(g_arrTeams, team.GetName())) {
            const int row = FindRowIgnoringCase(*m_pNewTeamList, name);
            if (row >= 0)
                delete m_pNewTeamList->takeItem(row);
        } else {
            InsertSorted(*m_pValueList, name);
        }
    }
    // The lists' rows have moved, so the rows of the pairs no longer hold.
    m_arrPairedTeams.clear();
    m_arrPairedValues.clear();
}

void CValueHistoryDlg::OnAdd()
{
    const int team = GetSelectedRow(*m_pNewTeamList);
    const int value = GetSelectedRow(*m_pValueList);
    if (team >= 0 && value >= 0) {
        const QString valueText = m_pValueList->item(value)->text();
        const bool leagueChange = GetLeagueChangeMarkOfValue(ToStdString(valueText)) != 0;
        // Each team takes one pair. HIGHER and LOWER may pair with many teams, but an earlier
        // team's name pairs only once: A | LOWER and B | LOWER are both added, while a second pair
        // for value X is refused.
        if (!Contains(m_arrPairedTeams, team) && (leagueChange || !Contains(m_arrPairedValues, value))) {
            m_arrPairedTeams.push_back(team);
            m_arrPairedValues.push_back(value);
            InsertSorted(*m_pPairList, m_pNewTeamList->item(team)->text() + QStringLiteral(" | ") + valueText);
            m_pPairCount->setText(QString::number(m_pPairList->count()));
        }
    }
    // The button stays disabled until the selection in either list changes again, so repeated
    // clicks add at most one pair.
    m_pAddButton->setEnabled(false);
}

void CValueHistoryDlg::OnSelChange()
{
    m_pAddButton->setEnabled(GetSelectedRow(*m_pNewTeamList) >= 0 && GetSelectedRow(*m_pValueList) >= 0);
}

void CValueHistoryDlg::OnOK()
{
    // Without a pick the competition keeps its earlier seasons: an empty list
    // would drop them from the stored file.
    CSeasonTeams firstLevel = m_arrLoadedFirstLevel;
    if (m_pFileList->count() > 0) {
        // The list's rows, in their order, replace the stored earlier-season file names.
        g_arrPreviousSeasonFiles.clear();
        for (int row = 0; row < m_pFileList->count(); ++row)
            g_arrPreviousSeasonFiles.push_back(ToStdString(m_pFileList->item(row)->text()));
        // A pairing lasts as a position in the first earlier seasons, so they
        // are read here as the reload will read them from the stored list (a
        // picked file it will not find there pairs nothing).
        CEarlierSeasons seasons;
        firstLevel.clear();
        // If reading fails or yields no level, firstLevel stays empty. Every existing pairing then
        // ends with -3 and pairs naming earlier teams find nothing, while HIGHER and LOWER still
        // apply.
        if (ReadEarlierSeasonsOf(g_strCompetitionFile, g_arrPreviousSeasonFiles, seasons) &&
            !seasons.levelTeams.empty())
            firstLevel = std::move(seasons.levelTeams.front());
        // The marks are positions in the list loaded with the dialog, so that list is passed as
        // before, not g_arrHistoryTeams, which a pick may have replaced.
        MovePairingsToEarlierSeasons(g_arrTeams, m_arrLoadedFirstLevel, firstLevel);
    }
    // The stored rows index the lists as they stand now, which holds because OnPrevSeason clears
    // the pairs. A pair whose team or earlier name has no exact match is skipped, as the false
    // result goes unused.
    for (size_t i = 0; i < m_arrPairedTeams.size(); ++i)
        ApplyHistoryValue(g_arrTeams, ToStdString(m_pNewTeamList->item(m_arrPairedTeams[i])->text()),
                          ToStdString(m_pValueList->item(m_arrPairedValues[i])->text()), firstLevel);
    accept();
}

void CValueHistoryDlg::OnDelete()
{
    // Only the file names and the teams' values are cleared; the dialog then closes as accepted.
    g_arrPreviousSeasonFiles.clear();
    ClearPreviousSeasonValues(g_arrTeams);
    accept();
}

bool RunValueHistoryDlg(QWidget* parent)
{
    // True when OK or Delete closed the dialog, as both call accept.
    CValueHistoryDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}
