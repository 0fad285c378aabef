/*
 * Checks the log classes, the raw file class and the Cp1251 conversion against real files. The
 * file tests use temporary folders: they write through the class under test, then read the bytes
 * back through a separate QFile, so they judge what reached the disk. The log objects' lifetimes
 * matter, because construction and destruction write the "Started" and "Stopped" entries.
 */
#include "core/Cp1251.h"
#include "core/Globals.h"
#include "core/Session.h"
#include "core/LogFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;

namespace {
// A file that can't be opened gives an empty array, so it shows up as a failed comparison in the
// caller.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// "\n" + "MM.DD hh:mm:ss.zzz " + text
const char* kEntry = "\\n\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d ";
}  // namespace

class TestLogFile : public QObject {
    Q_OBJECT
private slots:
    void formatAndAppending() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zonelog.txt");
        // The second pass opens the file left by the first. Each log is destroyed at the end of
        // its pass, which writes "Stopped" before the bytes are read.
        for (int run = 0; run < 2; ++run) {
            CTimedLogFile log(path);
            QVERIFY(log.isOpen());
            log.entry(QStringLiteral("Зона 205"));
            log.rawWrite(QStringLiteral(" готово"));
        }
        const QByteArray bytes = contents(path);
        // The raw text follows its entry without a stamp. "Stopped" ends with a newline and the
        // next "Started" begins with one, so a blank line parts the runs.
        const QByteArray run = QByteArray(kEntry) + "Started" + kEntry + "\xC7\xEE\xED\xE0 205 " +
                               "\xE3\xEE\xF2\xEE\xE2\xEE" + kEntry + "Stopped\\n";
        QVERIFY2(QRegularExpression(QString::fromLatin1("^" + run + run + "$"))
                     .match(QString::fromLatin1(bytes))
                     .hasMatch(),
                 bytes.constData());
        QVERIFY(!bytes.contains('\r'));
    }

    void timeStampPutsMonthFirst() {
        const QByteArray stamp = CLogFile::timeStamp();
        const QDate today = QDate::currentDate();
        QVERIFY(stamp.startsWith(QString::asprintf("%02d.%02d ", today.month(), today.day()).toLatin1()));
        // "MM.DD " takes 6 characters, "hh:mm:ss.zzz" 12 and the closing blank 1: 19 in all.
        QCOMPARE(stamp.size(), 19);
    }

    void unusableNamesStayClosedSilently() {
        for (const QString& name : {QString(), QStringLiteral("/no/such/folder/log.txt")}) {
            CLogFile log(name);
            QVERIFY(!log.isOpen());
            log.entry("lost");
            log.close();
        }
        CFile file;
        QCOMPARE(file.write("x", 1), qint64(-1));
    }

    void othersReadWhileOpen() {
        QTemporaryDir dir;
        const QString path = dir.filePath("dirlog.txt");
        CLogFile log(path);
        log.entry("first");
        // The log is still open here, so an entry must reach the file without waiting for close.
        QVERIFY(contents(path).endsWith("first"));
        log.entry("second");
        QVERIFY(contents(path).endsWith("second"));
    }

    void twoWritersOfOneLogLoseNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zonelog.txt");
        {
            // Were each writer to keep its own position in the file, one would overwrite the
            // other's entries.
            CLogFile first(path), second(path);
            first.entry("a1");
            second.entry("b1");
            first.entry("a2");
            second.entry("b2");
        }
        const QByteArray text = contents(path);
        for (const char* line : {"a1", "b1", "a2", "b2"}) QVERIFY2(text.contains(line), line);
        QCOMPARE(text.count("Started"), 2);
        QCOMPARE(text.count("Stopped"), 2);
        QVERIFY(text.indexOf("a1") < text.indexOf("b1") && text.indexOf("a2") < text.indexOf("b2"));
    }

    void flagsCreateTruncateAndOpenExistingOnly() {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.txt");
        CFile file;
        QVERIFY(!file.open(path, CFile::Write));  // neither create nor truncate: existing only
        QVERIFY(file.open(path, CFile::Write | CFile::Create));
        QCOMPARE(file.write("abcdef", 6), qint64(6));
        // Opened again without Truncate, the six bytes stay and "gh" lands behind them.
        QVERIFY(file.open(path, CFile::Write | CFile::SeekEnd));
        file.write("gh", 2);
        file.close();
        QCOMPARE(contents(path), QByteArray("abcdefgh"));
        // Without Truncate, "z" would replace just the first byte and leave "zbcdefgh".
        QVERIFY(file.open(path, CFile::Write | CFile::Create | CFile::Truncate));
        file.write("z", 1);
        file.close();
        QCOMPARE(contents(path), QByteArray("z"));
    }

    void logsGoToTheUsersFolderWhenTheProgramFolderIsReadOnly() {
        QTemporaryDir dir;
        cks::AppDir = dir.path() + '/';
        QCOMPARE(logFolder(), cks::AppDir);
        cks::AppDir = dir.path() + QStringLiteral("/gone/");  // nothing can be written there
        QVERIFY(logFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        // A missing folder isn't writable, so the fallback folder must exist by now.
        QVERIFY(QFileInfo(logFolder()).isWritable());
    }

    void codePageRoundTrip() {
        const QString text = QStringLiteral("ЦКС-Ж Ёё № абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
        QCOMPARE(fromCp1251(toCp1251(text)), text);
        QCOMPARE(toCp1251(QStringLiteral("Д№")), QByteArray("\xC4\xB9"));
        // A character outside the code page turns into a question mark.
        QCOMPARE(toCp1251(QStringLiteral("中")), QByteArray("?"));
    }
};

QTEST_GUILESS_MAIN(TestLogFile)
#include "test_logfile.moc"
