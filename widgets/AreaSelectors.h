#pragma once
#include "framework/StatAreas.h"

#include <QObject>

#include <optional>

class QComboBox;
class QDateEdit;

namespace cks {

class CReportPanel;

// The period of a statistical-area window: "За день", "За месяц" or "За период"
// and two dates, the second shown for "За период" only. The first date starts at
// yesterday, the second at today. Any change is announced by changed().
class CPeriodSelector : public QObject {
    Q_OBJECT
public:
    // `editable`: the box also takes typed text, which chooses an item only when
    // it is that item's text.
    CPeriodSelector(CReportPanel* panel, CAreaPeriod::Kind initial, bool editable);

    QComboBox* ComboBox_Period;
    QDateEdit* DateTimePicker1;  // the day, any day of the month, or the start of the period
    QDateEdit* DateTimePicker2;  // the end of the period

    // None while the box holds text that is none of its items.
    std::optional<CAreaPeriod> period() const;
    // Why a build cannot take the period of none of the items.
    static QString noPeriodMessage();

signals:
    void changed();

private:
    std::optional<CAreaPeriod::Kind> chosenKind() const;
    void ComboBox_PeriodChange();
};

// "По вх/исх каналам" (the default) or "По справочным данным", a pure list.
QComboBox* addAreaTypeBox(CReportPanel* panel);
CAreaType areaTypeOf(const QComboBox* box);

}  // namespace cks
