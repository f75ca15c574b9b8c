#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "maintenance/maintenance_windows.h"
#include "model/globals.h"
#include "platform/memory_policy.h"
#include "platform/qt/qt_ui_service.h"
#include "views/view_commands.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

struct CCommandLine
{
    bool maintenanceMode = false;
    // For the build's start check: end as soon as the main window has started.
    bool quitAfterStartUp = false;
};

// The command line, read before any window system is needed, so that --help
// works without a display.
CCommandLine ParseCommandLine(int argc, char* argv[])
{
    QCoreApplication parsing(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorlin"));
    QCoreApplication::setApplicationVersion(QStringLiteral("6.03"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quorlin: football analysis. The data directory is the folder it is started in."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption maintenance(QStringLiteral("maintenance"),
                                         QStringLiteral("Start in the maintenance mode of the data editors."));
    parser.addOption(maintenance);
    // Not for users: tools/test.sh starts the program as tools/start.sh does
    // and needs it to end by itself, with the status of a normal exit.
    QCommandLineOption quitAfterStartUp(QStringLiteral("quit-after-start-up"),
                                        QStringLiteral("End once the main window has started."));
    quitAfterStartUp.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(quitAfterStartUp);
    parser.process(parsing);
    return {parser.isSet(maintenance), parser.isSet(quitAfterStartUp)};
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything is read: the seasons read and let go again and again
    // reuse the heap's freed memory instead of faulting in new pages.
    KeepFreedMemoryForReuse();
    const CCommandLine commandLine = ParseCommandLine(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlin"));

    CQtUiService service;
    // A long operation that pumps events stops when the session asks the program to end.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&service] { service.RequestQuit(); });
    std::error_code error;
    const std::string dataDirectory = std::filesystem::current_path(error).string();
    const int startMode = commandLine.maintenanceMode ? kMaintenanceStartMode : 0;
    std::string problem;
    if (!InitializeApplication(dataDirectory, startMode, problem)) {
        std::fprintf(stderr, "Quorlin: %s\n", problem.c_str());
        return 1;
    }
    RegisterViewCommands();
    RegisterMaintenanceWindows();
    int result = 0;
    {
        CQuorlinDlg window(startMode);
        window.Initialize();
        if (commandLine.quitAfterStartUp) {
            // The first event of the window's own loop, once it is shown; the
            // exit question of a user's exit would wait for an answer forever.
            QTimer::singleShot(0, &window, [&window] { window.done(QDialog::Rejected); });
        }
        result = window.Run() == QDialog::Rejected ? 0 : 1;
    }
    ShutdownApplication();
    return result;
}
