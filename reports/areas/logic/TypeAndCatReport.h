#pragma once
#include "framework/Report.h"
#include "framework/StatAreas.h"

#include <array>
#include <optional>

namespace cks {

// "Статистика телеграм по направлениям видам и категориям": two fixed tables of
// the own areas' traffic, incoming and outgoing, by where the other side lies,
// average words, marks and categories. One grouped select counts the telegrams per
// (incoming area, net, outgoing area, net); the few rows are sorted into both
// tables here. The built table is the grid of `tab`; the export writes both grids
// into the two sheets of "TypeAndCat.xlt".
class CTypeAndCatReport : public CReport {
public:
    static const char* const kTemplate;  // "TypeAndCat.xlt"
    static constexpr int kRows = 32;     // the rows of a grid under its head
    static constexpr int kColumns = 6;   // the caption and five values

    enum class Tab { In, Out };  // "Входящие", "Исходящие"

    // The five values of a row, in the order of the grid's value columns.
    struct CRecord {
        qint64 telex = 0;    // "ЦТ, Телекс"
        qint64 otherCt = 0;  // "ЦТ, прочие"
        qint64 ctTotal = 0;  // "ЦТ, всего"
        qint64 mp = 0;       // "МП"
        qint64 total = 0;    // "Всего"

        // Key -1 telex, 1 other ЦТ, 2 МП, any other nothing; the totals follow.
        void add(int key, qint64 n);
        void sum(const CRecord& other);
        // Value by value, truncated; 0 where the divisor is 0.
        void average(const CRecord& divisor);
        // The five texts; "Всего" falls back to ЦТ total + МП when the total is 0.
        QStringList shown() const;
    };

    // One row of the select.
    struct CAreaRow {
        int recvArea = 0;
        int recvNet = 1;
        int sendArea = 0;
        int sendNet = 1;
        qint64 count = 0;
        qint64 words = 0;
        std::array<qint64, 13> domesticMarks{};      // r_3_1_1 .. r_3_1_13
        std::array<qint64, 2> internationalMarks{};  // r_3_2_1, r_3_2_2
        qint64 forwarded = 0;                        // r_4
    };

    // Both tables of a build, row n of a grid at index n - 1.
    struct CTables {
        std::array<CRecord, kRows> in;
        std::array<CRecord, kRows> out;

        // Both passes on the row as read; a pair of two own areas goes through both.
        void add(const CAreaRow& row);
        // The sums and averages, once every row is in.
        void finish();
        // The grid's rows: captions, and the values of every row that shows them.
        QList<QStringList> grid(Tab tab) const;
    };

    CAreaPeriod period;
    CAreaType type = CAreaType::Channels;
    Tab tab = Tab::In;

    QString title() const override { return QStringLiteral("Статистика телеграм по направлениям видам и категориям"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    // The captions of `tab`, the values empty.
    CReportTable layout(const CReportContext& context) const override;
    // The grids of the last build (captions included), as exportGrids() writes them.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;
    // The incoming grid's rows to B5:G36 of sheet 1, the outgoing grid's to sheet 2, without borders.
    static void exportGrids(CSheet& sheet, const QList<QStringList>& in, const QList<QStringList>& out);

    // The columns and captions of `which`, the values empty.
    static CReportTable emptyTable(Tab which);
    // The grid of `which` with the values of the last build (empty before one).
    CReportTable builtTable(Tab which) const;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    // Both tables of the last build: the export writes the grid that is not `tab`
    // too. A report object is built by one build at a time.
    mutable std::optional<CTables> m_built;
};

}  // namespace cks
