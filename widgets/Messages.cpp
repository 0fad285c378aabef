#include "widgets/Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace cks {
namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");

CMessages::Sink& sink() {
    static CMessages::Sink current;
    return current;
}

CMessages::ChoiceSink& choiceSink() {
    static CMessages::ChoiceSink current;
    return current;
}

CMessages::FileSink& fileSink() {
    static CMessages::FileSink current;
    return current;
}

}  // namespace

QMessageBox::StandardButton CMessages::show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    if (sink()) return sink()(parent, icon, caption, text, buttons);
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void CMessages::error(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, kErrorCaption, text);
}

int CMessages::chooseOnError(QWidget* parent, const QString& text, const QStringList& actions) {
    if (choiceSink()) return choiceSink()(parent, kErrorCaption, text, actions);
    if (sink()) {
        sink()(parent, QMessageBox::Critical, kErrorCaption, text, QMessageBox::Close);
        return -1;
    }
    QMessageBox box(QMessageBox::Critical, kErrorCaption, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (const QString& action : actions) {
        QPushButton* button = box.addButton(action, QMessageBox::AcceptRole);
        box.setDefaultButton(button);  // the last action
        buttons << button;
    }
    // Escape and the title bar's close button mean "Закрыть": the user is never held in the box.
    box.addButton(QMessageBox::Close);
    box.exec();
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

QString CMessages::askFileToSave(QWidget* parent, const QString& caption, const QString& name, const QString& suffix,
                                 const QString& filter) {
    // A title may hold characters that a file name cannot.
    QString fileName = name;
    fileName.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|])")), QStringLiteral("-"));
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(fileName + QLatin1Char('.') + suffix);
    if (fileSink()) return fileSink()(parent, caption, suggested);
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggested);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString statusLine(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

void CMessages::setSink(Sink newSink) { sink() = std::move(newSink); }

void CMessages::setChoiceSink(ChoiceSink newSink) { choiceSink() = std::move(newSink); }

void CMessages::setFileSink(FileSink newSink) { fileSink() = std::move(newSink); }

}  // namespace cks
