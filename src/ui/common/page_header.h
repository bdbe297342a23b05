#pragma once
// The head of a page that shows the last scan (the dashboard, the installed applications):
// the page's title with its "Scan now" button on the first row, the status line and the
// time of the last scan on the second. The same widgets, object names and look on every
// such page; the texts are the page's own. GUI thread only.

#include "ui/common/page_scan.h"

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace keelgate {

// The header's texts, translated by the page that shows them.
struct PageHeaderTexts {
    QString title;
    QString first_status;   // the status line until the page has something else to say
    QString last_scan;      // the last-scan line, "{0}" standing for the time
    QString scan_idle;      // the button at rest: "Scan now"
    QString scan_busy;      // the button while the scan runs
    QString scan_progress;  // the status line while the scan runs
    QString scan_failed;    // the status line after a failure, "{0}" standing for the error
};

struct PageHeader {
    PageScanControls scan;        // the button and the status line, with their texts
    QLabel* last_scan = nullptr;  // empty until the program state knows a time
};

// Adds the header's two rows to `layout`, the layout of `page`. The last-scan line shows the
// program state's time now and again with every list the state publishes. The page
// then writes its own status and ties the button to the program's scan with
// follow_program_scan(page, header.scan), which shows a scan that runs already.
PageHeader add_page_header(QWidget* page, QVBoxLayout* layout, const PageHeaderTexts& texts);

}  // namespace keelgate
