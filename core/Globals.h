#pragma once
#include <QString>
#include <QStringList>

// Process-wide values set at start-up and read by every window.
namespace cks {

inline QString AppDir;       // program folder, ends with the path separator
inline QString CommandLine;  // upper-cased argument text
inline const QString Version = QStringLiteral("2.03");
extern const QString BuildDate;  // "Mmm dd yyyy", as the compiler stamps it
inline QString LocalZone;    // zone code of the local centre
inline QStringList OwnZoneList;  // the own-zone codes, in the order of table zibzone

// Zone used when table zone names no local centre.
inline const QString DefaultLocalZone = QStringLiteral("244");

}  // namespace cks
