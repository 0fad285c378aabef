/*
 * Appends time-stamped entries to a log file through a thin owner of one system file handle.
 * CLogFile builds each entry as bytes and passes them to CFile, which writes them unbuffered.
 * Opening and closing the log add their own marker entries, and write results are dropped, so
 * callers never learn of a failed entry.
 */
#include "core/LogFile.h"

#include "core/Cp1251.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace cks {

CFile::~CFile() { close(); }

bool CFile::open(const QString& name, int flags) {
    close();
    if (name.isEmpty()) return false;
    // ReadWrite wins when Write is given too.
    int mode = (flags & ReadWrite) ? O_RDWR : O_WRONLY;
    if (flags & Create) mode |= O_CREAT;
    if (flags & Truncate) mode |= O_TRUNC;
    // Appending at the system level: two programs writing one log lose none of each other's lines.
    if (flags & SeekEnd) mode |= O_APPEND;
    // Close-on-exec keeps the handle out of programs started later; 0644 applies only when the
    // file is created.
    m_handle = ::open(QFile::encodeName(name).constData(), mode | O_CLOEXEC, 0644);
    return m_handle != -1;
}

void CFile::close() {
    if (m_handle != -1) ::close(m_handle);
    m_handle = -1;
}

qint64 CFile::write(const char* bytes, qint64 length) {
    if (m_handle == -1) return -1;
    // May return less than length when the system takes only part.
    return ::write(m_handle, bytes, static_cast<size_t>(length));
}

CLogFile::CLogFile(const QString& fileName) {
    if (!fileName.isEmpty()) open(fileName);
}

CLogFile::~CLogFile() { close(); }

bool CLogFile::open(const QString& fileName) {
    if (!m_file.open(fileName, CFile::Write | CFile::Create | CFile::SeekEnd)) return false;
    entry(QStringLiteral("Started"));
    return true;
}

void CLogFile::close() {
    if (!m_file.isOpen()) return;
    entry(QStringLiteral("Stopped"));
    write("\n");
    m_file.close();
}

void CLogFile::entry(const QString& text) {
    // Joined first and sent in one write, so an appending program cannot slip in between stamp and
    // text.
    write("\n" + timeStamp() + toCp1251(text));
}

void CLogFile::rawWrite(const QString& text) { write(toCp1251(text)); }

QByteArray CLogFile::timeStamp() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    char stamp[32];
    // 5 March, 14:07:09.042 gives "03.05 14:07:09.042 ".
    std::snprintf(stamp, sizeof stamp, "%02d.%02d %02d:%02d:%02d.%03d ", d.month(), d.day(),
                  t.hour(), t.minute(), t.second(), t.msec());
    return QByteArray(stamp);
}

void CLogFile::write(const QByteArray& bytes) { m_file.write(bytes.constData(), bytes.size()); }

}  // namespace cks
