/*
 * Replaces a file as a whole: the bytes go to a hidden temporary file in the same folder, which
 * commit flushes and renames over the target. A CStagedFile destroyed without a commit removes its
 * temporary file; m_descriptor at -1 means nothing is left to clean up. writeAllTo skips the
 * staging and writes straight to a descriptor the caller has opened and still owns. Failures are
 * thrown as CFileError.
 */
#include "core/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace cks {
namespace {

[[noreturn]] void fail(const QString& name, int error) {
    throw CFileError{name, plainFileError(error)};
}

// Every byte or the errno of the write that stopped; a short write is retried,
// so that the one that cannot go on tells why.
int writeAll(int descriptor, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0) {
            // A signal came before anything was written; try the same bytes again.
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// A new file beside `target`, created with the mode the user's umask gives.
int createBeside(const QFileInfo& target, QByteArray& name) {
    for (int attempt = 0;; ++attempt) {
        name = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                 QLatin1Char('.') +
                                 QString::number(QRandomGenerator::global()->generate(), 36));
        // O_EXCL refuses a name already in use, and the loop then draws another, up to 101 tries
        // in all. On failure errno is left for the caller.
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST || attempt == 100) return descriptor;
    }
}

}  // namespace

QString plainFileError(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("диск заполнен");
    case EFBIG: return QStringLiteral("файл больше, чем позволено");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case EROFS: return QStringLiteral("диск только для чтения");
    case ENOENT: return QStringLiteral("нет такой папки");
    case EISDIR: return QStringLiteral("на месте файла папка с тем же именем");
    case EIO: return QStringLiteral("ошибка ввода-вывода на диске");
    case EPIPE: return QStringLiteral("читающая программа закрыла канал");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

CStagedFile::CStagedFile(const QString& path) : m_path(path) {
    const QFileInfo target(path);
    // Checked early, as the rename would fail only after all the bytes were written.
    if (target.isDir()) fail(path, EISDIR);
    m_descriptor = createBeside(target, m_staged);
    // The destructor does not run when the constructor throws; here no file was created, so
    // nothing remains.
    if (m_descriptor < 0) fail(path, errno);
}

CStagedFile::~CStagedFile() {
    if (m_descriptor < 0) return;
    ::close(m_descriptor);
    ::unlink(m_staged.constData());
}

// The error comes in as a value because close and unlink may change errno. With the descriptor at
// -1 the destructor does nothing more.
void CStagedFile::failAndDrop(int error) {
    ::close(m_descriptor);
    m_descriptor = -1;
    ::unlink(m_staged.constData());
    fail(m_path, error);
}

void CStagedFile::append(const QByteArray& bytes) {
    if (const int error = writeAll(m_descriptor, bytes)) failAndDrop(error);
}

void CStagedFile::commit() {
    // Flushed before the rename, or a crash could leave the target's name on a file whose data
    // never reached the disk.
    if (::fsync(m_descriptor) != 0) failAndDrop(errno);
    const int descriptor = m_descriptor;
    // Given up before the close, so that the destructor cannot close the same number twice.
    m_descriptor = -1;
    int error = ::close(descriptor) != 0 ? errno : 0;
    const QByteArray target = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    // Within one file system rename replaces the target in one step, which is why the temporary
    // file is made beside it.
    if (!error && ::rename(m_staged.constData(), target.constData()) != 0) error = errno;
    if (error) {
        ::unlink(m_staged.constData());
        fail(m_path, error);
    }
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    CStagedFile file(path);
    file.append(bytes);
    file.commit();
}

void writeAllTo(int descriptor, const QByteArray& bytes, const QString& name) {
    if (const int error = writeAll(descriptor, bytes)) fail(name, error);
}

}  // namespace cks
