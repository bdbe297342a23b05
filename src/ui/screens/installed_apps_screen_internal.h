#pragma once
// How the installed applications page finds an application's folder for "Open install
// location": the program folder of a command line, the system folders it never opens, and
// the folder as the file manager is given it. Used by installed_apps_menu.cpp and its tests.

#include "core/scanning/models.h"

#include <QString>

#include <optional>

namespace keelgate {

namespace installed_apps_screen {

// The folder of the program that a command line starts, or absent.
std::optional<QString> extract_exe_dir_from_command_string(const std::optional<QString>& raw);
// True for a folder named "system32", "syswow64" or "windows", wherever it lies.
bool looks_like_system_directory(const QString& path);
// The first existing, non-system folder among the install location, the icon's folder
// and the uninstaller's folder; unchanged (a trailing separator stays), or absent.
std::optional<QString> resolve_install_folder(const MergedApp& app);
// The folder as the file manager's argument: trailing separators removed, except from a
// root, whose separator a quoted argument would turn into an escape.
QString file_manager_folder(const QString& folder);

}  // namespace installed_apps_screen

}  // namespace keelgate
