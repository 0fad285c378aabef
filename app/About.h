#pragma once
#include <QDialog>

class QLabel;

namespace cks {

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
