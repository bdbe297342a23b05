// Administrator rights: the check, and the elevated relaunch of the program.

#include "core/elevation.h"
#include "core/elevation_internal.h"

#include "core/logger.h"
#include "platform/platform.h"
#include "platform/shell_launch.h"

#include <exception>
#include <string>
#include <vector>

namespace keelgate {

namespace {

// The relaunch takes the program's own path and command line, drops the options meant for Qt,
// joins what is left into one parameter string and hands path and string to the shell. The rights
// check asks the platform layer and passes its answer on. In both, a reported failure or a
// std::exception becomes a warning and false, so false from the check can also mean that the
// rights could not be determined. Nothing here ends the current process: after a successful
// relaunch it is still running, and what follows is up to the caller.
Logger& log() { return get_logger(QStringLiteral("core.elevation")); }

// The program file the user started; empty when it cannot be found.
QString started_executable() { return QStringView(platform::program_file_path()).toString(); }

}  // namespace

namespace elevation {

// Walks the list once and keeps the order of what remains. For example, {"-style", "fusion",
// "a.txt"} and {"--style=fusion", "a.txt"} both give {"a.txt"}.
QStringList relaunch_arguments(const QStringList& args) {
    // The options of Qt's application objects that take the next argument as their value
    // (on any platform: an option of another one only costs a dropped argument).
    static const QStringList kQtOptionsWithValue = {
        QStringLiteral("platform"),    QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),      QStringLiteral("qwindowgeometry"),    QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"), QStringLiteral("title"),             QStringLiteral("qwindowicon"),
        QStringLiteral("icon"),        QStringLiteral("session"),            QStringLiteral("style"),
        QStringLiteral("stylesheet"),  QStringLiteral("display"),            QStringLiteral("name"),
    };
    QStringList kept;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QLatin1Char('-'))) {
            kept.append(arg);
            continue;
        }
        // Qt reads "--name" as "-name"; "-name=value" carries its value.
        QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
        // The extra step skips the option's value, even one that itself starts with "-". When the
        // option comes last, the index just passes the end and the loop stops. An option outside
        // the list drops only itself, so a separate value after it would be kept as a plain
        // argument.
        if (!name.contains(QLatin1Char('=')) && kQtOptionsWithValue.contains(name)) ++i;
    }
    return kept;
}

QString build_parameters(const QStringList& args) {
    std::vector<std::u16string> argv;
    argv.reserve(static_cast<std::size_t>(args.size()));
    for (const QString& arg : args) argv.push_back(arg.toStdU16String());
    return QString::fromStdU16String(platform::join_command_line(argv));
}

}  // namespace elevation

bool is_running_as_admin() {
    try {
        const platform::AdminCheck check = platform::is_user_an_admin();
        // The is_admin field is consulted only when the check itself succeeded.
        if (!check.ok) {
            log().warning("Impossibile determinare lo stato di elevazione: %s", QString::fromStdU16String(check.error));
            return false;
        }
        return check.is_admin;
    } catch (const std::exception& e) {
        log().warning("Impossibile determinare lo stato di elevazione: %s", QString::fromUtf8(e.what()));
        return false;
    }
}

bool relaunch_as_admin() {
    try {
        const QString executable = started_executable();
        if (executable.isEmpty()) {
            log().warning("Impossibile richiedere l'elevazione: %s",
                          QStringLiteral("percorso dell'eseguibile non disponibile"));
            return false;
        }
        QStringList args;
        for (const std::u16string& arg : platform::command_line_arguments()) args.append(QStringView(arg).toString());
        const QString parameters = elevation::build_parameters(elevation::relaunch_arguments(args));

        const platform::ShellResult result =
            platform::shell_execute(u"runas", executable.toStdU16String(), parameters.toStdU16String());
        if (!result.ok) {
            log().warning("Impossibile richiedere l'elevazione: %s", QString::fromStdU16String(result.error));
            return false;
        }
        // ShellExecute reports success with a value above 32: 33 counts as started, while 5
        // (access denied) is logged and gives false. The code is looked at only after result.ok
        // has ruled out a failure with its own error text.
        if (result.code > 32) return true;
        log().warning("Richiesta di elevazione non riuscita o annullata (codice %s)", static_cast<qint64>(result.code));
        return false;
    } catch (const std::exception& e) {
        log().warning("Impossibile richiedere l'elevazione: %s", QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace keelgate
