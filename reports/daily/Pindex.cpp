#include "Pindex.h"

namespace cks {

TfrmpIndex::TfrmpIndex()
    : CExchangeWindow(CExchangeReport::Key::Index,
                      QStringLiteral("Статистика Тарвинской зоны по индексам назначения")) {}

TfrmpIndex::~TfrmpIndex() { frmpIndex = nullptr; }

}  // namespace cks
