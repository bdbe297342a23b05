#include "ui/main_window.h"

#include "version.h"

namespace keelgate {

MainWindow::MainWindow() {
    setWindowTitle(QString::fromUtf8(APP_NAME) + QStringLiteral(" v") + QString::fromUtf8(APP_VERSION));
    resize(1100, 700);
    setMinimumSize(1200, 560);
    // The sidebar and the stack of screens come with the desktop shell.
}

void MainWindow::run_startup_dependency_check(Settings& settings) {
    // The WinGet / Chocolatey availability check comes with the package-manager
    // detection; until then there is nothing to check.
    (void)settings;
}

void MainWindow::start_scan() {
    // Forwarded to the installed applications screen once it exists.
}

}  // namespace keelgate
