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

// Runs the list command; its decoded standard output and exit code, or absent when it
// did not run to its end (not found, time limit, other failure).
std::optional<ToolOutput> _run_winget_list(int timeout_seconds = kWingetTimeoutSeconds);

// The detections of a decoded "winget list" output, telling also whether it held a
// table that could be read (a header of at least three columns over a hyphen line).
QList<InstalledApp> _parse_list_output(const QString& raw_output, bool* has_table);

// Whether the fourth column holds the available version. WinGet leaves out a column whose
// values are all empty: with five or more columns the fourth is the available version;
// with four it is either that or the source, told apart by its values (a version holds a
// digit, a source name does not).
bool _has_available_column(const ColumnSpans& spans, const QStringList& rows);

// One detection from a row line, or absent when the line is no row or lacks a field.
std::optional<InstalledApp> _parse_row(const QString& line, const ColumnSpans& spans, bool available_column);
}  // namespace winget_scanner

// The scan, telling also whether it is complete: the list command ran to its end and
// either exited with 0 or printed a table. The time limit is the list command's own but
// for tests.
SourceScan run_winget_scan(int timeout_seconds = winget_scanner::kWingetTimeoutSeconds);

}  // namespace keelgate
