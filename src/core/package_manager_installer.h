#pragma once
// Installs a package manager the machine lacks: WinGet for the current user through a
// PowerShell script run in a console window of its own, and Chocolatey for the whole
// machine through a one-line PowerShell command run elevated. Both calls block until
// the installer ends, without a time limit: run them on a worker thread.

#include <QString>

namespace keelgate {

enum class InstallOutcome {
    NOT_STARTED,  // "not_started": nothing ran to its end
    COMPLETED,    // "completed": the installer ended with exit code 0
    FAILED,       // "failed": it ended with any other code
};

// "not_started", "completed", "failed".
QString install_outcome_value(InstallOutcome outcome);

// The PowerShell script that installs WinGet (UTF-8, every line ended by a line feed),
// shown to the user before it runs.
extern const char WINGET_INSTALL_SCRIPT[];
// The one-line PowerShell command that installs Chocolatey (single quotes only),
// shown to the user before it runs.
extern const char CHOCOLATEY_INSTALL_COMMAND[];

// Writes the script into a new "tarvello_winget_…" folder of the temporary folder, runs
// it with Windows PowerShell in a new console and waits for it. Throws OsError only when
// that folder cannot be created; the folder is gone when the call returns.
InstallOutcome run_winget_installer();

// Runs CHOCOLATEY_INSTALL_COMMAND with Windows PowerShell, elevated, and waits for it.
InstallOutcome run_chocolatey_installer();

}  // namespace keelgate
