/*
 * Keeps combo boxes and list widgets in case-insensitive order by inserting each text at its
 * place, and removes or selects items only by exact, case-sensitive text.
 */
#include "app/sorted_lists.h"

#include <QComboBox>
#include <QListWidget>

// Scans from the top and stops at the first item ordering after the text, so equal texts go after
// existing ones: items "a", "B", "c" with "b" give 2.
int FindSortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text)
{
    int position = 0;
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

void RemoveExactText(QComboBox& combo, const QString& text)
{
    const int index = combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo.removeItem(index);
}

void SelectExactText(QComboBox& combo, const QString& text)
{
    // A text not found yields -1, which leaves no item selected.
    combo.setCurrentIndex(combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
