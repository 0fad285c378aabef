#pragma once
#include "widgets/ReportWindow.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace cks {

// "Статистика МЖД телеграмм на сеть АТ": international telegrams sent on to the
// AT network over a period, by month, by day or in total; export into "Inter2At.xlt".
class TInter2AtStat : public CReportWindow {
    Q_OBJECT
public:
    explicit TInter2AtStat(const CWindowContext& context);
    ~TInter2AtStat() override;

    // The first day of the month three months before `today`.
    static QDate defaultStart(const QDate& today);

    QComboBox* GroupComboBox;
    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* ExecButton;
    QPushButton* PrintButton;

    void FromDateChange();
    void ToDateChange();
    void ExecButtonClick() { startBuild(); }
    void PrintButtonClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TInter2AtStat* Inter2AtStat = nullptr;

}  // namespace cks
