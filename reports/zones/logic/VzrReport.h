#pragma once
#include "framework/Report.h"
#include "reports/zones/logic/TlgSide.h"

#include <QDate>

#include <array>
#include <map>

namespace cks {

// The day, the month or the period of the mutual settlements.
struct CVzrPeriod {
    enum class Kind { Day, Month, Range };
    Kind kind = Kind::Month;
    QDate first;  // the day, any day of the month, or the start of the period
    QDate last;   // the end of the period; used with Range only

    // The condition on the side's date, its dates bound as ":from" and ":to".
    QString condition(const CTlgSide& side) const;
    // ":from" (for a month its first day) and ":to".
    CBindings values() const;
};

// "Взаиморасчёты": the telegrams received from and sent to each direction, by
// category group, gathered under the unions of stat_enum. Two grouped selects
// (received, sent) are merged by direction code here; each union row carries its
// directions' sums and the report ends with "Итого".
class CVzrReport : public CReport {
public:
    static const char* const kTemplate;  // "VzrStat.xlt"
    static constexpr int kColumns = 12;

    CVzrPeriod period;

    QString title() const override { return QStringLiteral("Взаиморасчёты"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // The whole grid, its title row included, from B3.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    using CCounts = std::array<qint64, kColumns - 2>;  // in the order of the grid's columns
    struct CUnion {
        int id = 0;
        QString name;
    };
    struct CDirection {
        int unionId = 0;
        QString name;
        CCounts counts{};
    };

    void fill(CReportTable& table) const;

    // What the selects of one build read, until the last of them fills the table.
    // A report object is built by one build at a time.
    mutable QList<CUnion> m_unions;
    mutable std::map<QString, CDirection> m_directions;  // by direction code
};

}  // namespace cks
