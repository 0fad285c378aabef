#pragma once
#include "widgets/PeriodReportWindow.h"

namespace cks {

// "Групповая статистика": received, sent and delayed telegrams per direction under
// the groups of directions, over a period; export into "GroupStat.xlt".
class TfrmGrouping : public CPeriodReportWindow {
    Q_OBJECT
public:
    explicit TfrmGrouping(const CWindowContext& context);
    ~TfrmGrouping() override;

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmGrouping* frmGrouping = nullptr;

}  // namespace cks
