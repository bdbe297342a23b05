#pragma once
// The user's settings: one record, kept whole in "config.json" in the data folder.

#include "utils/json.h"

#include <QString>
#include <QStringList>

namespace keelgate {

struct Settings {
    QString theme = QStringLiteral("dark");
    QString language = QStringLiteral("auto");
    bool source_winget = true;
    bool source_chocolatey = true;
    QString primary_source = QStringLiteral("winget");
    bool scan_on_startup = false;
    bool check_updates_automatically = true;
    bool check_app_updates_on_startup = false;
    QString installation_mode = QStringLiteral("silent");
    bool show_notifications = true;
    bool debug_logging = false;
    bool run_as_admin = false;
    bool startup_dependency_check_passed = false;
    // A JSON number without fraction or exponent, of any size, or true/false.
    json::Value schema_version = json::Value::integer(1);

    bool operator==(const Settings&) const = default;
};

// What a load found where the settings file belongs.
enum class SettingsFileState {
    Absent,      // no file: the defaults
    Read,        // the file's settings
    // A file that was read but holds no settings (not JSON, not an object): the
    // defaults. The next save keeps it as "config.json.bad" before replacing it.
    Malformed,
    // A file that is there but could not be read (its permissions, another program's
    // lock, a folder in its place): the defaults, and no save replaces it while it
    // stays so.
    Unreadable,
};

// Never fails because of the file's content; throws OsError only when the data folder
// cannot be made. `state`, when given, tells what the load found.
Settings load_settings(SettingsFileState* state = nullptr);

// Writes the whole record atomically (config_*.tmp + rename). A settings file that is
// there is replaced only once it could be read, or once a malformed one was kept as
// "config.json.bad": a file that cannot be read now (permissions, a lock), or a
// malformed one that cannot be kept, is left as it was, and the save throws OsError
// with the reason (nothing is logged here: the caller logs it). Throws OsError as well
// when writing or replacing fails (logged here) or the temporary file cannot be made.
void save_settings(const Settings& settings);

namespace config {
// The field names, in field order.
const QStringList& allowed_keys();
}  // namespace config

}  // namespace keelgate
