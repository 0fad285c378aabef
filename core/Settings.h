#pragma once
#include "core/DbConnection.h"

#include <QString>

#include <optional>

namespace cks {

// Installation settings that are not secret, kept in an ini file in the user's
// configuration folder (or the file named by CKSSTAT_SETTINGS).
struct CAppSettings {
    QString host;
    int port = 3306;
    QString socket;
    QString database = QStringLiteral("velt");
    QString editorUser;
    bool traceAtStart = false;  // open the SQL trace window before connecting
    int readTimeoutSeconds = 300;  // a statement whose answer takes longer fails

    // Where and how to connect, as the reporting account without its password.
    CConnectionParams connectionParams() const;

    static QString filePath();
    static CAppSettings load();
    void save() const;

    // The main window's last size and position (QWidget::saveGeometry), empty at first.
    static QByteArray windowGeometry();
    static void saveWindowGeometry(const QByteArray& geometry);
};

enum class CAccount { Reporting, Editor };

// Passwords never live in the settings file: the environment (runs without a
// person) comes first, then the desktop keyring.
QString passwordVariable(CAccount account);
std::optional<QString> passwordFromEnvironment(CAccount account);
std::optional<QString> readKeyringPassword(CAccount account);
bool writeKeyringPassword(CAccount account, const QString& password, QString* error);

}  // namespace cks
