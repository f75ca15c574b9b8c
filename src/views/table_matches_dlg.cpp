/*
 * Shows the matches behind one league-table count in a list dialog. The constructor collects the
 * matches, keeps them in m_arrMatches and draws their rows from that same array, so row i of the
 * list stays paired with m_arrMatches[i] for the double-click. Enter accepts the dialog, and
 * OpenTableMatches shows it window-modal.
 */
#include "views/table_matches_dlg.h"

#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"
#include "ui/color_list_ctrl.h"
#include "views/match_details_dlg.h"
#include "views/table_view_window.h"

#include <QKeyEvent>
#include <QVBoxLayout>

CTableMatchesDlg::CTableMatchesDlg(int team, TableCountColumn cell, const CTableMatchesOptions& options, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("tableMatches"));
    setWindowTitle(ToQString(GetTableMatchesTitle(team, cell, options)));
    m_pList = new CColorListCtrl(this);
    m_pList->setObjectName(QStringLiteral("tableMatchesList"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    {
        // The wait cursor spans collecting and drawing, and ends at the closing brace.
        CWaitCursor wait;
        m_arrMatches = CollectTableCellMatches(team, cell, options);
        const CViewTable table = BuildTableMatchesRows(team, m_arrMatches, options);
        AddViewColumns(*m_pList, table);
        DrawViewRows(*m_pList, table);
    }
    connect(m_pList, &CColorListCtrl::rowDoubleClicked, this, &CTableMatchesDlg::OnRowDoubleClicked);
    resize(520, 360);
}

void CTableMatchesDlg::OnRowDoubleClicked(int row)
{
    // Rows outside the stored matches, a negative row or one past the end, open nothing.
    if (row < 0 || static_cast<size_t>(row) >= m_arrMatches.size())
        return;
    // The row's own match, numbered by its place in this list.
    OpenMatchDetails(row, m_arrMatches[static_cast<size_t>(row)]);
}

void CTableMatchesDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter closes the list as Escape does; the list has no default command.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // accept closes the dialog, and OpenTableMatches set it to delete itself on close.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

CTableMatchesDlg* OpenTableMatches(int team, TableCountColumn cell, const CTableMatchesOptions& options, QWidget* parent)
{
    auto* dialog = new CTableMatchesDlg(team, cell, options, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
