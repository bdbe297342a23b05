// The details of one WinGet package: "winget show" run and its labelled lines read.

#include "core/app_details_fetcher.h"
#include "core/app_details_fetcher_internal.h"

#include "core/logger.h"
#include "core/package_ids.h"
#include "core/subprocess_utils.h"
#include "utils/text.h"

namespace keelgate {

namespace {

Logger& details_log() { return get_logger(QStringLiteral("core.app_details_fetcher")); }

std::optional<QString>* field_of(AppDetails& details, const char* field) {
    const QLatin1String name(field);
    if (name == QLatin1String("description")) return &details.description;
    if (name == QLatin1String("homepage")) return &details.homepage;
    if (name == QLatin1String("release_notes")) return &details.release_notes;
    if (name == QLatin1String("release_notes_url")) return &details.release_notes_url;
    if (name == QLatin1String("version")) return &details.version;
    return nullptr;
}

}  // namespace

namespace app_details_fetcher {

const QList<LabelEntry>& labels() {
    static const QList<LabelEntry> labels{
        {"description", {QStringLiteral("description:"), QStringLiteral("descrizione:")}},
        {"homepage", {QStringLiteral("homepage:"), QStringLiteral("pagina web:")}},
        {"release_notes", {QStringLiteral("release notes:"), QStringLiteral("note di rilascio:")}},
        {"release_notes_url", {QStringLiteral("release notes url:"), QStringLiteral("url note di rilascio:")}},
        {"version", {QStringLiteral("version:"), QStringLiteral("versione:")}},
    };
    return labels;
}

namespace {
qsizetype indent_of(const QString& line) {
    return line.size() - text::lstrip(line).size();
}
}  // namespace

AppDetails parse_winget_show_output(const QString& output) {
    AppDetails details;
    const QStringList lines = text::split_lines(output);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString stripped = text::strip(lines.at(i));
        const QString lowered = text::lower(stripped);
        for (const LabelEntry& entry : labels()) {
            for (const QString& prefix : entry.prefixes) {
                if (!lowered.startsWith(prefix)) continue;
                // The prefixes are ASCII: as many characters of the printed line.
                QString value = text::strip(stripped.mid(prefix.size()));
                // A long value starts on the line below its label, indented under it. A
                // next line that is not indented deeper is another entry ("Homepage:"
                // left empty, then "License: MIT"), never this label's value.
                if (value.isEmpty() && i + 1 < lines.size() && indent_of(lines.at(i + 1)) > indent_of(lines.at(i)))
                    value = text::strip(lines.at(i + 1));
                if (!value.isEmpty()) *field_of(details, entry.field) = value;
            }
        }
    }
    return details;
}

std::optional<AppDetails> fetch_winget_details_within(const QString& package_id, int timeout_seconds) {
    if (package_id.isEmpty()) return std::nullopt;
    if (!is_safe_package_id(package_id)) {
        details_log().warning("Identificativo di pacchetto non valido rifiutato: %s", log_quoted(package_id));
        return std::nullopt;
    }
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    // The program is the file found in the folders of the search path, never the current folder.
    const RunResult run = run_command(QStringLiteral("winget"),
                                      {QStringLiteral("show"), QStringLiteral("--id"), package_id, QStringLiteral("--exact"),
                                       QStringLiteral("--accept-source-agreements"), QStringLiteral("--disable-interactivity")},
                                      options);
    if (!run.ok()) {
        const QString error = run.status == RunStatus::TimedOut
                                  ? QStringLiteral("'winget show' timed out after %1 seconds").arg(timeout_seconds)
                                  : run.error;
        details_log().debug("Impossibile recuperare i dettagli WinGet per %s: %s", package_id, error);
        return std::nullopt;
    }
    return parse_winget_show_output(run.output);
}

}  // namespace app_details_fetcher

std::optional<AppDetails> fetch_winget_details(const QString& package_id) {
    return app_details_fetcher::fetch_winget_details_within(package_id, app_details_fetcher::kRequestTimeoutSeconds);
}

}  // namespace keelgate
