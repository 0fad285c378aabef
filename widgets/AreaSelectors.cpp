/*
 * Builds the controls that choose a statistical-area report's period and type, and turns their
 * state into values. The period selector puts a combo box and two date fields on a panel, and
 * period() reads them afresh on each call, so no separate copy of the choice is kept. Edits to any
 * of the three end in changed().
 */
#include "widgets/AreaSelectors.h"

#include "framework/Periods.h"
#include "widgets/ReportPanel.h"

#include <QComboBox>
#include <QDateEdit>

namespace cks {
namespace {

// In the order of CAreaPeriod::Kind.
const QStringList& periodItems() {
    static const QStringList items{QStringLiteral("За день"), QStringLiteral("За месяц"), QStringLiteral("За период")};
    return items;
}

CPeriodSpan spanOf(CAreaPeriod::Kind kind) {
    switch (kind) {
    case CAreaPeriod::Kind::Day: return CPeriodSpan::Day;
    case CAreaPeriod::Kind::Month: return CPeriodSpan::Month;
    case CAreaPeriod::Kind::Range: break;
    }
    // Range leaves the switch by break, so every path through the function returns a value.
    return CPeriodSpan::Range;
}

}  // namespace

CPeriodSelector::CPeriodSelector(CReportPanel* panel, CAreaPeriod::Kind initial, bool editable) : QObject(panel) {
    ComboBox_Period = panel->addComboBox(periodItems(), editable);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_Period->setCurrentIndex(static_cast<int>(initial));
    panel->describePeriod([this] {
        const std::optional<CAreaPeriod> chosen = period();
        return chosen ? shownSpan(spanOf(chosen->kind), chosen->date1, chosen->date2) : QString();
    });
    DateTimePicker1 = panel->addDate(yesterday());
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = panel->addDate(QDate::currentDate());
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    // Set by hand because the signals are connected only below: choosing the initial item above
    // does not reach ComboBox_PeriodChange.
    DateTimePicker2->setVisible(initial == CAreaPeriod::Kind::Range);

    // Typing into an editable box changes its text, not its current item.
    connect(ComboBox_Period, &QComboBox::currentTextChanged, this, &CPeriodSelector::ComboBox_PeriodChange);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &CPeriodSelector::changed);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, &CPeriodSelector::changed);
}

// The text's position in periodItems() is cast to the kind: "За месяц" is at 1, giving Month,
// while a half-typed "За мес" gives -1 and so no kind.
std::optional<CAreaPeriod::Kind> CPeriodSelector::chosenKind() const {
    const qsizetype item = periodItems().indexOf(ComboBox_Period->currentText());
    if (item < 0) return std::nullopt;
    return static_cast<CAreaPeriod::Kind>(item);
}

std::optional<CAreaPeriod> CPeriodSelector::period() const {
    const std::optional<CAreaPeriod::Kind> kind = chosenKind();
    if (!kind) return std::nullopt;
    // The second date is filled in even while its field is hidden, so callers must go by the kind.
    return CAreaPeriod{*kind, DateTimePicker1->date(), DateTimePicker2->date()};
}

QString CPeriodSelector::noPeriodMessage() {
    return QStringLiteral("Выберите период из списка: \"За день\", \"За месяц\" или \"За период\".");
}

void CPeriodSelector::ComboBox_PeriodChange() {
    // An empty kind compares unequal to Range, so unlisted text hides the second date too.
    DateTimePicker2->setVisible(chosenKind() == CAreaPeriod::Kind::Range);
    emit changed();
}

QComboBox* addAreaTypeBox(CReportPanel* panel) {
    QComboBox* box =
        panel->addComboBox({QStringLiteral("По вх/исх каналам"), QStringLiteral("По справочным данным")}, false);
    box->setObjectName(QStringLiteral("ComboBox_Type"));
    return box;
}

CAreaType areaTypeOf(const QComboBox* box) {
    // Index 1 is the second item added above; no selection (-1) counts as Channels.
    return box->currentIndex() == 1 ? CAreaType::Reference : CAreaType::Channels;
}

}  // namespace cks
