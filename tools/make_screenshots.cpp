// Writes a screenshot of the main window and of every window of the tour into
// a folder (docs/ by default), first as the punters see them, then in the data
// editors' maintenance mode: "main-window.png", "maintenance-window.png" and
// "<stem>.png" each. The windows are drawn offscreen on sample data built for
// a fixed day, so the pictures change only when the windows or the sample
// data do.
//
// make_screenshots [folder]

#include "window_tour.h"

#include "app/quorlin_dlg.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Save(QWidget& window, const QString& folder, const std::string& stem)
{
    // The layouts settle and the lists paint before the picture is taken.
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromStdString(stem) + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d) %s\n", qPrintable(path), window.width(), window.height(),
                qPrintable(window.windowTitle()));
    return true;
}

// Starts the program in the mode on fresh sample data and saves its main
// window and every window of the mode's tour; false when one is missing.
bool SaveTour(TourMode mode, const QString& folder)
{
    QTemporaryDir data;
    CWindowTour tour;
    std::string error = "no temporary folder";
    if (!data.isValid() || !tour.StartOnSampleData(QUORLIN_SAMPLE_RESULTS, data.path().toStdString(), error, mode) ||
        !tour.Prepare(TourCompetition::PremierLeague, error)) {
        std::fprintf(stderr, "make_screenshots: %s\n", error.c_str());
        return false;
    }
    bool saved = Save(*tour.GetMainWindow(), folder, GetTourMainWindowStem(mode));
    for (const CTourWindow& window : GetTourWindows(mode)) {
        std::unique_ptr<QWidget> opened = tour.Open(window, error);
        if (!opened) {
            std::fprintf(stderr, "make_screenshots: %s\n", error.c_str());
            saved = false;
            continue;
        }
        saved = Save(*opened, folder, window.stem) && saved;
    }
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    // No display is needed, nor wanted: the windows are only drawn.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_screenshots: cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }

    bool saved = true;
    for (const TourMode mode : {TourMode::Punter, TourMode::Maintenance}) {
        if (!SaveTour(mode, folder))
            saved = false;
    }
    return saved ? 0 : 1;
}
