#pragma once
#include "framework/Report.h"

#include <QDate>

#include <optional>

namespace cks {

// A typed object of "Прочая": the whole centre (all parts empty), a zone, a
// direction of a zone or a channel of a direction.
struct COtherObject {
    QString zone;     // three digits
    QString direct;   // digits, the first may be "-"
    QString channel;  // two digits, not "00"

    // The row's label before the name: "ЦКС-Ж", "141", "141988/00", "141094/01".
    QString label() const;
};

// The code as typed: "", "244", "141988", "141-88", "141094/01"; anything else
// is refused.
std::optional<COtherObject> parseOtherObject(const QString& code);

// The message for a refused code.
QString otherObjectMessage();

// "Прочая": telegrams received and sent over one period by the whole centre or a
// zone, direction or channel, a row per object. The rows of earlier runs
// (keptRows) stay above the new ones, so that a window can compare objects run
// after run; a command line gives all its objects at once.
class COtherStatReport : public CReport {
public:
    static const char* const kTemplate;  // "OtherStat.xlt"

    QDate first;
    QDate last;
    bool incoming = true;   // "Входящий"
    bool outgoing = true;   // "Исходящий"
    bool withDns = false;   // "+ДНС": category 'Д' counted too
    QList<COtherObject> objects;
    QList<QStringList> keptRows;

    // "Статистика обмена за dd.mm.yyyy" or "... с dd.mm.yyyy по dd.mm.yyyy"
    QString title() const override;
    QString templateName() const override { return QString::fromLatin1(kTemplate); }
    QList<CStatement> statements(const CReportContext& context) const override;
    // The titles and the kept rows: they are shown while the new rows are counted
    // and stay if the build fails.
    CReportTable layout(const CReportContext& context) const override;
    // A1 the caption; the grid, its title row included, from A2.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    int selectsPerObject() const { return 1 + (incoming ? 1 : 0) + (outgoing ? 1 : 0); }
};

}  // namespace cks
