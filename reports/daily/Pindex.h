#pragma once
#include "ExchangeWindow.h"

namespace cks {

// "По индексу": the same exchange keyed by destination index.
class TfrmpIndex : public CExchangeWindow {
    Q_OBJECT
public:
    TfrmpIndex();
    ~TfrmpIndex() override;
};

inline TfrmpIndex* frmpIndex = nullptr;

}  // namespace cks
