/*
 * Keeps Qt combo boxes and list widgets in case-insensitive alphabetical order by inserting each
 * entry at a computed position instead of re-sorting. It also offers exact-text removal and
 * selection for combo boxes. Every insert goes through FindSortedPosition, which assumes the
 * entries already present are in order.
 */
#include "ui/sorted_lists.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

int FindSortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text)
{
    int position = 0;
    // A linear scan that steps past every text comparing less or equal. For example, inserting
    // "beta" into ["alpha", "Beta"] returns 2, so it lands after the equal "Beta".
    while (position < count && QString::compare(textAt(position), text, Qt::CaseInsensitive) <= 0)
        ++position;
    return position;
}

int InsertSorted(QComboBox& combo, const QString& text)
{
    const int position = FindSortedPosition(combo.count(), [&](int i) { return combo.itemText(i); }, text);
    combo.insertItem(position, text);
    return position;
}

int InsertSorted(QListWidget& list, const QString& text)
{
    const int position = FindSortedPosition(list.count(), [&](int i) { return list.item(i)->text(); }, text);
    list.insertItem(position, text);
    return position;
}

bool MoveSelectedSorted(QListWidget& from, QListWidget& to)
{
    const QList<QListWidgetItem*> selected = from.selectedItems();
    if (selected.isEmpty())
        return false;
    // Without the blocker the list would select a neighbour of the taken entry
    // and report that as the user's choice.
    const QSignalBlocker blocker(&from);
    // takeItem removes the item without deleting it. insertItem then hands that same item, with
    // its data, to the target list, which becomes its owner. Only the first selected entry moves.
    QListWidgetItem* item = from.takeItem(from.row(selected.front()));
    from.clearSelection();
    from.setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    const QString text = item->text();
    to.insertItem(FindSortedPosition(to.count(), [&](int i) { return to.item(i)->text(); }, text), item);
    return true;
}

void RemoveExactText(QComboBox& combo, const QString& text)
{
    const int index = combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo.removeItem(index);
}

void SelectExactText(QComboBox& combo, const QString& text)
{
    // findText gives -1 when nothing matches, and setCurrentIndex(-1) leaves the combo with no
    // current entry.
    combo.setCurrentIndex(combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
