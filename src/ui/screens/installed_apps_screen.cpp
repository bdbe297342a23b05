#include "ui/screens/installed_apps_screen.h"
#include "ui/screens/installed_apps_screen_internal.h"

#include "core/config.h"
#include "core/logger.h"
#include "core/scan_state.h"
#include "ui/common/even_heights.h"
#include "ui/common/line_edit_menu.h"
#include "ui/common/message_box.h"
#include "ui/common/page_scan.h"
#include "ui/program_state.h"
#include "ui/screens/app_card.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace keelgate {

namespace {

// The translation contexts of the texts in this file.
struct InstalledAppsScreenText {
    Q_DECLARE_TR_FUNCTIONS(InstalledAppsScreen)
};


}  // namespace

using namespace installed_apps_screen;

InstalledAppsScreen::InstalledAppsScreen(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 32, 28);
    layout->setSpacing(12);

    layout->addLayout(_build_header_row());

    auto* info_row = new QHBoxLayout;
    status_label_ = new QLabel(InstalledAppsScreenText::tr("Press \"Scan now\" to detect installed applications and available updates."));
    status_label_->setObjectName(QStringLiteral("screenPlaceholder"));
    status_label_->setTextFormat(Qt::PlainText);
    status_label_->setWordWrap(true);
    info_row->addWidget(status_label_, 1);
    last_scan_label_ = new QLabel;
    last_scan_label_->setObjectName(QStringLiteral("screenPlaceholder"));
    last_scan_label_->setTextFormat(Qt::PlainText);
    info_row->addWidget(last_scan_label_);
    layout->addLayout(info_row);

    auto* search_row = new QHBoxLayout;
    update_all_button_ = new QPushButton(InstalledAppsScreenText::tr("Update All"));
    update_all_button_->setCursor(Qt::PointingHandCursor);
    update_all_button_->setEnabled(false);
    connect(update_all_button_, &QPushButton::clicked, this, &InstalledAppsScreen::_start_update_all);
    search_row->addWidget(update_all_button_);
    search_box_ = new QLineEdit;
    search_box_->setPlaceholderText(InstalledAppsScreenText::tr("Search installed apps..."));
    search_box_->setAccessibleName(search_box_->placeholderText());
    connect(search_box_, &QLineEdit::textChanged, this, &InstalledAppsScreen::_on_search_changed);
    search_box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(search_box_, &QWidget::customContextMenuRequested, this, &InstalledAppsScreen::_on_search_box_context_menu);
    search_row->addWidget(search_box_, 1);
    even_heights({update_all_button_, search_box_});
    layout->addLayout(search_row);

    column_header_ = new ColumnHeader(this);
    layout->addWidget(column_header_);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cards_ = new CardColumn(this, scroll_);
    scroll_->setWidget(cards_);
    layout->addWidget(scroll_, 1);
    column_header_->align_with(scroll_);

    // The shared list: shown at once when another screen has scanned already.
    ScanState* scan_state = get_scan_state();
    connect(scan_state, &ScanState::apps_changed, this, &InstalledAppsScreen::_on_shared_apps_changed);
    if (scan_state->has_data())
        _on_shared_apps_changed(scan_state->apps());
    else
        _update_last_scan_label();

    // What runs in the program: shown now, and whenever it changes.
    ProgramState* state = get_program_state();
    connect(state, &ProgramState::operations_changed, this, &InstalledAppsScreen::show_operations);
    show_operations();
    follow_program_scan(this, {scan_button_, status_label_, InstalledAppsScreenText::tr("Scan now"),
                               InstalledAppsScreenText::tr("Scanning..."),
                               InstalledAppsScreenText::tr("Scan in progress, this may take a few seconds..."),
                               InstalledAppsScreenText::tr("Scan failed: {0}")});

    if (state->settings().scan_on_startup) QTimer::singleShot(0, this, &InstalledAppsScreen::_start_scan);
}

InstalledAppsScreen::~InstalledAppsScreen() = default;

QLayout* InstalledAppsScreen::_build_header_row() {
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(InstalledAppsScreenText::tr("Installed Apps"));
    title->setObjectName(QStringLiteral("screenTitle"));
    row->addWidget(title);
    row->addStretch(1);
    scan_button_ = new QPushButton(InstalledAppsScreenText::tr("Scan now"));
    scan_button_->setObjectName(QStringLiteral("primaryButton"));
    scan_button_->setCursor(Qt::PointingHandCursor);
    row->addWidget(scan_button_);
    return row;
}

// ---- the list ---------------------------------------------------------------------

// The list is drawn by _on_shared_apps_changed, as for every other receiver.
void InstalledAppsScreen::_start_scan() { get_program_state()->start_scan(); }

bool InstalledAppsScreen::_scan_running() const { return get_program_state()->is_scanning(); }

bool InstalledAppsScreen::_update_all_running() const { return get_program_state()->is_update_all_running(); }

void InstalledAppsScreen::show_operations() {
    const ProgramState* state = get_program_state();
    const bool any_update = std::any_of(current_apps_.cbegin(), current_apps_.cend(),
                                        [](const MergedAppPtr& app) { return app->has_update_available(); });
    // A disabled button passes the focus on to the filter box, which would select its
    // text: the list takes it instead.
    if (update_all_button_->hasFocus() && (state->is_busy() || !any_update)) scroll_->setFocus(Qt::OtherFocusReason);
    update_all_button_->setEnabled(!state->is_busy() && any_update);
    update_all_button_->setText(state->is_update_all_running() ? InstalledAppsScreenText::tr("Updating...")
                                                                : InstalledAppsScreenText::tr("Update All"));
    _render_cards(_filtered_apps());
}

void InstalledAppsScreen::_on_shared_apps_changed(const MergedAppList& apps) {
    current_apps_ = apps;
    _render_cards(_filtered_apps());
    _update_last_scan_label();
    show_operations();
    if (!apps.isEmpty()) {
        status_label_->setText(_status_summary_text(apps));
    } else {
        status_label_->setText(InstalledAppsScreenText::tr("No applications found. This is expected on non-Windows systems or if no detection source is available."));
    }
}

QString InstalledAppsScreen::_status_summary_text(const MergedAppList& apps) const {
    const auto updates =
        std::count_if(apps.cbegin(), apps.cend(), [](const MergedAppPtr& app) { return app->has_update_available(); });
    return text::fill_placeholders(
        InstalledAppsScreenText::tr("%n applications found | {1} to update", nullptr, static_cast<int>(apps.size())),
        {QString(), QString::number(updates)});
}

void InstalledAppsScreen::_update_last_scan_label() {
    const std::optional<QDateTime>& last_scan = get_scan_state()->last_scan();
    if (!last_scan) return;
    last_scan_label_->setText(text::fill_placeholders(InstalledAppsScreenText::tr("Last scan: {0}"),
                                                      {QLocale().toString(*last_scan, QLocale::ShortFormat)}));
}

MergedAppList InstalledAppsScreen::_filtered_apps() const {
    const QString needle = text::lower(text::strip(search_box_->text()));
    struct Entry {
        bool no_update;
        QString key;
        MergedAppPtr app;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(current_apps_.size()));
    for (const MergedAppPtr& app : current_apps_) {
        QString lowered = text::lower(app->name);
        if (!needle.isEmpty() && !lowered.contains(needle)) continue;
        entries.push_back({!app->has_update_available(), std::move(lowered), app});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.no_update != b.no_update) return b.no_update;
        return text::less_code_points(a.key, b.key);
    });
    MergedAppList result;
    result.reserve(static_cast<qsizetype>(entries.size()));
    for (Entry& entry : entries) result.append(std::move(entry.app));
    return result;
}

void InstalledAppsScreen::_on_search_changed(const QString& /*text*/) { _render_cards(_filtered_apps()); }

void InstalledAppsScreen::_on_search_box_context_menu(const QPoint& position) {
    show_line_edit_context_menu(search_box_, search_box_->mapToGlobal(position));
}

void InstalledAppsScreen::_render_cards(const MergedAppList& apps) { cards_->set_apps(apps); }

QList<AppCard*> InstalledAppsScreen::_shown_cards() const { return cards_->cards(); }

const MergedAppList& InstalledAppsScreen::_shown_apps() const { return cards_->apps(); }

bool InstalledAppsScreen::is_action_in_progress() const { return get_program_state()->is_busy(); }

std::optional<QString> InstalledAppsScreen::active_action_kind_for(const MergedApp& app) const {
    return get_program_state()->active_action_kind_for(app.signature);
}

// ---- actions --------------------------------------------------------------------

void InstalledAppsScreen::request_update(const MergedAppPtr& app) {
    const bool silent = get_program_state()->settings().installation_mode == QLatin1String("silent");
    get_program_state()->start_update(app, silent);
}

void InstalledAppsScreen::_start_update_all() { get_program_state()->start_update_all(current_apps_); }

}  // namespace keelgate
