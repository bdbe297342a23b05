#include "ui/common/page_scan.h"

#include "core/scan_state.h"
#include "core/scanning/pipeline.h"
#include "ui/common/workers.h"
#include "utils/text.h"

#include <QLabel>
#include <QPushButton>

namespace keelgate {

ThreadRunner* start_page_scan(QWidget* page, const PageScanControls& controls) {
    controls.button->setEnabled(false);
    controls.button->setText(controls.busy_text);
    controls.status->setText(controls.progress_text);
    auto* runner = new ThreadRunner(page, [] { return run_full_scan(); });
    const auto scan_ended = [controls, runner] {
        runner->deleteLater();
        controls.button->setEnabled(true);
        controls.button->setText(controls.idle_text);
    };
    QObject::connect(runner, &ThreadRunner::finished, page, [scan_ended](const QVariant& result) {
        scan_ended();
        get_scan_state()->set_apps(result.value<MergedAppList>());
    });
    QObject::connect(runner, &ThreadRunner::failed, page, [scan_ended, controls](const QString& message) {
        scan_ended();
        controls.status->setText(text::fill_placeholders(controls.failed_text, {message}));
    });
    runner->start();
    return runner;
}

}  // namespace keelgate
