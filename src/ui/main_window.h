#pragma once
// The main window of the program.

#include "core/config.h"

#include <QMainWindow>

namespace keelgate {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Built, not shown: title "<APP_NAME> v<APP_VERSION>", 1100x700, minimum 1200x560.
    MainWindow();

    // The start-up check for missing package managers, run once the window is shown.
    // May set `startup_dependency_check_passed` on the record and save it.
    void run_startup_dependency_check(Settings& settings);

public Q_SLOTS:
    // The tray menu's "Scan now": forwarded to the installed applications screen.
    void start_scan();
};

}  // namespace keelgate
