// The chart of daily counts drawn from a report table, as the window and the runner show it.
#include "reports/daily/logic/PlanStatReport.h"
#include "reports/daily/Planstat.h"
#include "tests/support/WindowTesting.h"
#include "widgets/Messages.h"
#include "widgets/ReportChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QImageReader>
#include <QLineSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <memory>

using namespace cks;

namespace {

// A row of "Общая" with only the day, the sent and the received count filled.
QStringList planStatRow(const QString& day, int sent, int received) {
    QStringList row(CPlanStatReport::kColumns, QStringLiteral("0"));
    row[CPlanStatReport::kDateColumn] = day;
    row[CPlanStatReport::kSentColumn] = QString::number(sent);
    row[CPlanStatReport::kReceivedColumn] = QString::number(received);
    return row;
}

QList<QPointF> points(const QChart& chart, const QString& name) {
    for (QAbstractSeries* series : chart.series())
        if (series->name() == name) return static_cast<QLineSeries*>(series)->points();
    return {};
}

bool oneColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return false;
    return true;
}

QCategoryAxis* dateAxis(const QChart& chart) {
    return qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
}

// Three days of "Общая", 01.08 missing, in a view of its own.
struct CShownChart {
    CChartView view;
    CShownChart() {
        CReportTable table = CPlanStatReport().layout({});
        table.addRow(planStatRow("30.07.2024", 68, 60));
        table.addRow(planStatRow("31.07.2024", 75, 1234));
        table.addRow(planStatRow("02.08.2024", 0, 7));
        table.addRow({"Итого"}, CRowKind::Total);
        view.showChart(planStatChart(table, "Статистика"));
        view.resize(800, 500);
        view.show();
    }
    // Where the chart draws a value, in the view.
    QPoint at(qreal day, qreal count) const {
        QChart* chart = view.chart();
        return view.mapFromScene(chart->mapToScene(chart->mapToPosition({day, count})));
    }
};

}  // namespace

class TestChart : public QObject {
    Q_OBJECT
private slots:
    void planStatChartHasReceivedAndSentByDay() {
        CReportTable table = CPlanStatReport().layout({});
        table.addRow(planStatRow("30.07.2024", 68, 60));
        table.addRow(planStatRow("31.07.2024", 75, 1234));
        table.addRow(planStatRow("02.08.2024", 0, 7));  // a day missing from dstats leaves a gap
        table.addRow({"Итого"}, CRowKind::Total);         // no date: not a point
        const std::unique_ptr<QChart> chart(planStatChart(table, "Статистика"));

        QCOMPARE(chart->title(), QStringLiteral("Статистика"));
        QCOMPARE(chart->series().size(), 2);
        QCOMPARE(points(*chart, "Обмен ЦКС: прием"), QList<QPointF>({{0, 60}, {1, 1234}, {3, 7}}));
        QCOMPARE(points(*chart, "Обмен ЦКС: передача"), QList<QPointF>({{0, 68}, {1, 75}, {3, 0}}));
        auto* counts = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        QVERIFY(counts);
        QCOMPARE(counts->min(), 0.0);
        QVERIFY2(counts->max() >= 1234, qPrintable(QString::number(counts->max())));
        QCOMPARE(dateAxis(*chart)->categoriesLabels(), QStringList({"30.07", "31.07", "01.08", "02.08"}));
        QCOMPARE(dateAxis(*chart)->max(), 3.0);

        const QImage image = chartImage(*chart);
        QCOMPARE(image.size(), kChartImageSize);
        QVERIFY(!oneColour(image));
        QVERIFY(chart->scene() == nullptr);  // the caller still owns it
    }

    // The date and both counts of the day nearest the mouse, beside it.
    void theReadoutTellsTheDayUnderTheMouse() {
        CShownChart shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        QTest::mouseMove(shown.view.viewport(), shown.at(1, 1234));
        QTRY_COMPARE(shown.view.readout(),
                     QStringLiteral("31.07.2024\nОбмен ЦКС: прием: 1234\nОбмен ЦКС: передача: 75"));
        QTest::mouseMove(shown.view.viewport(), shown.at(2.6, 600));  // 01.08 has no counts: the next day's
        QTRY_COMPARE(shown.view.readout(), QStringLiteral("02.08.2024\nОбмен ЦКС: прием: 7\nОбмен ЦКС: передача: 0"));
        QTest::mouseMove(shown.view.viewport(), shown.at(0.2, 0));
        QTRY_COMPARE(shown.view.readout(), QStringLiteral("30.07.2024\nОбмен ЦКС: прием: 60\nОбмен ЦКС: передача: 68"));
        QTest::mouseMove(shown.view.viewport(), QPoint(3, 3));  // off the plot area
        QTRY_COMPARE(shown.view.readout(), QString());
    }

    // The menu writes the chart as shown into a PNG file; a write that fails says
    // so in words and names the file.
    void saveAsPng() {
        QStringList messages;
        reporttest::collectMessages(messages);
        QString path;
        CMessages::setFileSink([&path](QWidget*, const QString&, const QString& suggested) {
            return suggested.endsWith("/Статистика.png") ? path : QString();
        });
        CShownChart shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
        QTemporaryDir folder;
        path = folder.filePath("график.png");
        QCOMPARE(reporttest::chooseFromContextMenu(shown.view.viewport(), {200, 200}, "Сохранить как PNG…"),
                 QStringList{"Сохранить как PNG…"});
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), shown.view.viewport()->size());
        QCOMPARE(image.size(), shown.view.chart()->size().toSize());
        QVERIFY(!oneColour(image));
        QVERIFY(messages.isEmpty());

        path = folder.filePath("нет/график.png");
        reporttest::chooseFromContextMenu(shown.view.viewport(), {200, 200}, "Сохранить как PNG…");
        QCOMPARE(messages, QStringList{"Ошибка: Файл не записан: " + path + ": нет такой папки"});
        QVERIFY(!QFile::exists(path));
        CMessages::setSink({});
        CMessages::setFileSink({});
    }

    // Long periods get fewer date labels, evenly spaced from the first day.
    void dateLabelsStayReadable_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("labels");
        QTest::addColumn<QString>("lastLabel");
        QTest::newRow("one day") << 1 << 1 << "01.01";
        QTest::newRow("a month") << 31 << 11 << "31.01";
        QTest::newRow("a quarter, by weeks") << 92 << 14 << "01.04";
        QTest::newRow("over a year, with the year") << 400 << 13 << "07.01.25";
    }
    void dateLabelsStayReadable() {
        QFETCH(int, days);
        QFETCH(int, labels);
        QFETCH(QString, lastLabel);
        CReportTable table;
        const QDate first(2024, 1, 1);
        for (int day = 0; day < days; ++day) table.addRow({first.addDays(day).toString("dd.MM.yyyy"), "5"});
        const std::unique_ptr<QChart> chart(dailyChart(table, 0, {{1, "Принято"}}, {}));
        const QStringList shown = dateAxis(*chart)->categoriesLabels();
        QCOMPARE(shown.size(), labels);
        QCOMPARE(shown.last(), lastLabel);
        QCOMPARE(points(*chart, "Принято").size(), days);
    }
};

QTEST_MAIN(TestChart)
#include "test_chart.moc"
