#include "ui/screens/app_details_dialog.h"

#include "core/logger.h"
#include "core/web_browser.h"
#include "ui/common/workers.h"
#include "ui/screens/app_card_internal.h"
#include "ui/screens/installed_apps_screen.h"
#include "utils/text.h"

#include <QChar>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation contexts of the texts in this file.
struct AppDetailsDialogText {
    Q_DECLARE_TR_FUNCTIONS(AppDetailsDialog)
};

Logger& log() { return get_logger(QStringLiteral("ui.screens.installed_apps_screen")); }

QString not_available() { return AppDetailsDialogText::tr("Not available"); }

QLabel* plain_label(const QString& text, const char* object_name) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(object_name));
    return label;
}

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

}  // namespace

AppDetailsDialog::AppDetailsDialog(const MergedApp& app, QWidget* parent) : QDialog(parent) {
    setWindowTitle(text::fill_placeholders(AppDetailsDialogText::tr("Details - {0}"), {app.name}));
    resize(480, 400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(installed_apps_screen::app_icon(app).pixmap(48, 48));
    header->addWidget(icon);
    auto* names = new QVBoxLayout;
    QLabel* name = plain_label(app.name, "appCardName");
    name->setStyleSheet(QStringLiteral("font-size: 16px;"));
    names->addWidget(name);
    names->addWidget(plain_label(app.display_publisher(), "screenPlaceholder"));
    header->addLayout(names, 1);
    layout->addLayout(header);

    layout->addWidget(_info_row(AppDetailsDialogText::tr("Installed version"), app.display_version()));
    layout->addWidget(_info_row(AppDetailsDialogText::tr("Install date"), _format_date(app.install_date)));

    description_label_ = plain_label(AppDetailsDialogText::tr("Loading..."), "appCardPublisher");
    description_label_->setWordWrap(true);
    layout->addWidget(_section_title(AppDetailsDialogText::tr("Description")));
    layout->addWidget(description_label_);

    website_label_ = plain_label(QString(), "appCardPublisher");
    // Links go to the browser through our own opener, which takes web addresses only.
    connect(website_label_, &QLabel::linkActivated, this, &AppDetailsDialog::open_link);
    has_own_website_ = app.website_url && !app.website_url->isEmpty();
    if (has_own_website_)
        _show_website(website_label_, *app.website_url);
    else
        website_label_->setText(not_available());
    layout->addWidget(_section_title(AppDetailsDialogText::tr("Website")));
    layout->addWidget(website_label_);

    layout->addStretch(1);

    auto* close_row = new QHBoxLayout;
    close_row->addStretch(1);
    auto* close = new QPushButton(AppDetailsDialogText::tr("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    close_row->addWidget(close);
    layout->addLayout(close_row);

    _fetch_details(app);
}

QLabel* AppDetailsDialog::_section_title(const QString& text) { return plain_label(text, "columnHeader"); }

QWidget* AppDetailsDialog::_info_row(const QString& label_text, const QString& value_text) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plain_label(label_text, "screenPlaceholder"));
    layout->addStretch(1);
    layout->addWidget(plain_label(value_text, "appCardVersion"));
    return row;
}

QString AppDetailsDialog::_format_date(const std::optional<QString>& raw) {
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

void AppDetailsDialog::_show_website(QLabel* label, const QString& address) {
    if (installed_apps_screen::is_web_address(address)) {
        const QString escaped = address.toHtmlEscaped();
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<a href=\"") + escaped + QStringLiteral("\">") + escaped + QStringLiteral("</a>"));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(address);
    }
}

void AppDetailsDialog::open_link(const QString& link) {
    if (const std::optional<QString> error = open_web_page(link))
        log().warning("Impossibile aprire il browser per il sito web: %s", *error);
}

void AppDetailsDialog::_fetch_details(const MergedApp& app) {
    const QString package_id = app.package_ids.get(QStringLiteral("winget")).value_or(QString());
    if (package_id.isEmpty()) {
        description_label_->setText(not_available());
        return;
    }
    runner_ = run_in_background(
        this, [package_id] { return fetch_winget_details(package_id); },
        [this](const std::optional<AppDetails>& details) { _on_details_fetched(details); },
        [this](const QString&) { _on_details_fetched(std::nullopt); });
}

void AppDetailsDialog::_on_details_fetched(const std::optional<AppDetails>& details) {
    runner_ = nullptr;
    if (!details) {
        description_label_->setText(not_available());
        return;
    }
    description_label_->setText(details->description && !details->description->isEmpty() ? *details->description
                                                                                         : not_available());
    if (details->homepage && !details->homepage->isEmpty() && !has_own_website_)
        _show_website(website_label_, *details->homepage);
}

}  // namespace keelgate
