#pragma once
#include "core/DbConnection.h"

namespace cks {

// What the program reads right after connecting. Both throw CDbError.
QString queryLocalZone(CQuery& query);    // zone of the local centre, "244" when none
QStringList queryOwnZoneList(CQuery& query);  // the codes of table zibzone, empty when none

// Folder of the program's log files: the program folder where it is writable,
// else the user's data folder (an installed copy). Ends with a separator.
QString logFolder();

}  // namespace cks
