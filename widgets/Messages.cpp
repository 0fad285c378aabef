/*
 * Shows the program's message boxes and its save dialog, each of which a function set beforehand
 * can answer instead. Every entry point looks for such a function first and builds the Qt dialog
 * only when none is set. The questions with free answers try the choice function, then the plain
 * one, which merely receives the message while the answer that commits to nothing is returned. The
 * save dialog also remembers the folder of the last chosen file.
 */
#include "widgets/Messages.h"

#include "core/Settings.h"

#include <QGridLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace cks {
namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");

// Held in a function's static, so it exists from the first call on, whichever code makes it; empty
// means real boxes.
CMessages::Sink& sink() {
    static CMessages::Sink current;
    return current;
}

CMessages::ChoiceSink& choiceSink() {
    static CMessages::ChoiceSink current;
    return current;
}

// A message box sizes itself to its text alone, so a short question cut its caption.
void makeRoomForCaption(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

CMessages::FileSink& fileSink() {
    static CMessages::FileSink current;
    return current;
}

}  // namespace

// The room a caption needs in the window's own font, plus a fixed allowance for the rest of the
// title bar.
int captionWidth(const QWidget& window) {
    constexpr int kTitleBarIconAndButtons = 240;
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarIconAndButtons;
}

QMessageBox::StandardButton CMessages::show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    if (sink()) return sink()(parent, icon, caption, text, buttons);
    QMessageBox box(icon, caption, text, buttons, parent);
    makeRoomForCaption(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void CMessages::error(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, kErrorCaption, text);
}

void CMessages::invalidValue(QWidget* parent, const QString& field) {
    show(parent, QMessageBox::Warning, QStringLiteral("Неверные данные"),
         QStringLiteral("Неверное значение поля «") + field + QStringLiteral("»"));
}

// Returns the index of the chosen action, or -1 when the user closes the box. A plain sink cannot
// name an action, so with it alone the result is -1 too.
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
        // Each pass moves the default on, so it ends at the last action.
        box.setDefaultButton(button);  // the last action
        buttons << button;
    }
    // Escape and the title bar's close button mean "Закрыть": the user is never held in the box.
    box.addButton(QMessageBox::Close);
    makeRoomForCaption(box);
    box.exec();
    // The Close button is not in the list, so indexOf() gives -1 for it.
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

// The last answer is the refusal and the first the default, so `answers` must not be empty. With
// three answers the refusal is 2, returned for Escape and under a plain sink as well.
int CMessages::ask(QWidget* parent, const QString& caption, const QString& text, const QStringList& answers) {
    const int refusal = static_cast<int>(answers.size()) - 1;
    if (choiceSink()) return choiceSink()(parent, caption, text, answers);
    if (sink()) {
        sink()(parent, QMessageBox::Question, caption, text, QMessageBox::NoButton);
        return refusal;
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (const QString& answer : answers) buttons << box.addButton(answer, QMessageBox::AcceptRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    // Escape and the title bar's close button refuse.
    box.setEscapeButton(buttons.last());
    makeRoomForCaption(box);
    box.exec();
    const int chosen = static_cast<int>(buttons.indexOf(box.clickedButton()));
    return chosen < 0 ? refusal : chosen;
}

QString CMessages::askFileToSave(QWidget* parent, const QString& caption, const QString& name, const QString& suffix,
                                 const QString& filter) {
    // A title may hold characters that a file name cannot.
    QString fileName = name;
    // Each forbidden character becomes a dash: "a/b:c" turns into "a-b-c". The slashes matter
    // most, as filePath() below would take them for folders.
    fileName.replace(QRegularExpression(QStringLiteral(R"([/\\:*?"<>|])")), QStringLiteral("-"));
    const QString folder = saveDialogFolder(CAppSettings::lastSaveFolder(),
                                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                            QDir::homePath());
    const QString suggested = QDir(folder).filePath(fileName + QLatin1Char('.') + suffix);
    QString chosen;
    if (fileSink()) {
        chosen = fileSink()(parent, caption, suggested);
    } else {
        QFileDialog dialog(parent, caption, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
        // The full path sets both the folder and the proposed name.
        dialog.selectFile(suggested);
        if (dialog.exec() == QDialog::Accepted) chosen = dialog.selectedFiles().value(0);
    }
    // Cancelling leaves `chosen` empty and the remembered folder as it was; a path from the file
    // sink is remembered like one from the dialog.
    if (!chosen.isEmpty()) CAppSettings::saveLastSaveFolder(QFileInfo(chosen).absolutePath());
    return chosen;
}

// The first of the two folders that still exists wins, so a remembered folder since deleted or
// unplugged falls back to the documents, then to home, which is taken unchecked.
QString saveDialogFolder(const QString& lastUsed, const QString& documents, const QString& home) {
    for (const QString& folder : {lastUsed, documents})
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return QDir(folder).absolutePath();
    return QDir(home).absolutePath();
}

// Works on a copy; each line break becomes one space, so "a\nb" reads "a b".
QString statusLine(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

// An empty function brings the real boxes back.
void CMessages::setSink(Sink newSink) { sink() = std::move(newSink); }

void CMessages::setChoiceSink(ChoiceSink newSink) { choiceSink() = std::move(newSink); }

void CMessages::setFileSink(FileSink newSink) { fileSink() = std::move(newSink); }

}  // namespace cks
