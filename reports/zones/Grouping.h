#pragma once
#include "widgets/ReportWindow.h"

class QDateEdit;
class QPushButton;

namespace cks {

// "Групповая статистика": received, sent and delayed telegrams per direction under
// the groups of directions, over a period; export into "GroupStat.xlt".
class TfrmGrouping : public CReportWindow {
    Q_OBJECT
public:
    explicit TfrmGrouping(const CWindowContext& context);
    ~TfrmGrouping() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* bExec;
    QPushButton* bExcel;

    void bExecClick() { startBuild(); }
    void bExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmGrouping* frmGrouping = nullptr;

}  // namespace cks
