// Writes a screenshot of the main window and of every window of the tour into
// a folder (docs/ by default), first as the punters see them, then in the data
// editors' maintenance mode: "main-window.png", "maintenance-window.png" and
// "<stem>.png" each. The windows are drawn offscreen on sample data built for
// a fixed day, with the program run at that day, in the Fusion style with the
// fonts of the Debian package fonts-dejavu-core (tools/install-deps.sh
// installs it), so the pictures change only when the windows or the sample
// data do, whatever the machine, its fonts and font settings, and the day.
//
// make_screenshots [folder]

#include "window_tour.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const QString kFontFolder = QStringLiteral("/usr/share/fonts/truetype/dejavu");
constexpr int kPointSize = 9;

// Some windows name the faces of their texts themselves ("Arial", "MS Sans
// Serif", "Times New Roman"), and the fonts that fontconfig gives for them
// depend on what the machine has installed, as do its rendering settings:
// a fontconfig file of its own, which sees nothing but the DejaVu folder
// and maps those names onto it, is written to the folder and used in place
// of the machine's. Call before the QApplication is made.
bool UseOnlyTheDejaVuFonts(const QString& folder)
{
    const QString alias = QStringLiteral("  <alias binding=\"same\"><family>%1</family>"
                                         "<prefer><family>%2</family></prefer></alias>\n");
    QString config = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                    "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                                    "  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n")
                         .arg(kFontFolder, QDir(folder).filePath(QStringLiteral("cache")));
    for (const char* face : {"sans-serif", "Arial", "MS Sans Serif"})
        config += alias.arg(QString::fromLatin1(face), QStringLiteral("DejaVu Sans"));
    for (const char* face : {"serif", "Times New Roman"})
        config += alias.arg(QString::fromLatin1(face), QStringLiteral("DejaVu Serif"));
    config += alias.arg(QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono"));
    config += QStringLiteral("</fontconfig>\n");

    const QString path = QDir(folder).filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0 || !file.flush())
        return false;
    file.close();
    return setenv("FONTCONFIG_FILE", QFile::encodeName(path).constData(), 1) == 0;
}

// The application font, DejaVu Sans at a fixed size, loaded from its file.
bool UseTheDejaVuFont()
{
    const int id = QFontDatabase::addApplicationFont(QDir(kFontFolder).filePath(QStringLiteral("DejaVuSans.ttf")));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        return false;
    QApplication::setFont(QFont(families.front(), kPointSize));
    return true;
}

bool Save(QWidget& window, const QString& folder, const std::string& stem)
{
    const QString path = QDir(folder).filePath(QString::fromStdString(stem) + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d) %s\n", qPrintable(path), window.width(), window.height(),
                qPrintable(window.windowTitle()));
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // No display is needed, nor wanted: the windows are only drawn.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const QTemporaryDir fonts;
    if (!fonts.isValid() || !UseOnlyTheDejaVuFonts(fonts.path())) {
        std::fprintf(stderr, "make_screenshots: cannot write a fontconfig file\n");
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (!UseTheDejaVuFont()) {
        std::fprintf(stderr, "make_screenshots: cannot load the font %s/DejaVuSans.ttf (fonts-dejavu-core)\n",
                     qPrintable(kFontFolder));
        return 1;
    }
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_screenshots: cannot make the folder %s\n", qPrintable(folder));
        return 1;
    }

    bool saved = true;
    for (const TourMode mode : {TourMode::Punter, TourMode::Maintenance}) {
        std::string error;
        const auto save = [&folder](const std::string& stem, QWidget& window) { return Save(window, folder, stem); };
        if (!ShowTourWindows(mode, QUORLIN_SAMPLE_RESULTS, save, error)) {
            std::fprintf(stderr, "make_screenshots: %s\n", error.c_str());
            saved = false;
        }
    }
    return saved ? 0 : 1;
}
