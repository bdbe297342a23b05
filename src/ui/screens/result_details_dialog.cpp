// The details dialog of a package of the search page: the frame filled with the version,
// description and website that WinGet reports.

#include "ui/screens/result_details_dialog.h"

#include "ui/common/elided_label.h"
#include "ui/common/icons.h"
#include "ui/common/link_label.h"
#include "ui/theme.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QLabel>

namespace keelgate {

namespace {

// The texts of the dialog, in its translation context.
struct ResultDetailsDialogText {
    Q_DECLARE_TR_FUNCTIONS(ResultDetailsDialog)
};

// A free function because its result is an argument of the base class constructor, which runs
// before any member of the dialog exists. The name is filled in after translation, so a language
// may place it freely: "Details - {0}" with "Foo" gives "Details - Foo".
DetailsDialog::Frame frame_of(const QString& name, const std::optional<QString>& package_id) {
    return {
        .window_title = text::fill_placeholders(ResultDetailsDialogText::tr("Details - {0}"), {name}),
        .size = QSize(480, 380),
        .icon = icon_pixmap(QStringLiteral("fa5s.box-open"), COLORS.color("text_secondary"), QSize(40, 40)),
        .name = name,
        .subtitle = package_id.value_or(QString()),
        .description_caption = ResultDetailsDialogText::tr("Description"),
        .website_caption = ResultDetailsDialogText::tr("Website"),
        .close_caption = ResultDetailsDialogText::tr("Close"),
        .logger = QStringLiteral("ui.screens.search_apps_screen"),
        .link_failure_line = "Impossibile aprire il sito del pacchetto: %s",
    };
}

}  // namespace

ResultDetailsDialog::ResultDetailsDialog(const QString& name, const std::optional<QString>& package_id,
                                         const QString& source, QWidget* parent)
    : DetailsDialog(frame_of(name, package_id), parent) {
    const QString loading = ResultDetailsDialogText::tr("Loading...");
    // The row has to exist before the branch below, since on_details_fetched() writes through
    // version_label_ and may run within this constructor.
    version_label_ = add_info_row(ResultDetailsDialogText::tr("Version"), loading);
    description_label()->setText(loading);
    website_label()->show_plain(loading);

    // Any other source, or a missing or empty identifier, starts no fetch and goes straight to the
    // "Not available" texts. That direct call is made during construction, so it reaches this
    // class's version even if a derived class overrides it.
    if (package_id && !package_id->isEmpty() && source == QLatin1String("winget"))
        fetch_winget_details_of(*package_id);
    else
        on_details_fetched(std::nullopt);
}

void ResultDetailsDialog::on_details_fetched(const std::optional<AppDetails>& details) {
    const QString not_available = ResultDetailsDialogText::tr("Not available");
    // Absent and empty values count alike as missing: a version of "" shows "Not available", while
    // "1.2" is shown as it is.
    const auto value_or_missing = [&](const std::optional<QString>& value) {
        return value && !value->isEmpty() ? *value : not_available;
    };
    if (!details) {
        version_label_->set_full_text(not_available);
        description_label()->setText(not_available);
        website_label()->show_plain(not_available);
        return;
    }
    version_label_->set_full_text(value_or_missing(details->version));
    description_label()->setText(value_or_missing(details->description));
    // Without a homepage this passes the "Not available" text, so show_website() must accept text
    // that is no address.
    show_website(value_or_missing(details->homepage));
}

}  // namespace keelgate
