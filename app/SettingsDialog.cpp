#include "app/SettingsDialog.h"

#include "widgets/Messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cks {
namespace {

QLineEdit* passwordEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setPlaceholderText(QStringLiteral("не менять"));
    return edit;
}

}  // namespace

TfrmSettings::TfrmSettings(const CAppSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_host(new QLineEdit(settings.host, this)),
      m_port(new QSpinBox(this)),
      m_socket(new QLineEdit(settings.socket, this)),
      m_database(new QLineEdit(settings.database, this)),
      m_editorUser(new QLineEdit(settings.editorUser, this)),
      m_password(passwordEdit(this)),
      m_editorPassword(passwordEdit(this)),
      m_traceAtStart(new QCheckBox(QStringLiteral("Открывать протокол SQL запросов при запуске"), this)) {
    setWindowTitle(QStringLiteral("Настройки подключения"));
    m_port->setRange(1, 65535);
    m_port->setValue(settings.port);
    m_socket->setPlaceholderText(QStringLiteral("TCP, если пусто"));
    m_traceAtStart->setChecked(settings.traceAtStart);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Сервер БД:"), m_host);
    form->addRow(QStringLiteral("Порт:"), m_port);
    form->addRow(QStringLiteral("Локальный сокет:"), m_socket);
    form->addRow(QStringLiteral("База данных:"), m_database);
    form->addRow(QStringLiteral("Пароль veltstat:"), m_password);
    form->addRow(QStringLiteral("Редактор (-E):"), m_editorUser);
    form->addRow(QStringLiteral("Пароль редактора:"), m_editorPassword);
    form->addRow(m_traceAtStart);
    form->addRow(buttons);
}

CAppSettings TfrmSettings::settings() const {
    CAppSettings s;
    s.host = m_host->text().trimmed();
    s.port = m_port->value();
    s.socket = m_socket->text().trimmed();
    s.database = m_database->text().trimmed();
    s.editorUser = m_editorUser->text().trimmed();
    s.traceAtStart = m_traceAtStart->isChecked();
    return s;
}

void TfrmSettings::accept() {
    settings().save();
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
    CMessages::show(this, QMessageBox::Information, windowTitle(),
                    QStringLiteral("Настройки вступят в силу при следующем запуске программы."));
    QDialog::accept();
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
    // Room for the caption beside the title bar's icon and buttons.
    dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 240);
    return dialog.exec() == QDialog::Accepted ? password->text() : QString();
}

}  // namespace cks
