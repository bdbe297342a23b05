#pragma once
// Helpers of the application cards shared with the details dialog and the tests only.

#include "core/scanning/models.h"

#include <QIcon>

namespace keelgate {

namespace installed_apps_screen {

// The system icon of the application's icon file when it has one that exists and gives
// an icon, else the grey cube glyph.
QIcon app_icon(const MergedApp& app);

}  // namespace installed_apps_screen

}  // namespace keelgate
