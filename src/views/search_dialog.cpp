/*
 * Implements the lock shared by search dialogs. OnClose, reject, the close event and the context
 * menu each ask the subclass's IsLocked first and do nothing while it holds. An application-wide
 * event filter, installed in the constructor and removed in the destructor, hands key presses
 * aimed at any widget of this window to OnKeyDown. OnKeyDown handles Escape and the prediction
 * shortcuts.
 */
#include "views/search_dialog.h"

#include "platform/messages.h"
#include "ui/prediction_row.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <exception>
#include <memory>

CSearchDialog::CSearchDialog(QWidget* parent) : QDialog(parent)
{
    // The filter sits on qApp rather than on the dialog, so keys reach it whichever child has the
    // focus; the destructor must remove it again.
    qApp->installEventFilter(this);
}

CSearchDialog::~CSearchDialog()
{
    qApp->removeEventFilter(this);
}

void CSearchDialog::OnClose()
{
    if (!IsLocked())
        accept();
}

QMenu* CSearchDialog::CreateMenu()
{
    return nullptr;
}

void CSearchDialog::ShowMenu(const QPoint& globalPosition)
{
    if (IsLocked())
        return;
    // The unique_ptr deletes the menu once exec returns; a null from CreateMenu simply shows
    // nothing.
    const std::unique_ptr<QMenu> menu(CreateMenu());
    if (menu)
        menu->exec(globalPosition);
}

void CSearchDialog::reject()
{
    if (!IsLocked())
        QDialog::reject();
}

void CSearchDialog::closeEvent(QCloseEvent* event)
{
    if (IsLocked()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CSearchDialog::contextMenuEvent(QContextMenuEvent* event)
{
    ShowMenu(event->globalPos());
}

bool CSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the key; keys for other windows, and keys OnKeyDown leaves, go on to
    // the default filter.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && OnKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool CSearchDialog::OnKeyDown(const QKeyEvent& event)
{
    // A shortcut would empty the list under a running search.
    if (IsLocked())
        return false;
    if (event.key() == Qt::Key_Escape && event.modifiers() == Qt::NoModifier) {
        OnClose();
        return true;
    }
    int type, view;
    if (!ReadPredictionShortcut(event, type, view))
        return false;
    // An error thrown by the subclass is shown to the user, and the key still counts as handled.
    try {
        SetPredictionShortcut(type, view);
    } catch (const std::exception& error) {
        ShowError(error.what(), "Error");
    }
    return true;
}
