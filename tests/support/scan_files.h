#pragma once
// The files of the last scan in the data folder, and small scanned lists, for the tests of
// those files and of the list the program state keeps.

#include "core/logger.h"
#include "core/scanning/models.h"
#include "support/log_reading.h"
#include "utils/paths.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace keelgate::testing {

// The log lines of the last scan's files.
inline LogWatch scan_files_log() { return LogWatch(QStringLiteral("tarvello.core.scan_state")); }

inline QString scan_time_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("last_scan.json")); }
inline QString installed_index_path() {
    return QDir(get_app_data_dir()).filePath(QStringLiteral("installed_index.json"));
}

// A registry application named `name`, with an update to `available` when given.
inline MergedAppPtr scanned_app(const QString& name, const std::optional<QString>& available = std::nullopt) {
    auto app = std::make_shared<MergedApp>(MergedApp::named(name));
    app->available_version = available;
    app->sources = {QStringLiteral("registry")};
    return app;
}

inline MergedAppList scanned_apps_named(const QStringList& names) {
    MergedAppList list;
    for (const QString& name : names) list.append(scanned_app(name));
    return list;
}

// The last scan's files and their temporary files in the data folder, by name.
inline QStringList scan_files() {
    return QDir(get_app_data_dir())
        .entryList({QStringLiteral("last_scan*"), QStringLiteral("installed_index*")},
                   QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

}  // namespace keelgate::testing
