/*
 * Defines the build date, fixed whenever this source is compiled.
 */
#include "core/Globals.h"

namespace cks {
const QString BuildDate = QStringLiteral(__DATE__);
}
