// Updating, uninstalling and installing one package: the choice of source, the command lines
// and their run, and how each exit code reads.

#include "core/app_actions.h"
#include "core/app_actions_internal.h"

#include "core/logger.h"
#include "core/package_ids.h"
#include "core/subprocess_utils.h"
#include "utils/text.h"

#include <QDir>
#include <QFileInfo>

namespace keelgate {

namespace {

Logger& actions_log() { return get_logger(QStringLiteral("core.app_actions")); }

// Both names are source keys, and kWinget doubles as the program name in winget_line. Chocolatey's
// program is called "choco", so choco_line spells it out instead of using kChocolatey.
const QString kWinget = QStringLiteral("winget");
const QString kChocolatey = QStringLiteral("chocolatey");

// The WinGet command for one package: the exact identifier, no questions, one mode switch.
QStringList winget_line(const QString& verb, const QString& id, bool accept_package_agreements, bool silent) {
    QStringList args{kWinget, verb, QStringLiteral("--id"), id, QStringLiteral("--exact")};
    if (accept_package_agreements) args << QStringLiteral("--accept-package-agreements");
    args << QStringLiteral("--accept-source-agreements") << QStringLiteral("--disable-interactivity");
    args << (silent ? QStringLiteral("--silent") : QStringLiteral("--interactive"));
    return args;
}

// The "-y" is there in both modes because choco would otherwise stop at its own confirmation
// question. For a package "demo" that is not silent, the result is: choco upgrade demo -y
// --notsilent.
QStringList choco_line(const QString& verb, const QString& id, bool silent) {
    QStringList args{QStringLiteral("choco"), verb, id, QStringLiteral("-y")};
    if (!silent) args << QStringLiteral("--notsilent");
    return args;
}

// The command of one package manager, or absent for another source or an identifier that
// the tool would not take as a package (logged).
std::optional<QStringList> package_line(const QString& verb, const QString& source, const QString& id, bool silent) {
    // The source is tested before the identifier, so an unknown source is turned down without a
    // warning. An identifier enters an argument list only after is_safe_package_id has accepted
    // it.
    if (source != kWinget && source != kChocolatey) return std::nullopt;
    if (!is_safe_package_id(id)) {
        actions_log().warning("Identificativo di pacchetto non valido rifiutato: %s", log_quoted(id));
        return std::nullopt;
    }
    // Package agreements are accepted for "upgrade" and "install" but not for "uninstall", hence
    // the comparison with the verb.
    if (source == kWinget) return winget_line(verb, id, verb != QStringLiteral("uninstall"), silent);
    if (source == kChocolatey) return choco_line(verb, id, silent);
    return std::nullopt;
}

// Absent and empty count alike, so an empty registered string makes build_uninstall_command move
// on to its next method.
bool is_empty(const OptText& s) { return !s || s->isEmpty(); }

}  // namespace

QString Command::plain_text() const {
    if (command_line) return *command_line;
    return log_arg(arguments);
}

namespace app_actions {

// With "chocolatey" as primary and an application known to WinGet alone, the result is "winget"
// and its identifier. One pair is chosen and no other is tried later: if package_line refuses it,
// no command is built.
std::optional<std::pair<QString, QString>> pick_source(const MergedApp& app, const QString& primary_source) {
    if (const std::optional<QString> id = app.package_ids.get(primary_source)) return std::make_pair(primary_source, *id);
    for (const QString& source : {kWinget, kChocolatey})
        if (const std::optional<QString> id = app.package_ids.get(source)) return std::make_pair(source, *id);
    return std::nullopt;
}

namespace {

// Whether an exit code asks for a restart, and whether it means success.
bool is_reboot_code(qint64 exit_code) {
    // The comparison is made in 64 bits, where 0x8A150109 is the positive number 2316632329. A
    // caller must therefore pass the exit code as an unsigned 32-bit value; the same bits read as
    // a negative int would not match.
    return exit_code == kRebootRequiredExitCode || exit_code == kWingetRestartRequiredExitCode ||
           exit_code == kRebootInitiatedExitCode;
}

// Every restart code is also a success: 3010 gives success and reboot_required, 0 gives success
// alone, and 1 gives neither.
bool is_success_code(qint64 exit_code) { return exit_code == 0 || is_reboot_code(exit_code); }

}  // namespace

int timeout_for(const Command& command) {
    return command.interactive ? kInteractiveTimeoutSeconds : kActionTimeoutSeconds;
}

// A raw line keeps its window even when it is not interactive. A quiet registered uninstaller is
// thus visible, yet timeout_for still gives it the short limit, since that looks at `interactive`
// alone.
bool hides_window(const Command& command) { return !command.is_raw() && !command.interactive; }

QString quote_program_path(const QString& command_line) {
    // A line that begins with a quote already marks where its program ends; adding another pair
    // would break it.
    if (command_line.startsWith(QLatin1Char('"'))) return command_line;
    static const QString kExe = QStringLiteral(".exe");
    // The longest leading part first: the first file found is the answer.
    for (qsizetype at = command_line.lastIndexOf(kExe, -1, Qt::CaseInsensitive); at > 0;
         at = command_line.lastIndexOf(kExe, at - 1, Qt::CaseInsensitive)) {
        const QString program = command_line.left(at + kExe.size());
        // A relative candidate is skipped because the file test would look for it in the current
        // folder, and the answer would depend on where the program was started.
        if (!QDir::isAbsolutePath(program) || !QFileInfo(program).isFile()) continue;
        bool has_blank = false;
        for (const QChar c : program) has_blank = has_blank || text::is_space(c.unicode());
        // Without blanks the program's end is unambiguous, so the line needs no quotes and shorter
        // candidates need no look.
        if (!has_blank) return command_line;
        return QLatin1Char('"') + program + QLatin1Char('"') + command_line.mid(program.size());
    }
    return command_line;
}

// Every outcome is returned as a value: a command that did not run to its end gives the error
// text, and one that ended gives its output, with the exit code deciding success.
ActionResult run_action_command(const Command& command, std::optional<int> timeout_seconds) {
    RunOptions options;
    options.timeout_seconds = timeout_seconds.value_or(timeout_for(command));
    options.hide_window = hides_window(command);

    RunResult run;
    if (command.is_raw()) {
        // A registered uninstaller writes in the console's own code page.
        options.oem_output = true;
        run = run_command_line(quote_program_path(*command.command_line), options);
    } else {
        // A bare program name is looked up in the folders of the search path only.
        run = run_command(command.arguments.value(0), command.arguments.mid(1), options);
    }

    // This covers only commands that did not run to their end. A nonzero exit code is judged
    // further down, after this early return, because run.exit_code has a meaning only for a
    // finished command.
    if (!run.ok()) {
        const QString error = run.status == RunStatus::TimedOut
                                  ? QStringLiteral("Command '%1' timed out after %2 seconds")
                                        .arg(command.plain_text())
                                        .arg(options.timeout_seconds)
                                  : run.error;
        actions_log().warning("Errore nell'esecuzione del comando %s: %s", command.plain_text(), error);
        return ActionResult{false, error, false};
    }

    ActionResult result;
    result.success = is_success_code(run.exit_code);
    result.reboot_required = is_reboot_code(run.exit_code);
    // Standard error is used only when standard output is empty, so the two are never mixed. The
    // text stays whole here; stripping is done for the log line alone.
    result.message = !run.output.isEmpty() ? run.output : run.error_output;

    if (result.reboot_required) {
        actions_log().info(
            "Comando %s completato con successo, riavvio del PC necessario per finalizzare (codice %s). "
            "Il riavvio NON viene eseguito automaticamente.",
            command.plain_text(), run.exit_code);
    } else if (!result.success) {
        actions_log().warning("Comando %s terminato con codice %s: %s", command.plain_text(), run.exit_code,
                              text::strip(result.message));
    }
    return result;
}

}  // namespace app_actions

using namespace app_actions;

// Absent means either that no source has an identifier or that package_line refused the chosen
// one; update_app answers both with kNoPackageSource.
std::optional<QStringList> build_update_command(const MergedApp& app, bool silent, const QString& primary_source) {
    const auto picked = pick_source(app, primary_source);
    if (!picked) return std::nullopt;
    return package_line(QStringLiteral("upgrade"), picked->first, picked->second, silent);
}

std::optional<Command> build_uninstall_command(const MergedApp& app, bool silent, const QString& primary_source) {
    const QString no_restart = QLatin1Char(' ') + QLatin1String(kNoRestartSwitch);
    // The leading blank in no_restart keeps the switch apart from the last argument: "un.exe /S"
    // becomes "un.exe /S /norestart". Being non-interactive, this command gets the 300-second
    // limit.
    if (silent && !is_empty(app.quiet_uninstall_string)) return Command::raw(*app.quiet_uninstall_string + no_restart, false);
    if (!is_empty(app.uninstall_string)) {
        // The registered plain uninstaller shows its own wizard, in either mode ("/norestart"
        // does not make it quiet): a person answers it.
        if (silent) return Command::raw(*app.uninstall_string + no_restart, true);
        return Command::raw(*app.uninstall_string, true);
    }
    // Reached when no registered line fits. That includes an application with only a quiet line
    // when `silent` is false: the quiet line is passed over and the package manager is asked
    // instead.
    const auto picked = pick_source(app, primary_source);
    if (!picked) return std::nullopt;
    if (std::optional<QStringList> line = package_line(QStringLiteral("uninstall"), picked->first, picked->second, silent))
        return Command::argv(std::move(*line), !silent);
    return std::nullopt;
}

std::optional<QStringList> build_install_new_package_command(const QString& package_id, const QString& source, bool silent) {
    return package_line(QStringLiteral("install"), source, package_id, silent);
}

ActionResult update_app(const MergedApp& app, bool silent, const QString& primary_source) {
    const std::optional<QStringList> args = build_update_command(app, silent, primary_source);
    if (!args) return ActionResult{false, QString::fromLatin1(kNoPackageSource), false};
    // `silent` acts twice: in the arguments, as the mode switch, and here, where its opposite
    // selects the time limit and whether the window is hidden. Both must come from the same value.
    const Command command = Command::argv(*args, !silent);
    actions_log().info("Aggiornamento di '%s' con comando: %s", app.name, command.plain_text());
    return run_action_command(command);
}

ActionResult uninstall_app(const MergedApp& app, bool silent, const QString& primary_source) {
    const std::optional<Command> command = build_uninstall_command(app, silent, primary_source);
    if (!command) return ActionResult{false, QString::fromLatin1(kNoUninstallMethod), false};
    // The command carries its own `interactive` flag, which can be true although `silent` was
    // requested, so the mode is not worked out again from `silent` here.
    actions_log().info("Disinstallazione di '%s' con comando: %s", app.name, command->plain_text());
    return run_action_command(*command);
}

ActionResult install_new_package(const QString& package_id, const QString& source, bool silent) {
    // The caller names the source, so pick_source plays no part and there is no fallback to the
    // other package manager.
    const std::optional<QStringList> args = build_install_new_package_command(package_id, source, silent);
    if (!args) return ActionResult{false, QString::fromLatin1(kNoPackageSource), false};
    const Command command = Command::argv(*args, !silent);
    actions_log().info("Installazione di '%s' (%s) con comando: %s", package_id, source, command.plain_text());
    return run_action_command(command);
}

}  // namespace keelgate
