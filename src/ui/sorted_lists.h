#pragma once

// Lists of names kept in alphabetical order as entries come and go (the team
// combo boxes, the competition lists).

#include <QString>

#include <functional>

class QComboBox;
class QListWidget;

// Where a text goes among count texts in alphabetical order ignoring case:
// after those that compare equal, so names that differ only in case keep the
// order in which they came.
int FindSortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text);

// Inserts the text at its sorted place; returns the index it got.
int InsertSorted(QComboBox& combo, const QString& text);
int InsertSorted(QListWidget& list, const QString& text);
// Moves the selected entry, with its data, to its sorted place in the other
// list and leaves the first list without a selection, so that nothing counts
// as picked until the user picks again. False when nothing is selected.
bool MoveSelectedSorted(QListWidget& from, QListWidget& to);

// Removes the entry of exactly that text (case counts), when there is one.
void RemoveExactText(QComboBox& combo, const QString& text);
// Selects the entry of exactly that text, or none when there is no such entry.
void SelectExactText(QComboBox& combo, const QString& text);
