#pragma once
#include "core/DbConnection.h"
#include "widgets/MdiChild.h"
#include "widgets/WindowContext.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace cks {

// "Служебный обмен": the four hand-entered figures of a day in its dstats row.
class TManualInput : public CMdiChild {
    Q_OBJECT
public:
    explicit TManualInput(const CWindowContext& context);
    ~TManualInput() override;

    QDateEdit* InpDate;
    QLineEdit* RTlfEdit;
    QLineEdit* SServEdit;
    QLineEdit* RSchemeEdit;
    QLineEdit* RCriptEdit;
    QPushButton* ExecButton;
    QPushButton* CancelButton;

    void ExecButtonClick();
    void CancelButtonClick();

private:
    void ChangeDate();
    void load();
    QList<QLineEdit*> edits() const;

    CDbConnection m_connection;
};

inline TManualInput* ManualInput = nullptr;

}  // namespace cks
