// The installed applications page: its widgets, the list as filtered and ordered for the
// cards, the status line and "Update All". The context menu and its commands are in
// installed_apps_menu.cpp.

#include "ui/screens/installed_apps_screen.h"

#include "app/program_state.h"
#include "core/config.h"
#include "ui/common/even_heights.h"
#include "ui/common/line_edit_menu.h"
#include "ui/common/page_layout.h"
#include "ui/common/page_scan.h"
#include "ui/screens/app_card.h"
#include "ui/screens/card_column.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace keelgate {

namespace {

// The page's texts, translated in the context "InstalledAppsScreen".
struct InstalledAppsScreenText {
    // The same context name as in the menu's source, so the texts of both are looked up together.
    Q_DECLARE_TR_FUNCTIONS(InstalledAppsScreen)
};

}  // namespace

// Builds the widgets from top to bottom, then connects to the program state and shows what it
// already holds. The widgets have to come first, because the handlers called at the end use the
// cards, the header and the button.
InstalledAppsScreen::InstalledAppsScreen(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* layout = page_column(this, 12);

    header_ = add_page_header(
        this, layout,
        {InstalledAppsScreenText::tr("Installed Apps"),
         InstalledAppsScreenText::tr("Press \"Scan now\" to detect installed applications and available updates."),
         InstalledAppsScreenText::tr("Last scan: {0}"), InstalledAppsScreenText::tr("Scan now"),
         InstalledAppsScreenText::tr("Scanning..."),
         InstalledAppsScreenText::tr("Scan in progress, this may take a few seconds..."),
         InstalledAppsScreenText::tr("Scan failed: {0}")});

    auto* search_row = new QHBoxLayout;
    update_all_button_ = new QPushButton(InstalledAppsScreenText::tr("Update All"));
    update_all_button_->setCursor(Qt::PointingHandCursor);
    // Disabled until show_operations(), called further down, has seen whether there is anything to
    // update.
    update_all_button_->setEnabled(false);
    connect(update_all_button_, &QPushButton::clicked, this, &InstalledAppsScreen::start_update_all);
    search_row->addWidget(update_all_button_);
    search_box_ = new QLineEdit;
    search_box_->setPlaceholderText(InstalledAppsScreenText::tr("Search installed apps..."));
    // A placeholder disappears once text is typed, so the accessible name keeps the box
    // identifiable to a screen reader.
    search_box_->setAccessibleName(search_box_->placeholderText());
    connect(search_box_, &QLineEdit::textChanged, this, &InstalledAppsScreen::on_search_changed);
    // Makes Qt emit customContextMenuRequested instead of opening the standard menu, so the
    // program's own menu appears.
    search_box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(search_box_, &QWidget::customContextMenuRequested, this, &InstalledAppsScreen::on_search_box_context_menu);
    search_row->addWidget(search_box_, 1);
    even_heights({update_all_button_, search_box_});
    layout->addLayout(search_row);

    column_header_ = new ColumnHeader(this);
    layout->addWidget(column_header_);

    scroll_ = new QScrollArea;
    // The card column follows the width of the visible area, which is why the horizontal scroll
    // bar can be switched off.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cards_ = new CardColumn(this, scroll_);
    scroll_->setWidget(cards_);
    layout->addWidget(scroll_, 1);
    column_header_->align_with(scroll_);

    // The shared list, the program state's (the page keeps no copy): shown at once when
    // another screen has scanned already.
    ProgramState* state = get_program_state();
    connect(state, &ProgramState::apps_changed, this, &InstalledAppsScreen::on_shared_apps_changed);
    // The signal tells only of later changes, so a list that already exists has to be drawn by a
    // direct call.
    if (state->has_data()) on_shared_apps_changed(state->apps());

    // What runs in the program: shown now, and whenever it changes.
    connect(state, &ProgramState::operations_changed, this, &InstalledAppsScreen::show_operations);
    show_operations();
    follow_program_scan(this, header_.scan);

    // A delay of 0 puts the scan off until the event loop runs, after this constructor has
    // returned. Since the timer is tied to the page, the call is dropped if the page is destroyed
    // first.
    if (state->settings().scan_on_startup) QTimer::singleShot(0, this, &InstalledAppsScreen::start_scan);
}

InstalledAppsScreen::~InstalledAppsScreen() = default;

// ---- the list ---------------------------------------------------------------------

// The list is drawn by on_shared_apps_changed, as for every other receiver.
void InstalledAppsScreen::start_scan() { get_program_state()->start_scan(); }

// Brings the button and the cards in line with the program state. It runs when operations change
// and also after a new list, because the button depends on both: it is enabled only when nothing
// is running and at least one application has an update.
void InstalledAppsScreen::show_operations() {
    const ProgramState* state = get_program_state();
    const MergedAppList& apps = state->apps();
    const bool any_update = std::any_of(apps.cbegin(), apps.cend(),
                                        [](const MergedAppPtr& app) { return app->has_update_available(); });
    // A disabled button passes the focus on to the filter box, which would select its
    // text: the list takes it instead.
    if (update_all_button_->hasFocus() && (state->is_busy() || !any_update)) scroll_->setFocus(Qt::OtherFocusReason);
    update_all_button_->setEnabled(!state->is_busy() && any_update);
    update_all_button_->setText(state->is_update_all_running() ? InstalledAppsScreenText::tr("Updating...")
                                                                : InstalledAppsScreenText::tr("Update All"));
    // The same rows: only the cards whose action state changed are built anew.
    cards_->refresh();
}

// The cards show the filtered list, while the status line counts the full one, so typing in the
// search box does not alter the totals. filtered_apps() reads the list from the program state
// itself, not from this argument.
void InstalledAppsScreen::on_shared_apps_changed(const MergedAppList& apps) {
    render_cards(filtered_apps());
    show_operations();
    if (!apps.isEmpty()) {
        header_.scan.status->setText(status_summary_text(apps));
    } else {
        header_.scan.status->setText(InstalledAppsScreenText::tr("No applications found. This is expected on non-Windows systems or if no detection source is available."));
    }
}

// The two numbers are filled in by different means: tr() replaces %n and picks the plural form,
// then fill_placeholders() replaces {1}. The empty first value only holds position 0, so that the
// update count lands at 1. With 120 applications and 5 updates the English text speaks of 120
// found and 5 to update.
QString InstalledAppsScreen::status_summary_text(const MergedAppList& apps) const {
    const auto updates =
        std::count_if(apps.cbegin(), apps.cend(), [](const MergedAppPtr& app) { return app->has_update_available(); });
    return text::fill_placeholders(
        InstalledAppsScreenText::tr("%n applications found | {1} to update", nullptr, static_cast<int>(apps.size())),
        {QString(), QString::number(updates)});
}

// Returns the applications whose name contains the search text, those with an update first and
// each group ordered by name. Case and surrounding spaces are ignored, so a box holding only
// spaces filters nothing.
MergedAppList InstalledAppsScreen::filtered_apps() const {
    const QString needle = text::lower(text::strip(search_box_->text()));
    struct Entry {
        // Stored negated because false sorts before true, which puts applications with an update
        // on top.
        bool no_update;
        QString key;
        MergedAppPtr app;
    };
    const MergedAppList& apps = get_program_state()->apps();
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(apps.size()));
    for (const MergedAppPtr& app : apps) {
        // Lowered once per application and used for both the match and the sorting, so the
        // comparison needs no conversions of its own.
        QString lowered = text::lower(app->name);
        if (!needle.isEmpty() && !lowered.contains(needle)) continue;
        entries.push_back({!app->has_update_available(), std::move(lowered), app});
    }
    // "zeta" with an update comes before "alpha" without one, since the flag is compared before
    // the name. The stable sort leaves applications with equal names in the order of the shared
    // list, so they do not swap places between redraws.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.no_update != b.no_update) return b.no_update;
        return text::less_code_points(a.key, b.key);
    });
    MergedAppList result;
    result.reserve(static_cast<qsizetype>(entries.size()));
    // Moves the pointers out of the entries, which are not used again after this loop.
    for (Entry& entry : entries) result.append(std::move(entry.app));
    return result;
}

// Runs at each change of the text. The argument is unused because filtered_apps() reads the box
// directly.
void InstalledAppsScreen::on_search_changed(const QString& /*text*/) { render_cards(filtered_apps()); }

// The signal gives a position relative to the box, while the menu needs one on the screen.
void InstalledAppsScreen::on_search_box_context_menu(const QPoint& position) {
    show_line_edit_context_menu(search_box_, search_box_->mapToGlobal(position));
}

void InstalledAppsScreen::render_cards(const MergedAppList& apps) { cards_->set_apps(apps); }

// Asks the program state each time instead of keeping a flag, so an operation started from another
// page counts too.
bool InstalledAppsScreen::is_action_in_progress() const { return get_program_state()->is_busy(); }

// The application is identified by its signature, not by the object, so the answer does not depend
// on which copy of the entry is passed.
std::optional<PackageOperation::Kind> InstalledAppsScreen::active_action_kind_for(const MergedApp& app) const {
    return get_program_state()->active_action_kind_for(app.signature);
}

// ---- actions --------------------------------------------------------------------

void InstalledAppsScreen::request_update(const MergedAppPtr& app) {
    // Any setting other than exactly "silent" leads to an interactive update. The context menu
    // does not use this setting, as its two update entries state the mode themselves.
    const bool silent = get_program_state()->settings().installation_mode == QLatin1String("silent");
    get_program_state()->start_update(app, silent);
}

void InstalledAppsScreen::start_update_all() { get_program_state()->start_update_all(get_program_state()->apps()); }

}  // namespace keelgate
