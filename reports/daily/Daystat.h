#pragma once
#include "reports/daily/ExchangeWindow.h"

namespace cks {

// "По каналам": the exchange of the centre per channel.
class TDayStat : public CExchangeWindow {
    Q_OBJECT
public:
    explicit TDayStat(const CWindowContext& context);
    ~TDayStat() override;

    QCheckBox* CheckBox_Direction;

protected:
    bool sumDirections() const override;
};

inline TDayStat* DayStat = nullptr;

}  // namespace cks
