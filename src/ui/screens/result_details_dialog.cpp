#include "ui/screens/result_details_dialog.h"

#include "core/logger.h"
#include "core/web_browser.h"
#include "ui/common/icons.h"
#include "ui/common/workers.h"
#include "ui/screens/installed_apps_screen.h"
#include "ui/theme.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation contexts of the texts in this file.
struct ResultDetailsDialogText {
    Q_DECLARE_TR_FUNCTIONS(ResultDetailsDialog)
};

Logger& log() { return get_logger(QStringLiteral("ui.screens.search_apps_screen")); }

QLabel* plain_label(const QString& text, const char* object_name) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(object_name));
    return label;
}

QLabel* section_title(const QString& text) { return plain_label(text, "columnHeader"); }

}  // namespace

ResultDetailsDialog::ResultDetailsDialog(const QString& name, const std::optional<QString>& package_id,
                                         const QString& source, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(text::fill_placeholders(ResultDetailsDialogText::tr("Details - {0}"), {name}));
    resize(480, 380);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* icon_label = new QLabel;
    icon_label->setPixmap(icon_pixmap(QStringLiteral("fa5s.box-open"), COLORS.color("text_secondary"), QSize(40, 40)));
    header->addWidget(icon_label);
    auto* text_column = new QVBoxLayout;
    QLabel* name_label = plain_label(name, "appCardName");
    name_label->setStyleSheet(QStringLiteral("font-size: 16px;"));
    text_column->addWidget(name_label);
    text_column->addWidget(plain_label(package_id.value_or(QString()), "screenPlaceholder"));
    header->addLayout(text_column, 1);
    layout->addLayout(header);

    const QString loading = ResultDetailsDialogText::tr("Loading...");
    auto* version_row = new QHBoxLayout;
    version_row->addWidget(plain_label(ResultDetailsDialogText::tr("Version"), "screenPlaceholder"));
    version_row->addStretch(1);
    version_value_label_ = plain_label(loading, "appCardVersion");
    version_row->addWidget(version_value_label_);
    layout->addLayout(version_row);

    layout->addWidget(section_title(ResultDetailsDialogText::tr("Description")));
    description_label_ = plain_label(loading, "appCardPublisher");
    description_label_->setWordWrap(true);
    layout->addWidget(description_label_);

    layout->addWidget(section_title(ResultDetailsDialogText::tr("Website")));
    website_label_ = plain_label(loading, "appCardPublisher");
    // Links go to the browser through our own opener, which takes web addresses only.
    connect(website_label_, &QLabel::linkActivated, this, &ResultDetailsDialog::on_link_activated);
    layout->addWidget(website_label_);

    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close_button = new QPushButton(ResultDetailsDialogText::tr("Close"));
    connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close_button);
    layout->addLayout(buttons);

    fetch_details(package_id, source);
}

void ResultDetailsDialog::fetch_details(const std::optional<QString>& package_id, const QString& source) {
    if (!package_id || package_id->isEmpty() || source != QLatin1String("winget")) {
        on_details_fetched(std::nullopt);
        return;
    }
    // The runner is this dialog's: when the dialog goes first, the late outcome is dropped.
    runner_ = run_in_background(
        this, [id = *package_id] { return fetch_winget_details(id); },
        [this](const std::optional<AppDetails>& details) { on_details_fetched(details); },
        [this](const QString&) { on_details_fetched(std::nullopt); });
}

bool ResultDetailsDialog::is_linkable_homepage(const QString& homepage) {
    // A quote or an angle bracket has no place in a home page that WinGet reports: such a
    // value is shown as it is, never as a link.
    if (homepage.contains(QLatin1Char('"')) || homepage.contains(QLatin1Char('<'))) return false;
    return installed_apps_screen::is_web_address(homepage);
}

void ResultDetailsDialog::on_details_fetched(const std::optional<AppDetails>& details) {
    runner_ = nullptr;
    const QString not_available = ResultDetailsDialogText::tr("Not available");
    auto value_or_missing = [&](const std::optional<QString>& value) {
        return value && !value->isEmpty() ? *value : not_available;
    };
    if (!details) {
        version_value_label_->setText(not_available);
        description_label_->setText(not_available);
        website_label_->setText(not_available);
        return;
    }
    version_value_label_->setText(value_or_missing(details->version));
    description_label_->setText(value_or_missing(details->description));

    const QString homepage = value_or_missing(details->homepage);
    if (details->homepage && !details->homepage->isEmpty() && is_linkable_homepage(homepage)) {
        const QString escaped = homepage.toHtmlEscaped();
        website_label_->setTextFormat(Qt::RichText);
        website_label_->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(escaped));
        website_label_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    } else {
        website_label_->setTextFormat(Qt::PlainText);
        website_label_->setText(homepage);
    }
}

void ResultDetailsDialog::on_link_activated(const QString& link) {
    if (const std::optional<QString> error = open_web_page(link)) {
        log().warning("Impossibile aprire il sito del pacchetto: %s", *error);
    }
}

}  // namespace keelgate
