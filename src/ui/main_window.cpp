#include "ui/main_window.h"

#include "core/exception_hooks.h"
#include "core/logger.h"
#include "core/scan_state.h"
#include "core/scanning/chocolatey_scanner.h"
#include "core/scanning/pipeline.h"
#include "core/scanning/winget_scanner.h"
#include "version.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>
#include <QThread>

#include <memory>
#include <optional>

namespace keelgate {

namespace {

// Stand-in until the installed applications screen exists, which starts this scan when
// it is built: with `scan_on_startup` set, the full scan runs on a worker thread and its
// result goes to the scan state on the GUI thread. A failed scan is logged by the
// thread wrapper and stores nothing.
void start_startup_scan(QObject* window) {
    if (!load_settings().scan_on_startup) return;
    auto result = std::make_shared<std::optional<MergedAppList>>();
    QThread* thread = QThread::create([result] {
        run_guarded(QStringLiteral("startup_scan"), [&result] { *result = run_full_scan(); });
    });
    thread->setObjectName(QStringLiteral("startup_scan"));
    QObject::connect(thread, &QThread::finished, window, [result] {
        if (*result) get_scan_state()->set_apps(**result);
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

}  // namespace

MainWindow::MainWindow() {
    setWindowTitle(QString::fromUtf8(APP_NAME) + QStringLiteral(" v") + QString::fromUtf8(APP_VERSION));
    resize(1100, 700);
    setMinimumSize(1200, 560);
    // The sidebar and the stack of screens come with the desktop shell.
    start_startup_scan(this);
}

void MainWindow::run_startup_dependency_check(Settings& settings) {
    if (settings.startup_dependency_check_passed) return;
    // Both are always asked, WinGet first.
    const bool winget_found = is_winget_available();
    const bool chocolatey_found = is_chocolatey_available();
    Logger& log = get_logger(QStringLiteral("ui.main_window"));
    if (winget_found && chocolatey_found) {
        settings.startup_dependency_check_passed = true;
        save_settings(settings);
        log.info("Controllo dipendenze all'avvio: WinGet e Chocolatey presenti, non verrà ripetuto ai prossimi avvii");
        return;
    }
    QStringList missing;
    if (!winget_found) missing << QStringLiteral("WinGet");
    if (!chocolatey_found) missing << QStringLiteral("Chocolatey");
    log.warning("Controllo dipendenze all'avvio: mancanti %s", missing.join(QStringLiteral(", ")));
    // The flag stays false: the check runs again at the next start. The texts are
    // translated in the context "MainWindow" (tr() would say "keelgate::MainWindow").
    QMessageBox::warning(this, QCoreApplication::translate("MainWindow", "Missing dependencies"),
                         QCoreApplication::translate(
                             "MainWindow",
                             "A dependency required for the app to work is missing. Go to Settings to install it, "
                             "otherwise some features (installing, updating, or removing applications) may not work "
                             "correctly."),
                         QMessageBox::Ok);
}

void MainWindow::start_scan() {
    // Forwarded to the installed applications screen once it exists.
}

}  // namespace keelgate
