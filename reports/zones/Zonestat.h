#pragma once
#include "reports/zones/logic/ZoneStatReport.h"
#include "widgets/MdiChild.h"
#include "widgets/ReportWindow.h"
#include "widgets/WindowContext.h"


#include <array>
#include <memory>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace cks {

class CDataGrid;
class CReportPanel;

// "Зональная": the served-zone statistics on two tabs, "По зонам" and "По
// направлениям". Each tab is built by a run of its own (off the GUI thread, on a
// connection of its own, with its step log) into its own grid, keeps it until its
// next run and exports it into its own template. The caption and "Печатать" follow
// the active tab.
class TfrmZoneStat : public CMdiChild {
    Q_OBJECT
public:
    enum { ZonesTab = 0, DirectionsTab = 1 };

    explicit TfrmZoneStat(const CWindowContext& context);
    ~TfrmZoneStat() override;

    CReportPanel* Panel;
    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* btnExec;
    QPushButton* btnExcel;
    QTabWidget* Pages;
    QWidget* tabZones;
    QWidget* tabDirects;
    CDataGrid* gridZones;
    CDataGrid* gridDirects;
    // Per tab: the caption it gives the window, and whether its last run succeeded.
    QString TabCaption[2];
    bool TabReady[2] = {false, false};

    void btnExecClick();
    void btnExcelClick();
    void PagesChange();

    bool isBuilding(int tab) const { return m_views[tab]->isBuilding(); }
    const CReportTable& table(int tab) const { return m_views[tab]->table(); }
    QString statusText() const { return m_status->text(); }
    QPushButton* cancelButton() const { return m_status->cancelButton(); }
    void cancelBuild() { m_views[activeTab()]->cancel(); }

signals:
    void buildEnded();  // a run succeeded, failed or was cancelled
    void exportEnded();

private:
    int activeTab() const;
    std::shared_ptr<CZoneStatReport> configuredReport(int tab) const;
    void FromDateChange();
    void ToDateChange();
    void MakeZoneReport() { makeReport(ZonesTab); }
    void MakeDirectionReport() { makeReport(DirectionsTab); }
    void PrintZones() { m_views[ZonesTab]->exportBuilt(); }
    void PrintDirections() { m_views[DirectionsTab]->exportBuilt(); }
    void makeReport(int tab);

    std::array<CReportView*, 2> m_views{};
    CBuildStatus* m_status;
};

inline TfrmZoneStat* frmZoneStat = nullptr;

}  // namespace cks
