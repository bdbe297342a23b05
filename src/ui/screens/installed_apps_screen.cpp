#include "ui/screens/installed_apps_screen.h"

#include "core/config.h"
#include "core/scan_state.h"
#include "core/scanning/pipeline.h"
#include "ui/common/workers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace keelgate {

InstalledAppsScreen::InstalledAppsScreen(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 32, 28);
    auto* title = new QLabel(QCoreApplication::translate("InstalledAppsScreen", "Installed Apps"));
    title->setObjectName(QStringLiteral("screenTitle"));
    layout->addWidget(title);
    layout->addStretch(1);
    if (load_settings().scan_on_startup) start_scan();
}

void InstalledAppsScreen::start_scan() {
    if (scan_runner_) return;
    auto* runner = new ThreadRunner(this, [] { return run_full_scan(); });
    scan_runner_ = runner;
    connect(runner, &ThreadRunner::finished, this, [this](const QVariant& result) {
        scan_runner_ = nullptr;
        get_scan_state()->set_apps(result.value<MergedAppList>());
    });
    connect(runner, &ThreadRunner::failed, this, [this](const QString&) { scan_runner_ = nullptr; });
    runner->start();
}

}  // namespace keelgate
