/*
 * Gives each office a profile folder from a numbered pool and finds running processes by their
 * command line. A folder counts as free only when its lock file can be locked and no process names
 * the folder in its arguments. The table of taken folders keeps the locked descriptor open, so the
 * lock lasts as long as the entry.
 */
#include "export/OfficeProfiles.h"

#include "export/2excel.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace cks {
namespace {

// More offices of one user at once than any desk has.
constexpr int kPoolSize = 64;

// Guards g_taken and is held over the whole search, so two threads asking for the same pipe get
// the same folder.
std::mutex g_poolMutex;
// Folders taken, by pipe, with the descriptor that holds the folder's lock.
QHash<QString, std::pair<QString, int>> g_taken;

QString poolFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/office");
}

}  // namespace

QList<pid_t> processesWithArgument(const QByteArray& argument) {
    QList<pid_t> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid) continue;
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        // A process may end after the listing; the open then fails and it is skipped. Zero bytes
        // separate the arguments and whole words are compared, so a search for `.../office/1` does
        // not match `.../office/10`.
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().split('\0').contains(argument))
            found << static_cast<pid_t>(pid);
    }
    return found;
}

QString profileArgument(const QString& profileUrl) { return QStringLiteral("-env:UserInstallation=") + profileUrl; }

QString takePooledProfile(const QString& pipeName) {
    const std::lock_guard lock(g_poolMutex);
    // Without this, a repeated call would fail against our own lock and move on to another folder.
    if (const auto taken = g_taken.constFind(pipeName); taken != g_taken.cend()) return taken->first;
    const QString pool = poolFolder();
    if (!QDir().mkpath(pool)) throw CExportError(QStringLiteral("Не создана папка профилей LibreOffice ") + pool);
    for (int n = 1; n <= kPoolSize; ++n) {
        const QString folder = pool + QLatin1Char('/') + QString::number(n);
        // Held while this process lives, and not inherited by the office.
        const int held = ::open(QFile::encodeName(folder + QStringLiteral(".lock")).constData(),
                                O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (held < 0)
            throw CExportError(QStringLiteral("Папка профилей LibreOffice недоступна: ") + pool +
                               QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
        // Must be spelled as the office receives it, since the process search compares bytes.
        const QString url = QUrl::fromLocalFile(folder).toString();
        // An office left running by a program that was killed still uses its folder.
        if (::flock(held, LOCK_EX | LOCK_NB) == 0 && processesWithArgument(profileArgument(url).toUtf8()).isEmpty()) {
            g_taken.insert(pipeName, {url, held});
            return url;
        }
        ::close(held);
    }
    throw CExportError(QStringLiteral("Все профили LibreOffice в ") + pool + QStringLiteral(" заняты"));
}

// A pipe without an entry is ignored. Closing the descriptor drops the lock; the folder and its
// lock file stay on disk.
void returnPooledProfile(const QString& pipeName) {
    const std::lock_guard lock(g_poolMutex);
    if (const auto taken = g_taken.constFind(pipeName); taken != g_taken.cend()) ::close(taken->second);
    g_taken.remove(pipeName);
}

}  // namespace cks
