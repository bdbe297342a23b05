#pragma once
// "Scan now" of a page (the dashboard, the installed applications): the full scan as a
// background job of the page, shown on the page's button and status line while it runs,
// its list handed to the shared scan state, which announces it to every page.
// GUI thread only.

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace keelgate {

class ThreadRunner;

// The page's scan button and status line, and their texts in the page's language.
struct PageScanControls {
    QPushButton* button = nullptr;
    QLabel* status = nullptr;
    QString idle_text;      // the button at rest: "Scan now"
    QString busy_text;      // the button while the scan runs
    QString progress_text;  // the status line while the scan runs
    QString failed_text;    // the status line after a failure, "{0}" standing for the error
};

// Starts the full scan for `page`: the button is disabled and shows busy_text, the status
// line progress_text. When the scan has ended the button is enabled again with idle_text;
// then a list goes to the shared scan state (the page shows it from there, like every other
// receiver), a failure puts failed_text with the error on the status line. The job's runner
// is a child of the page, released once it has reported; an outcome that comes after the
// page has gone is dropped by the job keeper. Returns the runner, which runs while
// ThreadRunner::is_running().
ThreadRunner* start_page_scan(QWidget* page, const PageScanControls& controls);

}  // namespace keelgate
