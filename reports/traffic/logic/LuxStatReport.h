#pragma once
#include "framework/Report.h"

#include <QDate>

namespace cks {

// "Люкс": incoming and outgoing telegrams of each lux kind (0 "Не ЛЮКС",
// 1 "ЛЮКС", 2 "ЛЮКС/М", 3 "ЛЮКС/В") per direction of the local zone, per zone or
// per direction, split into home country ("РФ") and the other countries; footer
// of sums. Export into "luxstat.xlt".
class CLuxStatReport : public CReport {
public:
    enum class Mode { LocalZone, AllZones, AllDirections };  // the items of ModeComboBox
    static const char* const kTemplate;  // "luxstat.xlt"
    static constexpr int kColumns = 17;

    Mode mode = Mode::LocalZone;
    QDate first;
    QDate last;  // equal to first for one day

    // "Обмен ЛЮКС за dd.mm.yyyy[ - dd.mm.yyyy] по базовой зоне" (or the other modes)
    QString title() const override;
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // A1 the caption; the rows from A6, the template's three rows stretched.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
