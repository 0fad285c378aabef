#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "Статистика по странам": telegrams received over a period counted by sending,
// destination and transit country, ordinary and urgent, plain and service, with
// their words. Export into "CountryStat.xlt".
class CCorvelStatReport : public CReport {
public:
    static const char* const kTemplate;  // "CountryStat.xlt"
    static constexpr int kColumns = 13;

    using CStep = CBuildStep;

    QDate first;
    QDate last;  // taken as they are, in any order

    QString title() const override { return QStringLiteral("Статистика по странам"); }
    // "Статистика по странам за период с dd.mm.yyyy по dd.mm.yyyy", A1 of the workbook.
    QString periodTitle() const;
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // A1 the period; the rows from A5 on, all 13 columns, no borders, no rows inserted.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

    // The statement that fills the working table, then the one that reads it.
    QList<CStep> steps() const;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
