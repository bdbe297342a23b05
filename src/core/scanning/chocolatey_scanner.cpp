// The Chocolatey source of a scan: "choco list" and "choco outdated" run and read.

#include "core/scanning/chocolatey_scanner.h"
#include "core/scanning/chocolatey_scanner_internal.h"

#include "core/logger.h"
#include "core/subprocess_utils.h"
#include "core/windows_path.h"
#include "utils/text.h"

#include <QElapsedTimer>


namespace keelgate {

namespace {

Logger& scan_log() { return get_logger(QStringLiteral("core.scanning.chocolatey_scanner")); }

const QString kProgram = QStringLiteral("choco");

// Calls record(fields) for each "|"-separated record of an output: trimmed lines holding
// a bar, cut at every bar, each field trimmed (views into the output). A package
// identifier never holds white space, so a line whose first field does is a sentence of
// the tool ("Output is package name | current version | ..."), not a record.
template <typename Record>
void for_each_record(const QString& raw_output, Record record) {
    QList<QStringView> fields;
    for (const QStringView raw_line : text::split_line_views(raw_output)) {
        const QStringView line = text::strip_view(raw_line);
        if (!line.contains(u'|')) continue;
        fields.clear();
        for (qsizetype from = 0;;) {
            const qsizetype bar = line.indexOf(u'|', from);
            if (bar < 0) {
                fields.append(text::strip_view(line.sliced(from)));
                break;
            }
            fields.append(text::strip_view(line.sliced(from, bar - from)));
            from = bar + 1;
        }
        if (text::contains_space(fields.at(0))) continue;
        record(fields);
    }
}

// The fourth field of an outdated line: "true" when the user pinned the package, which
// "choco upgrade" then leaves alone.
bool is_pinned(const QList<QStringView>& fields) {
    return fields.size() > 3 && fields.at(3).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace

namespace chocolatey_scanner {

std::optional<ToolOutput> run_choco(const QStringList& args, int timeout_seconds) {
    const QString joined = args.join(QLatin1Char(' '));
    // The command starts the file found on the search path, never a bare name.
    const std::optional<QString> program = find_executable(kProgram);
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    const RunResult result = run_command(program.value_or(kProgram), args, options);
    switch (result.status) {
    case RunStatus::NotFound:
        scan_log().warning("Eseguibile choco non trovato nonostante il controllo iniziale");
        return std::nullopt;
    case RunStatus::TimedOut:
        scan_log().warning("'choco %s' ha superato il timeout di %ds", joined, timeout_seconds);
        return std::nullopt;
    case RunStatus::StartError:
        scan_log().warning("Errore nell'esecuzione di choco: %s", result.error);
        return std::nullopt;
    case RunStatus::OutputTooLarge:
        scan_log().warning("'choco %s' ha scritto più di %d MiB di output ed è stato interrotto: elenco sconosciuto", joined,
                           kMaxCapturedOutputBytes / (1024 * 1024));
        return std::nullopt;
    case RunStatus::Ok:
        break;
    }
    if (result.exit_code != 0)
        scan_log().debug("'choco %s' terminato con codice %s, si tenta comunque il parsing", joined, result.exit_code);
    return ToolOutput{result.output, result.exit_code};
}

namespace {

// Whether an exit code of "choco" means success: 0, or 2, which its enhanced exit codes
// use for "no results" (list) and "outdated packages found" (outdated).
bool is_success_exit_code(qint64 exit_code) { return exit_code == 0 || exit_code == 2; }

// Whether `line` is `before`, a whole number, `after` (letter case aside), with or without
// a closing full stop.
bool is_count_line(QStringView line, QLatin1String before, QLatin1String after) {
    if (line.endsWith(u'.')) line.chop(1);
    if (!line.startsWith(before, Qt::CaseInsensitive) || !line.endsWith(after, Qt::CaseInsensitive)) return false;
    const QStringView number = line.sliced(before.size(), line.size() - before.size() - after.size());
    if (number.isEmpty()) return false;
    for (const QChar c : number)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The count Chocolatey closes each list with.
bool is_list_count(QStringView line) {
    return is_count_line(line, QLatin1String(""), QLatin1String(" packages installed")) ||
           is_count_line(line, QLatin1String(""), QLatin1String(" package installed"));
}
bool is_outdated_count(QStringView line) {
    return is_count_line(line, QLatin1String("Chocolatey has determined "), QLatin1String(" package(s) are outdated"));
}

// Whether an output says what it lists: nothing at all, a record (an identifier and at
// least `fields` - 1 more fields, the first two not empty), or the count Chocolatey closes
// a list with ("0 packages installed.", "Chocolatey has determined 0 package(s) are
// outdated."). Anything else (a message alone, noise, bytes that are no text) says nothing
// about what is installed or offered.
bool is_readable_output(const QString& output, qsizetype fields, bool (*is_count)(QStringView)) {
    bool blank = true;
    for (const QStringView raw_line : text::split_line_views(output)) {
        const QStringView line = text::strip_view(raw_line);
        if (line.isEmpty()) continue;
        blank = false;
        if (is_count(line)) return true;
    }
    if (blank) return true;
    bool record = false;
    for_each_record(output, [&record, fields](const QList<QStringView>& found) {
        if (found.size() < fields || found.at(0).isEmpty() || found.at(1).isEmpty()) return;
        // Bytes that are no text decode to replacement and control characters, which no
        // identifier holds.
        for (const QChar c : found.at(0))
            if (c == QChar::ReplacementCharacter || c.category() == QChar::Other_Control) return;
        record = true;
    });
    return record;
}

// Whether a command that ran to its end told its whole list: a success exit code and an
// output that can be read. A success without a readable output is logged.
bool tells_whole_list(const QStringList& args, const ToolOutput& output, qsizetype fields, bool (*is_count)(QStringView)) {
    if (!is_success_exit_code(output.exit_code)) return false;
    if (is_readable_output(output.text, fields, is_count)) return true;
    scan_log().warning("'choco %s' terminato con codice %s senza righe leggibili: elenco sconosciuto, "
                       "le regole 'ignora' restano",
                       args.join(QLatin1Char(' ')), output.exit_code);
    return false;
}

}  // namespace

}  // namespace chocolatey_scanner

using namespace chocolatey_scanner;

bool is_chocolatey_available() {
    refresh_process_path();
    return find_executable(kProgram).has_value();
}

QList<InstalledApp> parse_choco_list_output(const QString& raw_output) {
    QList<InstalledApp> apps;
    for_each_record(raw_output, [&](const QList<QStringView>& fields) {
        if (fields.size() < 2) return;
        const QStringView package_id = fields.at(0);
        const QStringView version = fields.at(1);
        if (package_id.isEmpty() || version.isEmpty()) return;
        InstalledApp app;
        app.name = package_id.toString();
        app.package_id = app.name;
        app.version = version.toString();
        app.source = QStringLiteral("chocolatey");
        apps.append(std::move(app));
    });
    return apps;
}

QHash<QString, QString> parse_choco_outdated_output(const QString& raw_output) {
    QHash<QString, QString> updates;
    for_each_record(raw_output, [&](const QList<QStringView>& fields) {
        if (fields.size() < 3) return;
        const QStringView package_id = fields.at(0);
        const QStringView installed = fields.at(1);
        const QStringView available = fields.at(2);
        if (package_id.isEmpty() || available.isEmpty()) return;
        if (is_pinned(fields)) {
            // Held back on purpose: no update is offered, whatever an earlier line said.
            updates.remove(package_id.toString());
            return;
        }
        if (available == installed) return;
        updates.insert(package_id.toString(), available.toString());
    });
    return updates;
}

SourceScan run_chocolatey_scan(int list_timeout_seconds, int outdated_timeout_seconds) {
    SourceScan scan;
    if (!is_chocolatey_available()) {
        scan_log().info("Chocolatey non disponibile su questo sistema, fonte saltata");
        return scan;
    }
    QElapsedTimer clock;
    clock.start();
    const std::optional<ToolOutput> listed = run_choco(list_arguments(), list_timeout_seconds);
    if (!listed) return scan;
    // A failing command's lines are read all the same, but what it left out is unknown.
    scan.apps = parse_choco_list_output(listed->text);
    scan.completed = tells_whole_list(list_arguments(), *listed, 2, is_list_count);

    const std::optional<ToolOutput> outdated = run_choco(outdated_arguments(), outdated_timeout_seconds);
    if (!outdated) {
        scan_log().debug("Impossibile ottenere l'elenco aggiornamenti Chocolatey, si prosegue solo con l'elenco pacchetti installati");
    } else {
        scan.offers_completed = tells_whole_list(outdated_arguments(), *outdated, 3, is_outdated_count);
        const QHash<QString, QString> updates = parse_choco_outdated_output(outdated->text);
        if (!updates.isEmpty()) {
            for (InstalledApp& app : scan.apps) {
                const auto it = updates.constFind(app.package_id.value_or(QString()));
                if (app.package_id && it != updates.constEnd()) app.available_version = it.value();
            }
        }
    }
    scan_log().info("Scansione Chocolatey completata: %d pacchetti trovati in %s ms", scan.apps.size(),
                    text::whole_milliseconds(clock.nsecsElapsed()));
    return scan;
}

QList<InstalledApp> scan_chocolatey_installed_apps() { return run_chocolatey_scan().apps; }

}  // namespace keelgate
