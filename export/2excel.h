#pragma once
#include "framework/Sheet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace cks {

// A failure of the spreadsheet application: it refused a call, died, or stopped answering.
class CExportError : public std::runtime_error {
public:
    explicit CExportError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A pipe name for an office of our own, new with each call: the user's and the
// process's ids say whose it is, and a random part keeps a later process of the
// same id off an office that an ended one left running.
QString newOfficePipeName();

// How the program reaches LibreOffice Calc.
struct COfficeOptions {
    // Shown to the user (the program) or hidden and stored to a file (runner, tests).
    bool headless = false;
    // An office on it is one this process started: never another login's or program's.
    QString pipeName = newOfficePipeName();
    QString soffice;                               // empty: the installed soffice
    QString profileUrl;                            // empty: a folder of the user's pool (OfficeProfiles.h)
    int callTimeoutMs = 60000;                     // an office that blocks longer is given up
    bool startEarly = false;  // the program: the office is made ready once connected
};
void setOfficeOptions(const COfficeOptions& options);
const COfficeOptions& officeOptions();

// The office takes seconds to start and Calc another second to load its first
// book: done beforehand on a thread of its own (the template opened and closed
// unseen), the first export is as quick as the next. Only with `startEarly`, once;
// a failure is left for the export to tell.
void prepareOfficeInBackground(const QString& templatePath);
// At the program's end: gives up a preparation still under way and ends the office
// this process started unless it shows a workbook the user has not saved, so that
// none is left running unseen.
void releaseOffice();
// Headless use, on a signal while another thread may still be talking to the office:
// ends the office this process started at once (it shows nothing of the user's).
void endOfficeNow();

class COfficeSession;

// The spreadsheet application and the current worksheet. The destructor shows
// the workbook (or, headless, closes it) and lets go, also after a failure.
class CBaseExcel {
public:
    CBaseExcel();
    virtual ~CBaseExcel();
    CBaseExcel(const CBaseExcel&) = delete;
    CBaseExcel& operator=(const CBaseExcel&) = delete;

    // Attaches to the running office or starts one; throws CExportError.
    void Connect();
    // Opens the template as a new untitled workbook; its first sheet becomes current.
    void OpenWorkbook(const QString& path);
    void Show();
    void Release();
    // Location of the open workbook; empty for a new, untitled one.
    QString DocumentUrl();

protected:
    COfficeSession& session();  // throws CExportError while no workbook is open

private:
    std::unique_ptr<COfficeSession> m_session;
};

// The worksheet of the workbook, in LibreOffice Calc.
class C2Excel : public CBaseExcel, public CSheet {
public:
    void SelectSheet(int n) override;
    void SetCell(int row, int column, const QString& text) override;
    void InsertRows(int row, int count) override;
    void PutRange(int row, int column, bool borders, const QList<QStringList>& values, int columnCount,
                  int rowCount) override;
    void SelectA1() override;
    void ShadeRows(const QList<int>& rows) override;
    // Headless use: the office's book, written whole or not at all.
    void SaveAs(const QString& path) override;
};

}  // namespace cks
