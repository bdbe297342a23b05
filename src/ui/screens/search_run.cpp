// The package search as a background job that never throws.

#include "ui/screens/search_run.h"

#include "core/exception_hooks.h"
#include "core/logger.h"

namespace keelgate::search_apps_screen {

// Blocks the calling thread and folds both endings into one value: rows with `error` unset, or an
// empty list with the error text.
SearchOutcome run_search(const QString& query) {
    try {
        return SearchOutcome{search_packages(query), std::nullopt};
    } catch (...) {
        // `catch (...)` gives no object to read, so this pointer supplies both the log report and
        // the returned text.
        const std::exception_ptr error = std::current_exception();
        get_logger(QStringLiteral("ui.screens.search_apps_screen"))
            .log_with_report(LogLevel::Error, "Errore imprevisto durante la ricerca", {}, exception_report(error));
        return SearchOutcome{{}, exception_message(error)};
    }
}

}  // namespace keelgate::search_apps_screen
