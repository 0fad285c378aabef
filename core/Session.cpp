/*
 * Runs two lookups on a query object the caller supplies, the local zone and the list of own
 * zones, and picks the folder for log files.
 */
#include "core/Session.h"

#include "core/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace cks {

QString queryLocalZone(CQuery& query) {
    query.setSql(QStringLiteral("select zone from zone where territory=1"));
    query.open();
    const QString zone = query.next() ? query.text(0) : QString();
    // No row and an empty zone both end in the default.
    return zone.isEmpty() ? DefaultLocalZone : zone;
}

QStringList queryOwnZoneList(CQuery& query) {
    query.setSql(QStringLiteral("select ind from zibzone"));
    query.open();
    QStringList list;
    while (query.next()) list << query.text(0);
    query.close();
    return list;
}

QString logFolder() {
    if (!AppDir.isEmpty() && QFileInfo(AppDir).isWritable()) return AppDir;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // On a first run the folder may not exist yet.
    QDir().mkpath(data);
    return data + QLatin1Char('/');
}

}  // namespace cks
