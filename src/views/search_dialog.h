#pragma once

// A modal dialog whose search lets input through while it runs: while it is
// locked, "Close", Escape and the close box do nothing; the prediction
// shortcuts (Ctrl+1..4, O, P) reach it whichever of its controls has the focus.

#include <QDialog>

class QKeyEvent;

class CSearchDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSearchDialog(QWidget* parent = nullptr);
    ~CSearchDialog() override;

    // "Close": ignored while locked.
    void OnClose();

protected:
    // A search runs (or a pass that must not be interrupted by a rebuild).
    virtual bool IsLocked() const = 0;
    // A prediction shortcut: -1 keeps the setting.
    virtual void SetPredictionShortcut(int type, int view) = 0;

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key was handled.
    bool OnKeyDown(const QKeyEvent& event);
};
