#pragma once
#include <QString>

#include <stdexcept>

namespace cks {

// A failure reported by the server or the client library, or found by the program.
class CDbError : public std::runtime_error {
public:
    // The program's own text, shown as it stands.
    CDbError(const QString& text, const QString& code = QString());
    // `text` is what a user reads, `serverText` the server's own words within it.
    CDbError(const QString& text, const QString& code, const QString& serverText);
    // A failure as the server or the client library reported it, in plain words where they are known.
    static CDbError fromServer(const QString& code, const QString& serverText);

    QString text() const { return m_text; }
    QString code() const { return m_code; }
    QString serverText() const { return m_serverText; }

private:
    QString m_text;
    QString m_code;
    QString m_serverText;
};

// Error numbers of the client library that the program acts on.
constexpr int kServerGone = 2006;  // CR_SERVER_GONE_ERROR
constexpr int kServerLost = 2013;  // CR_SERVER_LOST
constexpr int kTlsError = 2026;    // CR_SSL_CONNECTION_ERROR
// MySQL 8 tells the next statement of a session it closed after wait_timeout.
constexpr int kIdleClosed = 4031;  // ER_CLIENT_INTERACTION_TIMEOUT

// The sentence, then the server's own text on the next line.
QString withServerText(const QString& sentence, const QString& serverText);
// What went wrong in one plain sentence for the common failures (server not found or
// not answering, access refused, connection lost, time out, data locked, encryption,
// no room on the server, missing table), followed by the server's text; other
// failures keep the server's text alone.
QString plainDbErrorText(int code, const QString& serverText);

// Error codes of the client library for a connection that is gone.
bool isConnectionLost(const CDbError& error);
// The encrypted connection that the settings ask for could not be made.
bool isTlsRefusal(const CDbError& error);
// No server reached, or the connection gone.
bool isServerUnreachable(const CDbError& error);
// A refused change in words a user understands (missing right, duplicate key,
// value too long, lost connection), else the error's plain text.
QString plainChangeError(const CDbError& error);

}  // namespace cks
