#pragma once
#include "core/DbConnection.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace cks {

// Where a server is and how the connection to it is encrypted.
struct CServerAddress {
    QString host;
    int port = 3306;
    QString socket;
    bool requireTls = false;  // refuse a server without TLS or with a certificate that does not verify
    QString tlsCaFile;  // any of the three files named requires TLS as requireTls does
    QString tlsCertFile;
    QString tlsKeyFile;

    bool isSet() const { return !host.isEmpty() || !socket.isEmpty(); }
    void applyTo(CConnectionParams& params) const;
};

// Installation settings that are not secret, kept in an ini file in the user's
// configuration folder (or the file named by CKSSTAT_SETTINGS). The address is the
// primary server's ([Connection]).
struct CAppSettings : CServerAddress {
    QString database = QStringLiteral("velt");
    QString editorUser;
    bool traceAtStart = false;  // open the SQL trace window before connecting
    int readTimeoutSeconds = 300;  // a statement whose answer takes longer fails
    // A replica of the primary that report builds read from ([Reports]); none when not set.
    CServerAddress reports;

    // Where and how to connect, as the reporting account without its password.
    CConnectionParams connectionParams() const;

    static QString filePath();
    static CAppSettings load();
    void save() const;

    // The main window's last size and position (QWidget::saveGeometry), empty at first.
    static QByteArray windowGeometry();
    static void saveWindowGeometry(const QByteArray& geometry);
    // The folder the user last saved a file to from the program (a grid's CSV, a
    // chart), empty at first.
    static QString lastSaveFolder();
    static void saveLastSaveFolder(const QString& folder);
};

enum class CAccount { Reporting, Editor };

// A password file named in the environment that may not be used: missing,
// unreadable, not a regular file, someone else's, or open to group or others.
class CPasswordFileError : public std::runtime_error {
public:
    explicit CPasswordFileError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Passwords never live in the settings file: the environment (runs without a
// person) comes first, then the desktop keyring. In the environment a password
// file (CKSSTAT_PASSWORD_FILE) wins over the password itself (CKSSTAT_PASSWORD);
// a file that is named but unfit throws CPasswordFileError, never falls back.
QString passwordVariable(CAccount account);
QString passwordFileVariable(CAccount account);
std::optional<QString> passwordFromEnvironment(CAccount account);
std::optional<QString> readKeyringPassword(CAccount account);
bool writeKeyringPassword(CAccount account, const QString& password, QString* error);

}  // namespace cks
