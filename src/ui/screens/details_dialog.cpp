// The shared frame of the details dialogs: layout, background read and website link.

#include "ui/screens/details_dialog.h"

#include "core/logger.h"
#include "core/web_browser.h"
#include "ui/common/plain_label.h"
#include "ui/common/workers.h"
#include "ui/screens/installed_apps_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

QLabel* section_title(const QString& text) { return plain_label(text, "columnHeader"); }

}  // namespace

DetailsDialog::DetailsDialog(const Frame& frame, QWidget* parent)
    : QDialog(parent), logger_(frame.logger), link_failure_line_(frame.link_failure_line) {
    setWindowTitle(frame.window_title);
    resize(frame.size);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(frame.icon);
    header->addWidget(icon);
    auto* names = new QVBoxLayout;
    QLabel* name = plain_label(frame.name, "appCardName");
    name->setStyleSheet(QStringLiteral("font-size: 16px;"));
    names->addWidget(name);
    names->addWidget(plain_label(frame.subtitle, "screenPlaceholder"));
    header->addLayout(names, 1);
    layout->addLayout(header);

    rows_ = new QVBoxLayout;
    rows_->setSpacing(layout->spacing());
    layout->addLayout(rows_);

    layout->addWidget(section_title(frame.description_caption));
    description_label_ = plain_label(QString(), "appCardPublisher");
    description_label_->setWordWrap(true);
    layout->addWidget(description_label_);

    layout->addWidget(section_title(frame.website_caption));
    website_label_ = plain_label(QString(), "appCardPublisher");
    // Links go to the browser through our own opener, which takes web addresses only.
    connect(website_label_, &QLabel::linkActivated, this, &DetailsDialog::open_link);
    layout->addWidget(website_label_);

    layout->addStretch(1);

    auto* close_row = new QHBoxLayout;
    close_row->addStretch(1);
    auto* close = new QPushButton(frame.close_caption);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    close_row->addWidget(close);
    layout->addLayout(close_row);
}

QLabel* DetailsDialog::add_info_row(const QString& caption, const QString& value) {
    auto* row = new QHBoxLayout;
    row->addWidget(plain_label(caption, "screenPlaceholder"));
    row->addStretch(1);
    QLabel* value_label = plain_label(value, "appCardVersion");
    row->addWidget(value_label);
    rows_->addLayout(row);
    return value_label;
}

void DetailsDialog::show_website(const QString& address) {
    if (installed_apps_screen::is_web_address(address)) {
        // Escaped, so that quotes or markup in the address stay part of it.
        const QString escaped = address.toHtmlEscaped();
        website_label_->setTextFormat(Qt::RichText);
        website_label_->setText(QStringLiteral("<a href=\"") + escaped + QStringLiteral("\">") + escaped + QStringLiteral("</a>"));
        website_label_->setTextInteractionFlags(Qt::TextBrowserInteraction);
    } else {
        website_label_->setTextFormat(Qt::PlainText);
        website_label_->setText(address);
    }
}

void DetailsDialog::fetch_winget_details_of(const QString& package_id) {
    // The runner is this dialog's: when the dialog goes first, the late outcome is dropped.
    const auto done = [this](const std::optional<AppDetails>& details) {
        runner_ = nullptr;
        on_details_fetched(details);
    };
    runner_ = run_in_background(
        this, [package_id] { return fetch_winget_details(package_id); }, done,
        [done](const QString&) { done(std::nullopt); });
}

void DetailsDialog::open_link(const QString& link) {
    if (const std::optional<QString> error = open_web_page(link)) get_logger(logger_).warning(link_failure_line_, *error);
}

}  // namespace keelgate
