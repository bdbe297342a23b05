#pragma once
// The start-up line that describes the operating system: name, release, build version
// and processor architecture, and on Windows the edition from the registry.

#include "core/logger.h"
#include "platform/platform.h"

#include <QString>

namespace keelgate::system_info {

// The text for a missing operating-system name.
inline constexpr char kUnknownName[] = "sconosciuto";

// "<system> <release> (versione build <version>, <machine>)" with outer white space
// removed, then ", edizione <EditionId>" when the system is "Windows" and the registry
// gives a non-empty edition. An empty system name reads "sconosciuto"; a failed edition
// read leaves the text as it is. `registry` may be null (no registry).
QString _describe_system(const platform::OsDescription& os, const platform::Registry* registry);

// INFO "Sistema operativo: %s" from the platform's description; any failure becomes
// WARNING "Impossibile determinare le informazioni sul sistema operativo". Never throws.
void _log_system_info(const Logger& log) noexcept;

}  // namespace keelgate::system_info
