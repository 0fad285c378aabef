/*
 * Sets up an office for the test process and reads back, over UNO, what exports left in its
 * workbooks. useTestOffice() comes first, since the other option setters change the options it
 * stored and the process helpers look for the pipe name it uses. Each reader holds an office
 * session with one document and one selected sheet; its cell queries go through Data, which turns
 * rows and columns counted from 1 into UNO positions. The document is closed when the reader is
 * destroyed.
 */
#include "tests/support/OfficeTest.h"

#include "export/2excel.h"
#include "export/Office.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUrl>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>

using namespace cks;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace officetest {

namespace {
// The process id keeps test programs that run at the same time on separate pipes and, through the
// profile path, on separate profiles.
QString pipeName() { return QStringLiteral("cksstat-test-%1").arg(QCoreApplication::applicationPid()); }
}  // namespace

void useTestOffice(int callTimeoutMs) {
    // Starts from default options, so changes made by startEarly() or keepExportsOpen() do not
    // survive this call.
    COfficeOptions options;
    options.headless = true;
    options.pipeName = pipeName();
    options.profileUrl = QUrl::fromLocalFile(qEnvironmentVariable("CKSSTAT_TEST_OFFICE_DIR") +
                                             QStringLiteral("/profile-") + pipeName())
                             .toString();
    options.callTimeoutMs = callTimeoutMs;
    setOfficeOptions(options);
}

void startEarly() {
    COfficeOptions options = officeOptions();
    options.startEarly = true;
    setOfficeOptions(options);
}

void keepExportsOpen() {
    C2Excel().Connect();  // starts the office as useTestOffice() set it up
    COfficeOptions options = officeOptions();
    options.headless = false;  // not the office's own mode any more: what is shown there stays open, unseen
    setOfficeOptions(options);
}

void signalOffice(const char* signal) {
    // The office is found by its command line (-f). The closing semicolon ends the pipe name:
    // without it the pattern for process 412 would also match the office of process 4123.
    QProcess::execute(QStringLiteral("pkill"),
                      {QStringLiteral("-") + QLatin1String(signal), QStringLiteral("-f"),
                       QStringLiteral("pipe,name=") + pipeName() + QLatin1Char(';')});
}

QList<qint64> officeProcesses() { return officeProcessesOn(pipeName()); }

QList<qint64> officeProcessesOn(const QString& pipeName) {
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("pipe,name=") + pipeName + QLatin1Char(';')});
    pgrep.waitForFinished();
    QList<qint64> pids;
    for (const QByteArray& line : pgrep.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty()) pids << line.trimmed().toLongLong();
    return pids;
}

namespace {

QList<Reference<css::sheet::XSpreadsheetDocument>> openWorkbooks(COfficeSession& session) {
    QList<Reference<css::sheet::XSpreadsheetDocument>> workbooks;
    const Reference<css::container::XEnumeration> open = session.desktop->getComponents()->createEnumeration();
    while (open->hasMoreElements()) {
        // The plain query leaves the reference empty for a component that is not a spreadsheet,
        // which is then skipped; UNO_QUERY_THROW would end the walk with an exception.
        const Reference<css::sheet::XSpreadsheetDocument> workbook(open->nextElement(), css::uno::UNO_QUERY);
        if (workbook.is()) workbooks << workbook;
    }
    return workbooks;
}

}  // namespace

QStringList firstCellsOfOpenWorkbooks() {
    COfficeSession session(COfficeStart::Never);
    QStringList cells;
    for (const Reference<css::sheet::XSpreadsheetDocument>& workbook : openWorkbooks(session)) {
        // selectSheet() works on the session's document, so each workbook has to be put there
        // before its first sheet is chosen.
        session.document.set(workbook, UNO_QUERY_THROW);
        session.selectSheet(1);
        cells << toQString(
            Reference<css::text::XText>(session.sheet->getCellByPosition(0, 0), UNO_QUERY_THROW)->getString());
    }
    return cells;
}

void saveShownWorkbookAs(const QString& path) {
    COfficeSession session(COfficeStart::Never);
    // With no workbook open value(0) is an empty reference, and the throwing query raises an
    // exception instead of storing nothing unnoticed.
    Reference<css::frame::XStorable>(openWorkbooks(session).value(0), UNO_QUERY_THROW)
        ->storeAsURL(fileUrl(path), properties({{"FilterName", Any(rtl::OUString::createFromAscii("calc8"))}}));
}

struct CWorkbookReader::Data {
    COfficeSession session;
    Reference<css::table::XCell> cell(int row, int column) const {
        // UNO takes the column first and counts from 0: row 2, column 3 becomes
        // getCellByPosition(2, 1).
        return session.sheet->getCellByPosition(column - 1, row - 1);
    }
    Reference<css::beans::XPropertySet> props(int row, int column) const {
        return Reference<css::beans::XPropertySet>(cell(row, column), UNO_QUERY_THROW);
    }
    css::table::TableBorder2 border(int row, int column) const {
        // If the property holds no such value, the extraction leaves the struct as built, with
        // line widths of 0.
        css::table::TableBorder2 b;
        props(row, column)->getPropertyValue(rtl::OUString::createFromAscii("TableBorder2")) >>= b;
        return b;
    }
};

CWorkbookReader::CWorkbookReader(const QString& path) : d(std::make_unique<Data>()) {
    css::uno::Sequence<css::beans::PropertyValue> args(1);
    // Loads the workbook without showing a window.
    args.getArray()[0].Name = rtl::OUString::createFromAscii("Hidden");
    args.getArray()[0].Value <<= true;
    d->session.document = d->session.desktop->loadComponentFromURL(
        fileUrl(path), rtl::OUString::createFromAscii("_blank"), 0, args);
    d->session.selectSheet(1);
}

CWorkbookReader::CWorkbookReader() : d(std::make_unique<Data>()) {}

std::unique_ptr<CWorkbookReader> CWorkbookReader::leftOpen() {
    std::unique_ptr<CWorkbookReader> reader(new CWorkbookReader);
    COfficeSession& session = reader->d->session;
    // Each workbook found replaces the one before, so with several open the last in the
    // enumeration is read; hence the rule that there be no other.
    for (const Reference<css::sheet::XSpreadsheetDocument>& workbook : openWorkbooks(session))
        session.document.set(workbook, UNO_QUERY_THROW);
    if (!session.document.is()) return nullptr;
    session.selectSheet(1);
    return reader;
}

CWorkbookReader::~CWorkbookReader() { d->session.closeDocument(); }

void CWorkbookReader::selectSheet(int n) { d->session.selectSheet(n); }

QString CWorkbookReader::text(int row, int column) const {
    return toQString(Reference<css::text::XText>(d->cell(row, column), UNO_QUERY_THROW)->getString());
}

QString CWorkbookReader::formula(int row, int column) const {
    return toQString(d->cell(row, column)->getFormula());
}

bool CWorkbookReader::isNumber(int row, int column) const {
    // A formula cell has a type of its own, so this is false for it even when its result is a
    // number.
    return d->cell(row, column)->getType() == css::table::CellContentType_VALUE;
}

int CWorkbookReader::backColor(int row, int column) const {
    // Stays -1 when the property holds no colour.
    sal_Int32 color = -1;
    d->props(row, column)->getPropertyValue(rtl::OUString::createFromAscii("CellBackColor")) >>= color;
    return color;
}

bool CWorkbookReader::hasAllBorders(int row, int column) const {
    const css::table::TableBorder2 b = d->border(row, column);
    // Not the opposite of hasNoBorders(): a cell with lines on some sides only gives false for
    // both.
    return b.TopLine.LineWidth > 0 && b.BottomLine.LineWidth > 0 && b.LeftLine.LineWidth > 0 &&
           b.RightLine.LineWidth > 0;
}

bool CWorkbookReader::hasNoBorders(int row, int column) const {
    const css::table::TableBorder2 b = d->border(row, column);
    return b.TopLine.LineWidth == 0 && b.BottomLine.LineWidth == 0 && b.LeftLine.LineWidth == 0 &&
           b.RightLine.LineWidth == 0;
}

}  // namespace officetest
