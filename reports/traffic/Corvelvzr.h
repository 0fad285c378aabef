#pragma once
#include "widgets/PeriodReportWindow.h"

namespace cks {

// "Международная статтистика 2": telegrams received per direction by union and
// enterprise, from home, from other countries and of the international
// categories; export into "CountryStatVzr.xlt".
class TfrmCorvelVzr : public CPeriodReportWindow {
    Q_OBJECT
public:
    explicit TfrmCorvelVzr(const CWindowContext& context);
    ~TfrmCorvelVzr() override;

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmCorvelVzr* frmCorvelVzr = nullptr;

}  // namespace cks
