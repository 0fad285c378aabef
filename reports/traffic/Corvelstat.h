#pragma once
#include "widgets/ReportWindow.h"

class QDateEdit;
class QPushButton;

namespace cks {

// "Статистика по странам": telegrams received over a period by sending, destination
// and transit country; export into "CountryStat.xlt".
class TfrmCorvelStat : public CReportWindow {
    Q_OBJECT
public:
    explicit TfrmCorvelStat(const CWindowContext& context);
    ~TfrmCorvelStat() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* bExec;
    QPushButton* bExcel;

    void bExecClick() { startBuild(); }
    void bExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmCorvelStat* frmCorvelStat = nullptr;

}  // namespace cks
