/*
 * Converts between yyyymmdd date numbers and QDate, and builds the date pickers that show such
 * dates.
 */
#include "views/date_edit.h"

#include <QDateEdit>

QDate ToQDate(int date)
{
    // Integer division splits the number: the digits above 10000 give the year, the middle two the
    // month and the last two the day.
    return QDate(date / 10000, date / 100 % 100, date % 100);
}

int ToDateNumber(const QDate& date)
{
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QDateEdit* MakeDateEdit(const char* name, const QDate& earliest, QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    edit->setDateRange(earliest, QDate(2030, 1, 1));
    return edit;
}
