#pragma once
// The start-up line that describes the operating system: name, release, build version
// and processor architecture, and on Windows the edition from the registry.

#include "core/logger.h"

namespace keelgate::system_info {

// The text for a missing operating-system name.
inline constexpr char kUnknownName[] = "sconosciuto";

// INFO "Sistema operativo: %s" from the platform's description; any failure becomes
// WARNING "Impossibile determinare le informazioni sul sistema operativo". Never throws.
void log_system_info(const Logger& log) noexcept;

}  // namespace keelgate::system_info
