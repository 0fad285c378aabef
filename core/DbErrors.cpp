/*
 * Turns error codes of the database server and its client library into Russian sentences for the
 * user, and sorts errors into groups that callers can act on. A raw failure enters through
 * fromServer(), which looks up a sentence by code and keeps the server's own words beside it. The
 * predicates and plainChangeError() later work from the stored code, converted to a number on each
 * call. An empty or non-numeric code converts to 0, which matches none of the listed cases.
 */
#include "core/DbErrors.h"

#include <QRegularExpression>

namespace cks {
namespace {

// Used for two server codes and for the text match below, so that both routes give the same
// sentence.
const QString kNoRoom = QStringLiteral("На сервере БД не хватает места для данных.");

// "No space left on device" as the server words it: "Errcode: 28", "Got error 28", "errno: 28".
bool mentionsDiskFull(const QString& serverText) {
    // Static, so the pattern is built once. The closing word boundary keeps longer numbers out:
    // "error 28" matches, "error 280" does not.
    static const QRegularExpression noSpace(QStringLiteral("\\b(errcode|errno|error):? 28\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return noSpace.match(serverText).hasMatch();
}

// An empty result means the code is not known, and plainDbErrorText() then keeps the server's text
// alone.
QString plainSentence(int code, const QString& serverText) {
    switch (code) {
    case 2005:  // CR_UNKNOWN_HOST
        return QStringLiteral("Сервер БД не найден: проверьте его имя в настройках подключения.");
    case 2002:  // CR_CONNECTION_ERROR (local socket)
    case 2003:  // CR_CONN_HOST_ERROR
        return QStringLiteral("Сервер БД не отвечает: проверьте, что он запущен, и порт или сокет в настройках "
                              "подключения.");
    case 1045:  // ER_ACCESS_DENIED_ERROR
        return QStringLiteral("Сервер БД не принял имя пользователя или пароль.");
    case 1044:  // ER_DBACCESS_DENIED_ERROR
        return QStringLiteral("Нет доступа к базе данных: её нет на сервере или у пользователя нет прав на неё.");
    case 1049:  // ER_BAD_DB_ERROR
        return QStringLiteral("На сервере нет такой базы данных: проверьте её имя в настройках подключения.");
    case kServerGone:
    case 2055:  // CR_SERVER_LOST_EXTENDED
        return QStringLiteral("Связь с сервером БД прервалась.");
    case kServerLost:  // also what a read time-out ends with
        return QStringLiteral("Сервер БД не ответил вовремя или связь с ним прервалась.");
    case kIdleClosed:
        return QStringLiteral("Сервер БД закрыл соединение, долго простоявшее без дела.");
    case 1205:  // ER_LOCK_WAIT_TIMEOUT
    case 1213:  // ER_LOCK_DEADLOCK
        return QStringLiteral("Данные заняты другим пользователем: повторите позже.");
    case kTlsError:
        return QStringLiteral("Шифрованное соединение с сервером БД не установлено.");
    case 1021:  // ER_DISK_FULL
    case 1114:  // ER_RECORD_FILE_FULL
        return kNoRoom;
    case 1146:  // ER_NO_SUCH_TABLE
        return QStringLiteral("В базе данных нет нужной таблицы: база не та или не обновлена.");
    default:
        // The number 28 may stand only in the text, under a code not listed above: code 3 with
        // "Errcode: 28" still gives kNoRoom.
        return mentionsDiskFull(serverText) ? kNoRoom : QString();
    }
}

}  // namespace

// The text doubles as the server text, so serverText() is filled for the program's own errors too.
CDbError::CDbError(const QString& text, const QString& code) : CDbError(text, code, text) {}

CDbError::CDbError(const QString& text, const QString& code, const QString& serverText)
    : std::runtime_error(text.toStdString()), m_text(text), m_code(code), m_serverText(serverText) {}

// The server's words go in twice: within the text, after the sentence, and alone, so that
// plainChangeError() can put a different sentence before them.
CDbError CDbError::fromServer(const QString& code, const QString& serverText) {
    return CDbError(plainDbErrorText(code.toInt(), serverText), code, serverText);
}

QString withServerText(const QString& sentence, const QString& serverText) {
    return sentence + QLatin1Char('\n') + serverText;
}

QString plainDbErrorText(int code, const QString& serverText) {
    const QString sentence = plainSentence(code, serverText);
    return sentence.isEmpty() ? serverText : withServerText(sentence, serverText);
}

// Wider than isConnectionLost(): 2002, 2003 and 2005, where no connection was made, count as well.
// kTlsError is in neither group.
bool isServerUnreachable(const CDbError& error) {
    switch (error.code().toInt()) {
    case 2002:  // CR_CONNECTION_ERROR
    case 2003:  // CR_CONN_HOST_ERROR
    case 2005:  // CR_UNKNOWN_HOST
    case kServerGone:
    case kServerLost:
    case 2055:  // CR_SERVER_LOST_EXTENDED
    case kIdleClosed:
        return true;
    default: return false;
    }
}

bool isTlsRefusal(const CDbError& error) { return error.code().toInt() == kTlsError; }

bool isConnectionLost(const CDbError& error) {
    const int code = error.code().toInt();
    return code == kServerGone || code == kServerLost || code == 2055 /* CR_SERVER_LOST_EXTENDED */ ||
           code == kIdleClosed;
}

// A failed change can need other words than plainSentence() has for the same code: 1044 is
// reported here as a missing right to edit.
QString plainChangeError(const CDbError& error) {
    switch (error.code().toInt()) {
    case 1044:  // ER_DBACCESS_DENIED_ERROR
    case 1142:  // ER_TABLEACCESS_DENIED_ERROR
    case 1143:  // ER_COLUMNACCESS_DENIED_ERROR
        return withServerText(
            QStringLiteral("Нет права изменять эти данные: изменения вносятся в режиме редактора."),
            error.serverText());
    case 1062:
        return withServerText(QStringLiteral("Такая запись уже есть: код должен быть единственным."),
                              error.serverText());
    case 1406: return withServerText(QStringLiteral("Слишком длинное значение."), error.serverText());
    case 1290:  // ER_OPTION_PREVENTS_STATEMENT: --read-only, a replica
        return withServerText(QStringLiteral("Сервер БД открыт только для чтения (реплика): изменения вносятся "
                                             "на основном сервере."),
                              error.serverText());
    case 1451:
        return withServerText(QStringLiteral("На эту запись ссылаются другие данные: её нельзя удалить."),
                              error.serverText());
    default:
        // Built from serverText(), not text(), which for an error from fromServer() already opens
        // with a sentence about the connection.
        if (isServerUnreachable(error))
            return withServerText(QStringLiteral("Нет связи с сервером БД: изменения не сохранены."),
                                  error.serverText());
        // Nothing is appended: for 1205 from fromServer(), text() already holds the locked-data
        // sentence and the server's words.
        return error.text();
    }
}

}  // namespace cks
