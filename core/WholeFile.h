#pragma once
#include <QByteArray>
#include <QString>

namespace cks {

// A file that could not be written, and why.
struct CFileError {
    QString name;
    QString cause;
    QString text() const { return QStringLiteral("Файл не записан: ") + name + QStringLiteral(": ") + cause; }
};

// The cause of a failed file operation (an errno value) as a plain Russian phrase.
QString plainFileError(int error);

// Makes `bytes` the content of `path` as a whole or not at all: they go to a new
// file beside it, every write checked, synced and renamed into place. On any
// failure the new file is removed, an earlier file of that name stays as it was,
// and CFileError is thrown.
void writeWholeFile(const QString& path, const QByteArray& bytes);

// Writes `bytes` to an open descriptor (standard output, a device), every write
// checked; `name` is how a failure names it. Throws CFileError.
void writeAllTo(int descriptor, const QByteArray& bytes, const QString& name);

}  // namespace cks
