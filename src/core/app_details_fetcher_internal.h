#pragma once
// Helpers of the details fetch shared with its tests only.

#include "core/app_details_fetcher.h"

#include <QString>

#include <optional>

namespace keelgate {

namespace app_details_fetcher {

// The fields found in the output; a label with nothing after it takes the next line;
// for each field the last non-empty value wins.
AppDetails parse_winget_show_output(const QString& output);

// The fetch with another time limit (tests).
std::optional<AppDetails> fetch_winget_details_within(const QString& package_id, int timeout_seconds);

}  // namespace app_details_fetcher

}  // namespace keelgate
