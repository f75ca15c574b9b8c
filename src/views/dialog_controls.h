#pragma once

// Controls that the modal dialogs over the odds build alike.

#include "app/color_list_ctrl.h"

#include <QPushButton>

// A button found by its object name that Enter does not press unless it is the default.
inline QPushButton* MakeDialogButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// A result list of whole rows, one selected at a time.
inline CColorListCtrl* MakeDialogList(const char* name, QWidget* parent)
{
    auto* list = new CColorListCtrl(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumHeight(300);
    return list;
}
