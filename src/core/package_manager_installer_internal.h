#pragma once
// Helpers of the package-manager installers shared with their tests only.

#include "core/package_manager_installer.h"

#include <QString>

namespace keelgate {

namespace package_manager_installer {

// Windows PowerShell in the system folder under SystemRoot (default "C:\Windows") when
// it is there, else the full path of "powershell.exe" in the folders of the search path,
// else the system folder's path all the same (whose start then fails as not found). Never a
// bare name, which a start would look for in the current folder.
QString powershell_exe();

// The Chocolatey installer with the command given (the public one passes
// CHOCOLATEY_INSTALL_COMMAND).
InstallOutcome run_chocolatey_installer_with(const QString& command);

}  // namespace package_manager_installer

}  // namespace keelgate
