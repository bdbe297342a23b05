#pragma once
// The WinGet source of a scan: "winget list" read back as a table, one detection per row,
// with the package identifier and, where WinGet offers one, the newer version.

#include "core/scanning/models.h"
#include "core/scanning/source_scan.h"
#include "core/scanning/table_parsing.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate {

// Rebuilds the search path, then looks "winget" up in its folders (never the current one).
bool is_winget_available();

// The WinGet detections in the order of the tool's output; empty when WinGet is missing
// or its run failed. Failures are logged, never thrown.
QList<InstalledApp> scan_winget_installed_apps();

// The detections of the table in a decoded "winget list" output.
QList<InstalledApp> parse_winget_list_output(const QString& raw_output);

namespace winget_scanner {
inline constexpr int kWingetTimeoutSeconds = 90;
inline const QStringList& list_arguments() {
    static const QStringList args{QStringLiteral("list"), QStringLiteral("--accept-source-agreements"),
                                  QStringLiteral("--disable-interactivity")};
    return args;
}
}  // namespace winget_scanner

// The scan, telling also whether it is complete: the list command ran to its end and
// either exited with 0 or printed a table. The time limit is the list command's own but
// for tests.
SourceScan run_winget_scan(int timeout_seconds = winget_scanner::kWingetTimeoutSeconds);

}  // namespace keelgate
