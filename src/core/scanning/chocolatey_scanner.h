#pragma once
// The Chocolatey source of a scan: "choco list" for the installed packages, then
// "choco outdated" for the newer versions, both read back as "|"-separated lines.

#include "core/scanning/models.h"
#include "core/scanning/source_scan.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate {

// Rebuilds the search path, then looks "choco" up in its folders (never the current one).
bool is_chocolatey_available();

// The Chocolatey detections in the order of the list output; empty when Chocolatey is
// missing or its list command failed. Failures are logged, never thrown.
QList<InstalledApp> scan_chocolatey_installed_apps();

// One detection per "id|version" line, without available versions. A line whose first
// field holds white space is no package (identifiers never do) and is skipped.
QList<InstalledApp> parse_choco_list_output(const QString& raw_output);
// Package identifier to available version, from "id|installed|available|pinned" lines;
// a line whose available version equals the installed one adds nothing; a pinned package
// ("true" in the fourth field) gets no available version; a later line wins. Lines whose
// first field holds white space are skipped, as in the list.
QHash<QString, QString> parse_choco_outdated_output(const QString& raw_output);

namespace chocolatey_scanner {
inline constexpr int kListTimeoutSeconds = 60;
inline constexpr int kOutdatedTimeoutSeconds = 120;
inline const QStringList& list_arguments() {
    static const QStringList args{QStringLiteral("list"), QStringLiteral("--local-only"), QStringLiteral("--limit-output")};
    return args;
}
inline const QStringList& outdated_arguments() {
    static const QStringList args{QStringLiteral("outdated"), QStringLiteral("--limit-output")};
    return args;
}
}  // namespace chocolatey_scanner

// The scan, telling also whether the list and the outdated command ran to their end and
// succeeded. The time limits are the commands' own but for tests.
SourceScan run_chocolatey_scan(int list_timeout_seconds = chocolatey_scanner::kListTimeoutSeconds,
                               int outdated_timeout_seconds = chocolatey_scanner::kOutdatedTimeoutSeconds);

}  // namespace keelgate
