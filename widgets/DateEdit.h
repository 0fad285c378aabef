#pragma once
#include <QDateEdit>

namespace cks {

// The program's date edit: dd.mm.yyyy with a drop-down calendar, limited to the
// years a report can be about (1990 to next year), so that a mistyped year
// ("2202") cannot build an empty report without a word.
//
// Digits typed anywhere in the edit start a new date, whatever the caret or the
// selection: "15082024", "15.8.2024", "15.08.24", "1508" (this year) or "15" (this
// month) give the 15th, whatever date the edit held. Eight digits take the date at once; Enter, Tab, a click
// or a window's shortcut take what was typed; Esc drops it, Backspace takes back
// a digit. A typed text that is no date of the range is refused with a beep and
// the date stays. Tab leaves the edit: its parts are stepped with the arrow keys.
class CDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit CDateEdit(const QDate& date = QDate::currentDate(), QWidget* parent = nullptr);

    static QDate earliest();  // 01.01.1990
    static QDate latest();    // 31.12 of next year

signals:
    // Enter was pressed on a date that stands (a refused typed date is not entered).
    void entered();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Whether the key went into the typed text (or ended it so that it counts no further).
    bool typeKey(const QKeyEvent* key);
    void addTyped(QChar key);
    void eraseTyped();
    // Takes the typed text as the date; false (with a beep) when it is none.
    bool finishTyping();
    void showTyped();

    QString m_typed;  // since the first digit, dots put in: "15.08.2"
};

// The date that a typed "d[d][.m[m][.yy[yy]]]" stands for; the month and year not
// typed are those of `today`, a two-digit year is of this century (or the last one
// when it would be later than next year). Null when it is no date: a day the month
// does not have ("31" in September) is not moved into another month.
QDate typedDate(const QString& typed, const QDate& today);

}  // namespace cks
