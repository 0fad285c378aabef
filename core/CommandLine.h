#pragma once
#include <QString>
#include <QStringList>

namespace cks {

// Options are found as plain substrings of the upper-cased command line,
// so "-hdbserver -e" and "-Hdb-east" (which also holds "-E") both count.
struct CStartOptions {
    bool editorMode = false;  // "-E"
    bool hostGiven = false;   // "-H"
    QString host;             // text after "-H" up to the next blank
    bool noShading = false;   // "-M"
};

// The argument text without the program path, upper-cased by the locale's rules.
QString commandLineFrom(const QStringList& arguments);
CStartOptions parseCommandLine(const QString& commandLine);

}  // namespace cks
