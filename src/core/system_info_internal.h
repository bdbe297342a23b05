#pragma once
// Helpers of the operating-system line shared with its tests only.

#include "platform/platform.h"

#include <QString>

namespace keelgate::system_info {

// "<system> <release> (versione build <version>, <machine>)" with outer white space
// removed, then ", edizione <EditionId>" when the system is "Windows" and the registry
// gives a non-empty edition. An empty system name reads "sconosciuto"; a failed edition
// read leaves the text as it is. `registry` may be null (no registry).
QString describe_system(const platform::OsDescription& os, const platform::Registry* registry);

}  // namespace keelgate::system_info
