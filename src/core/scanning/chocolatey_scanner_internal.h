#pragma once
// Helpers of the Chocolatey scanner shared with its tests only.

#include "core/scanning/chocolatey_scanner.h"

#include <QStringList>

#include <optional>

namespace keelgate {

namespace chocolatey_scanner {

// Runs "choco" with the arguments; its decoded standard output and exit code, or absent
// when the command did not run to its end.
std::optional<ToolOutput> run_choco(const QStringList& args, int timeout_seconds);

}  // namespace chocolatey_scanner

}  // namespace keelgate
