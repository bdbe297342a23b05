#pragma once
// Searching the catalogues of WinGet and Chocolatey: each manager's search command run
// as a child process, its console output read back into SearchResult records (WinGet's
// column table, Chocolatey's "|"-separated lines). Everything blocks the caller.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate {

struct SearchResult {
    QString name;
    std::optional<QString> version;
    std::optional<QString> package_id;
    QString source;  // "winget" or "chocolatey"
    std::optional<QString> description;

    bool operator==(const SearchResult&) const = default;
};

// The trimmed query searched with WinGet, then with Chocolatey (each only when found on
// the search path): all WinGet rows first, at most 30 from each. Empty for a blank query.
QList<SearchResult> search_packages(const QString& query);

// The description line of a package as "winget show" / "choco info" print it; absent
// when there is none or the command did not run to its end.
std::optional<QString> fetch_winget_description(const QString& package_id);
std::optional<QString> fetch_chocolatey_description(const QString& package_id);

namespace search_service {

inline constexpr int kSearchTimeoutSeconds = 30;
inline constexpr int kMaxResultsPerSource = 30;
inline constexpr int kDescriptionFetchTimeoutSeconds = 15;
const QStringList& description_labels();

// One manager's search; `timeout_seconds` other than the default only in tests.
QList<SearchResult> _search_winget(const QString& query, int timeout_seconds = kSearchTimeoutSeconds);
QList<SearchResult> _search_chocolatey(const QString& query, int timeout_seconds = kSearchTimeoutSeconds);

QList<SearchResult> _parse_winget_search_output(const QString& raw_output);
QList<SearchResult> _parse_chocolatey_search_output(const QString& raw_output);

// The rest of the first line that begins with one of `labels` (lower case), trimmed;
// absent when that rest is empty or no line is labelled.
std::optional<QString> _extract_labeled_line(const QString& output, const QStringList& labels);

std::optional<QString> _fetch_winget_description(const QString& package_id, int timeout_seconds);
std::optional<QString> _fetch_chocolatey_description(const QString& package_id, int timeout_seconds);

}  // namespace search_service

}  // namespace keelgate
