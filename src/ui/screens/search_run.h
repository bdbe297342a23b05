#pragma once
// The package search of the search page as a background job: both package managers
// searched at once, with an unexpected failure turned into an error text.

#include "core/scanning/search_service.h"

#include <QList>
#include <QString>

#include <optional>

namespace keelgate::search_apps_screen {

// The result of a search in the background: the rows, or the text of an unexpected error.
struct SearchOutcome {
    QList<SearchResult> results;
    std::optional<QString> error;
};

// The blocking search of both package managers, for a background job. An unexpected
// failure is logged ("Errore imprevisto durante la ricerca") and returned as `error`.
SearchOutcome run_search(const QString& query);

}  // namespace keelgate::search_apps_screen
