// Closing an editor window, all of them or the program with something typed and not
// saved: the question, and what each answer does.
#include "app/Main.h"
#include "areas/Areaitems.h"
#include "core/Globals.h"
#include "directories/Trvzone.h"
#include "input/Aboninp.h"
#include "input/Maninput.h"
#include "input/Zibzone.h"
#include "tests/support/EditorTesting.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/EditTableModel.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QStyleOptionTitleBar>
#include <QtTest>

using namespace cks;
using namespace editortest;
using reporttest::byMenu;
using reporttest::press;

namespace {

// deleteLater() only posts an event, so a closed window would still exist when the tests look at
// their QPointer. Sending the pending DeferredDelete events here, for every object because the
// receiver is null, destroys it before the checks.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A click on the close button of a window's title bar, the window shown in its own frame.
void clickCloseButton(QMdiSubWindow* window) {
    // Comes before the option is filled, because the flags, state and width read below must be
    // those of the window in its normal state.
    window->showNormal();
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = window->windowFlags();
    bar.titleBarState = window->windowState();
    // The strip starts at the window's own origin, so the rectangle the style returns for the
    // button is already in window coordinates and its centre can be passed to the mouse calls as
    // it is.
    bar.rect = QRect(0, 0, window->width(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    const QRect button =
        window->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, window);
    // The frame presses the button the mouse came over.
    QTest::mouseMove(window, button.center() - QPoint(button.width(), 0));
    QTest::mouseMove(window, button.center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, button.center());
}

// What init() puts into stat_zone, in the form zones() returns it. A case compares with this when
// nothing may have been saved.
const QString kZones = QStringLiteral("0:Транзит,1:Северо-Запад,2:Центр");

}  // namespace

// Each case starts from the rows init() writes, makes its own main form with start(), types
// something and closes. No real message box appears: the sink set in initTestCase() sorts the
// texts into m_questions and m_messages and answers with m_answer, so the answer has to be set
// before the window is closed.
class TestUnsavedWork : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("unsavedwork")};
    // Told apart from the rest by the Cancel button among the buttons offered. Emptied by init(),
    // so the sizes and lists compared below belong to a single data row.
    QStringList m_questions;  // "Да / Нет / Отмена" questions
    QStringList m_messages;   // everything else
    // Not reset between cases; each test sets it itself before the first close.
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;

    // The program in editor mode on the test database, shown, with the keyboard.
    std::unique_ptr<TMainForm> start() {
        // Set before the form is constructed, so that it is already there for anything that reads
        // it during start-up.
        CommandLine = QStringLiteral("-E");
        auto form = reporttest::mainFormWithAllAreas(m_db);
        form->resize(1100, 700);
        form->show();
        QApplication::setActiveWindow(form.get());
        // Only a warning, but Ctrl+W and the typed keys need an active window, so it helps to
        // explain a case that fails later.
        if (!QTest::qWaitForWindowActive(form.get())) qWarning("the main window is not active");
        return form;
    }
    QString zones() const {
        // Gives one string such as "0:Транзит,1:Северо-Запад,2:Центр". The order by keeps it
        // stable, so it can be compared as a whole.
        return m_db.value("select group_concat(id_stat_zone, ':', name order by id_stat_zone) from stat_zone");
    }
    // The window a menu item opens.
    static QWidget* open(TMainForm& form, const QString& item) {
        form.menuItem(item)->trigger();
        // Built after the trigger on purpose: the hash copies the values the global pointers have
        // at this moment, and before the trigger they would not yet point to the new window. An
        // item that is not listed gives null.
        const QHash<QString, QWidget*> opened{{"miTrvZone", frmTrvZone},
                                              {"miZibZone", frmZibZone},
                                              {"AbonentInputMenuItem", AbonentInput},
                                              {"N9", frmAreaItems},
                                              {"ManualInputMenuItem", ManualInput}};
        return opened.value(item);
    }
    // The served-zone directory with zone 1 renamed, or a zone added under a number
    // already taken (a save refused); the typing goes on in the cell.
    static TfrmTrvZone* zonesTyped(TMainForm& form, bool refused) {
        open(form, "miTrvZone");
        CTableEditor* editor = frmTrvZone->masterEditor();
        // Neither branch saves. The row is left in the Insert or Edit state, so that closing the
        // window has something to ask about.
        if (refused) {
            click(editor, CNavigatorButton::Insert);
            // The new row is wherever the Insert button put the cursor, so its number is read back
            // instead of assumed. Number 1 already belongs to "Северо-Запад", which makes the
            // later save fail.
            const int row = editor->grid()->currentIndex().row();
            typeInto(editor, row, 0, "1");
            typeInto(editor, row, 1, "Дубль");
        } else {
            // Row 1 is zone 1, since the fixture numbers its zones 0, 1, 2; column 1 is the name.
            editor->grid()->setCurrentIndex(editor->model()->index(1, 1));
            click(editor, CNavigatorButton::Edit);
            typeInto(editor, 1, 1, "Северо-Запад-2");
        }
        return frmTrvZone;
    }

private slots:
    void initTestCase() {
        m_db.exec("insert into zone(zone,town,country,territory) values ('205','Тверь',1,1)");
        // The sink holds this object's pointer, so cleanupTestCase() takes it away again. A box
        // without a Cancel button is a plain message and gets Ok, whatever m_answer says.
        CMessages::setSink([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
            if (!buttons.testFlag(QMessageBox::Cancel)) {
                m_messages << text;
                return QMessageBox::Ok;
            }
            m_questions << text;
            return m_answer;
        });
    }
    void cleanupTestCase() { CMessages::setSink({}); }
    void init() {
        m_questions.clear();
        m_messages.clear();
        m_db.exec("delete from stat_zone; delete from zibzone; delete from abonent; delete from stat_area");
        // Without this mode the server replaces a 0 inserted into an auto-increment column with
        // the next free number, and the zone numbered 0 would be lost. It has to precede the
        // insert below.
        m_db.exec("set session sql_mode='NO_AUTO_VALUE_ON_ZERO'");
        m_db.exec("insert into stat_zone values (0,'Транзит'),(1,'Северо-Запад'),(2,'Центр')");
        m_db.exec("insert into zibzone values ('205','Своя'),('206','Соседняя')");
        m_db.exec("insert into abonent values ('205001','ТВЕРЬ-1',0),('205002','ТВЕРЬ-2',12)");
        m_db.exec("insert into stat_area values (1,'СЗ','Северо-Запад')");
        // The day is counted by the server's clock. r_tlf is not given a value here, and
        // everyEditorWindowAsks() compares it before and after.
        m_db.exec("delete from dstats; insert into dstats(date) values (curdate() - interval 1 day)");
    }

    // How the window goes, and the answer: "Да" saves (a refused save keeps the window
    // and the typing), "Нет" drops, "Отмена" keeps the window, and the program with it.
    void theAnswerDecides_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");  // NoButton: closed with nobody to answer
        QTest::addColumn<bool>("refused");
        const struct {
            const char* way;
            QMessageBox::StandardButton answer;
            bool refused;
        } rows[] = {
            {"Ctrl+W", QMessageBox::Yes, false},      {"Ctrl+W", QMessageBox::No, false},
            {"Ctrl+W", QMessageBox::Cancel, false},   {"Ctrl+W", QMessageBox::Yes, true},
            {"close button", QMessageBox::Yes, false}, {"close button", QMessageBox::Cancel, false},
            {"Закрыть все", QMessageBox::Yes, false},  {"Закрыть все", QMessageBox::No, false},
            {"Закрыть все", QMessageBox::Cancel, false}, {"Закрыть все", QMessageBox::Yes, true},
            {"program", QMessageBox::Yes, false},      {"program", QMessageBox::No, false},
            {"program", QMessageBox::Cancel, false},   {"program", QMessageBox::Yes, true},
            {"program", QMessageBox::NoButton, false},
        };
        const QMap<int, QString> names{{QMessageBox::Yes, "Да"}, {QMessageBox::No, "Нет"},
                                       {QMessageBox::Cancel, "Отмена"}, {QMessageBox::NoButton, "unasked"}};
        // Gives row names such as "Ctrl+W, Да, refused", so a failure shows the way, the answer
        // and whether the save was to be refused.
        for (const auto& row : rows)
            QTest::addRow("%s, %s%s", row.way, qPrintable(names[row.answer]), row.refused ? ", refused" : "")
                << row.way << int(row.answer) << row.refused;
    }
    void theAnswerDecides() {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, refused);
        m_answer = QMessageBox::StandardButton(answer);
        auto form = start();
        TfrmTrvZone* window = zonesTyped(*form, refused);
        // Becomes null when the window is destroyed. The plain pointer is used again only after
        // the early return for closed windows.
        const QPointer<TfrmTrvZone> alive(window);
        if (way == "Ctrl+W")
            press(Qt::Key_W, Qt::ControlModifier);
        else if (way == "close button")
            clickCloseButton(window);
        else if (way == "Закрыть все")
            byMenu(QChar(u'О'), QChar(u'В'));
        else if (answer == QMessageBox::NoButton)
            form->closeWithoutQuestions();
        else
            form->close();
        flushDeletes();

        // The expected outcome follows from the answer and the refusal. With "Да" and a refused
        // save, saved is false and so is closed: the question was asked, the table is unchanged
        // and the window stays.
        const bool asked = answer != QMessageBox::NoButton;
        QCOMPARE(m_questions, asked ? QStringList{"Сохранить изменения в окне «Обслуживаемая зона»?"} : QStringList{});
        const bool saved = answer == QMessageBox::Yes && !refused;
        const bool closed = saved || answer == QMessageBox::No || answer == QMessageBox::NoButton;
        QCOMPARE(zones(), saved ? "0:Транзит,1:Северо-Запад-2,2:Центр" : kZones);
        QCOMPARE(alive.isNull(), closed);
        // The main form belongs to the unique_ptr and outlives its closing, so visibility is what
        // tells whether the program was closed.
        if (way == "program") QCOMPARE(form->isVisible(), !closed);
        if (refused) {
            QCOMPARE(m_messages, QStringList{"Код 1 в поле «N» уже есть."});
        } else {
            QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        }
        if (closed) return;
        // Kept with what was typed, and asked about again.
        CTableEditor* editor = window->masterEditor();
        QCOMPARE(editor->state(), refused ? CTableEditor::State::Insert : CTableEditor::State::Edit);
        const QString typed = refused ? "Дубль" : "Северо-Запад-2";
        // A refused insert is still on the row it was typed in; the renamed zone is on row 1.
        const int row = refused ? editor->grid()->currentIndex().row() : 1;
        QCOMPARE(editor->model()->index(row, 1).data().toString(), typed);
        m_answer = QMessageBox::No;
        // "Нет" now lets the whole program close. That makes two questions in all, the first close
        // and this one, and the table still holds what init() wrote.
        QVERIFY(form->close());
        QCOMPARE(m_questions.size(), 2);
        QCOMPARE(zones(), kZones);
    }

    // Every editor window asks, naming itself, and keeps what was typed when told to;
    // "Служебный обмен" is closed as cancelled, by its own rule.
    void everyEditorWindowAsks_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");  // empty: no question
        QTest::addColumn<QString>("contents");  // of what the window changes
        QTest::newRow("served zones") << "miTrvZone" << "Обслуживаемая зона"
                                      << "select group_concat(name order by id_stat_zone) from stat_zone";
        QTest::newRow("own zones, a window of its own") << "miZibZone" << "Своя зона"
                                                        << "select group_concat(description order by ind) from zibzone";
        QTest::newRow("subscribers' contract") << "AbonentInputMenuItem" << "Абоненты"
                                               << "select group_concat(dogovor order by ind) from abonent";
        QTest::newRow("statistical areas") << "N9" << "Определение статистических зон"
                                           << "select group_concat(name order by id) from stat_area";
        QTest::newRow("service exchange") << "ManualInputMenuItem" << ""
                                          << "select group_concat(r_tlf) from dstats";
    }
    void everyEditorWindowAsks() {
        QFETCH(QString, item);
        QFETCH(QString, title);
        QFETCH(QString, contents);
        // Read before the form is opened, and compared at the end to show that dropping the typing
        // wrote nothing.
        const QString was = m_db.value(contents);
        auto form = start();
        QWidget* window = open(*form, item);
        QVERIFY(window);
        const QPointer<QWidget> alive(window);
        // Three kinds of window: those with a table editor, the subscribers' form and the service
        // exchange form. The second test relies on AbonentInput being null when the exchange form
        // is the one open; otherwise the keys would go to the wrong window.
        if (auto* editor = window->findChild<CTableEditor*>()) {
            const int column = editor->model()->columnCount() - 1;  // a name in each of them
            editor->grid()->setCurrentIndex(editor->model()->index(0, column));
            click(editor, CNavigatorButton::Edit);
            QVERIFY(typeInto(editor, 0, column, "Иное"));
        } else if (AbonentInput) {
            AbonentInput->Grid->setCurrentIndex(AbonentInput->Grid->model()->index(0, 0));
            typeKeys(AbonentInput->DogovorEdit, "77");
        } else {
            typeKeys(ManualInput->RTlfEdit, "5");
        }
        // Ctrl+W is used for a window inside the main form; one with a frame of its own is closed
        // directly.
        const auto closeIt = [&] {
            if (qobject_cast<QMdiSubWindow*>(window))
                press(Qt::Key_W, Qt::ControlModifier);
            else
                window->close();
            flushDeletes();
        };
        m_answer = QMessageBox::Cancel;
        closeIt();
        const QStringList question{"Сохранить изменения в окне «" + title + "»?"};
        QCOMPARE(m_questions, title.isEmpty() ? QStringList{} : question);
        if (!title.isEmpty()) {
            // alive is tested first, because a destroyed window must not be asked whether it is
            // visible.
            QVERIFY(alive && alive->isVisible());
            m_answer = QMessageBox::No;
            closeIt();  // what was typed is still there: asked again
            QCOMPARE(m_questions, question + question);
        }
        // A closed window may be destroyed or just hidden, and either counts as gone. The service
        // exchange row gets here after a single close and with no question.
        QVERIFY(!alive || !alive->isVisible());
        QCOMPARE(m_db.value(contents), was);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    }
};

// The .moc include below is needed because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestUnsavedWork)
#include "test_unsavedwork.moc"
