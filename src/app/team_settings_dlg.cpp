/*
 * Edits a copy of the open competition's teams in a dialog. A combo box picks a team by its shown
 * name, a line edit renames it, three combo boxes set its start powers, and a colour list shows
 * every team. m_nSelectedTeam indexes the copy, while m_nSelectedRow is the list row showing that
 * team; the row is found again by shown name after each fill or sort. Each edit changes the copy
 * first and then repaints only that row. Home and away rows are recognised by comparing shown
 * names with m_strHomeTeam and m_strAwayTeam, which a rename keeps current. Apply only accepts the
 * dialog; the caller then reads the copy through the getters.
 */
#include "app/team_settings_dlg.h"

#include "model/competition_list.h"
#include "model/globals.h"
#include "model/helpers.h"
#include "platform/byte_stream.h"
#include "platform/directory_walk.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/byte_length_validator.h"
#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "ui/list_print_job.h"
#include "ui/sorted_lists.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

// Only a file name: OnExport joins it to g_strDataDir.
const char* const kTeamSettingsExportFile = "TeamSettExp.dat";

namespace {

// Column numbers of the team list; StartPower takes the three power columns.
constexpr int kTeamColumn = 0;
constexpr int kStartOverallColumn = 1;
constexpr int kStartHomeColumn = 2;
constexpr int kStartAwayColumn = 3;

// Space between the list and the buttons, and below the buttons.
constexpr int kButtonGap = 15;

// Shown in each power cell outside a calculated league, in place of a number.
const char* const kNoPowerText = "---";

// Any column other than the overall or home one yields the away power, so the team column must not
// be passed here.
int StartPower(const CTeamData& team, int column)
{
    if (column == kStartOverallColumn)
        return team.GetStartOverallPower();
    if (column == kStartHomeColumn)
        return team.GetStartHomePower();
    return team.GetStartAwayPower();
}

} // namespace

// (2000 - 400) / 50 + 1 = 33 ascending values; the combo boxes list them in this order and find a
// stored power by its text.
std::vector<int> GetStartPowerChoices()
{
    std::vector<int> choices;
    for (int power = 400; power <= 2000; power += 50)
        choices.push_back(power);
    return choices;
}

// Searches in the copy's order, not the list's sorted order. With duplicate shown names only the
// first index would be found, which is why CanRenameTeam refuses a name already in use.
int FindTeamByDisplayName(const CTeamArray& teams, const std::string& name)
{
    for (size_t i = 0; i < teams.size(); ++i) {
        if (teams[i].GetDisplayName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool CanRenameTeam(const CTeamArray& teams, int selected, const std::string& name)
{
    // Characters, not bytes: a name of two accented letters is still too short.
    if (CountUtf8Characters(name) <= 2)
        return false;
    // An out-of-range selection counts as none, and then only the length rule applies. Example:
    // "Abc" with team 0 selected passes the length test, then is refused if any team, team 0
    // included, already shows "Abc".
    if (selected < 0 || selected >= static_cast<int>(teams.size()))
        return true;
    // The team's own name renames nothing; another team's would make two
    // teams look alike in every list.
    return FindTeamByDisplayName(teams, name) < 0;
}

// The headings are fixed here, so they must stay in step with the four columns added in
// OnInitDialog.
std::string FormatTeamSettingsCsv(const CColorListCtrl& list, const std::string& title)
{
    return FormatListCsv(list, title, {"Team;Start OP;Start HP;Start AP"}, CsvCellBlank::BeforeEveryCell);
}

// Example: a team shown as "Lions" with powers 1200, 1100 and 1300 gives "Lions|1200|1100|1300"
// and a line break in a calculated league, and "Lions" and a line break otherwise.
std::string FormatTeamSettingsExport(const CTeamArray& teams, bool calculatedLeague)
{
    std::string text;
    for (const CTeamData& team : teams) {
        text += team.GetDisplayName();
        if (calculatedLeague) {
            text += "|" + std::to_string(team.GetStartOverallPower()) + "|" + std::to_string(team.GetStartHomePower()) +
                    "|" + std::to_string(team.GetStartAwayPower());
        }
        text += "\n";
    }
    return text;
}

// The copy, the home and away names and the calculated-league flag are taken from the globals
// once, here; edits touch only these members until the caller applies them.
CTeamSettingsDlg::CTeamSettingsDlg(QWidget* parent)
    : QDialog(parent), m_arrTeams(g_arrTeams), m_strHomeTeam(g_strHomeTeam), m_strAwayTeam(g_strAwayTeam),
      m_bCalculatedLeague(IsCalculatedLeague())
{
    setWindowTitle(QStringLiteral("Team settings"));

    auto* teamGroup = new QGroupBox(QStringLiteral("Team"), this);
    m_pTeamCombo = new QComboBox(teamGroup);
    m_pTeamCombo->setObjectName(QStringLiteral("teamCombo"));
    m_pTeamCombo->setMinimumWidth(160);
    m_pNewNameEdit = new QLineEdit(teamGroup);
    m_pNewNameEdit->setObjectName(QStringLiteral("newTeamNameEdit"));
    // Names are stored in fixed fields: the limit is kept where the name is typed.
    auto* validator = new CByteLengthValidator(kTeamNameMaxBytes, m_pNewNameEdit);
    m_pNewNameEdit->setValidator(validator);
    m_pChangeNameButton = new QPushButton(QStringLiteral("Change name"), teamGroup);
    m_pChangeNameButton->setObjectName(QStringLiteral("changeNameButton"));
    // Stays disabled until OnChangeNewTeamName finds a name that CanRenameTeam accepts.
    m_pChangeNameButton->setEnabled(false);
    // Not auto-default, so Enter goes to Apply, the dialog's default button, rather than renaming.
    m_pChangeNameButton->setAutoDefault(false);
    auto* teamLayout = new QVBoxLayout(teamGroup);
    teamLayout->addWidget(m_pTeamCombo);
    teamLayout->addWidget(new QLabel(QStringLiteral("New team name"), teamGroup));
    teamLayout->addWidget(m_pNewNameEdit);
    // The label takes its text from the validator, so the shown rule and the enforced limit share
    // one source.
    auto* nameRule = new QLabel(validator->GetRuleText(), teamGroup);
    nameRule->setObjectName(QStringLiteral("newTeamNameRule"));
    nameRule->setWordWrap(true);
    teamLayout->addWidget(nameRule);
    teamLayout->addWidget(m_pChangeNameButton, 0, Qt::AlignLeft);

    auto* powersGroup = new QGroupBox(QStringLiteral("Start powers"), this);
    auto* powersLayout = new QGridLayout(powersGroup);
    m_pOverallCombo = new QComboBox(powersGroup);
    m_pOverallCombo->setObjectName(QStringLiteral("overallPowerCombo"));
    m_pHomeCombo = new QComboBox(powersGroup);
    m_pHomeCombo->setObjectName(QStringLiteral("homePowerCombo"));
    m_pAwayCombo = new QComboBox(powersGroup);
    m_pAwayCombo->setObjectName(QStringLiteral("awayPowerCombo"));
    // One grid row per power, with the label in column 0 and its combo box in column 1.
    const std::pair<const char*, QComboBox*> powerRows[] = {
        {"Overall", m_pOverallCombo}, {"Home", m_pHomeCombo}, {"Away", m_pAwayCombo}};
    int gridRow = 0;
    for (const auto& [label, combo] : powerRows) {
        powersLayout->addWidget(new QLabel(QString::fromLatin1(label), powersGroup), gridRow, 0);
        powersLayout->addWidget(combo, gridRow, 1);
        ++gridRow;
    }
    // The stretch row below the three pairs keeps them at the top when the team group is taller.
    powersLayout->setRowStretch(gridRow, 1);

    m_pList = new CColorListCtrl(this);
    m_pList->setObjectName(QStringLiteral("teamList"));

    m_pApplyButton = new QPushButton(QStringLiteral("Apply"), this);
    m_pApplyButton->setObjectName(QStringLiteral("applyButton"));
    m_pApplyButton->setDefault(true);
    m_pExportButton = new QPushButton(QStringLiteral("Export"), this);
    m_pExportButton->setObjectName(QStringLiteral("exportButton"));
    m_pExportButton->setAutoDefault(false);
    m_pCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_pCancelButton->setAutoDefault(false);

    auto* groups = new QHBoxLayout;
    groups->addWidget(teamGroup, 1);
    groups->addWidget(powersGroup);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("F1 - Help"), this));
    buttons->addStretch(1);
    buttons->addWidget(m_pApplyButton);
    buttons->addWidget(m_pExportButton);
    buttons->addWidget(m_pCancelButton);

    auto* listAndButtons = new QVBoxLayout;
    listAndButtons->setSpacing(kButtonGap);
    listAndButtons->addWidget(m_pList);
    listAndButtons->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(listAndButtons);
    QMargins margins = layout->contentsMargins();
    margins.setBottom(kButtonGap);
    layout->setContentsMargins(margins);
    // With SetFixedSize the dialog takes its layout's size hint and cannot be resized, which is
    // why OnInitDialog gives the list a fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user's choice, not on setCurrentIndex, so filling or resetting the
    // combo boxes never runs these slots.
    connect(m_pTeamCombo, qOverload<int>(&QComboBox::activated), this, &CTeamSettingsDlg::OnSelEndOkTeam);
    // textChanged also fires on a setText that changes the text, so choosing a team re-evaluates
    // the Change name button.
    connect(m_pNewNameEdit, &QLineEdit::textChanged, this, &CTeamSettingsDlg::OnChangeNewTeamName);
    connect(m_pChangeNameButton, &QPushButton::clicked, this, &CTeamSettingsDlg::OnChangeName);
    connect(m_pOverallCombo, qOverload<int>(&QComboBox::activated), this, &CTeamSettingsDlg::OnSelEndOkOverallPower);
    connect(m_pHomeCombo, qOverload<int>(&QComboBox::activated), this, &CTeamSettingsDlg::OnSelEndOkHomePower);
    connect(m_pAwayCombo, qOverload<int>(&QComboBox::activated), this, &CTeamSettingsDlg::OnSelEndOkAwayPower);
    connect(m_pList, &CColorListCtrl::columnClicked, this, &CTeamSettingsDlg::OnColumnClickList);
    connect(m_pList, &CColorListCtrl::rightClicked, this, &CTeamSettingsDlg::OnContextMenu);
    // Apply only accepts. Cancel needs no undo, since only the copy was edited.
    connect(m_pApplyButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pExportButton, &QPushButton::clicked, this, &CTeamSettingsDlg::OnExport);
    connect(m_pCancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, once every widget and connection exists.
    OnInitDialog();
}

void CTeamSettingsDlg::OnInitDialog()
{
    // The export to the fixed file is offered only in the maintenance start mode; the CSV export
    // in the context menu is always there.
    m_pExportButton->setVisible(g_nStartMode == kMaintenanceStartMode);

    int column = 0;
    AddListColumn(*m_pList, column, QStringLiteral("Team"), 120, kFormatLeft);
    AddListColumn(*m_pList, column, QStringLiteral("Start OP"), 60, kFormatRight);
    AddListColumn(*m_pList, column, QStringLiteral("Start HP"), 60, kFormatRight);
    AddListColumn(*m_pList, column, QStringLiteral("Start AP"), 60, kFormatRight);
    // One sort state is added for each column added above, counted in column.
    for (int i = 0; i < column; ++i)
        m_pList->AddSortState(-1);

    FillTeamCombo();
    for (QComboBox* combo : {m_pOverallCombo, m_pHomeCombo, m_pAwayCombo}) {
        for (const int power : GetStartPowerChoices())
            combo->addItem(QString::number(power));
        // Nothing chosen until a team is: a combo box of Qt would show its first value.
        combo->setCurrentIndex(-1);
        // Outside a calculated league no power can be chosen, matching the list's kNoPowerText
        // cells.
        combo->setEnabled(m_bCalculatedLeague);
    }

    FillTeamList();

    // The list shows every column side by side and its rows up to a limit;
    // the fixed-size layout then puts the buttons and the dialog's end below it.
    m_pList->setFixedSize(GetWholeColumnsWidth(*m_pList, true), GetListHeightForRows(GetTeamCount()));

    // Nothing is selected yet, so the power slots and OnChangeName do nothing until a team is
    // chosen.
    m_nSelectedTeam = -1;
    m_nSelectedRow = -1;
}

void CTeamSettingsDlg::FillTeamCombo()
{
    m_pTeamCombo->clear();
    for (const CTeamData& team : m_arrTeams)
        InsertSorted(*m_pTeamCombo, ToQString(team.GetDisplayName()));
    // Names are inserted sorted, and no entry is left chosen, so a team must be picked before any
    // edit.
    m_pTeamCombo->setCurrentIndex(-1);
}

void CTeamSettingsDlg::FillTeamList()
{
    CWaitCursor wait;
    m_pList->DeleteAllColorItems();
    int row = 0;
    for (const CTeamData& team : m_arrTeams) {
        // A row is marked by comparing its shown name with the home and away names held by the
        // dialog.
        const bool isHome = IsHomeTeamName(team.GetDisplayName());
        const bool isAway = IsAwayTeamName(team.GetDisplayName());
        InsertColoredListItem(*m_pList, row, isHome, isAway, false, 0, ToQString(team.GetDisplayName()),
                              kDefaultColor, false);
        int column = kStartOverallColumn;
        while (column <= kStartAwayColumn) {
            const QString text = m_bCalculatedLeague ? QString::number(StartPower(team, column))
                                                     : QString::fromLatin1(kNoPowerText);
            SetColoredListSubItem(*m_pList, row, column, isHome, isAway, false, 0, text, kDefaultColor);
        }
        ++row;
    }
    // A negative saved column or order means no saved sort, and the rows stay in the copy's order.
    if (g_nTeamSettingsSortColumn >= 0 && g_nTeamSettingsSortOrder >= 0)
        SortListRows(*m_pList, g_nTeamSettingsSortColumn, g_nTeamSettingsSortOrder, 0, -1);
    // Rows may have moved, so the selected team's row is looked up again.
    FindSelectedRow();
}

void CTeamSettingsDlg::FindSelectedRow()
{
    m_nSelectedRow = -1;
    if (m_nSelectedTeam < 0)
        return;
    // Matches on the team column's text; because shown names are kept distinct, the first match is
    // the selected team's row.
    const QString name = ToQString(m_arrTeams[static_cast<size_t>(m_nSelectedTeam)].GetDisplayName());
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->GetItemText(row, kTeamColumn) == name) {
            m_nSelectedRow = row;
            return;
        }
    }
}

QComboBox* CTeamSettingsDlg::PowerCombo(PowerKind kind) const
{
    if (kind == kOverallPower)
        return m_pOverallCombo;
    return kind == kHomePower ? m_pHomeCombo : m_pAwayCombo;
}

void CTeamSettingsDlg::OnSelEndOkTeam()
{
    // Cleared first, so each early return leaves no team selected.
    m_nSelectedTeam = -1;
    if (m_pTeamCombo->currentIndex() < 0)
        return;
    const std::string name = ToStdString(m_pTeamCombo->currentText());
    if (name.empty())
        return;
    const int team = FindTeamByDisplayName(m_arrTeams, name);
    if (team < 0)
        return;
    m_nSelectedTeam = team;
    const CTeamData& data = m_arrTeams[static_cast<size_t>(team)];
    // Indexed by PowerKind, whose values 0, 1 and 2 follow this order.
    const int powers[] = {data.GetStartOverallPower(), data.GetStartHomePower(), data.GetStartAwayPower()};
    for (const PowerKind kind : {kOverallPower, kHomePower, kAwayPower}) {
        // A stored power that is no choice leaves the combo as it was.
        QComboBox* combo = PowerCombo(kind);
        const int index = combo->findText(QString::number(powers[kind]), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
    // This comes after m_nSelectedTeam is set. The textChanged it causes runs OnChangeNewTeamName,
    // and CanRenameTeam then finds the team's own name in use and disables Change name.
    m_pNewNameEdit->setText(ToQString(data.GetDisplayName()));
    FindSelectedRow();
}

void CTeamSettingsDlg::OnChangeNewTeamName()
{
    m_strNewTeamName = ToStdString(m_pNewNameEdit->text());
    m_pChangeNameButton->setEnabled(CanRenameTeam(m_arrTeams, m_nSelectedTeam, m_strNewTeamName));
}

void CTeamSettingsDlg::OnChangeName()
{
    if (m_strNewTeamName.empty() || m_nSelectedTeam < 0)
        return;
    // Apply carries the name into every season of the competition.
    if (!CheckTypedName(m_strNewTeamName, "New team name"))
        return;
    CTeamData& team = m_arrTeams[static_cast<size_t>(m_nSelectedTeam)];
    // The old name is read before any member changes, because IsHomeTeamName and IsAwayTeamName
    // compare with m_strHomeTeam and m_strAwayTeam, which still hold it until below.
    const std::string oldName = team.GetDisplayName();
    team.SetDisplayName(m_strNewTeamName);

    // The row keeps the look it had: a renamed home or away team stays marked.
    const bool isHome = IsHomeTeamName(oldName);
    const bool isAway = IsAwayTeamName(oldName);
    // When no valid row is known, nothing is repainted, yet the copy still takes the new name.
    if (m_nSelectedRow >= 0 && m_nSelectedRow < m_pList->GetItemCount()) {
        int column = kTeamColumn;
        SetColoredListSubItem(*m_pList, m_nSelectedRow, column, isHome, isAway, false, 0, ToQString(m_strNewTeamName),
                              kDefaultColor);
    }
    // The home and away names follow the rename, so the getters return the new name and later
    // fills still mark the row.
    if (isHome)
        m_strHomeTeam = m_strNewTeamName;
    if (isAway)
        m_strAwayTeam = m_strNewTeamName;

    // The combo box is rebuilt so the new name sorts into place, then the renamed team is chosen
    // again. setCurrentIndex emits no activated, so the selection indices stay as they are.
    FillTeamCombo();
    m_pTeamCombo->setCurrentIndex(
        m_pTeamCombo->findText(ToQString(m_strNewTeamName), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CTeamSettingsDlg::OnSelEndOkPower(PowerKind kind)
{
    if (m_nSelectedTeam < 0)
        return;
    QComboBox* combo = PowerCombo(kind);
    if (combo->currentIndex() < 0)
        return;
    // The combo box holds only numbers from GetStartPowerChoices, so its text converts directly,
    // for example "1250" to 1250.
    const int power = combo->currentText().toInt();
    CTeamData& team = m_arrTeams[static_cast<size_t>(m_nSelectedTeam)];
    int column = kStartOverallColumn;
    if (kind == kOverallPower) {
        team.SetStartOverallPower(power);
    } else if (kind == kHomePower) {
        team.SetStartHomePower(power);
        column = kStartHomeColumn;
    } else {
        team.SetStartAwayPower(power);
        column = kStartAwayColumn;
    }
    // Only the cell of the changed power is repainted, with the row's home and away marks kept.
    if (m_nSelectedRow >= 0 && m_nSelectedRow < m_pList->GetItemCount()) {
        SetColoredListSubItem(*m_pList, m_nSelectedRow, column, IsHomeTeamName(team.GetDisplayName()),
                              IsAwayTeamName(team.GetDisplayName()), false, 0, QString::number(power), kDefaultColor);
    }
}

void CTeamSettingsDlg::OnSelEndOkOverallPower()
{
    OnSelEndOkPower(kOverallPower);
}

void CTeamSettingsDlg::OnSelEndOkHomePower()
{
    OnSelEndOkPower(kHomePower);
}

void CTeamSettingsDlg::OnSelEndOkAwayPower()
{
    OnSelEndOkPower(kAwayPower);
}

void CTeamSettingsDlg::SortRows(int column, int direction)
{
    SortListRows(*m_pList, column, direction, 0, -1);
    // The selected row follows its team, so later edits land on the right row.
    FindSelectedRow();
}

void CTeamSettingsDlg::OnColumnClickList(int column)
{
    if (column < 0 || column >= m_pList->GetHeaderColumnCount())
        return;
    // NextSortDirection advances the state. Column and state are saved in the globals, so the next
    // FillTeamList sorts the same way.
    int state = m_pList->GetSortState(column);
    NextSortDirection(state);
    m_pList->SetSortState(column, state);
    g_nTeamSettingsSortColumn = column;
    g_nTeamSettingsSortOrder = state;
    SortRows(column, state);
}

void CTeamSettingsDlg::OnDefaultSortOrdering()
{
    g_nTeamSettingsSortColumn = -1;
    g_nTeamSettingsSortOrder = -1;
    // With the globals cleared, a later FillTeamList applies no sort; for now the rows are sorted
    // by team name in direction 1.
    SortRows(kTeamColumn, 1);
}

std::string CTeamSettingsDlg::GetListTitle() const
{
    // Taken from the window title as shown, followed by the competition's name.
    return ToStdString(windowTitle()) + " : " + g_strCompetitionName;
}

void CTeamSettingsDlg::AddMenuActions(QMenu& menu)
{
    menu.addAction(QStringLiteral("Print team settings"), this, &CTeamSettingsDlg::OnPrintTeamSettings);
    menu.addAction(QStringLiteral("Default sort-ordering"), this, &CTeamSettingsDlg::OnDefaultSortOrdering);
    QMenu* exportMenu = menu.addMenu(QStringLiteral("Export team settings"));
    exportMenu->addAction(QStringLiteral("CSV format (Excel)"), this, &CTeamSettingsDlg::OnExportCsv);
}

void CTeamSettingsDlg::OnContextMenu(const QPoint& globalPosition)
{
    QMenu menu(QStringLiteral("Menu"), this);
    AddMenuActions(menu);
    menu.exec(globalPosition);
}

void CTeamSettingsDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Right-clicks elsewhere in the dialog open the same menu as the list's right-click.
    OnContextMenu(event->globalPos());
}

void CTeamSettingsDlg::OnPrintTeamSettings()
{
    CListPrintJob job;
    job.m_pListCtrl = m_pList;
    job.m_strTitle = ToQString(GetListTitle());
    job.Print();
}

void CTeamSettingsDlg::OnExportCsv()
{
    // Built from the list control, not from the copy, so the CSV follows the rows as shown.
    ExportCsv([this] { return FormatTeamSettingsCsv(*m_pList, GetListTitle()); });
}

void CTeamSettingsDlg::OnExport()
{
    // The data editors' tools read the export from its fixed place.
    const std::string path = JoinPath(g_strDataDir, kTeamSettingsExportFile);
    try {
        // Written from the copy, so edits not yet applied are exported too; only a CFileException
        // is caught and reported.
        WriteWholeFile(path, FormatTeamSettingsExport(m_arrTeams, m_bCalculatedLeague));
    } catch (const CFileException& e) {
        ShowError("File problem : " + e.GetFileName(), "Error");
    }
}
