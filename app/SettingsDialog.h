#pragma once
#include "core/Settings.h"

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

namespace cks {

// The boxes of one server's address and encryption in the settings dialog.
struct CServerFields {
    CServerFields(const CServerAddress& address, QWidget* parent);
    void addTo(QFormLayout* form, QWidget* parent);
    CServerAddress address() const;

    QLineEdit* host;
    QSpinBox* port;
    QLineEdit* socket;
    QCheckBox* requireTls;
    QLineEdit* caFile;
    QLineEdit* certFile;
    QLineEdit* keyFile;
};

// Edits the connection settings, the primary's and the optional reports server's;
// passwords go to the desktop keyring only.
class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSettings(const CAppSettings& settings, QWidget* parent = nullptr);
    CAppSettings settings() const;
    // A password typed for the account (stored in the keyring on OK); empty: unchanged.
    QString typedPassword(CAccount account) const;

    void accept() override;

private:
    CAppSettings m_stored;  // values the dialog does not show are kept as they are
    CServerFields m_primary;
    CServerFields m_reports;
    QLineEdit* m_database;
    QLineEdit* m_editorUser;
    QLineEdit* m_password;
    QLineEdit* m_editorPassword;
    QCheckBox* m_traceAtStart;
};

// Asks for the password of an account that has none stored; empty when cancelled.
QString askPassword(const QString& user);

}  // namespace cks
