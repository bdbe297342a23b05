// The WinGet source of a scan: "winget list" run and its table read into detections.

#include "core/scanning/winget_scanner.h"
#include "core/scanning/winget_scanner_internal.h"

#include "core/logger.h"
#include "core/subprocess_utils.h"
#include "core/windows_path.h"
#include "utils/text.h"

#include <QElapsedTimer>


namespace keelgate {

namespace {

Logger& scan_log() { return get_logger(QStringLiteral("core.scanning.winget_scanner")); }

const QString kProgram = QStringLiteral("winget");

constexpr char16_t kEllipsis = u'\u2026';

}  // namespace

namespace winget_scanner {

std::optional<ToolOutput> run_winget_list(int timeout_seconds) {
    // The command starts the file found on the search path, never a bare name.
    const std::optional<QString> program = find_executable(kProgram);
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    const RunResult result = run_command(program.value_or(kProgram), list_arguments(), options);
    switch (result.status) {
    case RunStatus::NotFound:
        scan_log().warning("Eseguibile winget non trovato nonostante il controllo iniziale");
        return std::nullopt;
    case RunStatus::TimedOut:
        scan_log().warning("winget list ha superato il timeout di %ds", timeout_seconds);
        return std::nullopt;
    case RunStatus::StartError:
        scan_log().warning("Errore nell'esecuzione di winget: %s", result.error);
        return std::nullopt;
    case RunStatus::OutputTooLarge:
        scan_log().warning("winget list ha scritto più di %d MiB di output ed è stato interrotto: elenco sconosciuto",
                           kMaxCapturedOutputBytes / (1024 * 1024));
        return std::nullopt;
    case RunStatus::Ok:
        break;
    }
    if (result.exit_code != 0)
        scan_log().debug("winget list terminato con codice %s, si tenta comunque il parsing", result.exit_code);
    return ToolOutput{result.output, result.exit_code};
}


namespace {

bool holds_digit(QStringView s) {
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// One detection from the fields of a row, or absent when one is missing.
std::optional<InstalledApp> app_from_fields(QStringView name, QStringView package_id, QStringView version,
                                            QStringView available) {
    // A version may hold a blank ("< 17.14.35", "4.2.0 Patched"): the row test already
    // tells such a row from a value that spilled over its column.
    if (name.isEmpty() || package_id.isEmpty() || version.isEmpty()) return std::nullopt;

    InstalledApp app;
    app.name = name.toString();
    // A cut identifier would name no package in a later command: keep the detection
    // (name and versions) without it.
    if (!package_id.endsWith(QChar(kEllipsis))) app.package_id = package_id.toString();
    app.version = version.toString();
    if (!available.isEmpty()) app.available_version = available.toString();
    app.source = QStringLiteral("winget");
    return app;
}

}  // namespace

bool has_available_column(const ColumnSpans& spans, const QStringList& rows) {
    if (spans.size() >= 5) return true;
    if (spans.size() != 4) return false;
    for (const QString& row : rows)
        if (holds_digit(slice_row(row, spans).at(3))) return true;
    return false;
}

std::optional<InstalledApp> parse_row(const QString& line, const ColumnSpans& spans, bool available_column) {
    if (!is_table_row(line, spans)) return std::nullopt;
    const QStringList fields = slice_row(line, spans);
    if (fields.size() < 3) return std::nullopt;
    return app_from_fields(fields.at(0), fields.at(1), fields.at(2),
                           available_column && fields.size() > 3 ? QStringView(fields.at(3)) : QStringView());
}

}  // namespace winget_scanner

using namespace winget_scanner;

bool is_winget_available() {
    refresh_process_path();
    return find_executable(kProgram).has_value();
}

namespace winget_scanner {
namespace {

// The detections of a decoded "winget list" output, telling also whether it held a
// table that could be read (a header of at least three columns over a hyphen line).
QList<InstalledApp> parse_list_output(const QString& raw_output, bool* has_table) {
    if (has_table) *has_table = false;
    // The first table; a second one below it (another header over another hyphen line) ends it.
    const std::optional<Table> table = Table::read(raw_output);
    if (!table) {
        scan_log().info("Nessuna tabella riconoscibile nell'output di winget list");
        return {};
    }
    const ColumnSpans& spans = table->spans();
    if (spans.size() < 3) {
        scan_log().warning("Struttura colonne di winget list inattesa, output ignorato");
        return {};
    }
    if (has_table) *has_table = true;

    // The same test as has_available_column, on the rows already laid out.
    bool available_column = spans.size() >= 5;
    for (qsizetype row = 0; spans.size() == 4 && !available_column && row < table->row_count(); ++row)
        available_column = holds_digit(table->field(row, 3));

    QList<InstalledApp> apps;
    apps.reserve(table->row_count());
    for (qsizetype row = 0; row < table->row_count(); ++row) {
        std::optional<InstalledApp> app =
            app_from_fields(table->field(row, 0), table->field(row, 1), table->field(row, 2),
                            available_column && spans.size() > 3 ? table->field(row, 3) : QStringView());
        if (app) apps.append(std::move(*app));
    }
    return apps;
}

}  // namespace
}  // namespace winget_scanner

QList<InstalledApp> parse_winget_list_output(const QString& raw_output) { return parse_list_output(raw_output, nullptr); }

SourceScan run_winget_scan(int timeout_seconds) {
    SourceScan scan;
    if (!is_winget_available()) {
        scan_log().info("WinGet non disponibile su questo sistema, fonte saltata");
        return scan;
    }
    QElapsedTimer clock;
    clock.start();
    const std::optional<ToolOutput> output = run_winget_list(timeout_seconds);
    if (!output) return scan;
    bool has_table = false;
    scan.apps = parse_list_output(output->text, &has_table);
    // WinGet ends with an error code also when one of its sources could not be reached;
    // the table it printed all the same is the list. Without a table the list is unknown,
    // not empty, whatever the exit code: an empty list is a header over a hyphen line.
    scan.completed = has_table;
    scan.offers_completed = scan.completed;
    if (!has_table && output->exit_code == 0)
        scan_log().warning("winget list terminato con codice 0 senza una tabella leggibile: elenco sconosciuto, "
                           "le regole 'ignora' restano");
    scan_log().info("Scansione WinGet completata: %d applicazioni trovate in %s ms", scan.apps.size(),
               text::whole_milliseconds(clock.nsecsElapsed()));
    return scan;
}

QList<InstalledApp> scan_winget_installed_apps() { return run_winget_scan().apps; }

}  // namespace keelgate
