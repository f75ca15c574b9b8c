#include "platform/qt/busy_run.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

// A window of buttons that count their clicks.
class CCountingWindow
{
public:
    explicit CCountingWindow(int buttons)
    {
        auto* layout = new QVBoxLayout(&m_window);
        for (int i = 0; i < buttons; ++i) {
            auto* button = new QPushButton(QStringLiteral("Button %1").arg(i), &m_window);
            layout->addWidget(button);
            m_buttons.push_back(button);
            m_clicks.push_back(0);
            QObject::connect(button, &QPushButton::clicked, [this, i] { ++m_clicks[static_cast<size_t>(i)]; });
        }
        m_window.show();
    }

    QWidget& Window() { return m_window; }
    QPushButton* Button(int i) const { return m_buttons[static_cast<size_t>(i)]; }
    int Clicks(int i) const { return m_clicks[static_cast<size_t>(i)]; }

private:
    QWidget m_window;
    std::vector<QPushButton*> m_buttons;
    std::vector<int> m_clicks;
};

// A window that counts the close requests it was asked.
class CClosingWindow : public QWidget
{
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        QWidget::closeEvent(event);
    }
};

// The window system's close request, as the close box sends it.
bool CloseBox(QWidget& window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Sent as QTest sends input: sendEvent would make it the program's own.
    qApp->notify(&window, &event);
    return event.isAccepted();
}

// The ways a user presses a button: the mouse, or Space on the focused button.
const struct
{
    const char* name;
    std::function<void(QPushButton*)> press;
} kPresses[] = {
    {"mouse", [](QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }},
    {"space key", [](QPushButton* button) { QTest::keyClick(button, Qt::Key_Space); }},
};

} // namespace

TEST(BusyRun, InputReachesOnlyTheLiveWidgetsAndTheWindowsOpenedMeanwhile)
{
    for (const auto& press : kPresses) {
        CCountingWindow other(1);
        // The run's own window: button 0 is its stop button.
        CCountingWindow own(2);
        {
            const CBusyRun busy({own.Button(0)});
            EXPECT_TRUE(CBusyRun::IsActive());
            CCountingWindow opened(1);
            for (QPushButton* button : {other.Button(0), own.Button(0), own.Button(1), opened.Button(0)})
                press.press(button);
            EXPECT_EQ(other.Clicks(0), 0) << press.name;
            EXPECT_EQ(own.Clicks(0), 1) << press.name << ": the stop button";
            EXPECT_EQ(own.Clicks(1), 0) << press.name;
            EXPECT_EQ(opened.Clicks(0), 1) << press.name << ": a message box of the run";
            // The program itself still closes what it must.
            EXPECT_TRUE(other.Window().close());
            other.Window().show();
        }
        EXPECT_FALSE(CBusyRun::IsActive());
        press.press(other.Button(0));
        press.press(own.Button(1));
        EXPECT_EQ(other.Clicks(0), 1) << press.name << ": nothing held back, nothing lost afterwards";
        EXPECT_EQ(own.Clicks(1), 1) << press.name;
    }
}

TEST(BusyRun, AWholeWindowStaysLiveAndNestedRunsLetThroughOnlyWhatAllDo)
{
    CCountingWindow own(2);
    CCountingWindow other(1);
    const CBusyRun outer({&own.Window()});
    QTest::mouseClick(own.Button(1), Qt::LeftButton);
    EXPECT_EQ(own.Clicks(1), 1);
    {
        const CBusyRun inner;
        QTest::mouseClick(own.Button(1), Qt::LeftButton);
        QTest::mouseClick(other.Button(0), Qt::LeftButton);
        EXPECT_EQ(own.Clicks(1), 1) << "the inner run holds every window that stood";
    }
    EXPECT_TRUE(CBusyRun::IsActive());
    QTest::mouseClick(own.Button(1), Qt::LeftButton);
    QTest::mouseClick(other.Button(0), Qt::LeftButton);
    EXPECT_EQ(own.Clicks(1), 2);
    EXPECT_EQ(other.Clicks(0), 0);
}

TEST(BusyRun, TheCloseBoxOfAHeldWindowIsRefused)
{
    CClosingWindow window;
    window.show();
    {
        const CBusyRun busy;
        EXPECT_FALSE(CloseBox(window));
        EXPECT_EQ(window.closeRequests, 0);
    }
    EXPECT_TRUE(CloseBox(window));
    EXPECT_EQ(window.closeRequests, 1);
}

// What the window system queued before the run ended is delivered while the
// run still holds the windows: a click made in its last moments is dropped,
// on the stop button too, where it would start the run again. A window that
// opens meanwhile takes its input, and input after the end is carried out.
TEST(BusyRun, InputStillQueuedWhenTheRunEndsIsDropped)
{
    CCountingWindow other(1);
    CCountingWindow own(1);
    int clicksInAWindowOpenedAtTheEnd = -1;
    {
        const CBusyRun busy({own.Button(0)});
        for (QPushButton* button : {other.Button(0), own.Button(0)})
            QMetaObject::invokeMethod(
                button, [button] { QTest::mouseClick(button, Qt::LeftButton); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            qApp,
            [&clicksInAWindowOpenedAtTheEnd] {
                CCountingWindow opened(1);
                QTest::mouseClick(opened.Button(0), Qt::LeftButton);
                clicksInAWindowOpenedAtTheEnd = opened.Clicks(0);
            },
            Qt::QueuedConnection);
    }
    EXPECT_FALSE(CBusyRun::IsActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(other.Clicks(0), 0);
    EXPECT_EQ(own.Clicks(0), 0) << "the stop button";
    EXPECT_EQ(clicksInAWindowOpenedAtTheEnd, 1);
    QTest::mouseClick(other.Button(0), Qt::LeftButton);
    EXPECT_EQ(other.Clicks(0), 1);
}
