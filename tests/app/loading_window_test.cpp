#include "app/quorlin_app.h"
#include "app/quorlin_dlg.h"
#include "platform/byte_stream.h"
#include "platform/qt/qt_ui_service.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// What a message box shown during the start-up looked like.
struct CShownBox
{
    std::string text;
    bool overLoadingWindow = false;
    // The class of the style that draws it: a style sheet of the box or of a
    // window above it puts one of its own in place of the application's.
    std::string styleClass;
};

bool IsLoadingWindowShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (window->isVisible() && label->text() == QStringLiteral("Loading, please wait .."))
                return true;
        }
    }
    return false;
}

} // namespace

// A message box of a start-up load, shown while the loading window is up, is
// drawn as every other message box: the loading window's look stays its own.
TEST(LoadingWindowTest, AMessageOfTheStartUpLooksAsAnyOther)
{
    CTempFolder data;
    WriteWholeFile(data.File("Server.cfg"), "http://127.0.0.1:9\n");
    std::string error;
    {
        // The default "Quorlin.cfg" that the first start writes is reported before the loading window.
        CRecordingMessages startUp;
        ASSERT_TRUE(InitializeApplication(data.Path(), 0, error)) << error;
    }
    std::vector<CShownBox> shown;
    {
        CQtUiService service;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return;
            shown.push_back({box->text().toStdString(), IsLoadingWindowShown(), box->style()->metaObject()->className()});
            box->done(QMessageBox::Ok);
        });
        watch.start(1);
        CQuorlinDlg window(0);
        window.Initialize();
    }
    ShutdownApplication();
    ASSERT_FALSE(shown.empty()) << "the missing prediction archive is reported";
    for (const CShownBox& box : shown) {
        SCOPED_TRACE(box.text);
        EXPECT_TRUE(box.overLoadingWindow);
        EXPECT_EQ(box.styleClass, QApplication::style()->metaObject()->className());
    }
}
