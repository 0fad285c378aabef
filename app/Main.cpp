/*
 * Runs the main window: a menu built from a table, a workspace of child windows, a status bar and
 * the shared database connection. Menu items start disabled and are enabled when a handler or a
 * registered window is wired to them by object name. The constructor finishes menu, wiring and
 * status bar before FormCreate opens the connection, because connecting calls back into
 * ZConnectionAfterConnect, which fills them with the zone's data. Windows get a CWindowContext
 * whose callbacks lead back here for status, trace and replica state. LocalZone and OwnZoneList
 * are globals set after connecting.
 */
#include "app/Main.h"

#include "app/About.h"
#include "core/CommandLine.h"
#include "widgets/DataGrid.h"
#include "core/Globals.h"
#include "core/TraceRelay.h"
#include "framework/Registry.h"
#include "widgets/KeyCombo.h"
#include "widgets/ReportPanel.h"
#include "app/Logform.h"
#include "widgets/Messages.h"
#include "core/Session.h"
#include "app/SettingsDialog.h"
#include "export/2excel.h"
#include "export/Templates.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QLabel>
#include <QLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace cks {
namespace {

const QString kCaption = QStringLiteral("Статистика ЦКС-Ж");

// The name becomes the action's object name, by which menuItem() finds it, so it must be unique in
// the whole table and match the names used in wiring.
struct MenuEntry {
    const char* name;
    const char* caption;  // "-" is a separator
};

// A group with the caption "|" and no entries becomes a divider on the menu bar. Other groups
// without entries still get a menu. The flag is just the starting state: zone groups are shown
// after connecting, the input group in editor mode.
struct MenuGroup {
    const char* name;
    const char* caption;
    bool visible;
    std::initializer_list<MenuEntry> entries;
};

// The whole menu; items stay disabled until a window is wired to them. "&" marks
// the accelerator letter (Alt+letter on the menu bar, the letter in a menu), one
// of its own in each menu; only one zone group is ever shown.
const MenuGroup kMenu[] = {
    {"StatMenuGroup", "&Статистика", true,
     {{"DayStatMenuItem", "По &каналам"},
      {"PlanStatMenuItem", "&Общая"},
      {"LuxMenuItem", "&Люкс"},
      {"Inter2At", "&МЖД на АТ"},
      {"OtherStatMenuItem", "&Прочая"},
      {"miZoneStat", "&Зональная"},
      {"miVZR", "&Взаиморасчёты"},
      {"miGrouping", "&Групповая"},
      {"slowed", "По &алгоритмам"},
      {"onlyrus", "М&еждународная"},
      {"Menu_Index", "&Индексация"},
      {"Menu_pIndex", "По и&ндексу"},
      {"N13", "-"},
      {"miExport", "&Экспорт в Calc"}}},
    {"N4", "|", true, {}},
    {"N1411", "&141", false, {}},
    {"N1521", "&152", false, {}},
    {"N2051", "&205", false,
     {{"N41", "&Данные для Формы № 4"},
      {"N5", "&Статистика по направлениям видам и категориям"},
      {"N6", "&Транзитный обмен"},
      {"N7", "Телеграфный &обмен по направлению"},
      {"N11", "-"},
      {"N9", "&Настройка статистических зон"}}},
    {"N2121", "&212", false,
     {{"miCorvelVzr", "&Международная 2"}, {"miCorveliaStat", "По &странам"}}},
    {"N2431", "&243", false, {}},
    {"N6231", "&623", false, {}},
    {"N3", "|", true, {}},
    {"ManualInputMenuGroup", "&Ввод", false,
     {{"ManualInputMenuItem", "&Служебный обмен"},
      {"AbonentInputMenuItem", "&Абоненты"},
      {"BreaksMenuItem", "Ос&тановы"},
      {"N8", "-"},
      {"miTrvZone", "Обслуживаемая &зона"},
      {"miEnum", "&Объединения"},
      {"miGroups", "&Группы"},
      {"miZibZone", "С&воя зона"}}},
    // The open windows are listed after the separator whenever the menu opens.
    {"WindowMenuGroup", "&Окна", true,
     {{"miCascade", "&Каскадом"},
      {"miTile", "&Мозаикой"},
      {"miCloseWindow", "&Закрыть"},
      {"miCloseAll", "Закрыть &все"},
      {"N12", "-"}}},
    {"N1", "&?", true,
     {{"miAbout", "&О программе"},
      {"miSettings", "&Настройки подключения..."},
      {"N2", "-"},
      {"SQL1", "&Протокол SQL запросов"},
      {"N10", "Copy Table"}}},
};

// Lets a caption be compared with plain text: "&141" becomes "141".
QString withoutAccelerators(QString caption) { return caption.remove(QLatin1Char('&')); }

// Enables the named menu items and connects each to its handler on `receiver`.
template <class Receiver>
void wireItems(const TMainForm& form, Receiver* receiver,
               std::initializer_list<std::pair<const char*, void (Receiver::*)()>> items) {
    // Each name must be in kMenu: the item is used without a null test.
    for (const auto& [name, handler] : items) {
        QAction* item = form.menuItem(QString::fromLatin1(name));
        item->setEnabled(true);
        QObject::connect(item, &QAction::triggered, receiver, handler);
    }
}

}  // namespace

// The order matters. The menu must exist before windows are wired to it, and the status panels
// before anything reports a state. FormCreate comes last because it may open the log window,
// connect to the database and show a dialog.
TMainForm::TMainForm(const CAppSettings& settings, const CStartCredentials& credentials,
                     const CRegistry& registry, QWidget* parent)
    : QMainWindow(parent),
      Services(ZConnection),
      m_settings(settings),
      m_credentials(credentials),
      m_traceRelay(std::make_shared<CTraceRelay>(this, [this](const CTraceEvent& event) {
          // Reached by events that windows post through the trace callback of their context; the
          // main connection's own events come through its trace sink.
          ZSQLMonitorLogTrace(event);
      })) {
    MainForm = this;
    setWindowTitle(kCaption);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setBackground(palette().brush(QPalette::Dark));
    // A window of its own size opens framed over a maximised one, which stays maximised.
    m_mdiArea->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdiArea);
    buildMenu();
    wireWindows(registry);
    buildStatusBar();
    if (!restoreGeometry(CAppSettings::windowGeometry())) {
        // The first start: most of the screen, in its middle, room for a maximised report.
        if (const QScreen* screen = this->screen()) {
            // For example, a free area of 1920 by 1040 gives a window of 1728 by 936, placed 96
            // from the left and 52 from the top.
            const QRect available = screen->availableGeometry();
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, available.size() * 0.9, available));
        }
    }

    ZConnection.setReopensWhenLost(true);
    // Must be set before FormCreate opens the connection, or the first connect would leave the
    // zone, its menu group and the title unset.
    ZConnection.setAfterConnect([this] { ZConnectionAfterConnect(); });
    FormCreate();
}

TMainForm::~TMainForm() {
    // The filter goes first, so that no event during the teardown reaches eventFilter. The relay
    // is detached before the members it leads to are gone; windows may still hold a share of it.
    qApp->removeEventFilter(this);
    CAppSettings::saveWindowGeometry(saveGeometry());
    m_traceRelay->detach();
    // Children go first: their destructors may still use the connection.
    delete m_mdiArea;
    m_mdiArea = nullptr;
    // The sink's lambda captures this form, while the connection object is not part of it, so the
    // sink must not stay behind.
    ZConnection.setTraceSink({});
    MainForm = nullptr;
}

// Stops at the first window that refuses and returns false; those closed before it stay closed.
// Without questions, a CMdiChild is closed by closeWithoutQuestion(), while any other subwindow
// still gets a plain close().
bool TMainForm::closeWindows(bool ask) {
    for (QMdiSubWindow* child : m_mdiArea->subWindowList()) {
        auto* window = qobject_cast<CMdiChild*>(child);
        if (!(window && !ask ? window->closeWithoutQuestion() : child->close())) return false;
    }
    return true;
}

void TMainForm::closeWithoutQuestions() {
    // close() runs closeEvent before it returns, so the flag covers this one attempt and is then
    // restored for the case that the window stays open.
    m_asksOnClose = false;
    close();
    m_asksOnClose = true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool closed = closeWindows(m_asksOnClose);
    // Windows of their own (the own-zone directory) ask too; unasked they go with the program.
    if (closed && m_asksOnClose) {
        // showWindow makes such windows direct children of this form, which is how they are found
        // here. isWindow() leaves out the embedded children such as the menu bar and the
        // workspace.
        for (QWidget* window : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (window->isWindow() && window->isVisible() && !window->close()) {
                closed = false;
                break;
            }
        }
    }
    if (!closed) {
        // One refusal keeps the main window open, even though other windows may already have
        // closed.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Turns kMenu into actions. Each menu is a child of the menu bar and each item a child of its
// menu, so menuItem() can find any of them by a search from the bar. The dividers are settled
// after the groups have their visibility.
void TMainForm::buildMenu() {
    for (const MenuGroup& group : kMenu) {
        const QString caption = QString::fromUtf8(group.caption);
        QAction* groupAction = nullptr;
        if (group.entries.size() == 0 && caption == QLatin1String("|")) {
            groupAction = menuBar()->addAction(caption);
            groupAction->setEnabled(false);
        } else {
            QMenu* menu = menuBar()->addMenu(caption);
            menu->setObjectName(QString::fromLatin1(group.name) + QStringLiteral("Menu"));
            groupAction = menu->menuAction();
            for (const MenuEntry& entry : group.entries) {
                QAction* item = QString::fromUtf8(entry.caption) == QLatin1String("-")
                                    ? menu->addSeparator()
                                    : menu->addAction(QString::fromUtf8(entry.caption));
                item->setObjectName(QString::fromLatin1(entry.name));
                // Separators count as enabled from the start; the other items wait until something
                // is wired to them.
                item->setEnabled(item->isSeparator());
            }
        }
        groupAction->setObjectName(QString::fromLatin1(group.name));
        groupAction->setVisible(group.visible);
    }

    showDividersBetweenGroups();
    menuItem(QStringLiteral("BreaksMenuItem"))->setVisible(false);
    QAction* copyTable = menuItem(QStringLiteral("N10"));
    copyTable->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    copyTable->setVisible(false);
    // A hidden action's shortcut does not fire, so the key gets a shortcut of its own.
    new QShortcut(copyTable->shortcut(), this, this, &TMainForm::N10Click, Qt::ApplicationShortcut);

    m_exportItem = menuItem(QStringLiteral("miExport"));
    // The shortcut belongs to the menu item, so it works just while the item is enabled, which
    // followActiveExport and eventFilter keep in step with the active window's export button.
    m_exportItem->setShortcut(exportKey());
    wireItems<TMainForm>(*this, this,
                         {{"miExport", &TMainForm::exportActiveReport},
                          {"SQL1", &TMainForm::SQL1Click},
                          {"miAbout", &TMainForm::miAboutClick},
                          {"miSettings", &TMainForm::miSettingsClick},
                          {"N10", &TMainForm::N10Click}});
    buildWindowMenu();
    // F10 opens the menu bar at its first menu, as in other desktop programs.
    new QShortcut(QKeySequence(Qt::Key_F10), this, this, &TMainForm::openMenuBar);
}

// Needs the workspace, and also m_exportItem, which both followActiveExport and the event filter
// use as soon as they are set up here.
void TMainForm::buildWindowMenu() {
    wireItems<QMdiArea>(*this, m_mdiArea,
                        {{"miCascade", &QMdiArea::cascadeSubWindows},
                         {"miTile", &QMdiArea::tileSubWindows},
                         {"miCloseWindow", &QMdiArea::closeActiveSubWindow}});
    // "Отмена" of a window's question stops closing the rest.
    wireItems<TMainForm>(*this, this, {{"miCloseAll", &TMainForm::closeAllWindowsClick}});
    menuItem(QStringLiteral("miCloseWindow"))
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)});
    m_windowList = new QActionGroup(this);
    connect(windowMenu(), &QMenu::aboutToShow, this, &TMainForm::listWindows);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::followActiveExport);
    // wireItems has just enabled the export item; with no active window yet, this call disables it
    // again.
    followActiveExport(nullptr);
    qApp->installEventFilter(this);  // the key's overrides in text fields (see eventFilter)
}

// Moves the event filter from the previous window's export button to the new one, then copies the
// button's state to the menu item. With no active window, or one that has no export button, the
// item is disabled.
void TMainForm::followActiveExport(QMdiSubWindow* active) {
    if (m_activeExport) m_activeExport->removeEventFilter(this);
    const auto* child = qobject_cast<CMdiChild*>(active);
    m_activeExport = child ? child->exportButton() : nullptr;
    if (m_activeExport) m_activeExport->installEventFilter(this);
    m_exportItem->setEnabled(m_activeExport && m_activeExport->isEnabled());
}

// Sees the events of the whole application, since it is installed on qApp. It merely watches the
// button's EnabledChange and lets it pass on; the one event it consumes is the shortcut override
// of the export key.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The item is enabled with the export of the active window.
    if (watched == m_activeExport && event->type() == QEvent::EnabledChange)
        m_exportItem->setEnabled(m_activeExport->isEnabled());
    // Where the keyboard scheme makes Ctrl+E the end of the line (X11), a text field
    // would take the key before the item: here it exports while there is something to.
    if (event->type() == QEvent::ShortcutOverride && m_exportItem->isEnabled() &&
        static_cast<QKeyEvent*>(event)->keyCombination() == exportKey()[0]) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // Subwindows of the workspace have this form as their window(), so their fields are
        // covered, while separate windows and dialogs keep the key for themselves. The event is
        // ignored and consumed: the field never accepts it, and Qt goes on to treat the key as a
        // shortcut.
        if (widget && widget->window() == this) {
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::exportActiveReport() {
    // Pressing the window's own button keeps the menu, the key and the button on one path.
    if (m_activeExport && m_activeExport->isEnabled()) m_activeExport->click();
}

QMenu* TMainForm::windowMenu() const { return menuItem(QStringLiteral("WindowMenuGroup"))->menu(); }

void TMainForm::listWindows() {
    // Deleting an action also takes it out of the menu and the group, so each opening starts from
    // the fixed items and lists the windows as they are now.
    qDeleteAll(m_windowList->actions());
    const QList<QMdiSubWindow*> children = m_mdiArea->subWindowList();
    for (qsizetype i = 0; i < children.size(); ++i) {
        QMdiSubWindow* child = children[i];
        // The first nine have their number as the accelerator.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        // A doubled "&" is drawn as one and makes no accelerator: "A&B" becomes "A&&B".
        const QString title = QString(child->windowTitle()).replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = windowMenu()->addAction(number + title);
        item->setCheckable(true);
        item->setChecked(child == m_mdiArea->activeSubWindow());
        m_windowList->addAction(item);
        connect(item, &QAction::triggered, this, [this, child] { activateChild(child); });
    }
}

void TMainForm::openMenuBar() {
    for (QAction* group : menuBar()->actions()) {
        // Dividers are disabled and have no menu, so they are passed over, as are hidden groups.
        if (group->isVisible() && group->isEnabled() && group->menu()) {
            menuBar()->setActiveAction(group);
            return;
        }
    }
}

void TMainForm::wireWindows(const CRegistry& registry) {
    for (const CMenuCommand& command : registry.windows()) {
        QAction* item = menuItem(command.itemName);
        Q_ASSERT_X(item, "wireWindows", "a report area names a menu item that is not in the menu");
        if (!item) continue;
        item->setEnabled(true);
        // The opener is copied into the lambda, so the click does not depend on the registry
        // entry. The context is made at each click and thus carries the connection and server
        // settings of that moment.
        connect(item, &QAction::triggered, this, [this, open = command.open] { showWindow(open(windowContext())); });
    }
}

// Mixes two kinds of data. The connection parameters, editor mode and reports server are fixed
// when the window opens; what is given as a function is read when the window calls it. The
// functions look at m_replicaMonitor anew each time because useReportsServer may replace or remove
// it, and null means that no reports server is in use.
CWindowContext TMainForm::windowContext() {
    CWindowContext context;
    context.connection = ZConnection.params();
    context.editorMode = parseCommandLine(CommandLine).editorMode;
    // Captures nothing and reads the globals at the call, so a build sees zones that changed after
    // its window was opened.
    context.session = [] {
        CReportContext session;
        session.localZone = LocalZone;
        session.ownZones = OwnZoneList;
        session.shadeSubtotals = !parseCommandLine(CommandLine).noShading;
        session.templateFolder = templateFolder(AppDir);
        return session;
    };
    context.reportsServer = m_reportsServer;
    context.reportsNote = [this] { return m_replicaMonitor ? replicaDataNote(m_replicaMonitor->state()) : QString(); };
    context.reportsOnPrimary = [this] { return m_replicaMonitor && m_replicaMonitor->usesThePrimary(); };
    context.chooseReportsOnPrimary = [this] {
        if (m_replicaMonitor) m_replicaMonitor->useThePrimaryUntilBack();
    };
    context.primaryChanged = [this] {
        if (m_replicaMonitor) m_replicaMonitor->expectChange();
    };
    // Holds the relay itself and not the form, so the callback still has a valid object to post to
    // after the form has detached from it.
    context.trace = [relay = m_traceRelay](const CTraceEvent& event) { relay->post(event); };
    context.connectionState = [this](bool connected, const QString& text) { showConnectionState(connected, text); };
    context.ownZonesChanged = [this] {
        try {
            // If the query throws, the assignment does not happen: the previous list stays in use
            // and the error goes to the status bar.
            OwnZoneList = queryOwnZoneList(Services.utilityQuery());
        } catch (const CDbError& error) {
            ShowStatus(error.text());
        }
    };
    return context;
}

void TMainForm::showWindow(QWidget* window) {
    // CMdiChild windows go into the workspace; the rest below is for windows that stand alone.
    if (auto* child = qobject_cast<CMdiChild*>(window)) {
        showChild(child);
        return;
    }
    // A window of its own belongs to the main window and opens over its middle.
    if (!window->parentWidget()) window->setParent(this, Qt::Window);
    // A window that is already open keeps the place the user gave it and is just brought to the
    // front.
    if (!window->isVisible()) window->move(geometry().center() - window->rect().center());
    window->show();
    window->raise();
    window->activateWindow();
}

void TMainForm::showConnectionState(bool connected, const QString& problem) {
    const QString server = serverName(ZConnection.params());
    ShowStatus(connected ? QStringLiteral("Подключен к БД: ") + server
                         : QStringLiteral("Нет связи с БД: ") + server + QStringLiteral(" (") + problem +
                               QLatin1Char(')'));
}

// Panel 0 holds the zone, panel 1 takes the free width for messages, and panel 2 shows the reports
// server and stays hidden until useReportsServer finds one.
void TMainForm::buildStatusBar() {
    for (int panel = 0; panel < 3; ++panel) {
        m_statusPanels[panel] = new QLabel(this);
        m_statusPanels[panel]->setObjectName(QStringLiteral("StatusPanel%1").arg(panel));
    }
    m_statusPanels[0]->setMinimumWidth(32);
    statusBar()->addWidget(m_statusPanels[0]);
    statusBar()->addWidget(m_statusPanels[1], 1);
    // A long state is cut rather than widening the window; its tooltip has it whole.
    m_statusPanels[2]->setMinimumWidth(100);
    statusBar()->addPermanentWidget(m_statusPanels[2]);
    m_statusPanels[2]->hide();
}

// Call it after ZConnection.params() is set, as the monitor takes those as its primary. The
// reporting account is used here even in editor mode, when the main connection has the editor's.
// It can run again after a settings change.
void TMainForm::useReportsServer() {
    CConnectionParams reporting = m_settings.connectionParams();
    reporting.password = m_credentials.password;
    m_reportsServer = reportsServerParams(reporting, m_settings.reports, parseCommandLine(CommandLine).hostGiven);
    // The old monitor goes before a new one is made. The null stays if no reports server is
    // configured, and the window callbacks rely on it.
    delete m_replicaMonitor;
    m_replicaMonitor = nullptr;
    m_statusPanels[2]->setVisible(m_reportsServer.has_value());
    if (!m_reportsServer) return;
    // Readings run on threads of their own: a reports server that is down holds nothing up.
    m_replicaMonitor = new CReplicaMonitor(ZConnection.params(), *m_reportsServer, this);
    connect(m_replicaMonitor, &CReplicaMonitor::changed, this, &TMainForm::showReportsServer);
    showReportsServer();
}

// Called once directly for the first display and then at each change of the monitor, so both the
// monitor and m_reportsServer are present.
void TMainForm::showReportsServer() {
    const CReplicaState& state = m_replicaMonitor->state();
    const QString summary = replicaSummary(state);
    // Builds read on the primary for the reports server's outage, as the user chose.
    const QString text = m_replicaMonitor->usesThePrimary()
                             ? QStringLiteral("Отчёты: основной сервер (сервер отчётов недоступен)")
                             : QStringLiteral("Отчёты: ") + reportsServerName(*m_reportsServer) +
                                   (summary.isEmpty() ? QString() : QStringLiteral(" — ") + summary);
    m_statusPanels[2]->setText(text);
    m_statusPanels[2]->setToolTip(text);
    // Before the first reading the state is not known, and the panel is not red for an unreachable
    // server. Red means known and unreachable, or replication stopped.
    const bool problem = (state.known() && !state.reachable()) || state.replicationStopped();
    m_statusPanels[2]->setStyleSheet(problem ? QStringLiteral("color: #b00000") : QString());
}

QAction* TMainForm::menuItem(const QString& name) const {
    // Searches the menus under the bar as well as the bar itself; an unknown name gives null.
    return menuBar()->findChild<QAction*>(name);
}

void TMainForm::showDividersBetweenGroups() {
    // A divider is shown only with a visible group before it since the last divider
    // shown: no "| |" around hidden zone groups, none at the start.
    bool groupBefore = false;
    // With the starting groups, the statistics menu makes the first "|" visible. All zone groups
    // after it are hidden, so the second "|" is hidden too; once the "&141" group is shown, the
    // next pass shows it.
    for (QAction* item : menuBar()->actions()) {
        if (item->text() != QLatin1String("|")) {
            groupBefore = groupBefore || item->isVisible();
            continue;
        }
        item->setVisible(groupBefore);
        groupBefore = false;
    }
}

// Later sources win: the settings come first, editor mode then replaces user and password, and a
// host on the command line replaces the host.
CConnectionParams TMainForm::startParams() const {
    const CStartOptions options = parseCommandLine(CommandLine);
    CConnectionParams params = m_settings.connectionParams();
    params.password = m_credentials.password;
    if (options.editorMode) {
        params.user = m_credentials.editorUser;
        params.password = m_credentials.editorPassword;
    }
    if (options.hostGiven) {
        params.host = options.host;
        // The socket belongs to the host in the settings, so it is not kept with another one.
        params.socket.clear();
    }
    return params;
}

void TMainForm::FormCreate() {
    if (parseCommandLine(CommandLine).editorMode) {
        menuItem(QStringLiteral("ManualInputMenuGroup"))->setVisible(true);
        showDividersBetweenGroups();
    }
    // Opened before connecting, so that the log can take the events of the connect itself.
    if (m_settings.traceAtStart) SQL1Click();
    connectOrAsk();
}

// Returns the error text, empty when the connection opened. The parameters are set first because
// both useReportsServer and open() work from them.
QString TMainForm::openConnection() {
    ZConnection.params() = startParams();
    useReportsServer();
    QString problem;
    try {
        ZConnection.open();
    } catch (const CDbError& error) {
        ShowStatus(error.text());
        problem = error.text();
    }
    ShowStatus((ZConnection.isOpen() ? QStringLiteral("Подключен к БД: ")
                                     : QStringLiteral("Не удалось подключиться к БД: ")) +
               ZConnection.params().host);
    return problem;
}

void TMainForm::connectOrAsk() {
    // The values are positions in the list of actions: 0 is the first button, 1 the second.
    enum Action { Settings, Retry };
    const QStringList actions{QStringLiteral("Настройки…"), QStringLiteral("Повторить")};
    QString problem = openConnection();
    while (!ZConnection.isOpen()) {
        const int chosen = CMessages::chooseOnError(this, problem, actions);
        if (chosen == Settings) {
            // Cancelled settings start no new attempt; the loop asks again with the same problem
            // text.
            if (editSettings()) problem = openConnection();
        } else if (chosen == Retry) {
            problem = openConnection();
        } else {
            return;  // the program goes on without the database
        }
    }
}

bool TMainForm::editSettings() {
    TfrmSettings dialog(m_settings, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    m_settings = dialog.settings();
    m_credentials.editorUser = m_settings.editorUser;
    // An empty field means that no password was typed, so the one in use is kept. The same holds
    // for the editor's.
    if (const QString typed = dialog.typedPassword(CAccount::Reporting); !typed.isEmpty())
        m_credentials.password = typed;
    if (const QString typed = dialog.typedPassword(CAccount::Editor); !typed.isEmpty())
        m_credentials.editorPassword = typed;
    return true;
}

void TMainForm::ZConnectionAfterConnect() {
    // A query of its own: a statement of the utility query may be what opened the connection anew.
    CQuery ZQuery(ZConnection);
    // The zone is read first because the menu group, the template lookup and the title below all
    // depend on it.
    LocalZone = queryLocalZone(ZQuery);
    m_statusPanels[0]->setText(LocalZone);
    showZoneGroup(LocalZone);
    showDividersBetweenGroups();
    OwnZoneList = queryOwnZoneList(ZQuery);
    // Made ready now, the office does not keep the first export waiting.
    if (const QString sample = anyTemplate(templateFolder(AppDir), LocalZone); !sample.isEmpty())
        prepareOfficeInBackground(sample);
    setWindowTitle(kCaption + QStringLiteral(" / ") + LocalZone + QStringLiteral(" / Версия:") +
                   Version + QStringLiteral(" Build: ") + BuildDate);
}

// The zone group is found by its caption without the accelerator, so zone "141" matches "&141". A
// zone with no group of its own changes nothing, and the matching group is not hidden again here.
void TMainForm::showZoneGroup(const QString& zone) {
    for (QAction* group : menuBar()->actions()) {
        if (withoutAccelerators(group->text()).compare(zone, Qt::CaseInsensitive) == 0) {
            group->setVisible(true);
            return;
        }
    }
}

void TMainForm::ZSQLMonitorLogTrace(const CTraceEvent& event) {
    // Events may still arrive with no log window open, for instance from the relay; they are
    // dropped.
    if (Form_Log) Form_Log->appendLine(formatTraceLine(event));
}

int TMainForm::FillLists(QStringList& keys, QStringList& texts, const QString& sql, bool clear,
                         const CBindings& bindings) {
    return Services.fillLists(keys, texts, sql, clear, bindings);
}

int TMainForm::FillList(QStringList& list, const QString& sql, bool clear,
                        const CBindings& bindings) {
    return Services.fillList(list, sql, clear, bindings);
}

int TMainForm::FillPickList(CPickListColumn& column, const QString& sql, bool clear, const CBindings& bindings) {
    return Services.fillLists(column.keyList, column.pickList, sql, clear, bindings);
}

int TMainForm::FillKeyCombo(CKeyComboBox* combo, const QString& sql, bool clear, const CBindings& bindings) {
    // Blocks the combo's signals until the function returns, which includes setItems() below.
    const QSignalBlocker quiet(combo);  // a refill is no change of the user's choice
    // Works on copies of the combo's present lists and hands them back together, so keys and texts
    // change in one step.
    QStringList keys = combo->keyItems();
    QStringList texts = combo->textItems();
    const int count = Services.fillLists(keys, texts, sql, clear, bindings);
    combo->setItems(keys, texts);
    return count;
}

bool TMainForm::ExecSql(const QString& sql, const CBindings& bindings) { return Services.execSql(sql, bindings); }

QString TMainForm::QueryValue(const QString& sql, const CBindings& bindings) {
    return Services.queryValue(sql, bindings);
}

void TMainForm::ShowStatus(const QString& text) {
    m_statusPanels[1]->setText(statusLine(text));
    statusBar()->repaint();  // visible at once, before the event loop runs again
}

void TMainForm::ClearStatus() { ShowStatus(QString()); }

QString TMainForm::statusText(int panel) const { return m_statusPanels[panel]->text(); }

void TMainForm::CopyActiveGrid() {
    // The active subwindow's focused widget takes precedence. With no active subwindow, a grid
    // focused in the main window itself is used. If neither gives a CDataGrid, nothing is copied
    // and the clipboard keeps its content.
    QWidget* focused = focusWidget();
    QMdiSubWindow* child = m_mdiArea->activeSubWindow();
    if (!qobject_cast<CDataGrid*>(focused) || child)
        focused = child ? child->focusWidget() : nullptr;
    if (auto* grid = qobject_cast<CDataGrid*>(focused)) grid->copyAllToClipboard();
}

bool TMainForm::TemplateExists(const QString& name) const {
    // Looks in the same folder with the same zone and name as OpenTemplate.
    return !findTemplate(templateFolder(AppDir), LocalZone, name).isEmpty();
}

bool TMainForm::OpenTemplate(C2Excel& excel, const QString& name) {
    QString path, cause;
    const CTemplateResult result = openTemplate(excel, templateFolder(AppDir), LocalZone, name, &path, &cause);
    // A missing template says nothing: its export button is not enabled.
    if (result != CTemplateResult::Opened && result != CTemplateResult::NotFound)
        CMessages::error(this, templateProblem(result, name, path, cause));
    return result == CTemplateResult::Opened;
}

void TMainForm::keepInside(QMdiSubWindow* child) const {
    // Example: in an area 800 wide, a frame 300 wide may start between 0 and 500, so a left edge
    // of 650 becomes 500. A frame wider than the area would give a negative upper limit, which
    // std::clamp does not allow; max() makes it 0 and the frame starts at the left edge.
    const QSize area = m_mdiArea->viewport()->size();
    const QRect frame = child->geometry();
    child->move(std::clamp(frame.left(), 0, std::max(0, area.width() - frame.width())),
                std::clamp(frame.top(), 0, std::max(0, area.height() - frame.height())));
}

// Serves both new and already open windows. Size and place are set just when a window enters the
// workspace, so showing it again keeps what the user arranged.
void TMainForm::showChild(CMdiChild* child) {
    const bool opening = !m_mdiArea->subWindowList().contains(child);
    if (opening) m_mdiArea->addSubWindow(child);
    if (child->opensMaximized()) {
        child->showMaximized();
    } else {
        if (opening) {
            // A child larger than the workspace would open with its edges out of sight.
            if (!isVisible()) layout()->activate();  // the workspace has no size before the first show
            child->resize(child->size().boundedTo(m_mdiArea->contentsRect().size()));
        }
        child->show();
        if (opening) {
            // keepInside comes second and so has the last word: a window that does not fit below
            // the panel is moved back up over it.
            placeBelowMaximisedPanel(child);
            keepInside(child);
        }
    }
    activateChild(child);
}

void TMainForm::placeBelowMaximisedPanel(QMdiSubWindow* child) const {
    for (const QMdiSubWindow* other : m_mdiArea->subWindowList()) {
        if (other == child || !other->isMaximized()) continue;
        if (const auto* panel = other->findChild<CReportPanel*>()) {
            // The panel's bottom edge in workspace coordinates. The window is moved down but never
            // up: with the edge at 120, a top of 30 becomes 120 and a top of 200 stays.
            const int below = panel->mapTo(m_mdiArea->viewport(), QPoint(0, panel->height())).y();
            child->move(child->x(), std::max(child->y(), below));
        }
    }
}

void TMainForm::activateChild(QMdiSubWindow* child) {
    // Activation alone would leave a minimised window as an icon. The focus is set last, once the
    // window is the active one.
    if (child->isMinimized()) child->showNormal();
    m_mdiArea->setActiveSubWindow(child);
    // Not where the keyboard was in the window before, which may be one out of sight.
    if (auto* window = qobject_cast<CMdiChild*>(child)) window->focusFirstInput();
}

void TMainForm::SQL1Click() {
    // Read before openSingle fills Form_Log. A click while the log is open just brings it forward,
    // without a second sink or a second connection to destroyed.
    const bool opening = !Form_Log;
    showChild(openSingle(Form_Log));
    if (!opening) return;
    // The monitor runs while the trace window is open.
    ZConnection.setTraceSink([this](const CTraceEvent& event) { ZSQLMonitorLogTrace(event); });
    // Form_Log is already null when destroyed is sent, so an event in between is dropped by
    // ZSQLMonitorLogTrace. With this form as the context object, the lambda is not called once the
    // form is gone.
    connect(Form_Log, &QObject::destroyed, this, [this] { ZConnection.setTraceSink({}); });
}

void TMainForm::miAboutClick() {
    // Made anew for each showing and freed when exec() returns.
    const auto about = std::make_unique<TfrmAbout>();
    about->exec();
}

void TMainForm::miSettingsClick() {
    if (!editSettings()) return;
    // An open connection is left alone, since windows may be working with it; just a program that
    // has none connects with the new values here.
    if (!ZConnection.isOpen()) {
        connectOrAsk();  // a program without the database takes the new settings at once
        return;
    }
    CMessages::show(this, QMessageBox::Information, QStringLiteral("Настройки подключения"),
                    QStringLiteral("Настройки вступят в силу при следующем запуске программы."));
}

// Reached by the application-wide Ctrl+Insert shortcut, as the menu item itself is hidden.
void TMainForm::N10Click() { CopyActiveGrid(); }

// The result is not needed: a window that refuses simply stays open, with those after it.
void TMainForm::closeAllWindowsClick() { closeWindows(); }

}  // namespace cks
