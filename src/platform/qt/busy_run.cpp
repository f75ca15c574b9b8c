#include "platform/qt/busy_run.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace {

// Keeps the user's input from the windows that the lasting runs hold.
class CBusyInputFilter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (CBusyRun::LetsThrough(watched, *event))
            return false;
        // A close request that is not refused would hide the window.
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }
};

std::vector<CBusyRun*>& LastingRuns()
{
    static std::vector<CBusyRun*> runs;
    return runs;
}

CBusyInputFilter* g_pBusyInputFilter = nullptr;

bool IsUserInput(const QEvent& event)
{
    switch (event.type()) {
    // Sent by the shortcut map itself, never as coming from the window system.
    case QEvent::Shortcut:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    // The close box: the program's own closing of a window is no input.
    case QEvent::Close:
        return event.spontaneous();
    default:
        return false;
    }
}

// The widget an event to receiver is meant for: a shortcut object stands for
// the widget it belongs to.
QWidget* ReceivingWidget(QObject* receiver)
{
    for (QObject* object = receiver; object != nullptr; object = object->parent()) {
        if (object->isWidgetType())
            return static_cast<QWidget*>(object);
    }
    return nullptr;
}

bool Holds(const std::vector<QPointer<QWidget>>& widgets, const QWidget* widget)
{
    return std::any_of(widgets.begin(), widgets.end(),
                       [widget](const QPointer<QWidget>& held) { return held.data() == widget; });
}

} // namespace

CBusyRun::CBusyRun(std::initializer_list<QWidget*> live)
{
    for (QWidget* widget : live) {
        if (widget != nullptr)
            m_live.emplace_back(widget);
    }
    if (qApp == nullptr)
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        m_blocked.emplace_back(window);
    if (LastingRuns().empty()) {
        g_pBusyInputFilter = new CBusyInputFilter;
        qApp->installEventFilter(g_pBusyInputFilter);
    }
    LastingRuns().push_back(this);
}

CBusyRun::~CBusyRun()
{
    std::vector<CBusyRun*>& runs = LastingRuns();
    if (std::find(runs.begin(), runs.end(), this) == runs.end())
        return;
    DropQueuedInput();
    // What the queue delivered may have begun and ended runs of its own.
    runs.erase(std::find(runs.begin(), runs.end(), this));
    if (runs.empty()) {
        if (qApp != nullptr)
            qApp->removeEventFilter(g_pBusyInputFilter);
        delete g_pBusyInputFilter;
        g_pBusyInputFilter = nullptr;
    }
}

void CBusyRun::DropQueuedInput()
{
    // A click made in the run's last moments, after its last pump, waits in
    // the window system's queue and would be carried out once the run let go.
    // So the run ends by having the queue delivered while it still holds the
    // windows, after a round trip to the window system (sync) that brings in
    // what the display server had queued, rather than by comparing each
    // event's time with the end's: those times are the window system's own
    // (the X server's clock; a counter under the offscreen platform and in
    // tests), with no clock of the program's to set beside them. The queue's
    // input is dropped from every window that stands now, the live ones too,
    // where a late "STOP" would start the run again; a window that opens
    // meanwhile (a message box a timer shows) takes input, to be answered.
    if (qApp == nullptr)
        return;
    m_live.clear();
    m_blocked.clear();
    for (QWidget* window : QApplication::topLevelWidgets())
        m_blocked.emplace_back(window);
    QGuiApplication::sync();
}

bool CBusyRun::IsActive()
{
    return !LastingRuns().empty();
}

bool CBusyRun::LetsThrough(QObject* receiver, const QEvent& event)
{
    if (!IsUserInput(event))
        return true;
    QWidget* widget = ReceivingWidget(receiver);
    if (widget == nullptr)
        return true;
    const std::vector<CBusyRun*>& runs = LastingRuns();
    return std::all_of(runs.begin(), runs.end(), [widget](const CBusyRun* run) { return run->LetsThrough(widget); });
}

bool CBusyRun::LetsThrough(QWidget* widget) const
{
    // Across window borders: the pop-up of a live combo box is live too.
    for (const QWidget* inner = widget; inner != nullptr; inner = inner->parentWidget()) {
        if (Holds(m_live, inner))
            return true;
    }
    return !Holds(m_blocked, widget->window());
}
