// Errors in the words a user reads: a plain sentence, then the server's own text.
#include "core/DbErrors.h"

#include <QtTest>

using namespace cks;

class TestDbErrors : public QObject {
    Q_OBJECT

private slots:
    void plainText_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<QString>("sentence");  // a part of the sentence; empty: the server's text alone
        QTest::newRow("unknown host") << 2005 << "Unknown server host 'dbx' (-2)" << "Сервер БД не найден";
        QTest::newRow("no local socket") << 2002 << "Can't connect to local server through socket '/run/x' (2)"
                                         << "Сервер БД не отвечает";
        QTest::newRow("connection refused") << 2003 << "Can't connect to server on '127.0.0.1' (111)"
                                            << "Сервер БД не отвечает";
        QTest::newRow("wrong password") << 1045 << "Access denied for user 'veltstat'@'localhost' (using password: YES)"
                                        << "имя пользователя или пароль";
        QTest::newRow("no right to the database") << 1044 << "Access denied for user 'veltstat'@'%' to database 'velt'"
                                                  << "Нет доступа к базе данных";
        QTest::newRow("unknown database") << 1049 << "Unknown database 'velt2'" << "нет такой базы данных";
        QTest::newRow("server gone") << 2006 << "Server has gone away" << "Связь с сервером БД прервалась";
        QTest::newRow("lost during a query, or read time-out") << 2013 << "Lost connection to server during query"
                                                                << "не ответил вовремя";
        QTest::newRow("lost, extended") << 2055 << "Lost connection to server at 'reading initial communication packet'"
                                        << "Связь с сервером БД прервалась";
        QTest::newRow("idle session closed (MySQL 8)")
            << 4031 << "The client was disconnected by the server because of inactivity." << "закрыл соединение";
        QTest::newRow("lock wait") << 1205 << "Lock wait timeout exceeded; try restarting transaction"
                                   << "Данные заняты другим пользователем";
        QTest::newRow("TLS") << 2026 << "SSL connection error: unknown error number" << "Шифрованное соединение";
        QTest::newRow("disk full") << 1021 << "Disk full (/var/tmp/#sql_1.MAI); waiting for someone to free some space..."
                                   << "не хватает места";
        QTest::newRow("table full") << 1114 << "The table 'tlg_pure_in' is full" << "не хватает места";
        QTest::newRow("write error 28") << 3 << "Error writing file '/tmp/MYfd=12' (Errcode: 28 \"No space left on device\")"
                                        << "не хватает места";
        QTest::newRow("engine error 28") << 1030 << "Got error 28 \"No space left on device\" from storage engine Aria"
                                         << "не хватает места";
        QTest::newRow("missing table") << 1146 << "Table 'velt.zibzone' doesn't exist" << "нет нужной таблицы";
        QTest::newRow("write error, not the disk") << 3 << "Error writing file '/tmp/x' (Errcode: 13 \"Permission denied\")"
                                                   << "";
        QTest::newRow("syntax: the server's text says it") << 1064 << "You have an error in your SQL syntax" << "";
    }
    void plainText() {
        QFETCH(int, code);
        QFETCH(QString, serverText);
        QFETCH(QString, sentence);
        const QString text = plainDbErrorText(code, serverText);
        if (sentence.isEmpty()) {
            QCOMPARE(text, serverText);
            return;
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(sentence) && lines[0].endsWith(QLatin1Char('.')), qPrintable(lines[0]));
        QCOMPARE(lines[1], serverText);
        // The error the connection throws carries both, and the server's words apart.
        const CDbError error = CDbError::fromServer(QString::number(code), serverText);
        QCOMPARE(error.text(), text);
        QCOMPARE(error.serverText(), serverText);
    }

    // A refused change says why in its own words, never with a second sentence.
    void changeErrors_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no right") << 1044 << "Нет права изменять эти данные";
        QTest::newRow("server away") << 2003 << "Нет связи с сервером БД: изменения не сохранены.";
        QTest::newRow("idle session closed") << 4031 << "Нет связи с сервером БД: изменения не сохранены.";
        QTest::newRow("lock wait: the common sentence") << 1205 << "Данные заняты другим пользователем";
        QTest::newRow("read-only replica") << 1290 << "Сервер БД открыт только для чтения (реплика)";
    }
    void changeErrors() {
        QFETCH(int, code);
        QFETCH(QString, sentence);
        const QString server = QStringLiteral("server's words");
        const QStringList lines = plainChangeError(CDbError::fromServer(QString::number(code), server)).split('\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(sentence), qPrintable(lines[0]));
        QCOMPARE(lines[1], server);
    }

    // A lost session is opened anew by the next statement; a server out of reach is not lost but away.
    void lostConnections_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("lost");
        QTest::newRow("gone") << 2006 << true;
        QTest::newRow("lost during a query") << 2013 << true;
        QTest::newRow("lost, extended") << 2055 << true;
        QTest::newRow("closed while idle (MySQL 8)") << 4031 << true;
        QTest::newRow("refused") << 2003 << false;
        QTest::newRow("wrong password") << 1045 << false;
        QTest::newRow("lock wait") << 1205 << false;
    }
    void lostConnections() {
        QFETCH(int, code);
        QTEST(isConnectionLost(CDbError::fromServer(QString::number(code), QStringLiteral("x"))), "lost");
    }
};

QTEST_GUILESS_MAIN(TestDbErrors)
#include "test_dberrors.moc"
