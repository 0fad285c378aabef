// The period inputs of the report windows: typing a date, the named periods and
// the period list of the report panel.
#include "framework/Periods.h"
#include "widgets/AreaSelectors.h"
#include "widgets/DateEdit.h"
#include "widgets/NullableDateEdit.h"
#include "widgets/ReportPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace cks;

// Drives the date inputs with simulated mouse and keyboard and checks the resulting dates, texts,
// signals and focus. CShownEdit puts a single date edit into an active window, where place() sets
// the caret before the keys go in. The panel tests go one level up: they choose entries of the
// period list by keys and read the dates and the period text back. The pure functions behind both,
// typedDate, namedPeriods and shownSpan, are tested with fixed dates, so month and year ends do
// not depend on the day of the run.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// How the caret or selection is set before typing.
enum class Caret { ClickAtStart, ClickInMonth, ClickAtEnd, DoubleClickOnDay, DoubleClickOnYear, SelectAll, EndKey };

// A date edit shown in a window of its own, with the keyboard in it.
struct CShownEdit {
    // A value, not a pointer: the layout makes the edit and the button children of this window, so
    // both are deleted with it and the tests never delete the edit they create.
    QWidget window;
    CDateEdit* edit;
    QPushButton* next;  // where Tab goes

    // The order matters: the window must be shown and active before setFocus() can give the edit
    // the keyboard. A window that does not become active only gives a warning, and the checks on
    // keys and focus that follow show the effect.
    explicit CShownEdit(CDateEdit* date) : edit(date), next(new QPushButton(QStringLiteral("Дальше"))) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window)) qWarning("the window is not active");
        edit->setFocus();
    }
    // Mouse positions are relative to the widget that gets the click, so clicks go to this inner
    // line edit. Keys are sent to the date edit itself.
    QLineEdit* text() const { return edit->findChild<QLineEdit*>(); }
    // The middle of the n-th character of the shown text.
    QPoint character(int n) const {
        const QFontMetrics metrics(text()->font());
        const QString shown = text()->text();
        const int left = text()->contentsRect().left() + 2;  // the line edit's own margin
        // For n = 4 in 01.02.2023 this is the width of "01.0" plus half the width of the "2". The
        // n-th character must exist, so this does not work on an empty edit.
        return {left + metrics.horizontalAdvance(shown.left(n)) + metrics.horizontalAdvance(shown.at(n)) / 2,
                text()->height() / 2};
    }
    // The positions count characters of a dd.MM.yyyy text: 0 is the first digit of the day, 4 the
    // second digit of the month, 8 the third digit of the year. The edit must therefore show a
    // full date when this is called.
    void place(Caret caret) {
        switch (caret) {
        case Caret::ClickAtStart: QTest::mouseClick(text(), Qt::LeftButton, {}, character(0)); break;
        case Caret::ClickInMonth: QTest::mouseClick(text(), Qt::LeftButton, {}, character(4)); break;
        case Caret::ClickAtEnd:
            // Close to the right edge rather than on a character, to click behind the last digit.
            QTest::mouseClick(text(), Qt::LeftButton, {}, {text()->width() - 3, text()->height() / 2});
            break;
        case Caret::DoubleClickOnDay: QTest::mouseDClick(text(), Qt::LeftButton, {}, character(0)); break;
        case Caret::DoubleClickOnYear: QTest::mouseDClick(text(), Qt::LeftButton, {}, character(8)); break;
        case Caret::SelectAll: QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); break;
        case Caret::EndKey: QTest::keyClick(edit, Qt::Key_End); break;
        }
    }
};

// An index below 0 means that no entry is chosen; the answer is then empty, whatever text the list
// may display.
QString shown(const QComboBox* list) { return list->currentIndex() < 0 ? QString() : list->currentText(); }

// Chooses an entry of a list by the keys that a closed list takes.
void choose(QComboBox* list, int entry) {
    // Home makes the first entry current wherever the list stood, even with nothing chosen, so
    // entry 3 is reached by Home and three Downs. A closed list changes its current entry at each
    // key, so the entries on the way are chosen in passing and the dates must come out right after
    // them.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) QTest::keyClick(list, Qt::Key_Down);
}

}  // namespace

// The class has no fields, and each test builds its widgets on the stack, so nothing carries over
// from one test or data row to the next.
class TestPeriodInputs : public QObject {
    Q_OBJECT

private slots:
    // Digits typed wherever the caret is, or over a selection, make the whole date,
    // and the window hears of one change only.
    void typingFromAnyCaret_data() {
        QTest::addColumn<Caret>("caret");
        QTest::newRow("a click at the start") << Caret::ClickAtStart;
        QTest::newRow("a click in the month") << Caret::ClickInMonth;
        QTest::newRow("a click at the end") << Caret::ClickAtEnd;
        QTest::newRow("a double click on the day") << Caret::DoubleClickOnDay;
        QTest::newRow("a double click on the year") << Caret::DoubleClickOnYear;
        QTest::newRow("Ctrl+A") << Caret::SelectAll;
        QTest::newRow("End") << Caret::EndKey;
    }
    void typingFromAnyCaret() {
        QFETCH(Caret, caret);
        // The start date differs from the typed 15.08.2024 in day, month and year, so a part left
        // over from it would show in the result.
        CShownEdit shownEdit(new CDateEdit(QDate(2023, 2, 1)));
        CDateEdit* edit = shownEdit.edit;
        shownEdit.place(caret);
        // Created after the caret is placed, so that only changes made by the typing are counted.
        QSignalSpy changed(edit, &QDateEdit::dateChanged);
        QTest::keyClicks(edit, QStringLiteral("1508"));
        QCOMPARE(edit->text(), QStringLiteral("15.08."));  // the date so far, not a date yet
        QCOMPARE(changed.count(), 0);
        QTest::keyClicks(edit, QStringLiteral("2024"));
        QCOMPARE(edit->date(), QDate(2024, 8, 15));
        QCOMPARE(edit->text(), QStringLiteral("15.08.2024"));
        // The date goes from 01.02.2023 to 15.08.2024 in one step, at the eighth digit. A date set
        // halfway, such as 15.08.2023, would make this 2.
        QCOMPARE(changed.count(), 1);
    }

    // What a typed text makes of the date 10.03.2023 when typing ends (no key: by
    // itself); a day or day and month typed are of this month and year, not the edit's.
    void typedForms_data() {
        QTest::addColumn<QString>("keys");
        // Qt::Key_unknown stands for no key at all: the typed text alone has to settle the date.
        QTest::addColumn<Qt::Key>("end");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("entered");
        // The same date that typedForms() starts with. A row expecting it says that the typing was
        // dropped or refused.
        const QDate kept(2023, 3, 10);
        const QDate today = QDate::currentDate();
        const QDate augustThe15th(today.year(), 8, 15);
        QTest::newRow("eight digits") << "15082024" << Qt::Key_unknown << QDate(2024, 8, 15) << false;
        QTest::newRow("with dots") << "15.8.2024" << Qt::Key_unknown << QDate(2024, 8, 15) << false;
        QTest::newRow("a day from 4 has one digit") << "4.8.2024" << Qt::Key_unknown << QDate(2024, 8, 4) << false;
        // No day begins with 4 and no month with 8, so each digit is complete by itself: "48"
        // reads as 4 August, not as the start of a day 48.
        QTest::newRow("so has a month from 2") << "48" << Qt::Key_Return << QDate(today.year(), 8, 4) << true;
        QTest::newRow("the day alone") << "15" << Qt::Key_Return << QDate(today.year(), today.month(), 15) << true;
        QTest::newRow("day and month") << "1508" << Qt::Key_Return << augustThe15th << true;
        QTest::newRow("a two-digit year") << "150824" << Qt::Key_Return << QDate(2024, 8, 15) << true;
        // 95 lies beyond next year and falls back to 1995, while 24 in the row above stays in this
        // century. The exact border is tested in typedDateAtMonthAndYearEnds().
        QTest::newRow("of the last century") << "150895" << Qt::Key_Return << QDate(1995, 8, 15) << true;
        // Leaving by Tab takes the date as Enter does, but does not emit entered.
        QTest::newRow("Tab takes it") << "1508" << Qt::Key_Tab << augustThe15th << false;
        // The \b is sent as the Backspace key: 1509 loses its 9, and the 8 after it makes 15.08.
        QTest::newRow("Backspace takes a digit back") << "1509\b8" << Qt::Key_Return << augustThe15th << true;
        QTest::newRow("Escape drops it") << "1508" << Qt::Key_Escape << kept << false;
        // The eighth digit ends the typing without a key, so the refusal and the return to the old
        // date must come by themselves too.
        QTest::newRow("no such day") << "31022024" << Qt::Key_unknown << kept << false;
        QTest::newRow("a year no report is about") << "01012202" << Qt::Key_unknown << kept << false;
        // Seven digits leave the year as 202, which is neither a two-digit nor a four-digit year,
        // so Enter keeps the old date and does not count as entering one.
        QTest::newRow("three digits of a year") << "1508202" << Qt::Key_Return << kept << false;
        QTest::newRow("a month 13") << "0113" << Qt::Key_Return << kept << false;
    }
    void typedForms() {
        QFETCH(QString, keys);
        QFETCH(Qt::Key, end);
        QFETCH(QDate, date);
        QFETCH(bool, entered);
        CShownEdit shownEdit(new CDateEdit(QDate(2023, 3, 10)));
        CDateEdit* edit = shownEdit.edit;
        QSignalSpy enteredSpy(edit, &CDateEdit::entered);
        QTest::keyClicks(edit, keys);
        if (end != Qt::Key_unknown) QTest::keyClick(edit, end);
        QCOMPARE(edit->date(), date);
        // After a refused or dropped typing the edit must also show its old date in full again,
        // not the digits typed.
        QCOMPARE(edit->text(), shownDate(date));
        QCOMPARE(enteredSpy.count(), entered ? 1 : 0);
        // Only Tab moves the focus on, to the button; Enter and Escape leave the keyboard in the
        // edit, even when the date is refused.
        QCOMPARE(edit->hasFocus(), end != Qt::Key_Tab);
    }

    // Enter on a date that stands is entered too; a shortcut takes the date typed so
    // far; Esc and Enter while typing are the typing's own.
    void keysOfTheWindowWhileTyping() {
        CShownEdit shownEdit(new CDateEdit(QDate(2023, 3, 10)));
        CDateEdit* edit = shownEdit.edit;
        QSignalSpy entered(edit, &CDateEdit::entered);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(entered.count(), 1);

        QDate seenByShortcut;
        // Declared after shownEdit and so destroyed before its window. In the other order the
        // window would delete this child, which lives on the stack.
        QShortcut build(QKeySequence(Qt::Key_F5), &shownEdit.window);
        // Reads the date while the shortcut is being handled. The typed 1508 must already be in
        // the edit by then, since a report built on F5 would read it at this moment.
        connect(&build, &QShortcut::activated, this, [&] { seenByShortcut = edit->date(); });
        int escapes = 0;
        // Counts the Escape presses that the edit leaves to the window.
        QShortcut escape(QKeySequence(Qt::Key_Escape), &shownEdit.window);
        connect(&escape, &QShortcut::activated, this, [&] { ++escapes; });

        const QDate augustThe15th(QDate::currentDate().year(), 8, 15);
        QTest::keyClicks(edit, QStringLiteral("1508"));
        QTest::keyClick(edit, Qt::Key_F5);
        QCOMPARE(seenByShortcut, augustThe15th);
        // After F5 these digits begin a new typing. Escape drops only them and returns to 15
        // August, the date taken by F5, not to the 10.03.2023 the edit began with.
        QTest::keyClicks(edit, QStringLiteral("20"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(escapes, 0);
        QCOMPARE(edit->date(), augustThe15th);
        QTest::keyClick(edit, Qt::Key_Escape);  // not typing: the window's
        QCOMPARE(escapes, 1);
    }

    // A day or a day and month are of today's month and year, also at the ends of
    // both; a day the month does not have is no date (the edit keeps its own) rather
    // than a day of another month.
    void typedDateAtMonthAndYearEnds_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("the 31st in a month of 31 days") << QDate(2024, 8, 5) << "31" << QDate(2024, 8, 31);
        // A null QDate is the answer for a text that gives no date.
        QTest::newRow("the 31st in a month of 30 days") << QDate(2024, 9, 30) << "31" << QDate();
        QTest::newRow("the 29th of a leap February") << QDate(2024, 2, 3) << "29" << QDate(2024, 2, 29);
        QTest::newRow("the 29th of another February") << QDate(2023, 2, 28) << "29" << QDate();
        QTest::newRow("the last day of the year, typed on it") << QDate(2024, 12, 31) << "31.12" << QDate(2024, 12, 31);
        // The year is today's even when that puts the date far back: 15.01 typed on 31.12.2024 is
        // January 2024, not the January two weeks ahead.
        QTest::newRow("January typed on New Year's Eve") << QDate(2024, 12, 31) << "15.01" << QDate(2024, 1, 15);
        QTest::newRow("December typed on New Year's Day") << QDate(2025, 1, 1) << "31.12" << QDate(2025, 12, 31);
        // With today in 2024, 25 is next year and still means 2025; 26 in the row below is one
        // year further and means 1926.
        QTest::newRow("a two-digit year of next year") << QDate(2024, 12, 31) << "01.01.25" << QDate(2025, 1, 1);
        QTest::newRow("two digits later than next year: the last century")
            << QDate(2024, 12, 31) << "01.01.26" << QDate(1926, 1, 1);
        QTest::newRow("the 31st of a month of 30 days typed in full") << QDate(2024, 8, 5) << "31.09" << QDate();
    }
    void typedDateAtMonthAndYearEnds() {
        QFETCH(QDate, today);
        QFETCH(QString, typed);
        // QTEST fetches the expected value from the "date" column itself, so that column needs no
        // QFETCH.
        QTEST(typedDate(typed, today), "date");
    }

    // The nullable edit starts without a date, takes a full one, is emptied by Delete and then
    // completes a bare day from today's month and year.
    void typingIntoAnEmptyDate() {
        auto* nullable = new CNullableDateEdit;
        CShownEdit shownEdit(nullable);
        QTest::keyClicks(nullable, QStringLiteral("15082024"));
        QCOMPARE(nullable->nullableDate(), QDate(2024, 8, 15));
        QTest::keyClick(nullable, Qt::Key_Delete);
        QVERIFY(nullable->nullableDate().isNull());
        // Without a date of its own, what is not typed is today's.
        QTest::keyClicks(nullable, QStringLiteral("1"));
        // Enter is needed here: 1 could still be the start of a day from 10 to 19, so the edit
        // cannot settle it by itself.
        QTest::keyClick(nullable, Qt::Key_Return);
        const QDate today = QDate::currentDate();
        QCOMPARE(nullable->nullableDate(), QDate(today.year(), today.month(), 1));
    }

    void namedPeriods_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("periods");  // "name first last" each
        QTest::newRow("mid-month") << QDate(2024, 5, 15)
                                   << QStringList{"Вчера 14.05.2024 14.05.2024", "Сегодня 15.05.2024 15.05.2024",
                                                  "Этот месяц 01.05.2024 31.05.2024",
                                                  "Прошлый месяц 01.04.2024 30.04.2024",
                                                  "Прошлый квартал 01.01.2024 31.03.2024"};
        // Yesterday, the previous month and the previous quarter all lie in the year before.
        QTest::newRow("new year's day") << QDate(2025, 1, 1)
                                        << QStringList{"Вчера 31.12.2024 31.12.2024", "Сегодня 01.01.2025 01.01.2025",
                                                       "Этот месяц 01.01.2025 31.01.2025",
                                                       "Прошлый месяц 01.12.2024 31.12.2024",
                                                       "Прошлый квартал 01.10.2024 31.12.2024"};
        QTest::newRow("a leap March 1st") << QDate(2024, 3, 1)
                                          << QStringList{"Вчера 29.02.2024 29.02.2024", "Сегодня 01.03.2024 01.03.2024",
                                                         "Этот месяц 01.03.2024 31.03.2024",
                                                         "Прошлый месяц 01.02.2024 29.02.2024",
                                                         "Прошлый квартал 01.10.2023 31.12.2023"};
        // The quarter that ends today is still the current one, so the previous quarter is April
        // to June, not July to September.
        QTest::newRow("the last day of a quarter") << QDate(2024, 9, 30)
                                                   << QStringList{"Вчера 29.09.2024 29.09.2024",
                                                                  "Сегодня 30.09.2024 30.09.2024",
                                                                  "Этот месяц 01.09.2024 30.09.2024",
                                                                  "Прошлый месяц 01.08.2024 31.08.2024",
                                                                  "Прошлый квартал 01.04.2024 30.06.2024"};
    }
    void namedPeriods() {
        QFETCH(QDate, today);
        QFETCH(QStringList, periods);
        QStringList named;
        // Without cks:: the name would find this test method, which hides the function of the same
        // name.
        for (const CNamedPeriod& period : cks::namedPeriods(today))
            named << period.name + ' ' + shownDate(period.first) + ' ' + shownDate(period.last);
        // Comparing the whole lists also fixes the number of periods and their order, on which the
        // entry numbers of choosingANamedPeriod() rest.
        QCOMPARE(named, periods);
    }

    // The same two dates are given each time, so only the span decides the form: a day shows the
    // first date and ignores the last one.
    void periodsAsTheyRead() {
        const QDate first(2024, 8, 1), last(2024, 8, 31);
        QCOMPARE(shownSpan(CPeriodSpan::Day, first, last), QStringLiteral("01.08.2024"));
        QCOMPARE(shownSpan(CPeriodSpan::Month, first, last), QStringLiteral("август 2024"));
        QCOMPARE(shownSpan(CPeriodSpan::Range, first, last), QStringLiteral("с 01.08.2024 по 31.08.2024"));
    }

    // The list stands after the period's last date, also in the tab order, and
    // each entry fills the dates of a panel with two dates, with a range check box
    // (wired as the windows wire it) or with an end that may be empty.
    void choosingANamedPeriod_data() {
        QTest::addColumn<int>("entry");
        for (int entry = 0; entry < 5; ++entry)
            QTest::newRow(qPrintable(cks::namedPeriods(QDate::currentDate())[entry].name)) << entry;
    }
    void choosingANamedPeriod() {
        QFETCH(int, entry);
        const CNamedPeriod period = cks::namedPeriods(QDate::currentDate())[entry];
        // True for yesterday and today. For these the panel with a check box must end with the
        // range switched off.
        const bool oneDay = period.first == period.last;

        CReportPanel twoDates;
        twoDates.addLabel(QStringLiteral("с"));
        QDateEdit* from = twoDates.addDate(QDate(2020, 6, 1));
        twoDates.addLabel(QStringLiteral("по"));
        QDateEdit* to = twoDates.addDate(QDate(2020, 6, 30));
        QPushButton* build = twoDates.addButton(QStringLiteral("Сформировать"));
        QComboBox* list = twoDates.periodList();
        QVERIFY(list);
        // The list must come directly after the second date in the layout; the Tab presses below
        // check the same place in the focus order.
        QCOMPARE(twoDates.layout()->indexOf(list), twoDates.layout()->indexOf(to) + 1);
        twoDates.show();
        QApplication::setActiveWindow(&twoDates);
        QVERIFY(QTest::qWaitForWindowActive(&twoDates));
        to->setFocus();
        QTest::keyClick(to, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), build);
        QCOMPARE(list->count(), 5);
        QCOMPARE(shown(list), QString());  // June 2020 is none of them
        choose(list, entry);
        QCOMPARE(from->date(), period.first);
        QCOMPARE(to->date(), period.last);
        QCOMPARE(shown(list), period.name);

        CReportPanel withRange;
        QDateEdit* day = withRange.addDate(QDate(2020, 6, 1));
        QCheckBox* range = withRange.addRangeCheckBox();
        QDateEdit* end = withRange.addDate(QDate(2020, 6, 1));
        end->setEnabled(false);
        // QCheckBox emits clicked for a click but not for setChecked(), so a list that merely set
        // the mark would not run this handler.
        connect(range, &QCheckBox::clicked, this, [&] { applyRangeSwitch(range->isChecked(), day, end); });
        choose(withRange.periodList(), entry);
        QCOMPARE(range->isChecked(), !oneDay);
        QCOMPARE(end->isEnabled(), !oneDay);
        QCOMPARE(day->date(), period.first);
        // For a single day the end is disabled and does not count, so its date is left unchecked.
        if (!oneDay) QCOMPARE(end->date(), period.last);
        QCOMPARE(shown(withRange.periodList()), period.name);
        QCOMPARE(withRange.periodText(), oneDay ? shownDate(period.first) : shownPeriod(period.first, period.last));

        CReportPanel mayBeEmpty;
        auto* start = new CNullableDateEdit;
        // Left without a date, so choosing an entry has to fill an empty end and not just replace
        // a date.
        auto* finish = new CNullableDateEdit;
        start->setNullableDate(QDate(2020, 6, 1));
        mayBeEmpty.addTrailing(start);
        mayBeEmpty.addTrailing(finish);
        choose(mayBeEmpty.periodList(), entry);
        QCOMPARE(start->nullableDate(), period.first);
        QCOMPARE(finish->nullableDate(), period.last);
        QCOMPARE(shown(mayBeEmpty.periodList()), period.name);
    }

    // Follows what the panel reports as its inputs change: the period text, the first input for
    // the keyboard and the state of the period list. It then repeats this for windows that
    // describe their period themselves.
    void thePeriodTheInputsHold() {
        CReportPanel panel;
        QCOMPARE(panel.periodText(), QString());
        QComboBox* mode = panel.addComboBox({QStringLiteral("Базовая зона")}, false);
        QDateEdit* day = panel.addDate(QDate(2024, 8, 15));
        QCheckBox* range = panel.addRangeCheckBox();
        QDateEdit* end = panel.addDate(QDate(2024, 8, 31));
        QCOMPARE(panel.periodText(), QStringLiteral("15.08.2024"));  // the end counts with the range only
        range->setChecked(true);
        QCOMPARE(panel.periodText(), QStringLiteral("с 15.08.2024 по 31.08.2024"));
        // The keyboard starts at the period, not at what stands before it.
        QCOMPARE(panel.firstInput(), day);
        // With its first date disabled the panel has to fall back to the combo box before it.
        day->setEnabled(false);
        QCOMPARE(panel.firstInput(), mode);
        QVERIFY(!panel.periodList()->isEnabled());  // usable while the dates are
        day->setEnabled(true);
        QVERIFY(panel.periodList()->isEnabled());
        // 15.08 to 01.09.2024 begins mid-month and ends in another month, so it matches no named
        // period whatever today is, and the list must show none.
        end->setDate(QDate(2024, 9, 1));
        QCOMPARE(shown(panel.periodList()), QString());

        // A window with a period kind of its own names the period itself and gets no list.
        CReportPanel ownKind;
        // Set before the dates are added, so the panel already knows that it needs no list when
        // they arrive.
        ownKind.describePeriod([] { return QStringLiteral("август 2024"); });
        ownKind.addDate(QDate(2024, 8, 1));
        ownKind.addDate(QDate(2024, 8, 31));
        QVERIFY(!ownKind.periodList());
        QVERIFY(!ownKind.findChild<QComboBox*>());
        QCOMPARE(ownKind.periodText(), QStringLiteral("август 2024"));

        // The statistical-area windows' period: a day, the month of the date, or a range.
        CReportPanel areas;
        CPeriodSelector selector(&areas, CAreaPeriod::Kind::Month, true);
        QVERIFY(!areas.periodList());
        // The two dates lie in different months, so the text shows which one a month period goes
        // by: the first, giving February.
        selector.DateTimePicker1->setDate(QDate(2024, 2, 10));
        selector.DateTimePicker2->setDate(QDate(2024, 3, 5));
        QCOMPARE(areas.periodText(), QStringLiteral("февраль 2024"));
        selector.ComboBox_Period->setCurrentIndex(0);
        QCOMPARE(areas.periodText(), QStringLiteral("10.02.2024"));
        selector.ComboBox_Period->setCurrentIndex(2);
        QCOMPARE(areas.periodText(), QStringLiteral("с 10.02.2024 по 05.03.2024"));
        // A typed text that is none of the entries stands for no period, and the panel's text
        // becomes empty rather than keeping the last range.
        selector.ComboBox_Period->setEditText(QStringLiteral("За год"));
        QCOMPARE(areas.periodText(), QString());
    }

    // Enter must reach the panel's dateEntered signal from a date made by addDate() and from one
    // handed in through addTrailing().
    void enterInADateOfThePanel() {
        CReportPanel panel;
        auto* start = new CNullableDateEdit;
        panel.addDate(QDate(2024, 8, 15));
        panel.addTrailing(start);
        QSignalSpy entered(&panel, &CReportPanel::dateEntered);
        // The nullable edit is a CDateEdit too, so this relies on the added date being found
        // first. Return is used here and the keypad's Enter below, as both must count.
        QTest::keyClick(panel.findChild<CDateEdit*>(), Qt::Key_Return);
        QTest::keyClick(start, Qt::Key_Enter);
        QCOMPARE(entered.count(), 2);
    }
};

// Makes the application object and runs the private slots, those with a _data function once for
// each of its rows.
QTEST_MAIN(TestPeriodInputs)
#include "test_periodinputs.moc"
