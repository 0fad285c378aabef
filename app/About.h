#pragma once
#include <QDialog>
#include <QPixmap>

class QLabel;

namespace cks {

// The program's picture: a strip of telegraph tape under the centre's name.
QPixmap programPicture();

// The compiler's date stamp ("Dec 15 2026", "Jan  5 2027") in Russian words: "15 декабря 2026".
QString russianDate(const QString& compilerDate);

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    QLabel* Label_Version = nullptr;
    QLabel* Label_Notes = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace cks
