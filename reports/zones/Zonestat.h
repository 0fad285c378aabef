#pragma once
#include "reports/zones/ZoneStatReport.h"
#include "widgets/MdiChild.h"
#include "widgets/WindowContext.h"

#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <memory>

class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

namespace cks {

class CBackgroundJob;
class CDataGrid;
class CReportPanel;
class CTableModel;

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
    // Runs still going are cancelled with their jobs; their working tables go with their connections.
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

    bool isBuilding(int tab) const;
    const CReportTable& table(int tab) const { return m_tabs[tab].table; }
    QString statusText() const;
    QPushButton* cancelButton() const { return m_cancel; }
    void cancelBuild();

signals:
    void buildEnded();  // a run succeeded, failed or was cancelled
    void exportEnded();

private:
    struct CRunStatus;

    struct CTab {
        CZoneStatReport::Tab kind = CZoneStatReport::Tab::Zones;
        CDataGrid* grid = nullptr;
        CTableModel* model = nullptr;
        CBackgroundJob* build = nullptr;
        CBackgroundJob* exporter = nullptr;
        QElapsedTimer elapsed;
        std::shared_ptr<CZoneStatReport> pending;  // being built
        std::shared_ptr<CReportTable> result;      // filled by the build's thread
        std::shared_ptr<CRunStatus> step;          // the step the build's thread is at
        std::shared_ptr<CZoneStatReport> built;    // the report the table belongs to
        CReportTable table;
        CReportContext session;  // of the built report
        QString status;
        bool problem = false;
    };

    int activeTab() const;
    std::shared_ptr<CZoneStatReport> configuredReport(int tab) const;
    void FromDateChange();
    void ToDateChange();
    void MakeZoneReport() { makeReport(ZonesTab); }
    void MakeDirectionReport() { makeReport(DirectionsTab); }
    void PrintZones() { print(ZonesTab); }
    void PrintDirections() { print(DirectionsTab); }
    void makeReport(int tab);
    void print(int tab);
    void runSucceeded(int tab);
    void runFailed(int tab, const QString& text, bool connectionLost);
    void runCancelled(int tab);
    void exportFinished(int tab, const QString& problem);
    void endRun(int tab);
    void setStatus(int tab, const QString& text, bool problem = false);
    void showTable(int tab, const CReportTable& table);
    void tick();

    CWindowContext m_context;
    QLabel* m_status;
    QPushButton* m_cancel;
    QTimer m_ticker;
    std::array<CTab, 2> m_tabs;
};

inline TfrmZoneStat* frmZoneStat = nullptr;

}  // namespace cks
