#pragma once
// The installed applications page of the main window.

#include <QPointer>
#include <QWidget>

namespace keelgate {

class ThreadRunner;

class InstalledAppsScreen : public QWidget {
    Q_OBJECT
public:
    // Starts a scan at once when the settings ask for a scan at start-up.
    explicit InstalledAppsScreen(QWidget* parent = nullptr);

    // Runs a full scan in the background and stores its result in the scan state; does
    // nothing while a scan runs.
    void start_scan();

private:
    QPointer<ThreadRunner> scan_runner_;
};

}  // namespace keelgate
