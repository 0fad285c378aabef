#pragma once
#include "widgets/ReportWindow.h"

class QDateEdit;
class QPushButton;

namespace cks {

// "Международная статистика": telegrams per direction and per far end of the
// international route, in total, with the former union and the Baltic states, and
// of category "ПМ"; export into "SngStat.xlt".
class TfrmOnlyRus : public CReportWindow {
    Q_OBJECT
public:
    explicit TfrmOnlyRus(const CWindowContext& context);
    ~TfrmOnlyRus() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* bExeceute;
    QPushButton* bExcel;

    void bExeceuteClick() { startBuild(); }
    void bExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmOnlyRus* frmOnlyRus = nullptr;

}  // namespace cks
