#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "Статистика по алгоритмам": every channel of the network with its received and
// sent telegrams over a period and the delayed ones among them (all, А, С, П),
// in blocks of one switching algorithm and one direction type, each closed by
// its row "Сумма".
class CSlowedReport : public CReport {
public:
    static const char* const kTemplate;  // "SlowStat.xlt"
    static constexpr int kColumns = 11;

    QDate first;
    QDate last;

    QString title() const override { return QStringLiteral("Статистика по алгоритмам"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // The whole grid, its title row included, from B3.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
