// The full scan: detection, merge and ignore rules in one call.

#include "core/scanning/pipeline.h"

#include "core/ignore_manager.h"
#include "core/scanning/merge_engine.h"
#include "core/scanning/scanner_service.h"

#include <utility>

namespace keelgate {

MergedAppList run_full_scan(const std::optional<Settings>& settings) {
    RawScan raw = run_installed_apps_scan(settings);
    const MergedAppList merged = merge_installed_apps(std::move(raw.apps));
    // Sources that did not complete leave "version" rules of applications that
    // now offer nothing in place: the offer may simply not have been heard.
    IgnoreScanContext context;
    context.incomplete_sources = std::move(raw.incomplete_sources);
    return apply_ignore_rules(merged, context);
}

}  // namespace keelgate
