#pragma once
#include "DbConnection.h"
#include "QueryServices.h"
#include "Settings.h"

#include <QMainWindow>
#include <QMdiSubWindow>

class QLabel;
class QMdiArea;
class QMenu;

namespace cks {

class C2Excel;
class CKeyComboBox;
struct CPickListColumn;

// Who the program connects as; the editor account replaces the reporting one with "-E".
struct CStartCredentials {
    QString password;
    QString editorUser;
    QString editorPassword;
};

// A child window of the main window that frees itself when closed.
class CMdiChild : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMdiChild(QWidget* parent = nullptr);
    // Report windows open filling the workspace.
    bool opensMaximized() const { return m_opensMaximized; }

protected:
    void setOpensMaximized(bool maximized) { m_opensMaximized = maximized; }

private:
    bool m_opensMaximized = false;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    TMainForm(const CAppSettings& settings, const CStartCredentials& credentials,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    CDbConnection ZConnection;
    CQueryServices Services;  // owns the utility query

    // Services for every window.
    int FillLists(QStringList& keys, QStringList& texts, const QString& sql, bool clear);
    int FillList(QStringList& list, const QString& sql, bool clear, const CBindings& bindings = {});
    int FillPickList(CPickListColumn& column, const QString& sql, bool clear);
    int FillKeyCombo(CKeyComboBox* combo, const QString& sql, bool clear);
    bool ExecSql(const QString& sql);
    QString QueryValue(const QString& sql, const CBindings& bindings = {});
    void ShowStatus(const QString& text);
    void ClearStatus();
    void CopyActiveGrid();
    // Report templates: the local zone's sub-folder first, then the program's.
    bool TemplateExists(const QString& name) const;
    bool OpenTemplate(C2Excel& excel, const QString& name);

    QString statusText(int panel) const;
    QMdiArea* mdiArea() const { return m_mdiArea; }
    // Adds a child to the workspace if needed, shows it and brings it to the front.
    void showChild(CMdiChild* child);
    // Main-menu item by its name, e.g. "DayStatMenuItem" or "N2051" for a group.
    QAction* menuItem(const QString& name) const;

public slots:
    void DayStatMenuItemClick();
    void PlanStatMenuItemClick();
    void Menu_pIndexClick();
    void SQL1Click();
    void miAboutClick();
    void miSettingsClick();
    void N10Click();

private:
    void buildMenu();
    void buildStatusBar();
    void FormCreate(const CStartCredentials& credentials);
    void ZConnectionAfterConnect();
    void ZSQLMonitorLogTrace(const CTraceEvent& event);
    void showZoneGroup(const QString& zone);

    CAppSettings m_settings;
    QMdiArea* m_mdiArea = nullptr;
    QLabel* m_statusPanels[2] = {};
};

inline TMainForm* MainForm = nullptr;

// Shows the single window kept in `reference`, creating it first when there is none.
template <class Window>
void showSingle(Window*& reference) {
    if (!reference) reference = new Window();
    MainForm->showChild(reference);
}

}  // namespace cks
