#include "model/globals.h"
#include "storage/field_cipher.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include <cstdio>
#include <filesystem>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlin"));

    // The data directory is the folder the program was started in.
    std::error_code error;
    g_strDataDir = std::filesystem::current_path(error).string();

    // Every data file is read and written through the field cipher: without it
    // nothing can be done, so the program ends before it opens a window.
    std::string cipherError;
    if (!InitFieldCipher(cipherError)) {
        std::fprintf(stderr, "Quorlin: the data-file cipher cannot be set up: %s\n", cipherError.c_str());
        return 1;
    }
    SetDefaultConfiguration();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorlin"));
    window.setCentralWidget(new QLabel(QStringLiteral("No competition is open."), &window));
    window.resize(640, 400);
    window.show();
    const int result = QApplication::exec();

    ReleaseFieldCipher();
    return result;
}
