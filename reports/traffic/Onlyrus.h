#pragma once
#include "widgets/PeriodReportWindow.h"

namespace cks {

// "Международная статистика": telegrams per direction and per far end of the
// international route, in total, with the former union and the Baltic states, and
// of category "ПМ"; export into "SngStat.xlt".
class TfrmOnlyRus : public CPeriodReportWindow {
    Q_OBJECT
public:
    explicit TfrmOnlyRus(const CWindowContext& context);
    ~TfrmOnlyRus() override;

    // This window's own name of the build button.
    QPushButton* const bExeceute = bExec;

    void bExeceuteClick() { bExecClick(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TfrmOnlyRus* frmOnlyRus = nullptr;

}  // namespace cks
