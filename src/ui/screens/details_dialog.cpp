// The shared frame of the details dialogs: layout, background read and website link.

#include "ui/screens/details_dialog.h"

#include "app/workers.h"
#include "core/logger.h"
#include "core/web_browser.h"
#include "ui/common/elided_label.h"
#include "ui/common/link_label.h"
#include "ui/common/plain_label.h"
#include "ui/screens/installed_apps_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// Pixels of the screen's width kept for the window frame around the dialog.
constexpr int kFrameAllowance = 32;

QLabel* section_title(const QString& text) { return plain_label(text, "columnHeader"); }

// A one-line outside text that asks for its whole width but gives way down to nothing,
// ending in "…" (see ElidedLabel).
ElidedLabel* yielding_label(const QString& text, const char* object_name) {
    ElidedLabel* label = elided_label(text, object_name);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return label;
}

}  // namespace

DetailsDialog::DetailsDialog(const Frame& frame, QWidget* parent)
    : QDialog(parent), logger_(frame.logger), link_failure_line_(frame.link_failure_line), first_width_(frame.size.width()) {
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
    ElidedLabel* name = yielding_label(frame.name, "appCardName");
    name->setStyleSheet(QStringLiteral("font-size: 16px;"));
    names->addWidget(name);
    names->addWidget(yielding_label(frame.subtitle, "screenPlaceholder"));
    header->addLayout(names, 1);
    layout->addLayout(header);

    rows_ = new QVBoxLayout;
    rows_->setSpacing(layout->spacing());
    layout->addLayout(rows_);

    layout->addWidget(section_title(frame.description_caption));
    description_label_ = plain_label(QString(), "appCardPublisher");
    description_label_->setWordWrap(true);
    // Wrapped to the dialog's width; only a word wider than the screen would not fit.
    description_label_->setMinimumWidth(1);
    layout->addWidget(description_label_);

    layout->addWidget(section_title(frame.website_caption));
    website_label_ = new LinkLabel;
    website_label_->setObjectName(QStringLiteral("appCardPublisher"));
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

ElidedLabel* DetailsDialog::add_info_row(const QString& caption, const QString& value) {
    auto* row = new QHBoxLayout;
    row->addWidget(plain_label(caption, "screenPlaceholder"));
    row->addStretch(1);
    ElidedLabel* value_label = yielding_label(value, "appCardVersion");
    value_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value_label);
    rows_->addLayout(row);
    return value_label;
}

void DetailsDialog::show_website(const QString& address) {
    if (installed_apps_screen::is_web_address(address))
        website_label_->show_link(address);
    else
        website_label_->show_plain(address);
}

void DetailsDialog::setVisible(bool visible) {
    // Sized before QDialog places it over its parent, which keeps it on the screen.
    if (visible && !fitted_) {
        fitted_ = true;
        ensurePolished();
        // The screen it opens on: its parent's, where QDialog centres it; room kept for the
        // window's frame, which is not known before it is shown.
        const QScreen* on = parentWidget() ? parentWidget()->window()->screen() : screen();
        const int available = qMax(on->availableGeometry().width() - kFrameAllowance, 1);
        setMaximumWidth(available);
        resize(qBound(qMin(first_width_, available), sizeHint().width(), available), height());
    }
    QDialog::setVisible(visible);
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
