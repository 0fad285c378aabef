#pragma once
#include "widgets/DateEdit.h"

namespace cks {

// A date edit that may hold no date: shown empty, given one by typing or by the
// calendar, emptied again with Delete.
class CNullableDateEdit : public CDateEdit {
    Q_OBJECT
public:
    explicit CNullableDateEdit(QWidget* parent = nullptr);

    QDate nullableDate() const;  // null when empty
    void setNullableDate(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDate noDate() const { return minimumDate(); }
};

}  // namespace cks
