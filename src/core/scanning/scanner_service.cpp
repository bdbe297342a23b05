// The scan service: the enabled sources' scanners run in turn, their detections gathered.

#include "core/scanning/scanner_service.h"
#include "core/scanning/scanner_service_internal.h"

#include "core/logger.h"
#include "core/scanning/chocolatey_scanner.h"
#include "core/scanning/registry_scanner.h"
#include "core/scanning/source_scan.h"
#include "core/scanning/winget_scanner.h"
#include "platform/platform.h"
#include "utils/text.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace keelgate {

namespace {

// The reference is looked up on the first call and kept, so later calls skip get_logger.
Logger& service_log() {
    static Logger& instance = get_logger(QStringLiteral("core.scanning.scanner_service"));
    return instance;
}

// Joins one source's result into the raw scan. Detections are kept even when the source counts as
// incomplete: if Chocolatey's list succeeds but its outdated command fails, its apps are appended
// and "chocolatey" is still listed as incomplete. The apps are moved out of `scan`.
void take(RawScan& raw, SourceScan&& scan, const QString& key) {
    if (!scan.completed || !scan.offers_completed) raw.incomplete_sources.append(key);
    raw.apps.append(std::move(scan.apps));
}

}  // namespace

namespace scanner_service {

void sort_by_name(QList<InstalledApp>& apps) {
    // Each name is lowered once here rather than at every comparison. The index beside it leads
    // back to the app, so the sort moves small pairs instead of whole records.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(static_cast<std::size_t>(apps.size()));
    for (qsizetype i = 0; i < apps.size(); ++i) keys.emplace_back(text::lower(apps.at(i).name), i);
    // Equal names keep their order of arrival, so a registry entry stays ahead of a WinGet or
    // Chocolatey entry of the same name.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return text::less_code_points(a.first, b.first); });
    QList<InstalledApp> sorted;
    sorted.reserve(apps.size());
    // Each index occurs once in `keys`, so no app is moved from twice.
    for (const auto& key : keys) sorted.append(std::move(apps[key.second]));
    apps = std::move(sorted);
}

}  // namespace scanner_service

RawScan run_installed_apps_scan(const std::optional<Settings>& settings) {
    // One copy serves the whole scan, so both source checks below go by the same settings.
    const Settings current = settings ? *settings : load_settings();
    // The registry scan and each tool's look-up (which rebuilds the search path) read the
    // registry: held for the whole scan, the stand-in reads its file once.
    const std::shared_ptr<const platform::Registry> registry = platform::system_registry();
    RawScan raw;
    raw.apps.append(scan_registry_installed_apps());

    if (current.source_winget) {
        take(raw, run_winget_scan(), QStringLiteral("winget"));
    } else {
        service_log().info("Fonte WinGet disattivata dalle impostazioni, saltata");
    }
    if (current.source_chocolatey) {
        take(raw, run_chocolatey_scan(), QStringLiteral("chocolatey"));
    } else {
        service_log().info("Fonte Chocolatey disattivata dalle impostazioni, saltata");
    }

    // Sorting waits until the last source has been added, since take() only appends.
    scanner_service::sort_by_name(raw.apps);
    return raw;
}

QList<InstalledApp> scan_installed_apps(const std::optional<Settings>& settings) {
    return run_installed_apps_scan(settings).apps;
}

}  // namespace keelgate
