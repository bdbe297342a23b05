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

// Never fails because of the file's content; throws OsError only when the data folder
// cannot be made.
Settings load_settings();
// Writes the whole record atomically (config_*.tmp + rename). Throws OsError on failure.
void save_settings(const Settings& settings);

namespace config {
// The field names, in field order.
const QStringList& allowed_keys();
}  // namespace config

}  // namespace keelgate
