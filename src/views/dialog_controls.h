#pragma once

// Controls that the modal dialogs over the odds build alike.

#include "ui/color_list_ctrl.h"
#include "ui/dialog_button.h"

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
