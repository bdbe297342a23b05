#pragma once
// Helpers of the installed applications screen shared with its tests only.

#include "core/scanning/models.h"

#include <QString>

#include <optional>

namespace keelgate {

namespace installed_apps_screen {

// The folder of the program that a command line starts, or absent.
std::optional<QString> _extract_exe_dir_from_command_string(const std::optional<QString>& raw);
// True for a folder named "system32", "syswow64" or "windows", wherever it lies.
bool _looks_like_system_directory(const QString& path);
// The first existing, non-system folder among the install location, the icon's folder
// and the uninstaller's folder; unchanged (a trailing separator stays), or absent.
std::optional<QString> _resolve_install_folder(const MergedApp& app);
// The folder as the file manager's argument: trailing separators removed, except from a
// root, whose separator a quoted argument would turn into an escape.
QString _file_manager_folder(const QString& folder);

}  // namespace installed_apps_screen

}  // namespace keelgate
