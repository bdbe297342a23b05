#pragma once
// "Scan now" of a page (the dashboard, the installed applications): the page's button and
// status line as a view of the program's one scan. The button starts the scan, or joins
// the one running; while any scan runs the button is disabled with its busy text and the
// status line says so; a failure puts its text on the status line. The list itself
// reaches every page through the program state. GUI thread only.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace keelgate {

// The page's scan button and status line, and their texts in the page's language.
struct PageScanControls {
    QPushButton* button = nullptr;
    QLabel* status = nullptr;
    QString idle_text;      // the button at rest: "Scan now"
    QString busy_text;      // the button while the scan runs
    QString progress_text;  // the status line while the scan runs
    QString failed_text;    // the status line after a failure, "{0}" standing for the error
};

// Ties the controls of `page` to the program's scan, for the page's lifetime, and shows
// the scan as it is now.
void follow_program_scan(QWidget* page, const PageScanControls& controls);

}  // namespace keelgate
