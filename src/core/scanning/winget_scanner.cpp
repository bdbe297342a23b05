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

bool holds_digit(const QString& s) {
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

constexpr char16_t kEllipsis = u'\u2026';

}  // namespace

namespace winget_scanner {

std::optional<ToolOutput> _run_winget_list(int timeout_seconds) {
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
    case RunStatus::Ok:
        break;
    }
    if (result.exit_code != 0)
        scan_log().debug("winget list terminato con codice %s, si tenta comunque il parsing", result.exit_code);
    return ToolOutput{result.output, result.exit_code};
}


bool _has_available_column(const ColumnSpans& spans, const QStringList& rows) {
    if (spans.size() >= 5) return true;
    if (spans.size() != 4) return false;
    for (const QString& row : rows) {
        const QStringList fields = slice_row(row, spans);
        if (holds_digit(fields.at(3))) return true;
    }
    return false;
}

std::optional<InstalledApp> _parse_row(const QString& line, const ColumnSpans& spans, bool available_column) {
    if (!is_table_row(line, spans)) return std::nullopt;
    const QStringList fields = slice_row(line, spans);
    if (fields.size() < 3) return std::nullopt;
    const QString& name = fields.at(0);
    const QString& package_id = fields.at(1);
    const QString& version = fields.at(2);
    const QString available = available_column && fields.size() > 3 ? fields.at(3) : QString();
    // A version may hold a blank ("< 17.14.35", "4.2.0 Patched"): the row test above
    // already tells such a row from a value that spilled over its column.
    if (name.isEmpty() || package_id.isEmpty() || version.isEmpty()) return std::nullopt;

    InstalledApp app;
    app.name = name;
    // A cut identifier would name no package in a later command: keep the detection
    // (name and versions) without it.
    if (!package_id.endsWith(QChar(kEllipsis))) app.package_id = package_id;
    app.version = version;
    if (!available.isEmpty()) app.available_version = available;
    app.source = QStringLiteral("winget");
    return app;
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
QList<InstalledApp> _parse_list_output(const QString& raw_output, bool* has_table) {
    if (has_table) *has_table = false;
    const QStringList lines = text::split_lines(raw_output);
    const std::optional<qsizetype> separator = find_separator_line_index(lines);
    if (!separator || *separator == 0) {
        scan_log().info("Nessuna tabella riconoscibile nell'output di winget list");
        return {};
    }
    // A second table below this one (another header over another hyphen line) ends it.
    const qsizetype end = table_end_index(lines, *separator);
    const QStringList body = lines.mid(*separator + 1, end - *separator - 1);

    const ColumnSpans spans = extract_column_spans(lines.at(*separator - 1), body);
    if (spans.size() < 3) {
        scan_log().warning("Struttura colonne di winget list inattesa, output ignorato");
        return {};
    }
    if (has_table) *has_table = true;

    QStringList rows;
    for (const QString& line : body)
        if (!text::strip(line).isEmpty() && is_table_row(line, spans)) rows.append(line);
    const bool available_column = _has_available_column(spans, rows);

    QList<InstalledApp> apps;
    for (const QString& line : rows) {
        if (std::optional<InstalledApp> app = _parse_row(line, spans, available_column)) apps.append(std::move(*app));
    }
    return apps;
}

}  // namespace
}  // namespace winget_scanner

QList<InstalledApp> parse_winget_list_output(const QString& raw_output) { return _parse_list_output(raw_output, nullptr); }

SourceScan run_winget_scan(int timeout_seconds) {
    SourceScan scan;
    if (!is_winget_available()) {
        scan_log().info("WinGet non disponibile su questo sistema, fonte saltata");
        return scan;
    }
    QElapsedTimer clock;
    clock.start();
    const std::optional<ToolOutput> output = _run_winget_list(timeout_seconds);
    if (!output) return scan;
    bool has_table = false;
    scan.apps = _parse_list_output(output->text, &has_table);
    // WinGet ends with an error code also when one of its sources could not be reached;
    // the table it printed all the same is the list. An error code without a table means
    // the list is unknown, not empty.
    scan.completed = output->exit_code == 0 || has_table;
    scan.offers_completed = scan.completed;
    scan_log().info("Scansione WinGet completata: %d applicazioni trovate in %s ms", scan.apps.size(),
               text::whole_milliseconds(clock.nsecsElapsed()));
    return scan;
}

QList<InstalledApp> scan_winget_installed_apps() { return run_winget_scan().apps; }

}  // namespace keelgate
