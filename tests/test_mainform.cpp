/*
 * Drives the real main window and its dialogs against a test database and compares what the user
 * would see: menu items, titles, status texts, clipboard and window geometry. Most tests go
 * through start(), which resets the global command line and zones and then builds the form;
 * building it connects and reads the zone tables, so their rows must be in place beforehand.
 * Questions the program asks at start-up are answered through a sink instead of a box. Closed
 * child windows are freed by deferred deletion, which the tests flush themselves before looking at
 * the result.
 */
#include "app/About.h"
#include "app/Application.h"
#include "app/SettingsDialog.h"
#include "widgets/DataGrid.h"
#include "core/Globals.h"
#include "widgets/KeyCombo.h"
#include "app/Logform.h"
#include "framework/Registry.h"
#include "app/Main.h"
#include "widgets/MdiChild.h"
#include "widgets/Messages.h"
#include "widgets/Scursor.h"
#include "input/Maninput.h"
#include "reports/daily/Daystat.h"
#include "widgets/ReportWindow.h"
#include "core/BackgroundJob.h"
#include "export/2excel.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace cks;

namespace {

// The main menu's zone groups, by item name. visibleZoneGroups() reports in this order, so
// expected lists must follow it too.
const QStringList kZoneGroups{"N1411", "N1521", "N2051", "N2121", "N2431", "N6231"};

// A window closed with deletion pending is freed once control is back in the event loop. Sending
// the pending events here frees it at once, so the next line can check that a pointer has become
// null.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

// One database serves all the tests, and rows written by one are still there for the next. A test
// that depends on certain rows therefore writes them itself before it builds the form.
class TestMainForm : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("mainform")};

    // Builds a main window as the program would at start. Settings that name a host or a socket
    // keep their own address and port; with neither, the form is pointed at the test server. The
    // database and the editor's user name are replaced in both cases.
    std::unique_ptr<TMainForm> start(const QString& commandLine, CAppSettings settings = {}) {
        CommandLine = commandLine;
        // These are globals. Values left by an earlier form would pass for a successful read, for
        // instance where a failed connection must leave LocalZone empty.
        LocalZone.clear();
        OwnZoneList.clear();
        if (settings.host.isEmpty() && settings.socket.isEmpty()) {
            settings.host = QStringLiteral("127.0.0.1");
            settings.port = CTestDb::port();
        }
        settings.database = m_db.name();
        settings.editorUser = m_db.editorParams().user;
        CStartCredentials credentials{m_db.reportParams().password, m_db.editorParams().user,
                                      m_db.editorParams().password};
        return std::make_unique<TMainForm>(settings, credentials, CRegistry());
    }

    QStringList visibleZoneGroups(const TMainForm& form) {
        QStringList visible;
        for (const QString& name : kZoneGroups)
            if (form.menuItem(name)->isVisible()) visible << name;
        return visible;
    }

    // Makes the given zone the only row, or leaves the table empty for an empty name. The
    // territory must be 1, because the program looks for its own zone with "where territory=1".
    void setLocalZone(const QString& zone) {
        m_db.exec("delete from zone");
        if (!zone.isEmpty())
            m_db.exec("insert into zone(zone,town,country,territory) values ('" + zone + "','Город',1,1)");
    }

private slots:
    // Runs before each test and each data row. A sink set by a test refers to that test's local
    // variables, so it must not outlive it.
    void init() {
        CMessages::setSink({});
        CMessages::setChoiceSink({});
    }

    void zoneGroups_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("205") << "205" << QStringList{"N2051"};
        QTest::newRow("212") << "212" << QStringList{"N2121"};
        QTest::newRow("141 shows an empty group") << "141" << QStringList{"N1411"};
        QTest::newRow("no local zone") << QString() << QStringList{};
    }
    void zoneGroups() {
        QFETCH(QString, zone);
        setLocalZone(zone);
        const auto form = start(QString());
        QTEST(visibleZoneGroups(*form), "groups");
        // The dividers frame a zone group; without one a single divider stays.
        QVERIFY(form->menuItem("N4")->isVisible());
        QCOMPARE(form->menuItem("N3")->isVisible(), !zone.isEmpty());
        // With no row in the table the program falls back to zone 244. That number goes into
        // LocalZone, the first status field and the title, but it brings no zone group into the
        // menu.
        const QString shown = zone.isEmpty() ? QStringLiteral("244") : zone;
        QCOMPARE(LocalZone, shown);
        QCOMPARE(form->statusText(0), shown);
        QCOMPARE(form->windowTitle(), "Статистика ЦКС-Ж / " + shown + " / Версия:2.03 Build: " + BuildDate);
        // Editor mode comes from "-E" on the command line, which is empty here.
        QVERIFY(!form->menuItem("ManualInputMenuGroup")->isVisible());
        QVERIFY(!form->windowContext().editorMode);
    }

    void editorModeAndHostOption() {
        setLocalZone("205");
        m_db.exec("delete from zibzone; insert into zibzone values ('205','Своя'),('206','Соседняя')");
        CAppSettings settings;
        settings.socket = QStringLiteral("/nonexistent/socket");  // "-H" replaces it
        settings.port = CTestDb::port();
        const auto form = start(QStringLiteral("-H127.0.0.1 -E"), settings);
        QVERIFY(form->ZConnection.isOpen());
        // "-E" also changes the login: the connection is made as the editor's user.
        QCOMPARE(form->ZConnection.params().user, m_db.editorParams().user);
        QVERIFY(form->windowContext().editorMode);  // the windows know they may change tables
        QVERIFY(form->menuItem("ManualInputMenuGroup")->isVisible());
        QCOMPARE(form->statusText(1), QStringLiteral("Подключен к БД: 127.0.0.1"));
        QCOMPARE(OwnZoneList, QStringList({"205", "206"}));
        // Items whose windows are not there yet are shown disabled.
        QVERIFY(form->menuItem("ManualInputMenuItem")->isVisible());
        QVERIFY(!form->menuItem("ManualInputMenuItem")->isEnabled());
        QVERIFY(!form->menuItem("BreaksMenuItem")->isVisible());
        QVERIFY(!form->menuItem("N10")->isVisible());
    }

    void failedConnectionKeepsRunning() {
        QStringList asked, offered;
        // The sink stands in for the box: it receives the text and the button captions and returns
        // the index of the button chosen.
        CMessages::setChoiceSink([&](QWidget*, const QString&, const QString& text, const QStringList& actions) {
            asked << text;
            offered = actions;
            return -1;  // the box closed: the program goes on without the database
        });
        CAppSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = 1;  // nothing listens there
        const auto form = start(QString(), settings);
        QVERIFY(!form->ZConnection.isOpen());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(offered, QStringList({"Настройки…", "Повторить"}));
        QVERIFY2(asked[0].startsWith("Сервер БД не отвечает") && asked[0].contains("127.0.0.1"), qPrintable(asked[0]));
        QCOMPARE(form->statusText(1), QStringLiteral("Не удалось подключиться к БД: 127.0.0.1"));
        // The title has neither zone nor version, because those are added only after a connection
        // has been made and the zones read.
        QCOMPARE(form->windowTitle(), QStringLiteral("Статистика ЦКС-Ж"));
        // The fallback to 244 belongs to a table that was read and found empty. Without a
        // connection LocalZone stays empty.
        QVERIFY(LocalZone.isEmpty());
        QVERIFY(visibleZoneGroups(*form).isEmpty());
        QVERIFY(!form->menuItem("N3")->isVisible());  // no empty "| |" on the menu bar
        // A statement without a connection reports false and doesn't throw.
        QVERIFY(!form->ExecSql("select 1"));
    }

    // "Повторить" tries again; "Настройки…" takes fixed settings and connects at once,
    // then the program stands as after a good start.
    void theStartUpBoxReconnectsWithoutRestarting() {
        setLocalZone("205");
        m_db.exec("delete from zibzone; insert into zibzone values ('205','Своя')");
        QStringList asked;
        CMessages::setChoiceSink([&](QWidget*, const QString&, const QString& text, const QStringList& actions) {
            asked << text;
            // Trying again with port 1 has to fail the same way, which brings up the box a second
            // time and leads to the settings.
            if (asked.size() == 1) return int(actions.indexOf("Повторить"));  // the port is still wrong
            // The settings dialog opens only after this sink has returned, and then blocks in its
            // own event loop. The zero timer fires inside that loop, when the dialog is already
            // the active modal window.
            QTimer::singleShot(0, [] {
                auto* dialog = qobject_cast<TfrmSettings*>(QApplication::activeModalWidget());
                if (!dialog) return;
                // findChild returns one spin box, so this relies on it being the one for the port.
                dialog->findChild<QSpinBox*>()->setValue(CTestDb::port());
                dialog->accept();
            });
            return int(actions.indexOf("Настройки…"));
        });
        CAppSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = 1;
        const auto form = start(QString(), settings);
        QCOMPARE(asked.size(), 2);
        for (const QString& text : asked) QVERIFY2(text.startsWith("Сервер БД не отвечает"), qPrintable(text));
        QVERIFY(form->ZConnection.isOpen());
        // Loaded afresh, the settings hold the new port: it was stored as well as used for this
        // connection.
        QCOMPARE(CAppSettings::load().port, CTestDb::port());
        QCOMPARE(LocalZone, QStringLiteral("205"));
        QCOMPARE(visibleZoneGroups(*form), QStringList{"N2051"});
        QVERIFY(form->menuItem("N3")->isVisible());
        QCOMPARE(OwnZoneList, QStringList{"205"});
        QCOMPARE(form->windowTitle(), "Статистика ЦКС-Ж / 205 / Версия:2.03 Build: " + BuildDate);
        QCOMPARE(form->statusText(0), QStringLiteral("205"));
        QCOMPARE(form->statusText(1), QStringLiteral("Подключен к БД: 127.0.0.1"));
    }

    void missingOwnZoneTableStopsAfterConnectThere() {
        setLocalZone("212");
        // With the table away, the query for the own zones fails while the one for the local zone
        // still works.
        m_db.exec("rename table zibzone to zibzone_away");
        const auto form = start(QString());
        // The table is put back before the first check, because a failed check leaves the test at
        // once and later tests need the table.
        m_db.exec("rename table zibzone_away to zibzone");
        // The results show the order of the steps: the local zone and its menu group come before
        // the own zones are read, the title after them.
        QCOMPARE(LocalZone, QStringLiteral("212"));
        QCOMPARE(visibleZoneGroups(*form), QStringList{"N2121"});
        QCOMPARE(form->windowTitle(), QStringLiteral("Статистика ЦКС-Ж"));  // step not reached
        QCOMPARE(form->statusText(1), QStringLiteral("Подключен к БД: 127.0.0.1"));
    }

    // Connected, the program makes the office ready for the first export, when it has
    // a template to export into.
    void connectingMakesTheOfficeReady_data() {
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<bool>("started");
        // The rows copy the same fixture file and differ only in the folder and the name it gets.
        // A template counts in the zone's folder as well as in the program's own.
        QTest::newRow("a template of the zone") << "205/Sample.xlt" << true;
        QTest::newRow("a common template") << "Sample.xlt" << true;
        QTest::newRow("none") << "Sample.ods" << false;
    }
    void connectingMakesTheOfficeReady() {
        QFETCH(QString, templateFile);
        QFETCH(bool, started);
        setLocalZone("205");
        officetest::useTestOffice();
        // An office still running from an earlier test would be taken for one started here, so it
        // is killed and its end awaited before the form is built.
        officetest::signalOffice("KILL");
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcesses().isEmpty(), 5000);
        officetest::startEarly();
        QTemporaryDir program;
        QVERIFY(QDir().mkpath(program.filePath("205")));
        QVERIFY(QFile::copy(qEnvironmentVariable("CKSSTAT_REPO") + "/tests/data/fixture.fods",
                            program.filePath(templateFile)));
        const QString appDir = AppDir;
        // Set before the form is built, because the search for templates starts there. The closing
        // slash is needed, as AppDir is a folder name that file names are appended to.
        AppDir = program.path() + '/';
        {
            const auto form = start(QString());
            // The office is started by a background job. Counting processes before the job has
            // ended could find none even when one is on its way.
            QVERIFY(CBackgroundJob::waitForAll(60000));
            QCOMPARE(!officetest::officeProcesses().isEmpty(), started);
        }
        AppDir = appDir;
        releaseOffice();
        QVERIFY(officetest::officeProcesses().isEmpty());
        officetest::useTestOffice();  // without the early start again
    }

    void traceWindowCollectsWhileOpen() {
        setLocalZone("205");
        CAppSettings settings;
        settings.traceAtStart = true;
        const auto form = start(QString(), settings);
        // The trace window opens ahead of the connection, which is why its text already holds the
        // "Connect" line and the queries for the zones.
        QVERIFY(Form_Log);
        const QString startLines = Form_Log->Memo->toPlainText();
        QVERIFY(startLines.contains(" cat: Connect, proto: mysql, msg: "));
        QVERIFY(startLines.contains("msg: select zone from zone where territory=1"));
        QVERIFY(startLines.contains("msg: select ind from zibzone"));
        // The connection is traced, but the password must not appear in it.
        QVERIFY(!startLines.contains(m_db.reportParams().password));

        // The window is already open from the start, so the menu item must not add a second one.
        form->SQL1Click();  // single window
        QCOMPARE(form->mdiArea()->subWindowList().size(), 1);
        form->ExecSql("select broken from");
        // A failed statement is traced with the server's error number. 1064 is MySQL's code for a
        // syntax error.
        QVERIFY(Form_Log->Memo->toPlainText().contains("msg: select broken from, errcode: 1064, error: "));

        Form_Log->close();
        flushDeletes();
        QVERIFY(!Form_Log);
        // Tracing ends with the window. The statement run while it is closed is therefore not
        // kept, and the window opened next starts empty.
        QVERIFY(!form->ZConnection.tracing());
        form->ExecSql("select 'while closed'");
        form->SQL1Click();
        QVERIFY(Form_Log->Memo->toPlainText().isEmpty());
        form->ExecSql("select 'after'");
        // The line break stands between entries and not after them, so a single entry contains
        // none.
        QCOMPARE(Form_Log->Memo->toPlainText().count('\n'), 0);
        QVERIFY(Form_Log->Memo->toPlainText().contains("msg: select 'after'"));
    }

    void copyActiveGrid() {
        const auto form = start(QString());
        // A known text on the clipboard tells "nothing was copied" from "an empty text was
        // copied".
        QApplication::clipboard()->setText("untouched");
        form->CopyActiveGrid();  // no child, nothing focused
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("untouched"));

        auto* child = new CMdiChild;
        auto* grid = new CDataGrid;
        QStandardItemModel model(3, 2);
        model.setHorizontalHeaderLabels({"Канал", "Принято"});
        for (int r = 0; r < 3; ++r) {
            model.setItem(r, 0, new QStandardItem(QString("205094/0%1").arg(r + 1)));
            model.setItem(r, 1, new QStandardItem(QString::number(r * 10)));
        }
        grid->setModel(&model);
        // One row is selected, yet the expected text has the headings and all three rows: the copy
        // takes the whole grid and ignores the selection.
        grid->selectRow(1);
        child->setWidget(grid);
        form->showChild(child);
        form->show();
        // A widget gets the focus only in the active window, and the copy looks for the focused
        // grid. The key is sent to the form, so the shortcut is tested along with the copy.
        QApplication::setActiveWindow(form.get());
        grid->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return grid->hasFocus(); }));
        QTest::keyClick(form.get(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Канал\tПринято\n205094/01\t0\n205094/02\t10\n205094/03\t20\n"));
        // The model is a local variable and would be destroyed before the form. Closing the child
        // and flushing removes the grid while its model still exists.
        child->close();
        flushDeletes();
    }

    void fillKeyComboRaisesNoChange() {
        m_db.exec("delete from stat_group; insert into stat_group values (1,'Север'),(2,'Юг')");
        const auto form = start(QString());
        CKeyComboBox combo;
        int changes = 0;
        connect(&combo, &CKeyComboBox::keyValueChanged, [&] { ++changes; });
        QCOMPARE(form->FillKeyCombo(&combo, "select id_stat_group, name from stat_group order by 1", true), 2);
        combo.setKeyValue("2");
        QCOMPARE(combo.currentText(), QStringLiteral("Юг"));
        // Choosing a key above may count as a change. Counting starts again here, so the final
        // check covers just the two refills.
        changes = 0;
        // The refill turns the order round: key 2 moves from the second place to the first. The
        // choice must follow the key and not the position.
        QCOMPARE(form->FillKeyCombo(&combo, "select id_stat_group, name from stat_group order by 1 desc", true), 2);
        // The failed query returns 0 and leaves the combo as it was, with the items "2", "1" and
        // key 2 still chosen.
        QCOMPARE(form->FillKeyCombo(&combo, "select id, name from missing_table", true), 0);
        QCOMPARE(changes, 0);
        QCOMPARE(combo.keyItems(), QStringList({"2", "1"}));
        QCOMPARE(combo.keyValue(), QStringLiteral("2"));

        CPickListColumn column;
        QCOMPARE(form->FillPickList(column, "select id_stat_group, name from stat_group order by 1", true), 2);
        QCOMPARE(column.textFor("1"), QStringLiteral("Север"));
    }

    void busyCursorComesBackAfterAFailedBuild() {
        const auto form = start(QString());
        QVERIFY(!QApplication::overrideCursor());
        // The cursor object is local to the try block. When the query throws, it is destroyed on
        // the way to the handler, and its destructor has to take the busy cursor away.
        try {
            CSqlCursor busy;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            form->QueryValue("select x from no_such_table");
        } catch (const CDbError&) {
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void traceWindowOpensInsideTheWorkspace() {
        const auto form = start(QString());
        // A small main window, so that a trace window opened at a fixed size or place could stick
        // out of the workspace.
        form->resize(640, 366);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->SQL1Click();
        const QRect workspace = form->mdiArea()->viewport()->rect();
        // A subwindow's geometry is relative to the viewport of the MDI area, the same coordinates
        // as the viewport's own rectangle, so the two can be compared directly.
        const QRect trace = Form_Log->geometry();
        QVERIFY2(workspace.contains(trace), qPrintable(QString("%1,%2 %3x%4").arg(trace.x()).arg(trace.y())
                                                              .arg(trace.width()).arg(trace.height())));
        Form_Log->close();
        flushDeletes();
    }

    // A child that has work to finish on closing may refuse; the program stays
    // open then, and quits once it agrees.
    void closingTheProgramClosesItsWindowsFirst() {
        // A child that counts the requests to close and ignores them while refuse is set.
        // Afterwards it hands the event to the base class, which closes it as usual.
        struct CRefusing : CMdiChild {
            bool refuse = true;
            int asked = 0;
            void closeEvent(QCloseEvent* event) override {
                ++asked;
                if (refuse) event->ignore();
                else CMdiChild::closeEvent(event);
            }
        };
        const auto form = start(QString());
        form->show();
        auto* refusing = new CRefusing;
        form->showChild(refusing);
        auto* plain = new CMdiChild;
        // The pointer becomes null when the window is deleted, so it can be checked after the
        // window is gone.
        QPointer<CMdiChild> plainGone(plain);
        form->showChild(plain);

        QVERIFY(!form->close());
        // One attempt to close the program asks the child exactly once; the second attempt below
        // brings the count to 2.
        QCOMPARE(refusing->asked, 1);
        QVERIFY(form->isVisible());
        refusing->refuse = false;
        QVERIFY(form->close());
        QCOMPARE(refusing->asked, 2);
        flushDeletes();
        QVERIFY(plainGone.isNull());
    }

    // The main connection found lost is opened anew by the next read, which still reads
    // its own rows, though opening it reads the local and own zones again.
    void aReadAfterTheMainConnectionWasLostReadsItsOwnRows() {
        setLocalZone("205");
        m_db.exec("delete from zibzone; insert into zibzone values ('205','Своя')");
        m_db.exec("delete from stat_group; insert into stat_group values (1,'Магистральные'),(2,'Местные')");
        const auto form = start(QString());
        // The connection is killed by its server thread number from the test's own connection. The
        // form isn't told, and finds the loss only when it next uses the connection.
        m_db.exec("kill connection " + QString::number(form->ZConnection.serverThreadId()));
        QStringList groups;
        // Connecting again runs its own queries in the middle of this read. Their rows must not
        // end up in the list, nor may the read come back empty.
        QCOMPARE(form->FillList(groups, "select name from stat_group order by id_stat_group", true), 2);
        QCOMPARE(groups, QStringList({"Магистральные", "Местные"}));
        QCOMPARE(LocalZone, QStringLiteral("205"));
        // Reading the zones a second time must replace the list; appending would give "205" twice.
        QCOMPARE(OwnZoneList, QStringList{"205"});
    }

    // The first start fills most of the screen, in its middle; later starts come
    // back where the window was left.
    void theMainWindowRemembersItsPlace() {
        // Without a settings file the next start counts as the first one.
        QFile::remove(CAppSettings::filePath());
        {
            const auto form = start(QString());
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            const QRect screen = form->screen()->availableGeometry();
            const QRect frame = form->frameGeometry();
            QVERIFY2(screen.contains(frame), qPrintable(QString("%1x%2").arg(frame.width()).arg(frame.height())));
            // At least 85 percent each way: on a free area of 1920 by 1080 the frame must be 1632
            // by 918 or larger.
            QVERIFY(frame.width() >= screen.width() * 0.85 && frame.height() >= screen.height() * 0.85);
            // The horizontal and vertical distances are added, so a centre 20 pixels to the right
            // and 10 down still passes.
            QVERIFY((frame.center() - screen.center()).manhattanLength() <= 30);
            // The form is never closed by hand; it is destroyed at the end of this block, so its
            // place must be stored by then for the second form to find it.
            form->setGeometry(40, 50, 900, 600);
        }
        const auto form = start(QString());
        // This form is not shown, so the stored size is already applied while it is being built.
        QCOMPARE(form->size(), QSize(900, 600));
    }

    void qtSpeaksRussian() {
        useRussianInterface(*QCoreApplication::instance());
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        // A widget takes the default locale when it is created, so the Russian interface has to be
        // installed before this one.
        QDateEdit date(QDate(2026, 11, 2));
        QCOMPARE(date.locale().standaloneMonthName(11), QStringLiteral("ноябрь"));
        // Qt counts weekdays from Monday, so day 1 is "пн".
        QCOMPARE(date.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("пн"));
    }

    void thePasswordPromptShowsItsWholeCaption() {
        int width = 0, needed = 0;
        // askPassword() blocks until its dialog is closed. The timer fires inside the dialog's
        // event loop, measures it there and rejects it, which gives the empty string expected
        // below.
        QTimer::singleShot(200, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == "PasswordPrompt");
            width = dialog->width();
            needed = dialog->fontMetrics().horizontalAdvance(dialog->windowTitle());
            static_cast<QDialog*>(dialog)->reject();
        });
        QCOMPARE(askPassword("veltstat"), QString());
        // The dialog must be more than 150 pixels wider than its caption: a caption of 200 pixels
        // needs at least 351.
        QVERIFY2(width > needed + 150, qPrintable(QString("%1 for %2").arg(width).arg(needed)));
    }

    void russianBuildDate_data() {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("russian");
        QTest::newRow("December") << "Dec 15 2026" << "15 декабря 2026";
        // The day is padded with a blank, as in the compiler's __DATE__, so the parts can't be
        // taken to be one blank apart.
        QTest::newRow("a day below 10, two blanks before it") << "Jan  5 2027" << "5 января 2027";
        QTest::newRow("May") << "May 31 2026" << "31 мая 2026";
        QTest::newRow("not a date stays as it is") << "сегодня" << "сегодня";
    }
    void russianBuildDate() {
        QFETCH(QString, stamp);
        QFETCH(QString, russian);
        QCOMPARE(russianDate(stamp), russian);
    }

    void theAboutBoxShowsItsWholeContent_data() {
        QTest::addColumn<QString>("zone");
        QTest::newRow("a zone and the build date") << "205";
        QTest::newRow("zone 141: the organisation") << "141";
    }
    void theAboutBoxShowsItsWholeContent() {
        QFETCH(QString, zone);
        // The box reads the zone from the global, so it is set before the box is built. Neither a
        // main window nor a connection is needed.
        LocalZone = zone;
        TfrmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.Label_Version->text(), QStringLiteral("Версия: 2.03"));
        const QStringList notes = about.Label_Notes->text().split('\n');
        // Both zones give three lines. For 205 they are the zone, an empty line and the build
        // date.
        QCOMPARE(notes.size(), 3);
        if (zone == "205") {
            QCOMPARE(notes.mid(0, 2), QStringList({"Зона 205", ""}));
            QCOMPARE(notes[2], russianDate(BuildDate));
            QVERIFY2(QRegularExpression("^\\d{1,2} [а-я]+ \\d{4}$").match(notes[2]).hasMatch(), qPrintable(notes[2]));
        }
        QVERIFY(about.width() >= 319 && about.height() >= 197);
        // Every line and the picture whole, none over another, all inside the box.
        const QList<QLabel*> labels = about.findChildren<QLabel*>();
        // Four texts and the picture. The exact count keeps the loop below from passing because it
        // found too few labels.
        QCOMPARE(labels.size(), 5);
        for (const QLabel* label : labels) {
            const QString name = label->pixmap().isNull() ? label->text() : QStringLiteral("picture");
            // A label smaller than its size hint would cut off its text or picture.
            QVERIFY2(label->height() >= label->sizeHint().height() && label->width() >= label->sizeHint().width(),
                     qPrintable(name));
            // A label's position is relative to its parent, so it is mapped to the box before it
            // is compared with the box's own area.
            QVERIFY2(about.rect().contains(QRect(label->mapTo(&about, QPoint()), label->size())), qPrintable(name));
            for (const QLabel* other : labels)
                QVERIFY2(other == label || !other->geometry().intersects(label->geometry()), qPrintable(name));
        }
    }

    void theSettingsShowTheirHintsWholeAndNoOption() {
        TfrmSettings dialog(CAppSettings{});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int hints = 0;
        for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            // Boxes without a hint are passed over and not counted.
            if (edit->placeholderText().isEmpty()) continue;
            ++hints;
            // The room the box paints its hint in, as it finds it: inside its frame and
            // its margins of two pixels a side; a hint wider than that is elided.
            QStyleOptionFrame frame;
            frame.initFrom(edit);
            frame.rect = edit->contentsRect();
            frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
            const int room =
                edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
            // elidedText() returns the text unchanged if it fits into the room and shortens it
            // with dots if not, so equality means that the hint is shown whole.
            QCOMPARE(edit->fontMetrics().elidedText(edit->placeholderText(), Qt::ElideRight, room),
                     edit->placeholderText());
        }
        // The count guards the loop: if the hints went missing, it would otherwise have nothing to
        // check and pass.
        QCOMPARE(hints, 9);  // the reports server's box among them
        QStringList captions;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) captions << label->text();
        QVERIFY(captions.contains("Пользователь режима редактора:"));
        // The captions name the editor mode in words; the command line option itself must not
        // appear in them.
        QVERIFY2(!captions.join(' ').contains("-E"), qPrintable(captions.join('|')));
    }

    void aMessageBoxShowsItsWholeCaption() {
        int width = 0, needed = 0;
        // The box blocks in show(), so it is measured and answered from a timer that fires while
        // it is open. The value given to done() comes back as the result of show().
        QTimer::singleShot(200, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            needed = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->done(QMessageBox::No);
        });
        QCOMPARE(CMessages::show(nullptr, QMessageBox::Question, "Подтверждение", "Удалить запись «1»?",
                                 QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        QVERIFY2(width > needed + 150, qPrintable(QString("%1 for %2").arg(width).arg(needed)));
    }

    // "Служебный обмен" keeps its own size: over a maximised report window it opens
    // framed and whole, below the report's inputs and status, and the report window
    // stays maximised behind it. Each window names itself in its own title bar: the
    // main window's caption stays the program's, whichever is active.
    void aWindowOfItsOwnSizeOpensWholeOverAMaximisedOne() {
        // This form isn't built through start(), so options left by an earlier test have to be
        // cleared here.
        CommandLine.clear();
        const auto form = reporttest::mainFormWithAllAreas(m_db);
        form->resize(900, 600);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QString programCaption = form->windowTitle();
        form->menuItem("DayStatMenuItem")->trigger();
        // The global is set when the menu item opens the window, so it can be read only after the
        // trigger.
        TDayStat* report = DayStat;
        QVERIFY(report->isMaximized());
        // The spy is attached before the click, so the signal is caught even if the build ends at
        // once.
        QSignalSpy built(report, &CReportWindow::buildEnded);
        report->buildButton()->click();
        QVERIFY(built.wait(20000));
        QVERIFY2(report->statusText().startsWith("Сформирован"), qPrintable(report->statusText()));
        QCOMPARE(form->windowTitle(), programCaption);
        QVERIFY(report->widget()->y() > 0);  // its caption in its own title bar

        form->menuItem("ManualInputMenuItem")->trigger();
        QMdiSubWindow* manual = ManualInput;
        QCOMPARE(form->mdiArea()->activeSubWindow(), manual);
        const QWidget* status = report->findChild<QLabel*>("BuildStatus");
        // Tells whether the window is framed, inside the workspace, large enough and clear of the
        // report's status line. It measures afresh on each call, so it can be repeated after the
        // active window changes.
        auto whole = [&] {
            const QRect workspace = form->mdiArea()->viewport()->rect();
            // The status label lies deep inside the report window. Mapping it to the viewport
            // gives it the same coordinates as the subwindow's geometry.
            const QRect statusArea(status->mapTo(form->mdiArea()->viewport(), QPoint()), status->size());
            return !manual->isMaximized() && workspace.contains(manual->geometry()) &&
                   manual->widget()->y() > 0 &&  // below its own title bar
                   manual->widget()->size().expandedTo(manual->widget()->minimumSizeHint()) ==
                       manual->widget()->size() &&
                   !manual->geometry().intersects(statusArea);
        };
        QVERIFY(whole());
        QVERIFY(report->isMaximized());
        QCOMPARE(form->windowTitle(), programCaption);
        // Going from one to the other changes neither.
        form->mdiArea()->setActiveSubWindow(report);
        QCOMPARE(form->windowTitle(), programCaption);
        // By default QMdiArea maximises the window it activates when the one active before was
        // maximised. Here the report is, so the smaller window must keep its own size against
        // that.
        form->mdiArea()->setActiveSubWindow(manual);
        QVERIFY(whole());
        QVERIFY(report->isMaximized());
        QCOMPARE(form->windowTitle(), programCaption);
        // Both windows are closed and freed while the main window still exists.
        manual->close();
        report->close();
        flushDeletes();
    }
};

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestMainForm)
#include "test_mainform.moc"
