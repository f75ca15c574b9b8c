#pragma once

#include <QWidget>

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
