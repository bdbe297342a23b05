#pragma once
// What one package-manager source gave a scan: its detections, and whether its commands
// ran to their end. A source that did not run (tool missing, time-out, start failure)
// says nothing about what is installed; one that ran says everything.

#include "core/scanning/models.h"

#include <QList>

namespace keelgate {

struct SourceScan {
    QList<InstalledApp> apps;
    // The list command ran to its end (whatever its exit code).
    bool completed = false;
    // The newer versions were read too (WinGet: with the list; Chocolatey: the outdated
    // command ran to its end).
    bool offers_completed = false;
};

}  // namespace keelgate
