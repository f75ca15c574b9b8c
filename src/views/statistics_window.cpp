#include "views/statistics_window.h"

#include "platform/qt/qt_ui_service.h"
#include "views/match_statistics.h"

#include "ui/color_list_ctrl.h"

#include <QComboBox>
#include <QHeaderView>

namespace {

// The lists keep the order of their build: no sort pair is ever saved.
int g_nNoSortOrder = -1;
int g_nNoSortColumn = -1;

} // namespace

CStatisticsWindow::CStatisticsWindow(int kind, const std::string& what, QWidget* parent)
    : CTableViewWindow(kind, &g_nNoSortOrder, &g_nNoSortColumn, 0, 0, parent), m_strWhat(what)
{
    // The header is no sort button.
    GetList().horizontalHeader()->setSectionsClickable(false);
}

std::string CStatisticsWindow::FormatCsv() const
{
    return FormatStatisticsCsv(GetTable(), GetStatisticTitle(), m_arrHeaders);
}

std::vector<std::string> CStatisticsWindow::GetCsvHeaderLines() const
{
    // FormatCsv writes the recorded header texts itself.
    return {};
}

std::vector<CViewMenuEntry> CStatisticsWindow::GetMenuEntries()
{
    return {
        {"Print " + m_strWhat, [this] { OnPrint(ToQString(GetStatisticTitle())); }},
        {"CSV format (Excel)", [this] { OnExportCsv(); }, "Export " + m_strWhat},
    };
}

QComboBox* CStatisticsWindow::MakeChoice(const char* name)
{
    auto* choice = new QComboBox(this);
    choice->setObjectName(QLatin1String(name));
    return choice;
}
