#pragma once

// A modal dialog whose search lets input through while it runs: while it is
// locked, "Close", Escape and the close box do nothing, and its list offers no
// menu; the prediction shortcuts (Ctrl+1..4, O, P) reach it whichever of its
// controls has the focus.

#include <QDialog>

class QKeyEvent;
class QMenu;
class QPoint;

class CSearchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSearchDialog(QWidget* parent = nullptr);
    ~CSearchDialog() override;

    // "Close": ignored while locked.
    void OnClose();
    // The right-click menu of the dialog's list; the caller owns it. Null
    // for a dialog without one.
    virtual QMenu* CreateMenu();

protected:
    // A search runs (or a pass that must not be interrupted by a rebuild).
    virtual bool IsLocked() const = 0;
    // A prediction shortcut: -1 keeps the setting.
    virtual void SetPredictionShortcut(int type, int view) = 0;

    // The menu at the position, unless locked: its print and export would
    // take the list that the run has half built.
    void ShowMenu(const QPoint& globalPosition);

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key was handled.
    bool OnKeyDown(const QKeyEvent& event);
};
