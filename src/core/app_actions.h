#pragma once
// Updating, uninstalling and installing one package: the command line of WinGet or
// Chocolatey (or, for an uninstall, the line the application registered), run as a
// child process with a time limit, its exit code turned into an ActionResult.
// Every operation blocks until the command ends: callers run them on a worker thread.

#include "core/scanning/models.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace keelgate {

// The outcome of one operation. `success`: the command ran and ended with a success
// code; `reboot_required`: that code asks for a restart (which is never performed).
// `message`: the command's standard output, else its standard error, else empty (whole,
// not stripped); or the error's text when the command could not run to its end; or a
// fixed text when no command could be built.
struct ActionResult {
    bool success = false;
    QString message;
    bool reboot_required = false;

    bool operator==(const ActionResult&) const = default;
};

// One command: an argument list (program name first), which every package-manager
// command is, or one raw command line, which only a registered uninstall line is.
// `interactive`: a person takes part (the installer shows its own windows).
struct Command {
    QStringList arguments;
    std::optional<QString> command_line;
    bool interactive = false;

    static Command argv(QStringList arguments, bool interactive) { return {std::move(arguments), std::nullopt, interactive}; }
    static Command raw(QString command_line, bool interactive) { return {{}, std::move(command_line), interactive}; }

    bool is_raw() const { return command_line.has_value(); }
    // How a log line shows it: a raw line unchanged, a list as ['winget', 'upgrade', ...].
    QString plain_text() const;

    bool operator==(const Command&) const = default;
};

std::optional<QStringList> build_update_command(const MergedApp& app, bool silent, const QString& primary_source);
std::optional<Command> build_uninstall_command(const MergedApp& app, bool silent, const QString& primary_source);
std::optional<QStringList> build_install_new_package_command(const QString& package_id, const QString& source, bool silent);

ActionResult update_app(const MergedApp& app, bool silent, const QString& primary_source);
ActionResult uninstall_app(const MergedApp& app, bool silent, const QString& primary_source);
ActionResult install_new_package(const QString& package_id, const QString& source, bool silent);

namespace app_actions {

// Time limit of an unattended update, uninstall or install.
inline constexpr int kActionTimeoutSeconds = 300;
// Time limit of a command that waits for a person (interactive mode, or a registered
// uninstaller that shows its own wizard).
inline constexpr int kInteractiveTimeoutSeconds = 3600;
// Success, with a restart needed to finish: the Windows Installer code every tool uses,
// WinGet's own "restart required" result, and the code an installer gives when it has
// set a restart in motion (which Chocolatey passes on).
inline constexpr qint64 kRebootRequiredExitCode = 3010;
inline constexpr qint64 kWingetRestartRequiredExitCode = 0x8A150109;
inline constexpr qint64 kRebootInitiatedExitCode = 1641;
inline constexpr char kNoRestartSwitch[] = "/norestart";

inline const char kNoPackageSource[] = "No package source available for this app";
inline const char kNoUninstallMethod[] = "No uninstall method available for this app";

}  // namespace app_actions

}  // namespace keelgate
