#pragma once
#include <QByteArray>
#include <QString>

// Conversion to and from the Windows Cyrillic code page that the log files use.
// Characters the code page lacks become '?'.
namespace cks {
QByteArray toCp1251(const QString& text);
QString fromCp1251(const QByteArray& bytes);
}
