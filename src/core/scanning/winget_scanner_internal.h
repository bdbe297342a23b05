#pragma once
// Helpers of the WinGet scanner shared with its tests only.

#include "core/scanning/winget_scanner.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate {

namespace winget_scanner {

// Runs the list command; its decoded standard output and exit code, or absent when it
// did not run to its end (not found, time limit, other failure).
std::optional<ToolOutput> run_winget_list(int timeout_seconds = kWingetTimeoutSeconds);

// Whether the fourth column holds the available version. WinGet leaves out a column whose
// values are all empty: with five or more columns the fourth is the available version;
// with four it is either that or the source, told apart by its values (a version holds a
// digit, a source name does not).
bool has_available_column(const ColumnSpans& spans, const QStringList& rows);

// One detection from a row line, or absent when the line is no row or lacks a field.
std::optional<InstalledApp> parse_row(const QString& line, const ColumnSpans& spans, bool available_column);

}  // namespace winget_scanner

}  // namespace keelgate
