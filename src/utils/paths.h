#pragma once
// Where the program keeps its data: the base folder, portable mode, the data folder
// and the fixed paths inside it. Nothing is cached: every call decides afresh.
// Folder creation failures throw OsError to the caller.

#include <QString>

#include <optional>

namespace keelgate {

QString get_app_data_dir();  // creates it
QString get_log_dir();       // creates it
QString get_config_path();   // creates the data folder, not the file
QString get_cache_dir();     // creates it
bool is_portable_mode();
QString app_display_name();

// The folder of the running program file ("resources" lies there).
QString program_dir();
// The program's logo: "resources/icons/logo.png" in the program folder.
QString program_logo_path();

// The user's temporary folder as an absolute path, or absent (with the reason in *error)
// when there is no such folder: Qt gives an empty path for a TMPDIR that does not exist,
// and a file made "in" it would land in the current folder.
std::optional<QString> temp_folder(QString* error);

namespace paths {
inline constexpr char kPortableFolderName[] = "portable";
}  // namespace paths

}  // namespace keelgate
