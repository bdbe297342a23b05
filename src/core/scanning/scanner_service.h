#pragma once
// The scan service: runs the scanners of the enabled sources one after another on the
// calling thread (registry always, then WinGet, then Chocolatey, as the settings say)
// and joins their detections into one raw list, sorted by lower-cased name.

#include "core/config.h"
#include "core/scanning/models.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace keelgate {

// What the sources gave one scan.
struct RawScan {
    QList<InstalledApp> apps;
    // Enabled package-manager sources ("winget", "chocolatey", in this order) that did not
    // complete (tool missing, start failure, time limit, or a failing exit code), so that
    // the versions they would have offered are unknown. A source switched off in the
    // settings is not listed: it was asked nothing.
    QStringList incomplete_sources;
};

// The raw detections of all enabled sources. Without `settings` the settings are read
// afresh. Catches nothing: the scanners handle their own failures.
QList<InstalledApp> scan_installed_apps(const std::optional<Settings>& settings = std::nullopt);
// The same, telling also which enabled sources did not run to their end.
RawScan run_installed_apps_scan(const std::optional<Settings>& settings = std::nullopt);

}  // namespace keelgate
