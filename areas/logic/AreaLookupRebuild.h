#pragma once
#include "core/DbConnection.h"

#include <QStringList>

namespace cks {

// Rebuilds stat_area_items_z and stat_area_items_d from stat_area_items, through
// which the statistical-area reports classify every telegram. Later statements
// replace the rows of earlier ones: zones over countries, and of the directions
// a single one over ten, ten over a hundred.
class CAreaLookupRebuild {
public:
    // The statements, in the order they run inside the one transaction.
    static QStringList statements();
    // Runs them in one transaction: "" when both tables were rebuilt, else the
    // server's message, with both tables left as they were.
    static QString run(CDbConnection& connection);
};

}  // namespace cks
