/*
 * Joins the arguments into one upper-cased text and searches it for options; the search is
 * case-sensitive, so lower-case options count only after commandLineFrom().
 */
#include "core/CommandLine.h"

#include <QLocale>

namespace cks {

QString commandLineFrom(const QStringList& arguments) {
    return QLocale::system().toUpper(arguments.join(QLatin1Char(' ')));
}

CStartOptions parseCommandLine(const QString& commandLine) {
    CStartOptions options;
    options.editorMode = commandLine.contains(QLatin1String("-E"));
    options.noShading = commandLine.contains(QLatin1String("-M"));
    const qsizetype at = commandLine.indexOf(QLatin1String("-H"));
    if (at >= 0) {
        options.hostGiven = true;
        const QString rest = commandLine.mid(at + 2);
        // "-HDB -M" gives "DB"; a blank straight after "-H" gives an empty host.
        options.host = rest.left(rest.indexOf(QLatin1Char(' ')));  // whole rest when no blank
    }
    return options;
}

}  // namespace cks
