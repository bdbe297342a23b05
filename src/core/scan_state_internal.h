#pragma once
// Helpers of the scan state shared with its tests and benchmarks only.

#include "core/scanning/models.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace keelgate {

namespace scan_state {
QString last_scan_file_path();
QString installed_index_file_path();
std::optional<QDateTime> load_persisted_last_scan();
void save_persisted_last_scan(const QDateTime& dt);
void save_installed_index(const MergedAppList& apps);
}  // namespace scan_state

}  // namespace keelgate
