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

// A file written piece by piece that takes the place of `path` only when commit()
// succeeds, as writeWholeFile() does; dropped unfinished (an error, a cancel), it
// leaves an earlier file of that name as it was. Throws CFileError.
class CStagedFile {
public:
    explicit CStagedFile(const QString& path);
    ~CStagedFile();
    CStagedFile(const CStagedFile&) = delete;
    CStagedFile& operator=(const CStagedFile&) = delete;

    void append(const QByteArray& bytes);
    void commit();  // synced and renamed into place

private:
    void failAndDrop(int error);

    QString m_path;
    QByteArray m_staged;
    int m_descriptor = -1;
};

// Writes `bytes` to an open descriptor (standard output, a device), every write
// checked; `name` is how a failure names it. Throws CFileError.
void writeAllTo(int descriptor, const QByteArray& bytes, const QString& name);

}  // namespace cks
