#pragma once
// Helpers of the scan service shared with its tests and benchmarks only.

#include "core/scanning/models.h"

#include <QList>

namespace keelgate {

namespace scanner_service {
// Stable sort by the lower-cased name, compared by code point.
void sort_by_name(QList<InstalledApp>& apps);
}  // namespace scanner_service

}  // namespace keelgate
