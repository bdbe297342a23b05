#pragma once
// Installs a package manager the machine lacks: WinGet for the current user through a
// PowerShell script run in a console window of its own, and Chocolatey for the whole
// machine through a one-line PowerShell command run elevated. Both calls block until
// the installer ends, without a time limit: run them on a worker thread.

#include <QString>

#include <optional>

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

namespace package_manager_installer {

// Windows PowerShell in the system folder under SystemRoot (default "C:\Windows") when
// it is there, else the full path of "powershell.exe" in the folders of the search path,
// else the system folder's path all the same (whose start then fails as not found). Never a
// bare name, which a start would look for in the current folder.
QString _powershell_exe();

// The exit code of the elevated process, or nothing when it could not be started and
// waited for (the reason is logged). Never throws.
std::optional<std::int64_t> _run_elevated_and_wait(const QString& executable, const QString& parameters);

// The Chocolatey installer with the command given (the public one passes
// CHOCOLATEY_INSTALL_COMMAND).
InstallOutcome _run_chocolatey_installer_with(const QString& command);

}  // namespace package_manager_installer

}  // namespace keelgate
