#pragma once
// The office's processes and the profile folders they use; only the export's own sources include this.
#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

namespace cks {

// Processes whose command line holds `argument` as one of its words.
QList<pid_t> processesWithArgument(const QByteArray& argument);

// The office's argument that names its profile.
QString profileArgument(const QString& profileUrl);

// Two offices on one profile are one: the second hands its work over to the first
// and quits. So each office of ours gets a profile folder of its own from a small
// pool in the user's cache folder (`.../office/1`, `2`, ...): the first that no
// other program holds and no office left running uses. Kept, a folder spares the
// next office the set-up of a new profile. The office of `pipeName` keeps its
// folder until returnPooledProfile() or the end of this process. Throws CExportError.
QString takePooledProfile(const QString& pipeName);
void returnPooledProfile(const QString& pipeName);

}  // namespace cks
