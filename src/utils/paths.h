#pragma once
// Where the program keeps its data: the base folder, portable mode, the data folder
// and the fixed paths inside it. Nothing is cached: every call decides afresh.
// Folder creation failures throw OsError to the caller.

#include <QString>
#include <QTemporaryDir>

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

// A new folder of our own in the user's temporary folder, named `prefix` and six random
// characters (mode 0700 on Linux; on Windows the user's temporary folder is private to
// the user), instead of a fixed name in a shared folder. Never the current folder: Qt
// gives an empty temporary path for a TMPDIR that does not exist, and a folder made "in"
// it would land there. Absent, with the reason in *error, when there is no usable
// temporary folder or the new one cannot be made. The folder is removed with the
// returned object unless its setAutoRemove(false) is called.
std::optional<QTemporaryDir> make_private_temp_folder(const QString& prefix, QString* error);

namespace paths {
inline constexpr char kPortableFolderName[] = "portable";
}  // namespace paths

}  // namespace keelgate
