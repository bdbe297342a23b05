#pragma once
// Helpers of the data folder shared with its tests only.

#include <QString>

namespace keelgate {

namespace paths {
// LOCALAPPDATA, or "<home>/.local/share" when it is unset or empty.
QString local_appdata();
// The folder of the running program file.
QString app_base_dir();
}  // namespace paths

}  // namespace keelgate
