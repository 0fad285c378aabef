/*
 * Fills and stores a LibreOffice Calc workbook through UNO. Connect() comes first, then
 * OpenWorkbook(), then the cell methods, which work on the session's current sheet; session()
 * turns them away while no workbook is open. Work on the document goes through the session's
 * call(). Callers count rows and columns from 1, UNO from 0, so the methods convert on the way. At
 * the end the workbook is shown to the user, or closed when headless, by the destructor.
 */
#include "export/2excel.h"

#include "export/Office.h"

#include "core/WholeFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/SequenceOutputStream.hpp>
#include <com/sun/star/io/XOutputStream.hpp>
#include <com/sun/star/io/XSequenceOutputStream.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

namespace cks {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

rtl::OUString ascii(const char* text) { return rtl::OUString::createFromAscii(text); }

// What the spreadsheet makes of a text written into a cell: plain decimal
// numbers become numbers; codes with leading zeros ("094", "01") stay text.
Any cellValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)([.,][0-9]+)?$"));
    if (number.match(text).hasMatch()) {
        QString dotted = text;
        dotted.replace(QLatin1Char(','), QLatin1Char('.'));
        return Any(dotted.toDouble());
    }
    return Any(toOUString(text));
}

// LineWidth belongs to BorderLine2 and OuterLineWidth to the older BorderLine it extends; both get
// the same width, in hundredths of a millimetre.
css::table::BorderLine2 thinLine() {
    css::table::BorderLine2 line;
    line.LineStyle = css::table::BorderLineStyle::SOLID;
    line.LineWidth = 26;  // 0.26 mm, the spreadsheet's thin continuous line
    line.OuterLineWidth = 26;
    return line;
}

constexpr sal_Int32 kShadeGrey = 0xC0C0C0;  // colour index 15 of the classic palette

// Chooses the office's export filter by the last suffix, in any letter case: "a.b.PDF" gives the
// PDF filter. A path with no suffix or another one throws. The results are string literals, so the
// pointer stays valid.
const char* filterFor(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return "Calc MS Excel 2007 XML";
    if (suffix == QLatin1String("ods")) return "calc8";
    if (suffix == QLatin1String("pdf")) return "calc_pdf_Export";
    throw CExportError(QStringLiteral("Неизвестный формат файла: ") + path);
}

}  // namespace

// Defined here and not in the header, where COfficeSession is only declared: unique_ptr needs the
// complete type to destroy it.
CBaseExcel::CBaseExcel() = default;

CBaseExcel::~CBaseExcel() {
    try {
        if (m_session && officeOptions().headless)
            m_session->closeDocument();
        else
            Show();
    } catch (...) {
        // The office is gone or refuses: nothing left to show, and a destructor must not throw.
    }
    // Outside the try block, so the session is let go even when showing or closing failed.
    Release();
}

void CBaseExcel::Connect() {
    // A second call keeps the existing session and its workbook.
    if (!m_session) m_session = std::make_unique<COfficeSession>();
}

void CBaseExcel::OpenWorkbook(const QString& path) {
    if (!m_session) throw CExportError(QStringLiteral("Нет связи с LibreOffice Calc"));
    COfficeSession& s = *m_session;
    s.openTemplate(path);
    if (!s.spreadsheetDocument().is()) {  // the office made something else of the file
        // Closed before throwing, so that the unwanted document does not stay open in the office.
        s.closeDocument();
        throw CExportError(QStringLiteral("Не книга: ") + path);
    }
    // The cell methods use the session's sheet, so one is chosen before any of them can run.
    s.selectSheet(1);
}

// Does nothing without an open workbook, which lets the destructor call it in any state.
void CBaseExcel::Show() {
    if (!m_session || !m_session->document.is()) return;
    COfficeSession& s = *m_session;
    s.call([&] {
        const Reference<css::frame::XModel> model(s.document, UNO_QUERY_THROW);
        const Reference<css::frame::XFrame> frame = model->getCurrentController()->getFrame();
        const Reference<css::awt::XWindow> window = frame->getContainerWindow();
        Reference<css::frame::XLayoutManager> layout;
        // The property arrives as an Any; >>= leaves layout empty if it holds no layout manager,
        // hence the is() check below.
        Reference<css::beans::XPropertySet>(frame, UNO_QUERY_THROW)
                ->getPropertyValue(ascii("LayoutManager")) >>= layout;
        window->setVisible(true);
        if (layout.is()) {
            for (const char* bar : {"private:resource/menubar/menubar",
                                    "private:resource/toolbar/standardbar",
                                    "private:resource/toolbar/formatobjectbar"})
                layout->showElement(ascii(bar));
            layout->doLayout();
        }
        // Queried without throwing: a window that is not an XTopWindow is still shown, just not
        // brought to the front.
        const Reference<css::awt::XTopWindow> top(window, UNO_QUERY);
        if (top.is()) top->toFront();
    });
}

// After this the cell methods throw until Connect() and OpenWorkbook() have run again.
void CBaseExcel::Release() { m_session.reset(); }

QString CBaseExcel::DocumentUrl() {
    COfficeSession& s = session();
    return s.call([&] { return toQString(Reference<css::frame::XModel>(s.document, UNO_QUERY_THROW)->getURL()); });
}

// The common gate for methods that need a workbook: the reference it returns has a document,
// though the office may still fail in a later call.
COfficeSession& CBaseExcel::session() {
    if (!m_session || !m_session->document.is())
        throw CExportError(QStringLiteral("Книга не открыта"));
    return *m_session;
}

void C2Excel::SelectSheet(int n) { session().selectSheet(n); }

void C2Excel::SetCell(int row, int column, const QString& text) {
    // Written as a range of one cell so that the text passes through cellValue() like any other.
    PutRange(row, column, false, {QStringList{text}}, 1, 1);
}

// The new rows go above `row`: InsertRows(5, 2) inserts at index 4, and the old row 5 becomes row
// 7.
void C2Excel::InsertRows(int row, int count) {
    if (count < 1) return;
    COfficeSession& s = session();
    s.call([&] {
        Reference<css::table::XColumnRowRange>(s.sheet, UNO_QUERY_THROW)
            ->getRows()
            ->insertByIndex(row - 1, count);
    });
}

void C2Excel::PutRange(int row, int column, bool borders, const QList<QStringList>& values,
                       int columnCount, int rowCount) {
    if (columnCount < 1 || rowCount < 1) return;
    // setDataArray() demands an array of exactly the range's size, so short or missing rows are
    // filled with empty strings, and values beyond rowCount or columnCount are ignored.
    Sequence<Sequence<Any>> data(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        Sequence<Any> line(columnCount);
        Any* cells = line.getArray();
        const QStringList& texts = r < values.size() ? values.at(r) : QStringList();
        for (int c = 0; c < columnCount; ++c)
            cells[c] = c < texts.size() ? cellValue(texts.at(c)) : Any(rtl::OUString());
        data.getArray()[r] = line;
    }
    COfficeSession& s = session();
    s.call([&] {
        // The arguments are left, top, right, bottom, with the ends included; hence the -2. Row 3,
        // column 2 with 5 rows of 4 columns gives (1, 2, 4, 6).
        const Reference<css::table::XCellRange> range = s.sheet->getCellRangeByPosition(
            column - 1, row - 1, column + columnCount - 2, row + rowCount - 2);
        Reference<css::sheet::XCellRangeData>(range, UNO_QUERY_THROW)->setDataArray(data);
        if (!borders) return;
        css::table::TableBorder2 grid;
        grid.TopLine = grid.BottomLine = grid.LeftLine = grid.RightLine = grid.HorizontalLine =
            grid.VerticalLine = thinLine();
        // A line counts only when its flag is set; without these the border would be left
        // unchanged.
        grid.IsTopLineValid = grid.IsBottomLineValid = grid.IsLeftLineValid =
            grid.IsRightLineValid = grid.IsHorizontalLineValid = grid.IsVerticalLineValid = true;
        Reference<css::beans::XPropertySet>(range, UNO_QUERY_THROW)
            ->setPropertyValue(ascii("TableBorder2"), Any(grid));
    });
}

void C2Excel::SelectA1() {
    COfficeSession& s = session();
    s.call([&] {
        const Reference<css::frame::XModel> model(s.document, UNO_QUERY_THROW);
        // The selection belongs to the view, so it is set through the controller and not on the
        // sheet.
        Reference<css::view::XSelectionSupplier>(model->getCurrentController(), UNO_QUERY_THROW)
            ->select(Any(s.sheet->getCellRangeByName(ascii("A1"))));
    });
}

void C2Excel::ShadeRows(const QList<int>& rows) {
    if (rows.isEmpty()) return;
    COfficeSession& s = session();
    s.call([&] {
        // The address of the first row supplies the sheet number and the full column span; each
        // copy below changes only its row numbers. Rows 3 and 7 become indexes 2 and 6.
        const Reference<css::table::XTableRows> sheetRows =
            Reference<css::table::XColumnRowRange>(s.sheet, UNO_QUERY_THROW)->getRows();
        // One call for all rows: a container of whole-row ranges.
        const css::table::CellRangeAddress wholeRow =
            Reference<css::sheet::XCellRangeAddressable>(sheetRows->getByIndex(0), UNO_QUERY_THROW)
                ->getRangeAddress();
        Sequence<css::table::CellRangeAddress> addresses(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            css::table::CellRangeAddress a = wholeRow;
            a.StartRow = a.EndRow = rows.at(i) - 1;
            addresses.getArray()[i] = a;
        }
        const Reference<css::sheet::XSheetCellRangeContainer> ranges(
            Reference<css::lang::XMultiServiceFactory>(s.document, UNO_QUERY_THROW)
                ->createInstance(ascii("com.sun.star.sheet.SheetCellRanges")),
            UNO_QUERY_THROW);
        // With false, adjacent ranges are added as they are and not merged.
        ranges->addRangeAddresses(addresses, false);
        Reference<css::beans::XPropertySet>(ranges, UNO_QUERY_THROW)
            ->setPropertyValue(ascii("CellBackColor"), Any(kShadeGrey));
    });
}

void C2Excel::SaveAs(const QString& path) {
    const QString failed = QStringLiteral("Книга не сохранена в ") + QFileInfo(path).absoluteFilePath() +
                           QStringLiteral(": ");
    // The office fills a stream of ours, and the file is written here, whole or
    // not at all, so that a failure names its real cause.
    const char* filter = filterFor(path);
    COfficeSession& s = session();
    const QByteArray bytes = s.call([&] {
        const Reference<css::io::XSequenceOutputStream> stream = css::io::SequenceOutputStream::create(s.context);
        const auto args = properties({{"FilterName", Any(ascii(filter))},
                                      {"OutputStream", Any(Reference<css::io::XOutputStream>(stream, UNO_QUERY_THROW))}});
        // "private:stream" sends the output to the OutputStream argument. storeToURL() writes a
        // copy and leaves the document's own location unchanged.
        Reference<css::frame::XStorable>(s.document, UNO_QUERY_THROW)->storeToURL(ascii("private:stream"), args);
        const Sequence<sal_Int8> written = stream->getWrittenBytes();
        // The bytes are copied, because the UNO sequence ends with this lambda.
        return QByteArray(reinterpret_cast<const char*>(written.getConstArray()), written.getLength());
    });
    try {
        writeWholeFile(path, bytes);
    } catch (const CFileError& error) {
        // Takes only the cause, since the prefix already names the file; callers thus meet a
        // single exception type for a failed write and a failed office call.
        throw CExportError(failed + error.cause);
    }
}

}  // namespace cks
