// cksstat-screenshots: pictures of the main window and of every report window,
// built on the database the settings name (the demo's), for the README and for
// looking at the windows as a user sees them; the screen at a first start, the
// dialogs of the "?" menu, a grid with its find bar open, the area record dialog,
// and each window that keeps its own size once more over a maximised report window
// (the main window's caption then goes to the log).
//   cksstat-screenshots OUTDIR [--normal]
// Report windows open maximised; --normal pictures them restored to their own size.
// A window with tabs is pictured once more for each of its other tabs (NAME-2.png, ...).
#include "core/CommandLine.h"
#include "core/Globals.h"
#include "core/Settings.h"
#include "core/BackgroundJob.h"
#include "framework/Registry.h"
#include "app/About.h"
#include "app/Catalog.h"
#include "app/Application.h"
#include "app/Main.h"
#include "app/SettingsDialog.h"
#include "areas/Areaitemschange.h"
#include "widgets/DataGrid.h"
#include "widgets/GridFindBar.h"
#include "widgets/Messages.h"
#include "widgets/ReportWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>

using namespace cks;

namespace {

void settle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget& window, const QString& path) {
    settle(300);  // let the last layout and paint happen
    const bool saved = window.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// Clicks a report window's build button and waits for its build to end.
void build(QWidget& window) {
    QPushButton* button = nullptr;
    if (auto* report = qobject_cast<CReportWindow*>(&window))
        button = report->buildButton();
    else
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == QStringLiteral("Сформировать")) button = candidate;
    if (!button) return;  // an editor
    // A choice the window leaves open (the direction's zone) takes its first item.
    for (QComboBox* box : window.findChildren<QComboBox*>())
        if (box->currentIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
    QEventLoop loop;
    QObject::connect(&window, SIGNAL(buildEnded()), &loop, SLOT(quit()));
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    button->click();
    loop.exec();
}

// A window opened from the menu: the workspace child it became, or the window of its own.
QWidget* openedWindow(TMainForm& form, const QString& itemName) {
    form.menuItem(itemName)->trigger();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &form && window->isVisible() && window->isWindow() && !window->inherits("QMenu"))
            return window;
    return form.mdiArea()->activeSubWindow();
}

int saveDialogs(TMainForm& form, const CAppSettings& settings, const QDir& out) {
    TfrmAbout about(&form);
    about.show();
    TfrmSettings settingsDialog(settings, &form);
    settingsDialog.show();
    // The record of a zone item with a pattern typed into its direction.
    TfrmAreaItemsChange record(form.ZConnection, &form);
    record.SetRecord(1, QStringLiteral("Z"), 0, 0, QStringLiteral("205"), QStringLiteral("12x"), QString(), false);
    record.show();
    return !save(about, out.filePath(QStringLiteral("miAbout.png"))) +
           !save(settingsDialog, out.filePath(QStringLiteral("miSettings.png"))) +
           !save(record, out.filePath(QStringLiteral("N9-record.png")));
}

// The whole screen as the main window opens at a first start, with no place of its own kept.
int saveFirstStart(const CAppSettings& settings, const CStartCredentials& credentials, const CRegistry& registry,
                   const QDir& out) {
    CAppSettings::saveWindowGeometry({});
    TMainForm form(settings, credentials, registry);
    form.show();
    settle(300);
    const QString path = out.filePath(QStringLiteral("main-first-start.png"));
    const bool saved = form.screen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return !saved;
}

// A report's grid with its find bar open on a text.
int saveFindBar(QWidget& shown, QWidget& window, const QDir& out, const QString& name) {
    auto* grid = window.findChild<CDataGrid*>();
    if (!grid) return 0;
    grid->findBar()->open();
    grid->findBar()->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(QStringLiteral("01"));
    grid->findBar()->findNext(false);
    const int failures = !save(shown, out.filePath(name + QStringLiteral("-find.png")));
    grid->findBar()->hide();
    return failures;
}

// Each workspace child of its own size, opened over a maximised report window.
int saveOverMaximised(TMainForm& form, const CRegistry& registry, const QDir& out) {
    int failures = 0;
    for (const CMenuCommand& command : registry.windows()) {
        QWidget* below = openedWindow(form, QStringLiteral("DayStatMenuItem"));
        QWidget* window = openedWindow(form, command.itemName);
        const auto* child = qobject_cast<CMdiChild*>(window);
        if (child && window != below && !child->opensMaximized()) {
            failures += !save(form, out.filePath(command.itemName + QStringLiteral("-over-maximised.png")));
            std::printf("caption: %s\n", qPrintable(form.windowTitle()));
        }
        if (window) window->close();
        if (below) below->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone before they open again
    }
    return failures;
}

// The window as it is, then each other tab of its tab pages.
int saveWithTabs(QWidget& shown, QWidget& window, const QDir& out, const QString& name) {
    int failures = !save(shown, out.filePath(name + QStringLiteral(".png")));
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        const int first = pages->currentIndex();
        for (int tab = 0; tab < pages->count(); ++tab) {
            if (tab == first) continue;
            pages->setCurrentIndex(tab);
            failures += !save(shown, out.filePath(name + QLatin1Char('-') + QString::number(tab + 1) + QStringLiteral(".png")));
        }
        pages->setCurrentIndex(first);
    }
    return failures;
}

}  // namespace

int main(int argc, char* argv[]) {
    CApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool normal = arguments.size() == 3 && arguments.at(2) == QStringLiteral("--normal");
    if (arguments.size() != 2 && !normal) {
        std::fputs("usage: cksstat-screenshots OUTDIR [--normal]\n", stderr);
        return 2;
    }
    const QDir out(app.arguments().at(1));
    QDir().mkpath(out.path());
    AppDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    CRegistry registry;
    registerReportAreas(registry);
    const CAppSettings settings = CAppSettings::load();
    CStartCredentials credentials;
    credentials.password = passwordFromEnvironment(CAccount::Reporting).value_or(QString());
    // No message box may wait for a click that never comes: its text goes to the log.
    CMessages::setSink([](QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                          QMessageBox::StandardButtons) {
        std::printf("message: %s: %s\n", qPrintable(caption), qPrintable(text));
        return QMessageBox::Ok;
    });
    int failures = saveFirstStart(settings, credentials, registry, out);
    {
        TMainForm form(settings, credentials, registry);
        form.setGeometry(0, 0, 1280, 800);
        form.show();
        failures += !save(form, out.filePath(QStringLiteral("main.png")));
        for (const CMenuCommand& command : registry.windows()) {
            form.menuItem(command.itemName)->trigger();
            QMdiSubWindow* child = form.mdiArea()->activeSubWindow();
            if (child && normal) child->showNormal();
            if (child) build(*child);
            // A window of its own is pictured by itself.
            QWidget* own = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window != &form && window->isVisible() && window->isWindow() && !window->inherits("QMenu"))
                    own = window;
            QWidget& shown = own ? *own : form;
            failures += saveWithTabs(shown, own ? *own : child ? static_cast<QWidget&>(*child) : form, out,
                                     command.itemName);
            if (child && command.itemName == QStringLiteral("DayStatMenuItem"))
                failures += saveFindBar(shown, *child, out, command.itemName);
            if (own) own->close();
            if (child) child->close();
        }
        failures += saveDialogs(form, settings, out);
        failures += saveOverMaximised(form, registry, out);
    }
    CBackgroundJob::waitForAll(3000);
    return failures ? 1 : 0;
}
