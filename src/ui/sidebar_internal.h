#pragma once
// Helpers of the sidebar shared with its tests only.

#include <QString>

namespace keelgate {

namespace sidebar {

// "resources/icons/logo.png" in the program folder.
QString _logo_path();

}  // namespace sidebar

}  // namespace keelgate
