#include "maintenance/avg_powers_dlg.h"

#include "model/globals.h"
#include "model/record_sorts.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "rating/start_powers.h"
#include "storage/competition_file.h"
#include "ui/color_list_ctrl.h"
#include "ui/dialog_button.h"
#include "ui/list_helpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>

namespace {

// The first earlier season of the open competition, read into arrays of its
// own (without its chain, so the open competition's earlier seasons stay),
// its teams sorted by shown name. Nothing when there is none or it cannot be
// read whole.
std::optional<CTeamArray> ReadPreviousSeasonTeams()
{
    if (g_arrHistorySeasons.empty())
        return std::nullopt;
    CCompetition previous;
    if (!ReadCompetitionFile(g_arrHistorySeasons.front().GetName(), previous))
        return std::nullopt;
    if (!previous.teams.empty())
        SortTeamsByName(previous.teams, 0, static_cast<int>(previous.teams.size()) - 1);
    return previous.teams;
}

// Puts a row at the top of the list: cells holds the texts of the columns
// from the first, and the columns after them stay empty. A column widens for
// a text it cannot show whole: the marks are wider than the averages.
void InsertTopRow(CColorListCtrl& list, std::initializer_list<QString> cells)
{
    auto cell = cells.begin();
    InsertColoredListItem(list, 0, false, false, false, 0, *cell, kDefaultColor, false);
    int column = 1;
    for (++cell; cell != cells.end(); ++cell)
        SetColoredListSubItem(list, 0, column, false, false, false, 0, *cell, kDefaultColor);
    if (list.WidenColumnsForRow(0))
        list.setMinimumWidth(GetWholeColumnsWidth(list, true));
}

} // namespace

CAvgPowersDlg::CAvgPowersDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("avgPowers"));
    setWindowTitle(QStringLiteral("Avg Powers"));
    m_pList = new CColorListCtrl(this);
    m_pList->setObjectName(QStringLiteral("list"));
    QPushButton* ok = MakeDialogButton("OK", "ok", this);
    ok->setDefault(true);
    QPushButton* update = MakeDialogButton("UPDATE", "update", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(update);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);

    int column = 0;
    AddListColumn(*m_pList, column, QStringLiteral("Team"), 100, kFormatLeft);
    AddListColumn(*m_pList, column, QStringLiteral("ASF Avg"), 50, kFormatRight);
    AddListColumn(*m_pList, column, QStringLiteral("HM Avg"), 50, kFormatRight);
    AddListColumn(*m_pList, column, QStringLiteral("AM Avg"), 50, kFormatRight);
    m_pList->setMinimumHeight(GetListHeightForRows(25));
    m_pList->setMinimumWidth(GetWholeColumnsWidth(*m_pList, true));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(update, &QPushButton::clicked, this, &CAvgPowersDlg::OnUpdate);

    FillList();
}

void CAvgPowersDlg::FillList()
{
    CWaitCursor wait;
    m_pList->DeleteAllColorItems();
    const std::optional<CTeamArray> previous = ReadPreviousSeasonTeams();
    if (!previous)
        return;
    for (const CTeamData& team : *previous) {
        InsertTopRow(*m_pList, {ToQString(team.GetName()), QString::number(team.GetAverageOverallPower()),
                                QString::number(team.GetAverageHomePower()),
                                QString::number(team.GetAverageAwayPower())});
    }
    for (const CTeamData& team : g_arrTeams) {
        const QString name = ToQString(team.GetName());
        switch (team.GetPrevOverallPower()) {
        case kCameFromHigherCompetition: InsertTopRow(*m_pList, {name, QStringLiteral("HIGHER")}); break;
        case kCameFromLowerCompetition: InsertTopRow(*m_pList, {name, QString(), QStringLiteral("lower")}); break;
        case kNoLeagueChange:
            InsertTopRow(*m_pList, {name, QString(), QString(), QStringLiteral("Unknown")});
            break;
        default: break; // it has the previous season's averages
        }
    }
}

void CAvgPowersDlg::OnUpdate()
{
    CWaitCursor wait;
    if (const std::optional<CTeamArray> previous = ReadPreviousSeasonTeams())
        SetStartPowersFromPreviousSeason(*previous, g_arrTeams);
}

bool RunAvgPowersDlg(QWidget* parent)
{
    CAvgPowersDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}
