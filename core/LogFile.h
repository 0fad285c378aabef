#pragma once
#include <QByteArray>
#include <QString>

namespace cks {

// One operating-system file handle; -1 means closed.
class CFile {
public:
    // Open flags (combined with |).
    static constexpr int Write = 0x001;
    static constexpr int ReadWrite = 0x002;
    static constexpr int Create = 0x100;
    static constexpr int Truncate = 0x200;
    static constexpr int SeekEnd = 0x800;  // every write goes to the end, whoever else appends

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    bool open(const QString& name, int flags);
    void close();
    bool isOpen() const { return m_handle != -1; }
    // Bytes written, or -1 on failure (also when closed).
    qint64 write(const char* bytes, qint64 length);

private:
    int m_handle = -1;
};

// Plain-text log of time-stamped entries in the Windows Cyrillic code page.
// Every entry starts with its own line feed; logging never fails the work it records.
class CLogFile {
public:
    explicit CLogFile(const QString& fileName = QString());
    virtual ~CLogFile();

    bool open(const QString& fileName);  // appends; writes "Started"
    void close();                        // writes "Stopped" and a line feed
    bool isOpen() const { return m_file.isOpen(); }
    void entry(const QString& text);     // line feed, time stamp, text
    void rawWrite(const QString& text);  // text as it stands

    // "MM.DD hh:mm:ss.zzz " of the current local time.
    static QByteArray timeStamp();

private:
    void write(const QByteArray& bytes);
    CFile m_file;
};

class CTimedLogFile : public CLogFile {
public:
    using CLogFile::CLogFile;
    ~CTimedLogFile() override = default;
};

}  // namespace cks
