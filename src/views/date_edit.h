#pragma once

// The date pickers of the views, which hold dates as yyyymmdd numbers.

#include <QDate>

class QDateEdit;
class QWidget;

QDate ToQDate(int date);
int ToDateNumber(const QDate& date);
// A picker named for the tests, with the date's month as a word, that takes
// dates from earliest to 1 January 2030.
QDateEdit* MakeDateEdit(const char* name, const QDate& earliest, QWidget* parent);
