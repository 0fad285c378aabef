#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "Международная": telegrams sent and received per direction over a period (all
// of them, those exchanged with the countries of the former union and the Baltic
// states, and those of category "ПМ"), telegrams over the international route
// 206-10 keyed by their far end; a total row "Итого" last. Export into "SngStat.xlt".
class COnlyRusReport : public CReport {
public:
    static const char* const kTemplate;  // "SngStat.xlt"
    static constexpr int kColumns = 7;

    using CStep = CBuildStep;

    QDate first;
    QDate last;  // a start after the end lists the directions with zeros

    QString title() const override { return QStringLiteral("Международная статистика"); }
    // "Статистика за период с dd.mm.yyyy по dd.mm.yyyy", C2 of the workbook.
    QString periodTitle() const;
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // C2 the period; the rows, total included, to B4:H(3 + n) in the order
    // direct, inp, out, r_sng, s_sng, r_zabugor, s_zabugor.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

    // The statements that fill the working tables, in order.
    QList<CStep> steps() const;
    static QStringList drops();

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
