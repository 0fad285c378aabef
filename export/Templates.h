#pragma once
#include <QString>

namespace cks {

class C2Excel;

// Folder of the common templates: the program folder, or for an installed copy
// (bin/cksstat) its share/cksstat/templates. Ends with a separator.
QString templateFolder(const QString& appDir);

// Full path of a template: the local zone's sub-folder first, then the folder
// itself; empty when neither holds it.
QString findTemplate(const QString& folder, const QString& zone, const QString& name);

// Some template of the zone (its sub-folder first), to have the office ready with;
// empty when there is none.
QString anyTemplate(const QString& folder, const QString& zone);

enum class CTemplateResult { Opened, NotFound, NoOffice, NotOpened };

// Looks the template up, attaches to the office and opens a new workbook from it.
// `path` receives the template's full path when one was found, `cause` the
// office's reason when it could not be reached or could not open the file.
CTemplateResult openTemplate(C2Excel& excel, const QString& folder, const QString& zone,
                             const QString& name, QString* path, QString* cause = nullptr);

// What to tell the user when a template could not be opened; empty when it was.
QString templateProblem(CTemplateResult result, const QString& name, const QString& path,
                        const QString& cause = QString());

}  // namespace cks
