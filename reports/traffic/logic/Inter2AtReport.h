#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "МЖД на АТ": international telegrams (category ending in "М", or from a centre
// of another country) sent on to a subscriber of the AT network, by month, by
// day or as one total. Export into "Inter2At.xlt".
class CInter2AtReport : public CReport {
public:
    enum class Grouping { Months, Days, Total };  // the items of GroupComboBox
    static const char* const kTemplate;  // "Inter2At.xlt"

    Grouping grouping = Grouping::Months;
    QDate first;
    QDate last;

    // "Статистика МЖД телеграмм на сеть АТ за dd.mm.yyyy - dd.mm.yyyy"
    QString title() const override;
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // A1 the caption, A3 the breakdown title, the rows from A4 (three rows in the
    // template, stretched above row 5).
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

    // "Месяц", "Дата", or empty for the total.
    QString breakdownTitle() const;
    // The one statement, the period bound as :from and :to.
    QString select() const;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
