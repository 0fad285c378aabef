#pragma once
#include "widgets/ReportWindow.h"

class QDateEdit;
class QPushButton;

namespace cks {

// "Статистика по алгоритмам": every channel's exchange and delayed telegrams over a
// period, by switching algorithm and direction type; export into "SlowStat.xlt".
class TfrmSlowed : public CReportWindow {
    Q_OBJECT
public:
    explicit TfrmSlowed(const CWindowContext& context);
    ~TfrmSlowed() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* bExec;
    QPushButton* bExcel;

    void bExecClick() { startBuild(); }
    void bExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmSlowed* frmSlowed = nullptr;

}  // namespace cks
