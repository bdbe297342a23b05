#pragma once
// Helpers of the favourites store shared with its tests only.

#include <QString>

namespace keelgate {

namespace favorites_manager {

// "favorites.json" in the data folder.
QString favorites_file_path();

}  // namespace favorites_manager

}  // namespace keelgate
