/*
 * Shows texts through CQtUiService::ShowMessage and reads the modal QMessageBox while it is open.
 * A zero-delay timer fires once the box runs its event loop, finds the active modal widget,
 * records its size hint, screen height and texts, and accepts it so ShowMessage returns. A long
 * list must fit the screen with the whole text in the details; a short one is shown as it is, with
 * no details.
 */
#include "platform/qt/qt_ui_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <string>

namespace {

struct CShownBox
{
    bool shown = false;
    int height = 0;
    int screenHeight = 0;
    QString text;
    QString details;
};

// Shows text in the program's message box and reads the box as it stands.
CShownBox ShowAndRead(const std::string& text)
{
    CQtUiService ui;
    CShownBox read;
    // The timer is queued before ShowMessage blocks, so it fires from inside the box's own event
    // loop.
    QTimer::singleShot(0, [&read] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Anything other than a QMessageBox leaves read.shown false, which the test reports.
        if (!box)
            return;
        read.shown = true;
        read.height = box->sizeHint().height();
        read.screenHeight = box->screen()->availableGeometry().height();
        read.text = box->text();
        read.details = box->detailedText();
        box->accept();
    });
    ui.ShowMessage(text, "Error", MessageIcon::Error, MessageButtons::Ok);
    return read;
}

} // namespace

TEST(MessageBoxTest, ALongListKeepsTheButtonsOnTheScreenAndTheWholeTextAtHand)
{
    // The files a walk over a database with damaged seasons could not change.
    std::string text = "These files were not changed :";
    for (int i = 0; i < 60; ++i)
        text += "\n/home/editor/data/Country/Some League " + std::to_string(2000 + i) +
                ".qr : Archive problem : /home/editor/data/Country/Some League 1999.qr";
    const CShownBox box = ShowAndRead(text);
    ASSERT_TRUE(box.shown);
    // The box's preferred height must fit the screen's available height, which keeps its buttons
    // reachable.
    EXPECT_LE(box.height, box.screenHeight);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("These files were not changed :\n/home/editor")));
    EXPECT_TRUE(box.details.toStdString() == text) << "the whole list among the details";

    const CShownBox shortBox = ShowAndRead("File problem : RepFi.dat");
    ASSERT_TRUE(shortBox.shown);
    EXPECT_EQ(shortBox.text, QStringLiteral("File problem : RepFi.dat"));
    EXPECT_TRUE(shortBox.details.isEmpty());
}
