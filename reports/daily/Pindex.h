#pragma once
#include "reports/daily/ExchangeWindow.h"

namespace cks {

// "По индексу": the same exchange keyed by destination index.
class TfrmpIndex : public CExchangeWindow {
    Q_OBJECT
public:
    explicit TfrmpIndex(const CWindowContext& context);
    ~TfrmpIndex() override;
};

inline TfrmpIndex* frmpIndex = nullptr;

}  // namespace cks
