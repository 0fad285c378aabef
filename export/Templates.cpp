/*
 * Finds a template on disk, opens it through the office and words the message for a failure.
 * Folder and file names are joined by plain concatenation, so a folder passed in must end with a
 * separator. The result of openTemplate(), with the path and cause it fills in, feeds
 * templateProblem().
 */
#include "export/Templates.h"

#include "export/2excel.h"

#include <QDir>
#include <QFileInfo>

namespace cks {

QString templateFolder(const QString& appDir) {
    // For `/usr/bin/` this gives `/usr/share/cksstat/templates`; cleanPath() resolves the `..`.
    // Without such a folder appDir is returned unchanged, so it needs its own final separator.
    const QString installed = QDir::cleanPath(appDir + QStringLiteral("../share/cksstat/templates"));
    return QFileInfo(installed).isDir() ? installed + QLatin1Char('/') : appDir;
}

QString findTemplate(const QString& folder, const QString& zone, const QString& name) {
    for (const QString& candidate : {folder + zone + QLatin1Char('/') + name, folder + name}) {
        const QString path = QDir::cleanPath(candidate);  // an empty zone leaves "//"
        if (QFileInfo(path).isFile()) return path;
    }
    return QString();
}

QString anyTemplate(const QString& folder, const QString& zone) {
    for (const QString& candidate : {folder + zone, folder}) {
        const QDir dir(candidate);
        // Sorting by name makes the choice repeatable. A missing sub-folder lists as empty, and
        // the search goes on to the common folder.
        const QStringList found = dir.entryList({QStringLiteral("*.xlt")}, QDir::Files, QDir::Name);
        if (!found.isEmpty()) return dir.filePath(found.first());
    }
    return QString();
}

CTemplateResult openTemplate(C2Excel& excel, const QString& folder, const QString& zone,
                             const QString& name, QString* path, QString* cause) {
    const QString found = findTemplate(folder, zone, name);
    // Set even when nothing was found, which clears an old value; `cause` is written only when the
    // office fails.
    if (path) *path = found;
    if (found.isEmpty()) return CTemplateResult::NotFound;
    // Two separate try blocks tell an unreachable office from a file it could not open.
    try {
        excel.Connect();
    } catch (const CExportError& error) {
        if (cause) *cause = error.text();
        return CTemplateResult::NoOffice;
    }
    try {
        excel.OpenWorkbook(found);
    } catch (const CExportError& error) {
        if (cause) *cause = error.text();
        return CTemplateResult::NotOpened;
    }
    return CTemplateResult::Opened;
}

QString templateProblem(CTemplateResult result, const QString& name, const QString& path, const QString& cause) {
    const QString because = cause.isEmpty() ? QString() : QStringLiteral("\n") + cause;
    switch (result) {
    case CTemplateResult::Opened: break;
    case CTemplateResult::NotFound: return QStringLiteral("Не найден шаблон ") + name;
    case CTemplateResult::NoOffice:
        return QStringLiteral("Невозможно открыть LibreOffice Calc!Возможно LibreOffice не установлен на компьютере.") +
               because;
    case CTemplateResult::NotOpened: return QStringLiteral("Ошибка открытия книг LibreOffice Calc: ") + path + because;
    }
    return QString();
}

}  // namespace cks
