#pragma once
// Helpers of the settings shared with their tests only.

#include "utils/json.h"

namespace keelgate {

namespace config {
// Keeps the pairs a record may take, in file order.
json::Object sanitize_loaded_data(const json::Object& raw);
}  // namespace config

}  // namespace keelgate
