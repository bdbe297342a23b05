#pragma once
// The details of one WinGet package (description, home page, release notes and their
// address, version), read from the labelled lines that "winget show" prints.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace keelgate {

struct AppDetails {
    std::optional<QString> description;
    std::optional<QString> homepage;
    std::optional<QString> release_notes;
    std::optional<QString> release_notes_url;
    std::optional<QString> version;

    bool operator==(const AppDetails&) const = default;
};

// Runs "winget show" for the exact identifier and parses what it printed (also after a
// failing exit code). Absent for an empty identifier, or when the command did not run
// to its end (not found, not startable, time limit). Blocking.
std::optional<AppDetails> fetch_winget_details(const QString& package_id);

namespace app_details_fetcher {

inline constexpr int kRequestTimeoutSeconds = 15;

// Field name and its label prefixes (lower case, ending with a colon), English first.
struct LabelEntry {
    const char* field;
    QStringList prefixes;
};
const QList<LabelEntry>& labels();

}  // namespace app_details_fetcher

}  // namespace keelgate
