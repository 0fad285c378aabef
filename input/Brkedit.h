#pragma once
#include "widgets/ReportWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace cks {

// "Остановы": the stops of the switching equipment for a day or a period,
// optionally of one type of equipment. Only lists; no export.
class TBreaksEdit : public CReportWindow {
    Q_OBJECT
public:
    explicit TBreaksEdit(const CWindowContext& context);
    ~TBreaksEdit() override;

    QDateEdit* FromDate;
    QCheckBox* RangeCheckBox;
    QDateEdit* ToDate;
    QComboBox* TypeComboBox;
    QPushButton* SelectButton;

    void SelectButtonClick() { startBuild(); }
    // The item whose text the type box shows; -1 for a typed text that is none.
    int typeIndex() const;

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    void RangeCheckBoxClick();
};

inline TBreaksEdit* BreaksEdit = nullptr;

}  // namespace cks
