#include "widgets/NullableDateEdit.h"

#include <QKeyEvent>

namespace cks {

// The day before the earliest date stands for "no date" and shows as the empty special text.
CNullableDateEdit::CNullableDateEdit(QWidget* parent) : CDateEdit(QDate::currentDate(), parent) {
    setMinimumDate(earliest().addDays(-1));
    setSpecialValueText(QStringLiteral(" "));
    setNullableDate(QDate());
}

QDate CNullableDateEdit::nullableDate() const { return date() == noDate() ? QDate() : date(); }

void CNullableDateEdit::setNullableDate(const QDate& date) { setDate(date.isValid() ? date : noDate()); }

void CNullableDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        setNullableDate(QDate());
        return;
    }
    CDateEdit::keyPressEvent(event);
}

}  // namespace cks
