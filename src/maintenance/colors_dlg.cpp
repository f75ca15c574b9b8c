/*
 * Builds the "Colors" dialog: a category list filled from kCheckCategories in table order, a "Set
 * Color" button, a description label and a "Save" button that accepts the dialog. Because the list
 * keeps the table's order, the list index picks the matching kCheckCategories entry. "Set Color"
 * asks the message service for a colour and hands it at once to SetCategoryColor together with the
 * category's shown text and its index. RunColorsDlg only reports whether the dialog ended with
 * "Save"; writing the colours anywhere is left to its caller.
 */
#include "maintenance/colors_dlg.h"

#include "maintenance/check_categories.h"
#include "model/globals.h"
#include "platform/messages.h"
#include "platform/qt/qt_ui_service.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CColorsDlg::CColorsDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("colors"));
    setWindowTitle(QStringLiteral("Colors"));
    m_pCategoryList = new QComboBox(this);
    m_pCategoryList->setObjectName(QStringLiteral("category"));
    for (const CCheckCategory& category : kCheckCategories)
        m_pCategoryList->addItem(QString::fromUtf8(category.text));
    // Nothing is chosen until the user picks a category; the list is as wide
    // as its longest category all the same.
    m_pCategoryList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The first addItem made entry 0 current. Resetting to -1 here, before the connect below, runs
    // OnSelchangeCategory on no change, so the label starts blank.
    m_pCategoryList->setCurrentIndex(-1);
    auto* setColor = new QPushButton(QStringLiteral("Set Color"), this);
    setColor->setObjectName(QStringLiteral("setColor"));
    // Without auto-default, Enter goes to the default "Save" even while "Set Color" has the focus.
    setColor->setAutoDefault(false);
    m_pDescription = new QLabel(this);
    m_pDescription->setObjectName(QStringLiteral("description"));
    m_pDescription->setAlignment(Qt::AlignCenter);
    // The longest description fits without the dialog growing under the user's eyes.
    int widest = 0;
    for (const CCheckCategory& category : kCheckCategories)
        widest = std::max(widest, m_pDescription->fontMetrics().horizontalAdvance(QString::fromUtf8(category.description)));
    m_pDescription->setMinimumWidth(widest);
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("save"));
    save->setDefault(true);

    auto* choice = new QHBoxLayout;
    // Stretch factor 1 gives the list the row's spare width, so the button keeps its natural size.
    choice->addWidget(m_pCategoryList, 1);
    choice->addWidget(setColor);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(m_pDescription);
    layout->addLayout(buttons);

    connect(m_pCategoryList, &QComboBox::currentIndexChanged, this, &CColorsDlg::OnSelchangeCategory);
    connect(setColor, &QPushButton::clicked, this, &CColorsDlg::OnSetColor);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
}

void CColorsDlg::OnSelchangeCategory()
{
    const int index = m_pCategoryList->currentIndex();
    // Catches -1 (no selection) and any index past the table, so the label is cleared instead of
    // indexing out of range.
    const bool listed = index >= 0 && static_cast<size_t>(index) < kCheckCategories.size();
    m_pDescription->setText(listed ? QString::fromUtf8(kCheckCategories[static_cast<size_t>(index)].description)
                                   : QString());
}

void CColorsDlg::OnSetColor()
{
    const int index = m_pCategoryList->currentIndex();
    if (index < 0)
        return;
    ColorRef chosen = 0;
    // A cancelled colour request leaves g_arrColors untouched, so the 0 above is never stored.
    if (!GetMessageService().AskColor(kDefaultColor, chosen))
        return;
    SetCategoryColor(g_arrColors, ToStdString(m_pCategoryList->currentText()), index, chosen);
}

bool RunColorsDlg(QWidget* parent)
{
    CColorsDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}
