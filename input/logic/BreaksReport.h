#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// The stops of the switching equipment (breaks) for one day or a period,
// optionally of one type of equipment: time, module, event, reason, duration.
// Read only: there is nothing to export.
class CBreaksReport : public CReport {
public:
    // Items of the type box; item k >= 1 stands for unit_type k - 1.
    static const QStringList& typeItems();  // "Все", "Управл. (основная)", ...

    QDate first;
    QDate last;          // used with `range` only
    bool range = false;  // a period; otherwise the day `first` alone
    int typeIndex = 0;   // the type box's item: 0 all, -1 none chosen

    QString title() const override { return QStringLiteral("Остановы"); }
    QString templateName() const override { return QString(); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    void exportTo(CSheet&, const CReportTable&, const CReportContext&) const override {}

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
