#include "app/SettingsDialog.h"

#include "widgets/Messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace cks {
namespace {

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
    edit->setMinimumWidth(metrics.horizontalAdvance(edit->placeholderText()) + margins);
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
        if (!file.isEmpty()) edit->setText(file);
    });
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    return row;
}

}  // namespace

TfrmSettings::TfrmSettings(const CAppSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_stored(settings),
      m_host(new QLineEdit(settings.host, this)),
      m_port(new QSpinBox(this)),
      m_socket(new QLineEdit(settings.socket, this)),
      m_database(new QLineEdit(settings.database, this)),
      m_editorUser(new QLineEdit(settings.editorUser, this)),
      m_password(passwordEdit(this)),
      m_editorPassword(passwordEdit(this)),
      m_traceAtStart(new QCheckBox(QStringLiteral("Открывать протокол SQL запросов при запуске"), this)),
      m_requireTls(new QCheckBox(QStringLiteral("Требовать шифрованное соединение (TLS)"), this)),
      m_caFile(new QLineEdit(settings.tlsCaFile, this)),
      m_certFile(new QLineEdit(settings.tlsCertFile, this)),
      m_keyFile(new QLineEdit(settings.tlsKeyFile, this)) {
    setWindowTitle(QStringLiteral("Настройки подключения"));
    m_port->setRange(1, 65535);
    m_port->setValue(settings.port);
    m_socket->setPlaceholderText(QStringLiteral("TCP, если пусто"));
    m_traceAtStart->setChecked(settings.traceAtStart);
    m_requireTls->setChecked(settings.requireTls);
    m_requireTls->setToolTip(QStringLiteral("Сервер без TLS или с сертификатом, не прошедшим проверку, отвергается; "
                                            "указанный сертификат или ключ требует TLS и без этой отметки"));
    m_caFile->setPlaceholderText(QStringLiteral("системные, если пусто"));
    m_certFile->setPlaceholderText(QStringLiteral("если сервер требует"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Сервер БД:"), m_host);
    form->addRow(QStringLiteral("Порт:"), m_port);
    form->addRow(QStringLiteral("Локальный сокет:"), m_socket);
    form->addRow(QStringLiteral("База данных:"), m_database);
    form->addRow(QStringLiteral("Пароль veltstat:"), m_password);
    form->addRow(QStringLiteral("Пользователь режима редактора:"), m_editorUser);
    form->addRow(QStringLiteral("Пароль редактора:"), m_editorPassword);
    form->addRow(m_requireTls);
    form->addRow(QStringLiteral("Сертификат центра (CA):"),
                 fileRow(m_caFile, QStringLiteral("Сертификат центра сертификации"), this));
    form->addRow(QStringLiteral("Сертификат клиента:"), fileRow(m_certFile, QStringLiteral("Сертификат клиента"), this));
    form->addRow(QStringLiteral("Ключ клиента:"), fileRow(m_keyFile, QStringLiteral("Ключ клиента"), this));
    form->addRow(m_traceAtStart);
    form->addRow(buttons);
    for (QLineEdit* edit : {m_socket, m_password, m_editorPassword, m_caFile, m_certFile}) fitPlaceholder(edit);
}

CAppSettings TfrmSettings::settings() const {
    CAppSettings s = m_stored;
    s.host = m_host->text().trimmed();
    s.port = m_port->value();
    s.socket = m_socket->text().trimmed();
    s.database = m_database->text().trimmed();
    s.editorUser = m_editorUser->text().trimmed();
    s.traceAtStart = m_traceAtStart->isChecked();
    s.requireTls = m_requireTls->isChecked();
    s.tlsCaFile = m_caFile->text().trimmed();
    s.tlsCertFile = m_certFile->text().trimmed();
    s.tlsKeyFile = m_keyFile->text().trimmed();
    return s;
}

void TfrmSettings::accept() {
    const CAppSettings chosen = settings();
    if (chosen.tlsCertFile.isEmpty() != chosen.tlsKeyFile.isEmpty()) {
        CMessages::error(this, QStringLiteral("Сертификат клиента указывается вместе с его ключом."));
        return;
    }
    chosen.save();
    const std::pair<CAccount, QLineEdit*> passwords[] = {{CAccount::Reporting, m_password},
                                                         {CAccount::Editor, m_editorPassword}};
    for (const auto& [account, edit] : passwords) {
        QString error;
        if (!edit->text().isEmpty() && !writeKeyringPassword(account, edit->text(), &error)) {
            CMessages::error(this, QStringLiteral("Не удалось сохранить пароль в хранилище ключей: ") +
                                       error);
            return;
        }
    }
    QDialog::accept();
}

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
    return dialog.exec() == QDialog::Accepted ? password->text() : QString();
}

}  // namespace cks
