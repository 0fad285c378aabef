/*
 * Opens the common exchange window with the index key and keeps its default of subtotals.
 */
#include "reports/daily/Pindex.h"

namespace cks {

TfrmpIndex::TfrmpIndex(const CWindowContext& context)
    : CExchangeWindow(context, CExchangeReport::Key::Index,
                      QStringLiteral("Статистика Тарвинской зоны по индексам назначения")) {}

TfrmpIndex::~TfrmpIndex() { frmpIndex = nullptr; }

}  // namespace cks
