#pragma once

// The program-wide busy state of a long operation that pumps events so that
// its windows repaint (a walk over the competition files, an import, a search,
// printing, the start-up's loading). While one lasts, the user's input (mouse
// buttons, wheel, keys, shortcuts, context menus, touch, drops and the window
// system's close requests) reaches only the widgets the run names as live,
// with everything inside them and the pop-ups they own, and the windows opened
// after the run began (its wait window, its message boxes, its file and print
// dialogs). Every other window sees none of it, so no second command can start
// over the state the run works on. Repainting, timers and the quit request go
// on as before. Input is dropped, not held back: nothing clicked meanwhile
// starts once the run has ended, not even what the window system still held
// in its queue when the run ended (see the destructor).
//
// Runs nest: input gets through only where every run that lasts lets it.
// A run names as live what stays usable while it runs: the dialog whose
// controls guard themselves (a search dialog with its "STOP", the Import
// dialog), or only a stop button: `const CBusyRun busy({stopButton});`.

#include <QPointer>

#include <initializer_list>
#include <vector>

class QEvent;
class QObject;
class QWidget;

class CBusyRun
{
public:
    explicit CBusyRun(std::initializer_list<QWidget*> live = {});
    // Delivers the events waiting in the queue before the run lets go, the
    // user's input to every window then standing dropped, live ones too.
    ~CBusyRun();
    CBusyRun(const CBusyRun&) = delete;
    CBusyRun& operator=(const CBusyRun&) = delete;

    // True while any run lasts.
    static bool IsActive();
    // False when a run that lasts keeps the event from its receiver.
    static bool LetsThrough(QObject* receiver, const QEvent& event);

private:
    bool LetsThrough(QWidget* widget) const;
    void DropQueuedInput();

    std::vector<QPointer<QWidget>> m_live;
    // The windows that stood when the run began, but those of the live
    // widgets; at its end, every window that stands.
    std::vector<QPointer<QWidget>> m_blocked;
};
