#pragma once
// What one package-manager source gave a scan: its detections, and whether its commands
// ran to their end and succeeded. A source that did not run (tool missing, time-out,
// start failure), or that ran and failed, says nothing about what is installed; one
// that completed says everything.

#include "core/scanning/models.h"

#include <QList>
#include <QString>

namespace keelgate {

struct SourceScan {
    QList<InstalledApp> apps;
    // The list command ran to its end and succeeded (by its exit code, or for WinGet by
    // the table it printed).
    bool completed = false;
    // The newer versions were read too (WinGet: with the list; Chocolatey: the outdated
    // command ran to its end and succeeded).
    bool offers_completed = false;
};

// A package-manager command that ran to its end: its decoded standard output and its
// exit code.
struct ToolOutput {
    QString text;
    qint64 exit_code = 0;
};

}  // namespace keelgate
