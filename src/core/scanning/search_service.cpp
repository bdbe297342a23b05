// The package search in WinGet and Chocolatey, and the descriptions of a found package.

#include "core/scanning/search_service.h"
#include "core/scanning/search_service_internal.h"

#include "core/logger.h"
#include "core/package_ids.h"
#include "core/scanning/table_parsing.h"
#include "core/subprocess_utils.h"
#include "utils/text.h"

#include <QElapsedTimer>


namespace keelgate {

namespace {

Logger& search_log() { return get_logger(QStringLiteral("core.scanning.search_service")); }

// What one manager's search needs to say about itself.
struct Manager {
    const char* program;
    const char* missing;    // not on the search path
    const char* vanished;   // found, but gone when started
    const char* timed_out;  // with the time limit
    const char* failed;     // with the error's text
};

const Manager kWinget{"winget", "WinGet non disponibile, ricerca saltata",
                      "Eseguibile winget non trovato nonostante il controllo iniziale",
                      "'winget search' ha superato il timeout di %ds", "Errore nella ricerca WinGet: %s"};
const Manager kChocolatey{"choco", "Chocolatey non disponibile, ricerca saltata",
                          "Eseguibile choco non trovato nonostante il controllo iniziale",
                          "'choco search' ha superato il timeout di %ds", "Errore nella ricerca Chocolatey: %s"};

// The search command's standard output, or absent when it did not run to its end.
std::optional<QString> run_search(const Manager& manager, const QStringList& arguments, int timeout_seconds) {
    // Looking the tool up first separates a manager that is not installed, logged as information,
    // from one that fails when started, logged as a warning.
    const std::optional<QString> program = find_executable(QString::fromLatin1(manager.program));
    if (!program) {
        search_log().info(manager.missing);
        return std::nullopt;
    }
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    const RunResult run = run_command(*program, arguments, options);
    switch (run.status) {
    case RunStatus::NotFound:
        search_log().warning(manager.vanished);
        return std::nullopt;
    case RunStatus::TimedOut:
        search_log().warning(manager.timed_out, timeout_seconds);
        return std::nullopt;
    // For both of these the reason comes from run.error. Output that grew too large is dropped as
    // a whole, so the parsers don't see a cut-off listing.
    case RunStatus::StartError:
    case RunStatus::OutputTooLarge:
        search_log().warning(manager.failed, run.error);
        return std::nullopt;
    case RunStatus::Ok:
        break;
    }
    // The exit code is not looked at: a failing search that printed rows still gave them.
    return run.output;
}

// The text of a description command, or absent when it did not run to its end (logged at
// debug) or was not run for an identifier the tool would take as an option (a warning).
std::optional<QString> run_description(const QString& program, const QStringList& arguments, int timeout_seconds,
                                       const char* failure, const QString& package_id) {
    // Both description fetchers pass through this check. The identifier is also one of
    // `arguments`, so it must be tested before the process starts; a refused one starts nothing.
    if (!is_safe_package_id(package_id)) {
        search_log().warning("Identificativo di pacchetto non valido rifiutato: %s", log_quoted(package_id));
        return std::nullopt;
    }
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    const RunResult run = run_command(program, arguments, options);
    if (!run.ok()) {
        // A time-out gets its text here, from the program and its first argument: "'winget show'
        // timed out after 15 seconds". Other failures bring their own text in run.error. `failure`
        // must hold two %s places, for the identifier and then for this text.
        const QString error = run.status == RunStatus::TimedOut
                                  ? QStringLiteral("'%1 %2' timed out after %3 seconds")
                                        .arg(program, arguments.value(0))
                                        .arg(timeout_seconds)
                                  : run.error;
        search_log().debug(failure, package_id, error);
        return std::nullopt;
    }
    return run.output;
}

constexpr char16_t kEllipsis = u'\u2026';

}  // namespace

namespace search_service {

// The labels must stay in lower case, because extract_labeled_line compares them with a lowered
// line. The list is built once and returned by reference.
const QStringList& description_labels() {
    static const QStringList labels{QStringLiteral("description:"), QStringLiteral("descrizione:")};
    return labels;
}

// Columns are taken by position: name, identifier, version. The header's words are not compared
// with anything, so a translated header reads the same way; further columns are ignored.
QList<SearchResult> parse_winget_search_output(const QString& raw_output) {
    // Blank lines and notes that run across the columns are no rows.
    const std::optional<Table> table = Table::read(raw_output);
    // The loop reads columns 0 to 2, so a table with fewer than three spans can't be indexed
    // safely and gives no results.
    if (!table || table->spans().size() < 3) return {};

    QList<SearchResult> results;
    for (qsizetype row = 0; row < table->row_count(); ++row) {
        // These views borrow the table's text. The toString() calls below make the copies that
        // outlive it.
        const QStringView name = table->field(row, 0);
        const QStringView package_id = table->field(row, 1);
        const QStringView version = table->field(row, 2);
        // A version may hold a blank ("17.12.3 preview"); the row test tells it from an overflow.
        if (name.isEmpty() || package_id.isEmpty() || version.isEmpty()) continue;
        // An identifier the console cut short names no package to install.
        if (package_id.endsWith(QChar(kEllipsis))) continue;
        results.append(SearchResult{name.toString(), version.toString(), package_id.toString(),
                                    QStringLiteral("winget"), std::nullopt});
        // The limit counts accepted rows, so skipped ones don't use it up.
        if (results.size() >= kMaxResultsPerSource) break;
    }
    return results;
}

// Reads one package per line. "git|2.43.0" gives the identifier "git" and the version "2.43.0";
// lines without a bar are passed over.
QList<SearchResult> parse_chocolatey_search_output(const QString& raw_output) {
    QList<SearchResult> results;
    for (const QStringView raw_line : text::split_line_views(raw_output)) {
        const QStringView line = text::strip_view(raw_line);
        const qsizetype bar = line.indexOf(u'|');
        if (bar < 0) continue;
        // Anything after a second bar is cut off. In "git|2.43.0|x" the bars stand at 3 and 10, so
        // the version is the 6 characters from offset 4. In "git|" there is no second bar and the
        // version comes out empty, which drops the line below.
        const qsizetype next_bar = line.indexOf(u'|', bar + 1);
        const QStringView package_id = text::strip_view(line.first(bar));
        const QStringView version =
            text::strip_view(next_bar < 0 ? line.sliced(bar + 1) : line.sliced(bar + 1, next_bar - bar - 1));
        if (package_id.isEmpty() || version.isEmpty()) continue;
        // Identifiers never hold white space: such a line is a sentence of the tool.
        if (text::contains_space(package_id)) continue;
        const QString id = package_id.toString();
        // The lines carry no separate display name, so the identifier serves as the name too.
        results.append(SearchResult{id, version.toString(), id, QStringLiteral("chocolatey"), std::nullopt});
        if (results.size() >= kMaxResultsPerSource) break;
    }
    return results;
}

// The two switches keep winget from stopping at a question that nobody could answer in a child
// process; it would otherwise wait until the time limit.
QList<SearchResult> search_winget(const QString& query, int timeout_seconds) {
    const std::optional<QString> output =
        run_search(kWinget,
                   {QStringLiteral("search"), query, QStringLiteral("--accept-source-agreements"),
                    QStringLiteral("--disable-interactivity")},
                   timeout_seconds);
    // An empty list stands both for a search without matches and for one that did not run to its
    // end. Only the log tells them apart.
    return output ? parse_winget_search_output(*output) : QList<SearchResult>{};
}

QList<SearchResult> search_chocolatey(const QString& query, int timeout_seconds) {
    // With --limit-output choco prints the bare "id|version" lines that the parser splits.
    const std::optional<QString> output =
        run_search(kChocolatey, {QStringLiteral("search"), query, QStringLiteral("--limit-output")}, timeout_seconds);
    return output ? parse_chocolatey_search_output(*output) : QList<SearchResult>{};
}

// Labels are matched on the lowered line, but the value is cut from the original, so its capitals
// survive: "Descrizione: Un Editor" matches the 12 characters of "descrizione:" and gives "Un
// Editor".
std::optional<QString> extract_labeled_line(const QString& output, const QStringList& labels) {
    for (const QString& raw_line : text::split_lines(output)) {
        const QString line = text::strip(raw_line);
        const QString lowered = text::lower(line);
        for (const QString& label : labels) {
            if (!lowered.startsWith(label)) continue;
            const QString value = text::strip(line.mid(label.size()));
            // The first labelled line decides: when nothing follows its label, later lines are not
            // tried.
            if (value.isEmpty()) return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

// --id with --exact asks for this one identifier, not for packages that merely resemble it. Unlike
// run_search, no look-up comes first: the bare program name goes to run_command, and a missing
// tool ends as a debug message. An empty identifier returns before the check that would log a
// warning.
std::optional<QString> fetch_winget_description_within(const QString& package_id, int timeout_seconds) {
    if (package_id.isEmpty()) return std::nullopt;
    const std::optional<QString> output = run_description(
        QStringLiteral("winget"),
        {QStringLiteral("show"), QStringLiteral("--id"), package_id, QStringLiteral("--exact"),
         QStringLiteral("--accept-source-agreements"), QStringLiteral("--disable-interactivity")},
        timeout_seconds, "Impossibile recuperare la descrizione WinGet per %s: %s", package_id);
    if (!output) return std::nullopt;
    return extract_labeled_line(*output, description_labels());
}

namespace {

// Does its own line search instead of calling extract_labeled_line, because here the text may
// stand on the line below the label.
std::optional<QString> fetch_chocolatey_description_within(const QString& package_id, int timeout_seconds) {
    if (package_id.isEmpty()) return std::nullopt;
    const std::optional<QString> output =
        run_description(QStringLiteral("choco"), {QStringLiteral("info"), package_id}, timeout_seconds,
                        "Impossibile recuperare la descrizione Chocolatey per %s: %s", package_id);
    if (!output) return std::nullopt;

    // Only the English label is looked for here, not the Italian one that description_labels()
    // adds for WinGet.
    static const QString kLabel = QStringLiteral("description:");
    const QStringList lines = text::split_lines(*output);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = text::strip(lines.at(i));
        if (!text::lower(line).startsWith(kLabel)) continue;
        const QString value = text::strip(line.mid(kLabel.size()));
        if (!value.isEmpty()) return value;
        // Reached when the label stands alone. The bound matters when it is the output's last
        // line. If the next line is blank too, the loop goes on to look for a later label.
        if (i + 1 < lines.size()) {
            const QString next = text::strip(lines.at(i + 1));
            if (!next.isEmpty()) return next;
        }
    }
    return std::nullopt;
}

}  // namespace

}  // namespace search_service

using namespace search_service;

QList<SearchResult> search_packages(const QString& query) {
    const QString trimmed = text::strip(query);
    // A blank query returns before either tool is started.
    if (trimmed.isEmpty()) return {};
    QElapsedTimer clock;
    clock.start();
    // The searches run one after the other, each with its own 30-second limit, so a caller may be
    // blocked for about a minute when both time out. A failed WinGet search gives an empty list
    // and doesn't keep Chocolatey from being asked.
    QList<SearchResult> results = search_winget(trimmed);
    // Results are not merged: a program found in both catalogues appears twice, told apart by
    // `source`.
    results.append(search_chocolatey(trimmed));
    search_log().info("Ricerca '%s' completata: %d risultati in %s ms", trimmed, results.size(),
                      text::whole_milliseconds(clock.nsecsElapsed()));
    return results;
}

// Applies the 15-second limit; tests can call the function below it with another.
std::optional<QString> fetch_winget_description(const QString& package_id) {
    return fetch_winget_description_within(package_id, kDescriptionFetchTimeoutSeconds);
}

// Runs under the same limit as the WinGet fetch.
std::optional<QString> fetch_chocolatey_description(const QString& package_id) {
    return fetch_chocolatey_description_within(package_id, kDescriptionFetchTimeoutSeconds);
}

}  // namespace keelgate
