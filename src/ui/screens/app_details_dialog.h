#pragma once
// The details of one installed application: icon, name, publisher, installed version,
// install date, and the description and home page that WinGet knows, read in the
// background. Shown modally by the installed applications screen.

#include "core/scanning/models.h"
#include "ui/screens/details_dialog.h"

#include <QString>

#include <optional>

namespace keelgate {

class AppDetailsDialog : public DetailsDialog {
    Q_OBJECT
public:
    // Builds the whole dialog and starts the details fetch; the caller runs exec().
    explicit AppDetailsDialog(const MergedApp& app, QWidget* parent = nullptr);

    // The registry's eight-digit install date in the locale's short date format, or
    // "Not available".
    static QString format_install_date(const std::optional<QString>& raw);

protected:
    void on_details_fetched(const std::optional<AppDetails>& details) override;

private:
    // The application has a website of its own, which WinGet's home page never replaces.
    bool has_own_website_ = false;
};

}  // namespace keelgate
