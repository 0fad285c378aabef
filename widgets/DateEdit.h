#pragma once
#include <QDateEdit>

namespace cks {

// The program's date edit: dd.mm.yyyy with a drop-down calendar, limited to the
// years a report can be about (1990 to next year), so that a mistyped year
// ("2202") cannot build an empty report without a word.
class CDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit CDateEdit(const QDate& date = QDate::currentDate(), QWidget* parent = nullptr);

    static QDate earliest();  // 01.01.1990
    static QDate latest();    // 31.12 of next year
};

}  // namespace cks
