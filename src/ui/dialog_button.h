#pragma once

#include <QPushButton>

// A button found by its object name that Enter does not press unless it is the default.
inline QPushButton* MakeDialogButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}
