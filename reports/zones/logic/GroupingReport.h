#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "Групповая статистика": telegrams received from and sent to each direction over
// a period, and the delayed ones among the sent, under the groups of stat_group.
// Each group's row "Всего" is followed by its directions; no grand total.
class CGroupingReport : public CReport {
public:
    static const char* const kTemplate;  // "GroupStat.xlt"
    static constexpr int kColumns = 7;

    QDate first;
    QDate last;

    QString title() const override { return QStringLiteral("Групповая статистика"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // The whole grid, its title row included, from B3.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
