#include "ui/screens/installed_apps_screen.h"
#include "ui/screens/installed_apps_screen_internal.h"

#include "core/config.h"
#include "core/logger.h"
#include "core/scan_state.h"
#include "ui/common/line_edit_menu.h"
#include "ui/common/message_box.h"
#include "ui/common/notifier.h"
#include "ui/common/page_scan.h"
#include "ui/common/workers.h"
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

Logger& log() { return get_logger(QStringLiteral("ui.screens.installed_apps_screen")); }

// The settings at this moment; when the data folder cannot be made (the only error
// load_settings lets through), the defaults, so that an action or a queue in progress
// goes on instead of stopping half-way.
Settings current_settings() {
    try {
        return load_settings();
    } catch (const std::exception& error) {
        log().warning("Impossibile leggere le impostazioni, uso i valori di default: %s", error);
        return Settings{};
    }
}

const QString kUpdate = QStringLiteral("update");
const QString kUninstall = QStringLiteral("uninstall");

}  // namespace

namespace installed_apps_screen {

QString _action_error_detail(const QString& message) {
    QString detail = text::strip(message);
    if (detail.isEmpty()) return InstalledAppsScreenText::tr("No further details were returned.");
    // At most 500 code points, then an ellipsis.
    constexpr qsizetype kLimit = 500;
    qsizetype code_points = 0;
    for (qsizetype i = 0; i < detail.size(); ++i) {
        if (code_points == kLimit) return detail.left(i) + QChar(0x2026);
        if (detail.at(i).isHighSurrogate() && i + 1 < detail.size() && detail.at(i + 1).isLowSurrogate()) ++i;
        ++code_points;
    }
    return detail;
}

}  // namespace installed_apps_screen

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
    layout->addLayout(search_row);

    column_header_ = new ColumnHeader(this);
    layout->addWidget(column_header_);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cards_ = new CardColumn(this, scroll);
    scroll->setWidget(cards_);
    layout->addWidget(scroll, 1);
    column_header_->align_with(scroll);

    // The shared list: shown at once when another screen has scanned already.
    ScanState* scan_state = get_scan_state();
    connect(scan_state, &ScanState::apps_changed, this, &InstalledAppsScreen::_on_shared_apps_changed);
    if (scan_state->has_data())
        _on_shared_apps_changed(scan_state->apps());
    else
        _update_last_scan_label();

    if (current_settings().scan_on_startup) QTimer::singleShot(0, this, &InstalledAppsScreen::_start_scan);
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
    connect(scan_button_, &QPushButton::clicked, this, &InstalledAppsScreen::_start_scan);
    row->addWidget(scan_button_);
    return row;
}

// ---- the list ---------------------------------------------------------------------

void InstalledAppsScreen::start_scan() {
    if (action_in_progress_) return;
    _start_scan();
}

void InstalledAppsScreen::_start_scan() {
    if (_scan_running()) return;
    // The list is drawn by _on_shared_apps_changed, as for every other receiver.
    runner_ = start_page_scan(this, {scan_button_, status_label_, InstalledAppsScreenText::tr("Scan now"),
                                     InstalledAppsScreenText::tr("Scanning..."),
                                     InstalledAppsScreenText::tr("Scan in progress, this may take a few seconds..."),
                                     InstalledAppsScreenText::tr("Scan failed: {0}")});
}

void InstalledAppsScreen::_on_shared_apps_changed(const MergedAppList& apps) {
    current_apps_ = apps;
    _render_cards(_filtered_apps());
    _update_last_scan_label();
    const bool any_update =
        std::any_of(apps.cbegin(), apps.cend(), [](const MergedAppPtr& app) { return app->has_update_available(); });
    update_all_button_->setEnabled(!action_in_progress_ && any_update);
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
        InstalledAppsScreenText::tr("{0} applications found | {1} to update"),
        {QString::number(apps.size()), QString::number(updates)});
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

std::optional<QString> InstalledAppsScreen::active_action_kind_for(const MergedApp& app) const {
    if (!action_in_progress_ || !active_signature_ || *active_signature_ != app.signature()) return std::nullopt;
    return active_action_kind_;
}

// ---- actions --------------------------------------------------------------------

void InstalledAppsScreen::request_update(const MergedAppPtr& app) {
    if (action_in_progress_) return;
    const bool silent = current_settings().installation_mode == QLatin1String("silent");
    _run_action_for_app(app, kUpdate, silent, &InstalledAppsScreen::_finish_single_action);
}

void InstalledAppsScreen::_start_update_all() {
    // Between two items of a run (a failure box open) no second run may start either.
    if (action_in_progress_ || update_all_active_) return;
    MergedAppList queue;
    for (const MergedAppPtr& app : current_apps_)
        if (app->has_update_available()) queue.append(app);
    if (queue.isEmpty()) return;
    update_queue_ = queue;
    update_all_active_ = true;
    update_all_button_->setEnabled(false);
    update_all_button_->setText(InstalledAppsScreenText::tr("Updating..."));
    get_notifier()->notify_update_all_started(static_cast<int>(queue.size()));
    _process_update_queue();
}

void InstalledAppsScreen::_process_update_queue() {
    if (update_queue_.isEmpty()) {
        update_all_active_ = false;
        update_all_button_->setText(InstalledAppsScreenText::tr("Update All"));
        _finish_single_action();
        return;
    }
    const MergedAppPtr next = update_queue_.takeFirst();
    // Read again for every item: a change of the mode during the run applies to the rest.
    const bool silent = current_settings().installation_mode == QLatin1String("silent");
    _run_action_for_app(next, kUpdate, silent, &InstalledAppsScreen::_process_update_queue);
}

void InstalledAppsScreen::_finish_single_action() { _start_scan(); }

void InstalledAppsScreen::_run_action_for_app(const MergedAppPtr& app, const QString& kind, bool silent,
                                              ThenCallback then_callback) {
    action_in_progress_ = true;
    active_signature_ = app->signature();
    active_action_kind_ = kind;
    update_all_button_->setEnabled(false);
    _render_cards(_filtered_apps());

    const QString primary_source = current_settings().primary_source;
    if (kind == kUpdate) {
        if (!update_all_active_) get_notifier()->notify_update_started(app->name);
    } else {
        get_notifier()->notify_uninstall_started(app->name);
    }

    // The worker reads a copy: the screen may change the shared record meanwhile
    // ("Ignore this version only").
    const MergedApp record = *app;
    auto* runner = new ThreadRunner(this, [record, kind, silent, primary_source] {
        return kind == kUpdate ? update_app(record, silent, primary_source) : uninstall_app(record, silent, primary_source);
    });
    active_action_runner_ = runner;
    connect(runner, &ThreadRunner::finished, this, [this, runner, app, kind, then_callback](const QVariant& result) {
        runner->deleteLater();
        _on_action_finished(result.value<ActionResult>(), kind, app->name, then_callback);
    });
    connect(runner, &ThreadRunner::failed, this, [this, runner, app, kind, then_callback](const QString& message) {
        runner->deleteLater();
        _on_action_finished(ActionResult{.success = false, .message = message}, kind, app->name, then_callback);
    });
    runner->start();
}

void InstalledAppsScreen::_on_action_finished(const ActionResult& result, QString kind, QString app_name,
                                              ThenCallback then_callback) {
    active_action_runner_ = nullptr;
    active_signature_.reset();
    active_action_kind_.reset();
    action_in_progress_ = false;

    // The boxes run their own event loop; the screen may be gone when they return.
    const QPointer<InstalledAppsScreen> self(this);
    if (!result.success) {
        log().warning("Azione non riuscita: %s", result.message);
        _show_action_error(kind, app_name, result.message);
    } else if (result.reboot_required) {
        _show_reboot_required_notice(kind, app_name);
    }
    if (!self) return;
    (this->*then_callback)();
}

void InstalledAppsScreen::_show_reboot_required_notice(const QString& kind, const QString& app_name) {
    const QString text =
        kind == kUpdate
            ? InstalledAppsScreenText::tr("\"{0}\" was updated, but your computer needs to restart to finish the process. "
                                          "It was NOT restarted automatically \u2014 please restart it whenever you're ready.")
            : InstalledAppsScreenText::tr("\"{0}\" was uninstalled, but your computer needs to restart to finish the process. "
                                          "It was NOT restarted automatically \u2014 please restart it whenever you're ready.");
    run_message_box(QMessageBox::Information, InstalledAppsScreenText::tr("Restart required"),
                    text::fill_placeholders(text, {app_name}), QMessageBox::Ok);
}

void InstalledAppsScreen::_show_action_error(const QString& kind, const QString& app_name, const QString& message) {
    const QString detail = _action_error_detail(message);
    QString title;
    QString text;
    if (kind == kUpdate) {
        title = InstalledAppsScreenText::tr("Update failed");
        text = InstalledAppsScreenText::tr("The update could not be completed for \"{0}\".\n\n{1}");
    } else {
        title = InstalledAppsScreenText::tr("Uninstall failed");
        text = InstalledAppsScreenText::tr("The uninstall could not be completed for \"{0}\".\n\n{1}");
    }
    run_message_box(QMessageBox::Warning, title, text::fill_placeholders(text, {app_name, detail}), QMessageBox::Ok);
}

int InstalledAppsScreen::run_message_box(int icon, const QString& title, const QString& text, int buttons) {
    return show_message_box(this, static_cast<QMessageBox::Icon>(icon), title, text,
                            static_cast<QMessageBox::StandardButtons>(buttons));
}

}  // namespace keelgate
