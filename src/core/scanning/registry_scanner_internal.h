#pragma once
// Helpers of the registry scanner shared with its tests only.

#include "core/scanning/registry_scanner.h"

#include <QList>

namespace keelgate {

namespace registry_scanner {

// HKLM 64-bit, HKLM 32-bit, HKCU (labelled "64"), in this order.
QList<ScanTarget> scan_targets();

// The icon file of a DisplayIcon value: quotes and a trailing icon index removed.
OptText clean_icon_path(const Value* raw);

}  // namespace registry_scanner

}  // namespace keelgate
