#include "views/fixtures_controls.h"

#include "model/globals.h"
#include "platform/qt/qt_ui_service.h"
#include "views/fixtures_list.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

void FillOddsRangeCombo(QComboBox& combo, bool fromList)
{
    double& setting = fromList ? g_dFilterOddsFrom : g_dFilterOddsTo;
    const COddsRangeChoice choice = ChooseOddsRange(fromList, fromList ? g_dFilterOddsTo : g_dFilterOddsFrom, setting);
    const QSignalBlocker block(&combo);
    combo.clear();
    for (const std::string& item : choice.items)
        combo.addItem(ToQString(item));
    combo.setCurrentIndex(choice.items.empty() ? -1 : choice.selected);
}

} // namespace

QPushButton* MakeDialogButton(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QComboBox* MakeDialogCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

void FillOddsRangeCombos(QComboBox& from, QComboBox& to)
{
    FillOddsRangeCombo(from, true);
    FillOddsRangeCombo(to, false);
}

void OnOddsRangeChosen(QComboBox& from, QComboBox& to, bool fromChanged)
{
    const QComboBox& changed = fromChanged ? from : to;
    if (changed.currentIndex() < 0)
        return;
    (fromChanged ? g_dFilterOddsFrom : g_dFilterOddsTo) = changed.currentText().toDouble();
    FillOddsRangeCombo(fromChanged ? to : from, !fromChanged);
}

void RunChoosingFixture(const std::function<bool(CChosenFixture&)>& run)
{
    if (IMainWindowSelection* main = GetMainWindow()) {
        main->OnFixtures(run);
    } else {
        CChosenFixture chosen;
        run(chosen);
    }
}
