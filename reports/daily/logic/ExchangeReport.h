#pragma once
#include "framework/CountedCells.h"
#include "framework/Report.h"

#include <QDate>

namespace cks {

// The side of the centre a count looks at: telegrams as received (r_date, r_zone,
// ...) or as sent (s_date, s_zone, ...); both sides have the same columns.
enum class CSide { Received, Sent };

// The day or range a daily report covers; the last day equals the first without a range.
struct CDailyPeriod {
    QDate first;
    QDate last;
    bool range = false;

    // On the side's date, the days bound as ":from" and ":to" (see values()):
    // "r_date>=:from and r_date <=:to", or "r_date=:from" for a day.
    QString condition(CSide side) const;
    CBindings values() const;
    QString caption() const;   // "Обмен ЦКС-Ж за dd.mm.yyyy[ - dd.mm.yyyy]"
    QString dateCell() const;  // the workbook's date: the last day only when it differs
};

// Exchange of the centre in three stacked sections (exchange, indexing sectors,
// category "Д"), keyed by channel or by destination index. Both keys share the
// working tables, the row processing and the export.
class CExchangeReport : public CReport {
public:
    enum class Key { Channel, Index };
    static const char* const kTemplate;  // "DayStat.xlt"

    explicit CExchangeReport(Key key) : m_key(key) {}

    CDailyPeriod period;
    bool sumDirections = true;  // subtotals in the first section (always for the index key)

    QString title() const override { return period.caption(); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // Nothing is written for a table of fewer than three rows (no report built).
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;
    CCellOrigin cellOrigin(const CReportContext& context, const CReportTable& table, int row,
                           int column) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    QString keyColumn() const;
    QStringList workStatements(const CReportContext& context, CBindings& values) const;
    QStringList sectionSelects() const;
    QString subtotalLabel(const QString& group) const;
    // The key of a row of the section as its statements group it, for each side.
    QString sectionKey(int section, CSide side) const;
    CCountedSection countedSection(int section, const CReportContext& context) const;
    void appendSection(CReportTable& table, CQuery& rows, bool subtotals, bool sectorNames,
                       const QString& closing) const;

    Key m_key;
};

}  // namespace cks
