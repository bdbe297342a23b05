// A page's "Scan now" button and status line kept in step with the program's scan.

#include "ui/common/page_scan.h"

#include "app/program_state.h"
#include "utils/text.h"

#include <QLabel>
#include <QPushButton>

namespace keelgate {

void follow_program_scan(QWidget* page, const PageScanControls& controls) {
    ProgramState* state = get_program_state();
    // Captured by value: the slots run long after the caller's `controls` may have gone.
    const auto show = [controls, state] {
        const bool scanning = state->is_scanning();
        controls.button->setEnabled(!scanning);
        controls.button->setText(scanning ? controls.busy_text : controls.idle_text);
        // Written only while scanning. When the scan ends the status line is left alone, so a
        // failure text or the page's own status isn't overwritten, whichever signal comes first.
        if (scanning) controls.status->setText(controls.progress_text);
    };
    QObject::connect(controls.button, &QPushButton::clicked, page, [state] { state->start_scan(); });
    QObject::connect(state, &ProgramState::scan_running_changed, page, show);
    QObject::connect(state, &ProgramState::scan_failed, page, [controls](const QString& message) {
        controls.status->setText(text::fill_placeholders(controls.failed_text, {message}));
    });
    // A page built during a scan gets no change signal for its start.
    show();
}

}  // namespace keelgate
