#pragma once
#include "widgets/PeriodReportWindow.h"

namespace cks {

// "Статистика по странам": telegrams received over a period by sending, destination
// and transit country; export into "CountryStat.xlt".
class TfrmCorvelStat : public CPeriodReportWindow {
    Q_OBJECT
public:
    explicit TfrmCorvelStat(const CWindowContext& context);
    ~TfrmCorvelStat() override;

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmCorvelStat* frmCorvelStat = nullptr;

}  // namespace cks
