#include "widgets/DateEdit.h"

namespace cks {

CDateEdit::CDateEdit(const QDate& date, QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDateRange(earliest(), latest());
    setDate(date);
}

QDate CDateEdit::earliest() { return QDate(1990, 1, 1); }

QDate CDateEdit::latest() { return QDate(QDate::currentDate().year() + 1, 12, 31); }

}  // namespace cks
