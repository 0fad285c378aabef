#pragma once
#include "widgets/PeriodReportWindow.h"

namespace cks {

// "Статистика по алгоритмам": every channel's exchange and delayed telegrams over a
// period, by switching algorithm and direction type; export into "SlowStat.xlt".
class TfrmSlowed : public CPeriodReportWindow {
    Q_OBJECT
public:
    explicit TfrmSlowed(const CWindowContext& context);
    ~TfrmSlowed() override;

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmSlowed* frmSlowed = nullptr;

}  // namespace cks
