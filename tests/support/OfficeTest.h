#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A headless office of the test's own (its own pipe and profile), and a reader of
// stored workbooks, so tests check what an export really left in the cells.
namespace officetest {

void useTestOffice(int callTimeoutMs = 60000);
// Lets the office be made ready ahead of the first export, as the program does once
// connected; useTestOffice() turns it off again.
void startEarly();
// Starts the test's office (headless) and lets later exports leave their workbook
// open in it, as the program leaves it in front of a user; CWorkbookReader::leftOpen reads it.
void keepExportsOpen();
// Sends a signal to the test's office processes ("KILL", "STOP", "CONT").
void signalOffice(const char* signal);
// Process ids of the test's office (its launcher and the office itself).
QList<qint64> officeProcesses();
// Process ids of the office listening on the pipe.
QList<qint64> officeProcessesOn(const QString& pipeName);
// The text in A1 of each workbook open in the office of the current options.
QStringList firstCellsOfOpenWorkbooks();
// Stores the one workbook open in the test's office under a name, as the user's
// "Save as" does: from then on it counts as saved until it changes again.
void saveShownWorkbookAs(const QString& path);

class CWorkbookReader {
public:
    explicit CWorkbookReader(const QString& path);
    // The workbook an export left open in the test's office, which is to hold no
    // other; closed when the reader goes. Null when there is none.
    static std::unique_ptr<CWorkbookReader> leftOpen();
    ~CWorkbookReader();

    // The sheet the cells are read from; the first one at the start.
    void selectSheet(int n);  // counted from 1
    QString text(int row, int column) const;  // as displayed
    QString formula(int row, int column) const;
    bool isNumber(int row, int column) const;
    int backColor(int row, int column) const;  // -1: none
    bool hasAllBorders(int row, int column) const;
    bool hasNoBorders(int row, int column) const;

private:
    CWorkbookReader();
    struct Data;
    std::unique_ptr<Data> d;
};

}  // namespace officetest
