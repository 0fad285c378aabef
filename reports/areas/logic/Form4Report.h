#pragma once
#include "framework/Report.h"
#include "framework/StatAreas.h"

namespace cks {

// The telegram counts of the lines of statistical form No. 4 for a period: one
// grouped select counts the telegrams per pair of incoming and outgoing area, and
// the few pairs are sorted into outgoing, transit and incoming here. Export into
// "Form4.xlt", in thousands of telegrams.
class CForm4Report : public CReport {
public:
    static const char* const kTemplate;  // "Form4.xlt"
    static constexpr int kLines = 10;    // the grid's rows under its head
    static constexpr int kValue = 2;     // the column of the values

    // The sums of a build, filled area pair by area pair.
    struct CCounts {
        qint64 outgoing = 0;
        qint64 outgoingService = 0;
        qint64 outgoingInternational = 0;  // service excluded
        qint64 transit = 0;
        qint64 incoming = 0;
        qint64 incomingInternational = 0;  // service excluded
        int unclassifiedPairs = 0;

        // One row of the select: `count` telegrams, `service` of them service ones.
        void add(int recvArea, int sendArea, qint64 service, qint64 count);
    };

    CAreaPeriod period;
    CAreaType type = CAreaType::Channels;

    QString title() const override { return QStringLiteral("Форма №4"); }
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    // The captions and line numbers, the values empty.
    CReportTable layout(const CReportContext& context) const override;
    // Lines 210 to 232 (the "в том числе" cell empty) to C6:C14 of the first sheet.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;
};

}  // namespace cks
