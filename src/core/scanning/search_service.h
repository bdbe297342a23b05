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

}  // namespace search_service

}  // namespace keelgate
