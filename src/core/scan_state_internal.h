#pragma once
// Helpers of the scan state shared with its tests and benchmarks only.

#include "core/scanning/models.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace keelgate {

namespace scan_state {
QString _last_scan_file_path();
QString _installed_index_file_path();
std::optional<QDateTime> _load_persisted_last_scan();
void _save_persisted_last_scan(const QDateTime& dt);
void _save_installed_index(const MergedAppList& apps);
}  // namespace scan_state

}  // namespace keelgate
