// Times a large export through C2Excel against the same result written one call
// per cell and per row. Run by hand:
//   export_bench [--rows N] [--template PATH] [--show | --first]
// --show leaves the fast export open in a visible LibreOffice Calc window.
// --first times the first export after the office starts: with the start in it,
// once the office runs but Calc has loaded no book, and once the office was made
// ready as the program does after connecting; each against the export after it.
#include "core/BackgroundJob.h"
#include "export/2excel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace cks;

namespace {

constexpr int kColumns = 16;
constexpr int kFirstRow = 4;  // DayStat.xlt: data from row 4, rows inserted above row 5

QList<QStringList> makeRows(int count) {
    QList<QStringList> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QStringList row{QStringLiteral("205%1/%2").arg(r % 900 + 100).arg(r % 7 ? r % 7 : 0, 2, 10, QLatin1Char('0'))};
        for (int c = 1; c < kColumns; ++c) row << QString::number((r * 31 + c * 17) % 1000);
        rows << row;
    }
    return rows;
}

QList<int> shadedRows(const QList<QStringList>& rows) {
    QList<int> shaded;
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r][0].endsWith(QLatin1String("/00"))) shaded << kFirstRow + r;
    return shaded;
}

double fastExport(const QString& path, const QList<QStringList>& rows, const QString& saveTo) {
    QElapsedTimer timer;
    C2Excel excel;
    excel.Connect();
    excel.OpenWorkbook(path);
    timer.start();
    excel.InsertRows(kFirstRow + 1, rows.size() - 3);
    excel.SelectA1();
    excel.PutRange(kFirstRow, 1, false, rows, kColumns, rows.size());
    excel.ShadeRows(shadedRows(rows));
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!saveTo.isEmpty()) excel.SaveAs(saveTo);
    return seconds;
}

// A whole export: attach, open the template, fill, close.
double timedExport(const QString& path, const QList<QStringList>& rows) {
    QElapsedTimer timer;
    timer.start();
    {
        C2Excel excel;
        excel.Connect();
        excel.OpenWorkbook(path);
        excel.InsertRows(kFirstRow + 1, rows.size() - 3);
        excel.SelectA1();
        excel.PutRange(kFirstRow, 1, false, rows, kColumns, rows.size());
        excel.ShadeRows(shadedRows(rows));
    }
    return timer.nsecsElapsed() / 1e9;
}

void printFirstAndNext(const char* when, const QString& path, const QList<QStringList>& rows) {
    const double first = timedExport(path, rows);
    const double next = timedExport(path, rows);
    std::printf("%-34s first %6.3f s, next %6.3f s\n", when, first, next);
    std::fflush(stdout);
    releaseOffice();
}

void firstExports(const QString& path, const QList<QStringList>& rows) {
    printFirstAndNext("office not running:", path, rows);
    {
        C2Excel excel;
        excel.Connect();
    }
    printFirstAndNext("office running, no book loaded:", path, rows);
    COfficeOptions options = officeOptions();
    options.startEarly = true;
    setOfficeOptions(options);
    prepareOfficeInBackground(path);
    CBackgroundJob::waitForAll(60000);
    printFirstAndNext("office made ready:", path, rows);
}

double perCellExport(const QString& path, const QList<QStringList>& rows) {
    QElapsedTimer timer;
    C2Excel excel;
    excel.Connect();
    excel.OpenWorkbook(path);
    timer.start();
    for (int i = 3; i < rows.size(); ++i) excel.InsertRows(kFirstRow + 1, 1);
    excel.SelectA1();
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < kColumns; ++c) excel.SetCell(kFirstRow + r, c + 1, rows[r][c]);
        if (rows[r][0].endsWith(QLatin1String("/00"))) excel.ShadeRows({kFirstRow + r});
    }
    return timer.nsecsElapsed() / 1e9;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"rows", "Data rows.", "N", "10000"});
    parser.addOption({"template", "Template to fill.", "PATH",
                      QCoreApplication::applicationDirPath() + "/../bin/DayStat.xlt"});
    parser.addOption({"show", "Leave the export open in a visible office."});
    parser.addOption({"first", "Time the first export after the office starts."});
    parser.addHelpOption();
    parser.process(app);
    const QList<QStringList> rows = makeRows(parser.value("rows").toInt());
    const QString path = QDir::cleanPath(parser.value("template"));

    COfficeOptions options;
    options.headless = !parser.isSet("show");
    if (options.headless) {
        // An office of this run's own, which it may end.
        options.pipeName = QStringLiteral("cksstat-bench-%1").arg(QCoreApplication::applicationPid());
        options.profileUrl = QStringLiteral("file://") + QDir::tempPath() + "/cksstat-bench-profile";
    }
    options.callTimeoutMs = 600000;
    setOfficeOptions(options);
    try {
        if (parser.isSet("show")) {
            const double fast = fastExport(path, rows, QString());
            std::printf("range calls: %.3f s (left open)\n", fast);
            return 0;
        }
        if (parser.isSet("first")) {
            firstExports(path, rows);
            return 0;
        }
        QTemporaryDir dir;
        const double fast = fastExport(path, rows, dir.filePath("fast.xlsx"));
        std::printf("%lld rows x %d columns, %lld shaded\n", static_cast<long long>(rows.size()), kColumns,
                    static_cast<long long>(shadedRows(rows).size()));
        std::printf("range calls:    %8.3f s\n", fast);
        std::fflush(stdout);
        const double slow = perCellExport(path, rows);
        std::printf("per cell / row: %8.3f s\nratio:          %8.0fx\n", slow, slow / fast);
    } catch (const CExportError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        releaseOffice();
        return 1;
    }
    releaseOffice();
    return 0;
}
