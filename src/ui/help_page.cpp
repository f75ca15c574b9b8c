#include "ui/help_page.h"

#include "model/globals.h"
#include "platform/directory_walk.h"
#include "platform/messages.h"
#include "platform/qt/busy_run.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <filesystem>

const char* const kHelpPageName = "quorlin.html";

std::string GetDataDirectoryHelpPage(const std::string& dataDirectory)
{
    return JoinPath(dataDirectory, kHelpPageName);
}

std::string GetInstalledHelpPage(const std::string& programDirectory)
{
    const std::filesystem::path page =
        std::filesystem::path(programDirectory) / ".." / "share" / "quorlin" / "help" / kHelpPageName;
    return page.lexically_normal().string();
}

std::string FindHelpPage(const std::string& dataDirectory, const std::string& programDirectory)
{
    for (const std::string& page : {GetDataDirectoryHelpPage(dataDirectory), GetInstalledHelpPage(programDirectory)}) {
        if (FileExists(page))
            return page;
    }
    return {};
}

void OpenHelp()
{
    const std::string programDirectory = QCoreApplication::applicationDirPath().toStdString();
    const std::string page = FindHelpPage(g_strDataDir, programDirectory);
    if (page.empty()) {
        ShowMessage("There is no help page to open. It is looked for in the data directory and in the "
                    "installation:\n" +
                        GetDataDirectoryHelpPage(g_strDataDir) + "\n" + GetInstalledHelpPage(programDirectory),
                    "Information", MessageIcon::Information);
        return;
    }
    if (!OpenWithShell(page))
        ShowError("The help page cannot be shown : " + page, "Error");
}

CHelpKey::CHelpKey(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

CHelpKey::~CHelpKey()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CHelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // The window system hands a key to the window, which passes it on to the
    // control with the focus, and to each parent after a control that ignored
    // it: taken at the control, it opens the page once. A held key opens it
    // once, too. The window is no widget yet: taken there, the key would start
    // the command before a run that holds the window could refuse it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == Qt::Key_F1 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Input as any other key, whichever event filter comes first: a
            // run refuses it where it holds the window, a live dialog takes it.
            if (!key.isAutoRepeat() && CBusyRun::LetsThrough(watched, *event))
                OpenHelp();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
