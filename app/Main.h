#pragma once
#include "core/DbConnection.h"
#include "core/QueryServices.h"
#include "core/ReplicaMonitor.h"
#include "core/Settings.h"
#include "widgets/MdiChild.h"
#include "widgets/WindowContext.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>

class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace cks {

class C2Excel;
class CKeyComboBox;
class CRegistry;
class CTraceRelay;
struct CPickListColumn;

// Who the program connects as; the editor account replaces the reporting one with "-E".
struct CStartCredentials {
    QString password;
    QString editorUser;
    QString editorPassword;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // The menu opens the windows that the report areas registered.
    TMainForm(const CAppSettings& settings, const CStartCredentials& credentials,
              const CRegistry& registry, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Closes the workspace's windows, each asking about its unsaved work (unasked, it is
    // dropped); stops at one that stays open ("Отмена", a refused save, work to finish)
    // and says false.
    bool closeWindows(bool ask = true);
    // Ends the program as closing its window does, but unsaved work is dropped without
    // a question: for an end with nobody to answer.
    void closeWithoutQuestions();

protected:
    // The children close first, then the windows of their own; one that refuses
    // (unsaved work kept, work to finish) keeps the program open.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:

    CDbConnection ZConnection;
    CQueryServices Services;  // owns the utility query

    // Services for every window.
    int FillLists(QStringList& keys, QStringList& texts, const QString& sql, bool clear,
                  const CBindings& bindings = {});
    int FillList(QStringList& list, const QString& sql, bool clear, const CBindings& bindings = {});
    int FillPickList(CPickListColumn& column, const QString& sql, bool clear, const CBindings& bindings = {});
    int FillKeyCombo(CKeyComboBox* combo, const QString& sql, bool clear, const CBindings& bindings = {});
    bool ExecSql(const QString& sql, const CBindings& bindings = {});
    QString QueryValue(const QString& sql, const CBindings& bindings = {});
    void ShowStatus(const QString& text);
    void ClearStatus();
    void CopyActiveGrid();
    // Report templates: the local zone's sub-folder first, then the program's.
    bool TemplateExists(const QString& name) const;
    bool OpenTemplate(C2Excel& excel, const QString& name);

    // Panels: 0 the local zone, 1 the status texts, 2 the reports server (shown only with one).
    QString statusText(int panel) const;
    // The watch over the reports server; none without one.
    CReplicaMonitor* replicaMonitor() const { return m_replicaMonitor; }
    QMdiArea* mdiArea() const { return m_mdiArea; }
    // Adds a child to the workspace if needed, shows it and brings it to the front
    // with the keyboard on its first input.
    void showChild(CMdiChild* child);
    // A workspace child, or a window of its own shown over the main window.
    void showWindow(QWidget* window);
    // Main-menu item by its name, e.g. "DayStatMenuItem" or "N2051" for a group.
    QAction* menuItem(const QString& name) const;

    // What a window opened now gets: the connection, the session's values, the trace.
    CWindowContext windowContext();

public slots:
    void SQL1Click();
    void miAboutClick();
    void miSettingsClick();
    void N10Click();
    void closeAllWindowsClick();

private:
    void buildMenu();
    // "Окна": arranging and closing the workspace's windows, and the list of them.
    void buildWindowMenu();
    QMenu* windowMenu() const;
    void listWindows();
    void activateChild(QMdiSubWindow* child);
    // "Экспорт в Calc" (Ctrl+E) presses the export button of the active window.
    void followActiveExport(QMdiSubWindow* active);
    void exportActiveReport();
    void openMenuBar();
    void wireWindows(const CRegistry& registry);
    void buildStatusBar();
    void showConnectionState(bool connected, const QString& problem);
    // Where reports read, decided anew with every connection attempt, and its watch.
    void useReportsServer();
    void showReportsServer();
    void keepInside(QMdiSubWindow* child) const;  // the whole frame within the workspace
    // Below the panel of a maximised report window behind it, so that the report's
    // inputs and status stay in sight.
    void placeBelowMaximisedPanel(QMdiSubWindow* child) const;
    void showDividersBetweenGroups();
    // The settings with the account of the mode and "-H" over the host.
    CConnectionParams startParams() const;
    void FormCreate();
    // Opens the connection as at start; the reason when it did not open, else empty.
    QString openConnection();
    // Connects; while that fails, asks for new settings or another try.
    void connectOrAsk();
    bool editSettings();  // false when the user cancelled
    void ZConnectionAfterConnect();
    void ZSQLMonitorLogTrace(const CTraceEvent& event);
    void showZoneGroup(const QString& zone);

    CAppSettings m_settings;
    CStartCredentials m_credentials;
    std::shared_ptr<CTraceRelay> m_traceRelay;
    QMdiArea* m_mdiArea = nullptr;
    QLabel* m_statusPanels[3] = {};
    std::optional<CConnectionParams> m_reportsServer;
    CReplicaMonitor* m_replicaMonitor = nullptr;
    QActionGroup* m_windowList = nullptr;  // the items of the open windows, the active one checked
    bool m_asksOnClose = true;
    QAction* m_exportItem = nullptr;            // "Экспорт в Calc"
    QPointer<QAbstractButton> m_activeExport;  // the export button of the active window
};

inline TMainForm* MainForm = nullptr;

}  // namespace cks
