#pragma once
// The two small files the latest finished scan leaves in the data folder:
// "last_scan.json" (when it finished) and "installed_index.json" (the name signatures it
// found, which the package search reads). The list itself is the program state's
// (app/program_state.h), which writes these in the background.

#include "core/scanning/models.h"

#include <QDateTime>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>

namespace keelgate {

namespace scan_state {

// The two files' paths in the data folder.
QString last_scan_file_path();
QString installed_index_file_path();
// The time in "last_scan.json": absent when there is no file, or it holds none or a damaged
// one, or the data folder cannot be made (logged). Never throws.
std::optional<QDateTime> load_persisted_last_scan();
// Write the file whole; a failure (the data folder cannot even be made, for one) is logged
// and changes nothing else. Neither throws.
void save_persisted_last_scan(const QDateTime& dt);
// The name signatures of `apps`, sorted and unique. Reads only each record's name and
// signature.
void save_installed_index(const MergedAppList& apps);

}  // namespace scan_state

// The signatures in "installed_index.json", read afresh on every call.
QSet<QString> load_installed_signatures();

}  // namespace keelgate

// The list crosses threads (a scan's result, queued signals), so the meta-type system
// knows it by name.
Q_DECLARE_METATYPE(keelgate::MergedAppPtr)
Q_DECLARE_METATYPE(keelgate::MergedAppList)
