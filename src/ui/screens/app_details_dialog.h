#pragma once
// The details of one installed application: icon, name, publisher, installed version,
// install date, and the description and home page that WinGet knows, read in the
// background. Shown modally by the installed applications screen.

#include "core/app_details_fetcher.h"
#include "core/scanning/models.h"
#include "ui/common/workers.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;

namespace keelgate {


class AppDetailsDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the whole dialog and starts the details fetch; the caller runs exec().
    explicit AppDetailsDialog(const MergedApp& app, QWidget* parent = nullptr);

    static QLabel* _section_title(const QString& text);
    static QWidget* _info_row(const QString& label_text, const QString& value_text);
    // The registry's eight-digit install date in the locale's short date format, or
    // "Not available".
    static QString _format_date(const std::optional<QString>& raw);
    // A website as one safe link (an http or https address, escaped), else as plain
    // text. Sets the label's text format accordingly.
    static void _show_website(QLabel* label, const QString& address);

    void _on_details_fetched(const std::optional<keelgate::AppDetails>& details);

    // For tests.
    QLabel* _description() const { return description_label_; }
    QLabel* _website() const { return website_label_; }
    bool _fetch_running() const { return runner_ != nullptr; }

private:
    void _fetch_details(const MergedApp& app);
    // A link of the website label: handed to the browser; a failure is logged.
    void open_link(const QString& link);

    QPointer<ThreadRunner> runner_;
    QLabel* description_label_ = nullptr;
    QLabel* website_label_ = nullptr;
    // The application has a website of its own, which WinGet's home page never replaces.
    bool has_own_website_ = false;
};

}  // namespace keelgate
