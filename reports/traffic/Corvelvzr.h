#pragma once
#include "widgets/ReportWindow.h"

class QDateEdit;
class QPushButton;

namespace cks {

// "Международная статтистика 2": telegrams received per direction by union and
// enterprise, from home, from other countries and of the international
// categories; export into "CountryStatVzr.xlt".
class TfrmCorvelVzr : public CReportWindow {
    Q_OBJECT
public:
    explicit TfrmCorvelVzr(const CWindowContext& context);
    ~TfrmCorvelVzr() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* bExec;
    QPushButton* bExcel;

    void bExecClick() { startBuild(); }
    void bExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmCorvelVzr* frmCorvelVzr = nullptr;

}  // namespace cks
