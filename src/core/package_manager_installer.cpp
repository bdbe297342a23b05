// The installers of WinGet (a PowerShell script in a work folder of its own) and of
// Chocolatey (an elevated PowerShell command).

#include "core/package_manager_installer.h"
#include "core/package_manager_installer_internal.h"

#include "core/logger.h"
#include "core/subprocess_utils.h"
#include "platform/shell_launch.h"
#include "utils/errors.h"
#include "utils/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

namespace keelgate {

// Runs without elevation and uses per-user operations only. Stops on every error that no
// step handles; exit code 0 when winget.exe is there at the end, 1 after a failure.
extern const char WINGET_INSTALL_SCRIPT[] = R"PS1(# Installs WinGet (App Installer) for the current user; no administrator rights needed.
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
[Net.ServicePointManager]::SecurityProtocol = [Net.ServicePointManager]::SecurityProtocol -bor 3072

function Test-WinGet {
    Test-Path -LiteralPath (Join-Path $env:LOCALAPPDATA 'Microsoft\WindowsApps\winget.exe')
}

$work = Join-Path $env:TEMP ('TarvelloWinGet_' + [guid]::NewGuid().ToString('N'))
try {
    Write-Host '[1/3] Registering App Installer (WinGet) for the current user...'
    try {
        Add-AppxPackage -RegisterByFamilyName -MainPackage Microsoft.DesktopAppInstaller_8wekyb3d8bbwe
    } catch {
        Write-Host ('      Not available yet: ' + $_.Exception.Message)
    }

    if (-not (Test-WinGet)) {
        Write-Host '[2/3] Downloading WinGet and its dependencies from GitHub (microsoft/winget-cli)...'
        $arch = 'x64'
        if ($env:PROCESSOR_ARCHITECTURE -eq 'ARM64') { $arch = 'arm64' }
        elseif ($env:PROCESSOR_ARCHITECTURE -eq 'x86') { $arch = 'x86' }
        New-Item -ItemType Directory -Path $work -Force | Out-Null
        try {
            $base = 'https://github.com/microsoft/winget-cli/releases/latest/download'
            $deps = Join-Path $work 'deps.zip'
            $bundle = Join-Path $work 'Microsoft.DesktopAppInstaller_8wekyb3d8bbwe.msixbundle'
            Invoke-WebRequest -UseBasicParsing -Uri "$base/DesktopAppInstaller_Dependencies.zip" -OutFile $deps
            Invoke-WebRequest -UseBasicParsing -Uri "$base/Microsoft.DesktopAppInstaller_8wekyb3d8bbwe.msixbundle" -OutFile $bundle
            Expand-Archive -LiteralPath $deps -DestinationPath (Join-Path $work 'deps') -Force
            $pattern = '[\\._]' + $arch + '[\\._]'
            $packages = Get-ChildItem -LiteralPath (Join-Path $work 'deps') -Recurse -File |
                Where-Object { ($_.Extension -eq '.appx' -or $_.Extension -eq '.msix') -and $_.FullName -match $pattern }
            foreach ($package in $packages) {
                Write-Host ('      Installing dependency ' + $package.Name)
                try { Add-AppxPackage -Path $package.FullName } catch { Write-Host ('      Skipped: ' + $_.Exception.Message) }
            }
            Write-Host '      Installing App Installer (WinGet)...'
            Add-AppxPackage -Path $bundle
        } catch {
            Write-Host ('      GitHub method failed: ' + $_.Exception.Message)
        }
    }

    if (-not (Test-WinGet)) {
        Write-Host '[3/3] Trying the Microsoft.WinGet.Client module from PowerShell Gallery...'
        Install-PackageProvider -Name NuGet -MinimumVersion 2.8.5.201 -Scope CurrentUser -Force | Out-Null
        Install-Module -Name Microsoft.WinGet.Client -Repository PSGallery -Scope CurrentUser -Force -AllowClobber
        Import-Module Microsoft.WinGet.Client
        Repair-WinGetPackageManager -Latest -Force
    }

    # L'alias winget.exe a volte compare qualche secondo dopo l'installazione: attendiamo.
    for ($i = 0; $i -lt 10 -and -not (Test-WinGet); $i++) { Start-Sleep -Seconds 1 }
    if (-not (Test-WinGet)) { throw 'WinGet was not found after the installation.' }
    Write-Host 'WinGet installed successfully.' -ForegroundColor Green
    exit 0
} catch {
    Write-Host ''
    Write-Host ('Installation failed: ' + $_.Exception.Message) -ForegroundColor Red
    Read-Host 'Press Enter to close this window' | Out-Null
    exit 1
} finally {
    if (Test-Path -LiteralPath $work) { Remove-Item -LiteralPath $work -Recurse -Force -ErrorAction SilentlyContinue }
}
)PS1";

extern const char CHOCOLATEY_INSTALL_COMMAND[] =
    "Set-ExecutionPolicy Bypass -Scope Process -Force; [Net.ServicePointManager]::SecurityProtocol = [Net.ServicePointManager]::SecurityProtocol -bor 3072; try { Invoke-Expression ((New-Object Net.WebClient).DownloadString('https://community.chocolatey.org/install.ps1')) } catch { Write-Host $_.Exception.Message -ForegroundColor Red }; if (Test-Path (Join-Path $env:ProgramData 'chocolatey\\bin\\choco.exe')) { exit 0 }; Write-Host 'Installation failed: choco.exe was not found.' -ForegroundColor Red; $null = Read-Host 'Press Enter to close this window'; exit 1";

namespace {

// The logger is looked up on the first call and the reference kept; get_logger gives the same
// object for the process's life, so it never dangles.
Logger& module_logger() {
    static Logger& instance = get_logger(QStringLiteral("core.package_manager_installer"));
    return instance;
}

// The script as it is written to disk: a byte-order mark and CR LF line ends.
QByteArray script_file_bytes() {
    // Windows PowerShell reads a script without this mark in the system's ANSI code page, not as
    // UTF-8.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const char* p = WINGET_INSTALL_SCRIPT; *p; ++p) {
        // Expects a text with bare line feeds: "a\nb" becomes "a\r\nb". A text that already had CR
        // LF would end up with two carriage returns per line.
        if (*p == '\n') bytes.append('\r');
        bytes.append(*p);
    }
    return bytes;
}

// Takes only a code that was really obtained. A missing one is turned into NOT_STARTED by the
// callers, so 1 or a negative code gives FAILED and never NOT_STARTED.
InstallOutcome outcome_of(std::int64_t exit_code) {
    return exit_code == 0 ? InstallOutcome::COMPLETED : InstallOutcome::FAILED;
}

// Writes the script, runs PowerShell on it and waits. The exit code, or the reason why
// the script could not be run to its end.
struct ScriptRun {
    // Filled by the last step of run_script_in alone, so an empty value means that some earlier
    // step failed.
    std::optional<std::int64_t> exit_code;
    // Has a meaning only while exit_code is empty.
    QString error;
};

// Every failure returns early with error set and exit_code empty. The folder belongs to the
// caller, which must keep it until this returns, as PowerShell reads the script from there.
ScriptRun run_script_in(const QString& work_dir) {
    ScriptRun run;
    const QString script_path = QDir::toNativeSeparators(QDir(work_dir).filePath(QStringLiteral("install_winget.ps1")));
    QFile script(script_path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The two-argument arg fills both places in one pass, so a path that itself contains "%1"
        // is left as it is.
        run.error = QStringLiteral("%1: '%2'").arg(script.errorString(), script_path);
        return run;
    }
    const QByteArray bytes = script_file_bytes();
    // A short write counts as a failure, and flush brings out errors such as a full disk here,
    // before a truncated script could be run.
    const bool written = script.write(bytes) == bytes.size() && script.flush();
    script.close();
    // Tested after close, so that an error raised by the closing itself is caught too.
    if (!written || script.error() != QFileDevice::NoError) {
        run.error = QStringLiteral("%1: '%2'").arg(script.errorString(), script_path);
        return run;
    }

    // Bypass holds for this one process and changes no stored policy. -File has to come last,
    // since PowerShell hands whatever follows the path to the script as its arguments.
    const std::vector<std::u16string> argv = {
        package_manager_installer::powershell_exe().toStdU16String(),
        u"-NoProfile", u"-ExecutionPolicy", u"Bypass", u"-File", script_path.toStdU16String()};
    platform::ChildStart start = platform::start_in_new_console(argv);
    if (!start.ok) {
        run.error = QString::fromStdU16String(start.error);
        return run;
    }
    module_logger().info("Installazione di WinGet avviata (PID %s)", start.child.pid);
    // The script waits for Enter after a failure, so this call can last until the user answers in
    // the console window.
    const platform::ChildExit exit = platform::wait_for_child(start.child);
    if (!exit.ok) {
        run.error = QString::fromStdU16String(exit.error);
        return run;
    }
    run.exit_code = exit.exit_code;
    return run;
}

}  // namespace

// The switch has no default, which lets the compiler warn when a new enumerator is not handled;
// the return after it serves only a value outside the enum.
QString install_outcome_value(InstallOutcome outcome) {
    switch (outcome) {
    case InstallOutcome::NOT_STARTED: return QStringLiteral("not_started");
    case InstallOutcome::COMPLETED: return QStringLiteral("completed");
    case InstallOutcome::FAILED: return QStringLiteral("failed");
    }
    return QStringLiteral("not_started");
}

namespace package_manager_installer {

QString powershell_exe() {
    QString root = qEnvironmentVariableIsSet("SystemRoot") ? qEnvironmentVariable("SystemRoot")
                                                           : QStringLiteral("C:\\Windows");
    const QChar separator = QDir::separator();
    QString candidate = root;
    for (const char* part : {"System32", "WindowsPowerShell", "v1.0", "powershell.exe"}) {
        // Adds a separator only where one is lacking: "C:\Windows" gives
        // "C:\Windows\System32\...", and "D:\" gives "D:\System32\..." without a doubled
        // backslash.
        if (!candidate.isEmpty() && !candidate.endsWith(separator) && !candidate.endsWith(QLatin1Char('/')))
            candidate += separator;
        candidate += QLatin1String(part);
    }
    if (QFileInfo(candidate).isFile()) return candidate;
    // Never the bare name: a start would look for it in the current folder first.
    if (const std::optional<QString> found = find_executable(QStringLiteral("powershell.exe"))) return *found;
    return candidate;
}

namespace {

// The exit code of the elevated process, or nothing when it could not be started and
// waited for (the reason is logged). Never throws.
std::optional<std::int64_t> elevated_exit_code(const QString& executable, const QString& parameters) {
    try {
        const platform::ElevatedRun run =
            platform::run_elevated_and_wait(executable.toStdU16String(), parameters.toStdU16String());
        switch (run.status) {
        case platform::ElevatedRun::Status::Ran:
            // Widened to the type that outcome_of takes for both installers.
            return static_cast<std::int64_t>(run.exit_code);
        case platform::ElevatedRun::Status::LaunchFailed:
            module_logger().warning("Avvio elevato non riuscito o annullato (errore %s)", run.error_code);
            return std::nullopt;
        // A process may have been started here, but its end cannot be observed, so the caller
        // reports NOT_STARTED.
        case platform::ElevatedRun::Status::NoProcessHandle:
            module_logger().warning("Avvio elevato senza handle di processo: impossibile attenderne la fine");
            return std::nullopt;
        case platform::ElevatedRun::Status::Error:
            module_logger().warning("Impossibile avviare il processo elevato: %s", QString::fromStdU16String(run.error));
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        module_logger().warning("Impossibile avviare il processo elevato: %s", QString::fromUtf8(e.what()));
    }
    // Reached after a caught exception, or with a status that none of the cases names.
    return std::nullopt;
}

}  // namespace

InstallOutcome run_chocolatey_installer_with(const QString& command) {
    // The command travels as one double-quoted argument. A quote inside it would end that argument
    // early and PowerShell would get a different command, so it is refused before anything is
    // started.
    if (command.contains(QLatin1Char('"'))) {
        module_logger().error("Comando di installazione di Chocolatey non valido (contiene doppi apici)");
        return InstallOutcome::NOT_STARTED;
    }
    // For the command Write-Host 'a' the parameters end in -Command "Write-Host 'a'".
    const QString parameters =
        QStringLiteral("-NoProfile -ExecutionPolicy Bypass -Command ") + QLatin1Char('"') + command + QLatin1Char('"');
    const std::optional<std::int64_t> exit_code = elevated_exit_code(powershell_exe(), parameters);
    // The reason has already been logged by elevated_exit_code.
    if (!exit_code) return InstallOutcome::NOT_STARTED;
    module_logger().info("Installazione di Chocolatey terminata con codice %s", *exit_code);
    return outcome_of(*exit_code);
}

}  // namespace package_manager_installer

InstallOutcome run_winget_installer() {
    // Without a folder of our own nothing is written or run.
    QString folder_error;
    std::optional<QTemporaryDir> work = make_private_temp_folder(QStringLiteral("tarvello_winget_"), &folder_error);
    if (!work) throw OsError(folder_error);
    // The folder is removed by the explicit call below, so the destructor must not try it again.
    work->setAutoRemove(false);
    const QString work_dir = work->path();

    ScriptRun run;
    // An exception becomes an ordinary error text, so that control still reaches the removal of
    // the folder.
    try {
        run = run_script_in(work_dir);
    } catch (const std::exception& e) {
        run = ScriptRun{};
        run.error = QString::fromUtf8(e.what());
    }
    // Must come after the wait in run_script_in, and before the result is looked at, so that
    // success and failure both clean up. Its own result is ignored: a file left behind does not
    // change the outcome.
    QDir(work_dir).removeRecursively();

    // Covers a script that could not be written as well as a PowerShell that could not be started
    // or waited for; run.error tells them apart in the log.
    if (!run.exit_code) {
        module_logger().warning("Impossibile avviare l'installazione di WinGet: %s", run.error);
        return InstallOutcome::NOT_STARTED;
    }
    module_logger().info("Installazione di WinGet terminata con codice %s", *run.exit_code);
    return outcome_of(*run.exit_code);
}

InstallOutcome run_chocolatey_installer() {
    return package_manager_installer::run_chocolatey_installer_with(QString::fromUtf8(CHOCOLATEY_INSTALL_COMMAND));
}

}  // namespace keelgate
