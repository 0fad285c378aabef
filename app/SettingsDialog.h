#pragma once
#include "core/Settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace cks {

// Edits the connection settings; passwords go to the desktop keyring only.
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
    QLineEdit* m_host;
    QSpinBox* m_port;
    QLineEdit* m_socket;
    QLineEdit* m_database;
    QLineEdit* m_editorUser;
    QLineEdit* m_password;
    QLineEdit* m_editorPassword;
    QCheckBox* m_traceAtStart;
    QCheckBox* m_requireTls;
    QLineEdit* m_caFile;
    QLineEdit* m_certFile;
    QLineEdit* m_keyFile;
};

// Asks for the password of an account that has none stored; empty when cancelled.
QString askPassword(const QString& user);

}  // namespace cks
