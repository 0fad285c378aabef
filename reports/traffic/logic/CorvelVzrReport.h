#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "Международная статтистика 2": telegrams and words of category "П" and "С"
// received per direction over a period, grouped by union and communication
// enterprise: from the home country, with the other countries, of the
// international categories "ПМ" and "СМ", and in all; a total row "Всего" last.
// Telegrams over the international route 206-10 count under their far end.
// Export into "CountryStatVzr.xlt".
class CCorvelVzrReport : public CReport {
public:
    static const char* const kTemplate;  // "CountryStatVzr.xlt"
    static constexpr int kColumns = 19;

    using CStep = CBuildStep;

    QDate first;
    QDate last;  // taken as they are, in any order

    QString title() const override { return QStringLiteral("Международная статтистика 2"); }
    // "Статистика за период с dd.mm.yyyy по dd.mm.yyyy", A1 of the workbook.
    QString periodTitle() const;
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // Rows inserted at 5 for all rows past three; every row, the total included,
    // from A5 on, all 19 columns, no borders; A1 the period.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

    // The base country (that of the local zone), then the statements that fill
    // the working tables, then the one that reads the result.
    QList<CStep> steps(const CReportContext& context) const;
    static QStringList drops();

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
