#include "widgets/NullableDateEdit.h"

#include <QKeyEvent>

namespace cks {

// The edit's lowest date stands for "no date" and shows as the empty special text.
CNullableDateEdit::CNullableDateEdit(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(QDate(1900, 1, 1));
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
    QDateEdit::keyPressEvent(event);
}

}  // namespace cks
