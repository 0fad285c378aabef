/*
 * Builds the dialog that edits the connection settings, and a small prompt for a single password.
 * Two sets of server boxes, the primary's and the reports server's, are filled from the given
 * settings, laid out in the form and read back when settings() is called. OK runs accept(), which
 * checks the certificate pairs, saves the settings, writes typed passwords to the keyring, and
 * closes the dialog only if the check and the keyring writes succeed. Typed passwords stay out of
 * the settings value and are read through typedPassword().
 */
#include "app/SettingsDialog.h"

#include "widgets/Messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace cks {
namespace {

// The hint promises that an empty box leaves the password unchanged; accept() keeps this by
// skipping empty boxes.
QLineEdit* passwordEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setPlaceholderText(QStringLiteral("не менять"));
    return edit;
}

// A hint in an empty box is read whole: the box is at least as wide as its hint.
void fitPlaceholder(QLineEdit* edit) {
    // The box's own margins: its size hint is 17 times an "x" wide besides them.
    const QFontMetrics metrics = edit->fontMetrics();
    const int margins = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // The hint is laid out at fractional widths: its width rounded down would cut its end.
    const int hint = qCeil(QFontMetricsF(edit->font()).horizontalAdvance(edit->placeholderText())) + 1;
    // With a hint 120.3 pixels wide and margins of 10, the minimum is 121 + 1 + 10 = 132.
    edit->setMinimumWidth(hint + margins);
}

// A file name with a button that picks it.
QWidget* fileRow(QLineEdit* edit, const QString& caption, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browse = new QToolButton(row);
    browse->setText(QStringLiteral("..."));
    QObject::connect(browse, &QToolButton::clicked, edit, [edit, caption] {
        const QString file = QFileDialog::getOpenFileName(edit, caption, edit->text(),
                                                          QStringLiteral("PEM (*.pem *.crt *.key);;Все файлы (*)"));
        // A cancelled file dialog returns an empty name, and the box then keeps its text.
        if (!file.isEmpty()) edit->setText(file);
    });
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    return row;
}

}  // namespace

CServerFields::CServerFields(const CServerAddress& address, QWidget* parent)
    : host(new QLineEdit(address.host, parent)),
      port(new QSpinBox(parent)),
      socket(new QLineEdit(address.socket, parent)),
      requireTls(new QCheckBox(QStringLiteral("Требовать шифрованное соединение (TLS)"), parent)),
      caFile(new QLineEdit(address.tlsCaFile, parent)),
      certFile(new QLineEdit(address.tlsCertFile, parent)),
      keyFile(new QLineEdit(address.tlsKeyFile, parent)) {
    // The range comes first: a spin box starts with 0 to 99, so a port of 3306 set before it would
    // be cut to 99.
    port->setRange(1, 65535);
    port->setValue(address.port);
    socket->setPlaceholderText(QStringLiteral("TCP, если пусто"));
    requireTls->setChecked(address.requireTls);
    requireTls->setToolTip(QStringLiteral("Сервер без TLS или с сертификатом, не прошедшим проверку, отвергается; "
                                          "указанный сертификат или ключ требует TLS и без этой отметки"));
    caFile->setPlaceholderText(QStringLiteral("системные, если пусто"));
    certFile->setPlaceholderText(QStringLiteral("если сервер требует"));
}

// The boxes move under the widget that carries the form, and Qt deletes them with it; the struct's
// pointers own nothing.
void CServerFields::addTo(QFormLayout* form, QWidget* parent) {
    form->addRow(QStringLiteral("Сервер БД:"), host);
    form->addRow(QStringLiteral("Порт:"), port);
    form->addRow(QStringLiteral("Локальный сокет:"), socket);
    form->addRow(requireTls);
    form->addRow(QStringLiteral("Сертификат центра (CA):"),
                 fileRow(caFile, QStringLiteral("Сертификат центра сертификации"), parent));
    form->addRow(QStringLiteral("Сертификат клиента:"), fileRow(certFile, QStringLiteral("Сертификат клиента"), parent));
    form->addRow(QStringLiteral("Ключ клиента:"), fileRow(keyFile, QStringLiteral("Ключ клиента"), parent));
    // The width is worked out once, from the hint of the moment, so hints must be set before
    // addTo(). The key box has no hint and is left out.
    for (QLineEdit* edit : {host, socket, caFile, certFile}) fitPlaceholder(edit);
}

// Names are trimmed, so a box holding only spaces counts as empty when accept() compares
// certificate and key.
CServerAddress CServerFields::address() const {
    CServerAddress address;
    address.host = host->text().trimmed();
    address.port = port->value();
    address.socket = socket->text().trimmed();
    address.requireTls = requireTls->isChecked();
    address.tlsCaFile = caFile->text().trimmed();
    address.tlsCertFile = certFile->text().trimmed();
    address.tlsKeyFile = keyFile->text().trimmed();
    return address;
}

TfrmSettings::TfrmSettings(const CAppSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_stored(settings),
      m_primary(settings, this),
      m_reports(settings.reports, this),
      m_database(new QLineEdit(settings.database, this)),
      m_editorUser(new QLineEdit(settings.editorUser, this)),
      m_password(passwordEdit(this)),
      m_editorPassword(passwordEdit(this)),
      m_traceAtStart(new QCheckBox(QStringLiteral("Открывать протокол SQL запросов при запуске"), this)) {
    setWindowTitle(QStringLiteral("Настройки подключения"));
    m_traceAtStart->setChecked(settings.traceAtStart);
    m_reports.host->setPlaceholderText(QStringLiteral("нет: отчёты по основному серверу"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The call through this pointer is virtual, so OK reaches the override below and its checks,
    // not the plain QDialog::accept().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The reports server: a replica of the primary that every report build reads.
    auto* reports = new QGroupBox(QStringLiteral("Сервер отчётов (реплика основного)"), this);
    reports->setObjectName(QStringLiteral("ReportsServer"));
    m_reports.addTo(new QFormLayout(reports), reports);

    auto* form = new QFormLayout(this);
    m_primary.addTo(form, this);
    form->addRow(QStringLiteral("База данных:"), m_database);
    form->addRow(QStringLiteral("Пароль veltstat:"), m_password);
    form->addRow(QStringLiteral("Пользователь режима редактора:"), m_editorUser);
    form->addRow(QStringLiteral("Пароль редактора:"), m_editorPassword);
    form->addRow(reports);
    form->addRow(m_traceAtStart);
    form->addRow(buttons);
    for (QLineEdit* edit : {m_password, m_editorPassword}) fitPlaceholder(edit);
}

CAppSettings TfrmSettings::settings() const {
    CAppSettings s = m_stored;
    // Assigning through the base part replaces the primary's address alone; the other values stay
    // as copied from m_stored until set below.
    static_cast<CServerAddress&>(s) = m_primary.address();
    s.reports = m_reports.address();
    s.database = m_database->text().trimmed();
    s.editorUser = m_editorUser->text().trimmed();
    s.traceAtStart = m_traceAtStart->isChecked();
    return s;
}

void TfrmSettings::accept() {
    const CAppSettings chosen = settings();
    for (const CServerAddress* address : {static_cast<const CServerAddress*>(&chosen), &chosen.reports}) {
        // True when just one of the two is given: a certificate "a.pem" without a key compares
        // false with true and is refused, while both empty or both filled pass.
        if (address->tlsCertFile.isEmpty() != address->tlsKeyFile.isEmpty()) {
            CMessages::error(this, QStringLiteral("Сертификат клиента указывается вместе с его ключом."));
            return;
        }
    }
    // This comes before the passwords: if the keyring refuses one, the dialog stays open with the
    // settings already saved, and another OK saves them again.
    chosen.save();
    const std::pair<CAccount, QLineEdit*> passwords[] = {{CAccount::Reporting, m_password},
                                                         {CAccount::Editor, m_editorPassword}};
    for (const auto& [account, edit] : passwords) {
        QString error;
        // An empty box never reaches the keyring. The text goes in untrimmed, unlike the address
        // boxes. If the editor's password fails, a reporting one written before it stays in the
        // keyring.
        if (!edit->text().isEmpty() && !writeKeyringPassword(account, edit->text(), &error)) {
            CMessages::error(this, QStringLiteral("Не удалось сохранить пароль в хранилище ключей: ") +
                                       error);
            return;
        }
    }
    QDialog::accept();
}

// Reads the box itself, so it still answers after the dialog has closed, while the object lives.
QString TfrmSettings::typedPassword(CAccount account) const {
    return (account == CAccount::Editor ? m_editorPassword : m_password)->text();
}

QString askPassword(const QString& user) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("PasswordPrompt"));
    dialog.setWindowTitle(QStringLiteral("Подключение к БД"));
    auto* password = passwordEdit(&dialog);
    password->setPlaceholderText(QString());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Пароль пользователя ") + user + QLatin1Char(':'), &dialog));
    layout->addWidget(password);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(captionWidth(dialog));
    // Cancel and OK with an empty box both give an empty string, so the caller cannot tell them
    // apart. The text is copied out before the local dialog destroys its boxes.
    return dialog.exec() == QDialog::Accepted ? password->text() : QString();
}

}  // namespace cks
