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

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    if (target.isDir()) fail(path, EISDIR);
    QByteArray staged;
    const int descriptor = createBeside(target, staged);
    if (descriptor < 0) fail(path, errno);
    int error = writeAll(descriptor, bytes);
    if (!error && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && !error) error = errno;
    if (!error && ::rename(staged.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(staged.constData());
        fail(path, error);
    }
}

void writeAllTo(int descriptor, const QByteArray& bytes, const QString& name) {
    if (const int error = writeAll(descriptor, bytes)) fail(name, error);
}

}  // namespace cks
