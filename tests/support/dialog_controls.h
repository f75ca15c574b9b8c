#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>

// A dialog's control found by its object name; a missing one fails the test
// with its name rather than crashing on a null pointer.
template <class Widget>
Widget& Child(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(name);
    if (widget == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return *widget;
}

// The texts a drop-down list offers, in order.
inline QStringList Items(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// Chooses the text in a drop-down list as the user does: the list then also
// reports the choice as activated.
inline void Choose(QComboBox& combo, const QString& text)
{
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

namespace detail {

// Looks for the dialog after the delay; while no modal dialog runs yet, looks
// again every 10 ms, waitsLeft times at most.
template <class Dialog>
void WhenModalRunsAfter(int delay, int waitsLeft, std::function<void(Dialog&)> action)
{
    QTimer::singleShot(delay, [action, waitsLeft] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            action(*dialog);
            if (QApplication::activeModalWidget() == dialog) {
                ADD_FAILURE() << "the action did not end the dialog";
                static_cast<QDialog*>(dialog)->reject();
            }
            return;
        }
        if (QApplication::activeModalWidget() == nullptr && waitsLeft > 0) {
            WhenModalRunsAfter<Dialog>(10, waitsLeft - 1, action);
            return;
        }
        ADD_FAILURE() << "the expected dialog is not running";
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    });
}

} // namespace detail

// Runs the action on the modal dialog of the type once its run has started; the
// action must end that run. A run the action left going fails the test and is
// ended, so that a broken dialog does not keep the test waiting. The dialog is
// waited for, 5 s at most: one that fills its list as it is made ends a run
// before it runs, and the end of a run delivers what the queue holds.
template <class Dialog>
void WhenModalRuns(std::function<void(Dialog&)> action)
{
    detail::WhenModalRunsAfter<Dialog>(0, 500, std::move(action));
}
