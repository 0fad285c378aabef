#pragma once
#include <QDialog>
#include <QPixmap>

class QLabel;

namespace cks {

// The program's picture: a strip of telegraph tape under the centre's name.
QPixmap programPicture();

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
