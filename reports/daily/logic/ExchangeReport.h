#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// The day or range a daily report covers; the last day equals the first without a range.
struct CDailyPeriod {
    QDate first;
    QDate last;
    bool range = false;

    QString receivedCondition() const;  // on r_date
    QString sentCondition() const;      // on s_date
    QString caption() const;            // "Обмен ЦКС-Ж за dd.mm.yyyy[ - dd.mm.yyyy]"
    QString dateCell() const;           // the workbook's date: the last day only when it differs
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

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    QString keyColumn() const;
    QStringList workStatements(const CReportContext& context, CBindings& values) const;
    QStringList sectionSelects() const;
    QString subtotalLabel(const QString& group) const;
    void appendSection(CReportTable& table, CQuery& rows, bool subtotals, bool sectorNames,
                       const QString& closing) const;

    Key m_key;
};

}  // namespace cks
