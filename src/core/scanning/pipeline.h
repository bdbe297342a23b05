#pragma once
// The full scan: detection by every enabled source, the merge into one record per
// application, then the user's ignore rules. One blocking call, run on a worker thread.

#include "core/config.h"
#include "core/scanning/models.h"

#include <optional>

namespace keelgate {

// The filtered list of a new scan. Catches nothing: an error of a stage reaches the
// caller with no partial result. `settings`: the sources to ask (absent: those of the
// settings file).
MergedAppList run_full_scan(const std::optional<Settings>& settings = std::nullopt);

}  // namespace keelgate
