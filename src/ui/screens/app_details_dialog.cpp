// The details dialog of an installed application: the frame filled with the
// application's own record, its install date in the locale's format, and the description
// and home page that WinGet knows.

#include "ui/screens/app_details_dialog.h"

#include "ui/common/link_label.h"
#include "ui/screens/app_card_internal.h"
#include "utils/text.h"

#include <QChar>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLocale>

namespace keelgate {

namespace {

// The texts of the dialog, in its translation context.
struct AppDetailsDialogText {
    Q_DECLARE_TR_FUNCTIONS(AppDetailsDialog)
};

QString not_available() { return AppDetailsDialogText::tr("Not available"); }

// The decimal value of a run of decimal digits of any script; absent when one of them
// is no decimal digit (a superscript digit, for instance).
std::optional<int> decimal_value(const QList<uint>& digits) {
    int value = 0;
    for (const uint c : digits) {
        if (QChar::category(c) != QChar::Number_DecimalDigit) return std::nullopt;
        value = value * 10 + QChar::digitValue(c);
    }
    return value;
}

bool is_digit_character(uint c) {
    // Decimal digits and the other digit characters (superscripts, circled digits...).
    return QChar::category(c) == QChar::Number_DecimalDigit || QChar::digitValue(c) >= 0;
}

DetailsDialog::Frame frame_of(const MergedApp& app) {
    return {
        .window_title = text::fill_placeholders(AppDetailsDialogText::tr("Details - {0}"), {app.name}),
        .size = QSize(480, 400),
        .icon = installed_apps_screen::app_icon(app).pixmap(48, 48),
        .name = app.name,
        .subtitle = app.display_publisher(),
        .description_caption = AppDetailsDialogText::tr("Description"),
        .website_caption = AppDetailsDialogText::tr("Website"),
        .close_caption = AppDetailsDialogText::tr("Close"),
        .logger = QStringLiteral("ui.screens.installed_apps_screen"),
        .link_failure_line = "Impossibile aprire il browser per il sito web: %s",
    };
}

}  // namespace

AppDetailsDialog::AppDetailsDialog(const MergedApp& app, QWidget* parent) : DetailsDialog(frame_of(app), parent) {
    add_info_row(AppDetailsDialogText::tr("Installed version"), app.display_version());
    add_info_row(AppDetailsDialogText::tr("Install date"), format_install_date(app.install_date));

    has_own_website_ = app.website_url && !app.website_url->isEmpty();
    if (has_own_website_)
        show_website(*app.website_url);
    else
        website_label()->show_plain(not_available());

    const QString package_id = app.package_ids.get(QStringLiteral("winget")).value_or(QString());
    if (package_id.isEmpty()) {
        description_label()->setText(not_available());
    } else {
        description_label()->setText(AppDetailsDialogText::tr("Loading..."));
        fetch_winget_details_of(package_id);
    }
}

QString AppDetailsDialog::format_install_date(const std::optional<QString>& raw) {
    if (!raw || raw->isEmpty()) return not_available();
    const QList<uint> chars = raw->toUcs4();
    if (chars.size() != 8) return not_available();
    for (const uint c : chars)
        if (!is_digit_character(c)) return not_available();
    const std::optional<int> year = decimal_value(chars.mid(0, 4));
    const std::optional<int> month = decimal_value(chars.mid(4, 2));
    const std::optional<int> day = decimal_value(chars.mid(6, 2));
    if (!year || !month || !day) return not_available();
    const QDate date(*year, *month, *day);
    if (!date.isValid()) return not_available();
    return QLocale().toString(date, QLocale::ShortFormat);
}

void AppDetailsDialog::on_details_fetched(const std::optional<AppDetails>& details) {
    if (!details) {
        description_label()->setText(not_available());
        return;
    }
    description_label()->setText(details->description && !details->description->isEmpty() ? *details->description
                                                                                           : not_available());
    if (details->homepage && !details->homepage->isEmpty() && !has_own_website_) show_website(*details->homepage);
}

}  // namespace keelgate
