// The dashboard: its widgets, the counts of the latest list per state and per detection
// source, and the redraw on every list the program state publishes.

#include "ui/screens/dashboard_screen.h"

#include "app/program_state.h"
#include "core/config.h"
#include "ui/common/page_layout.h"
#include "ui/common/page_scan.h"
#include "ui/screens/dashboard_cards.h"
#include "ui/screens/update_check_card.h"
#include "ui/screens/update_status_chart.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The dashboard's texts, translated in the context "DashboardScreen".
struct DashboardScreenText {
    Q_DECLARE_TR_FUNCTIONS(DashboardScreen)
};

// These strings do several jobs at once: they are matched against the `sources` of each
// application, and serve as keys of the breakdown and of `source_rows_`, and as object names of
// the rows. They must stay the same in all these places.
const QString kWinget = QStringLiteral("winget");
const QString kChocolatey = QStringLiteral("chocolatey");
const QString kRegistry = QStringLiteral("registry");

// The sources of the "Detected by" box, in their order: key and shown name.
QList<std::pair<QString, QString>> source_labels() {
    // Built at each call rather than kept as a constant, so that the translated name is looked up
    // when the screen is built. The two package managers keep their own names in every language.
    return {{kWinget, QStringLiteral("WinGet")},
            {kChocolatey, QStringLiteral("Chocolatey")},
            {kRegistry, DashboardScreenText::tr("System Registry")}};
}

}  // namespace

QMap<QString, qint64> exclusive_source_breakdown(const MergedAppList& apps, const QString& primary_source) {
    // Any primary source other than "winget" puts "winget" second. With "chocolatey" as primary
    // the order is chocolatey, winget, registry.
    const QString second = primary_source == kWinget ? kChocolatey : kWinget;
    const QString order[] = {primary_source, second, kRegistry};
    // All three keys start at 0, so a source that no longer has applications still appears in the
    // result and its row is set back to 0 instead of keeping the old count.
    QMap<QString, qint64> counts{{kWinget, 0}, {kChocolatey, 0}, {kRegistry, 0}};
    for (const MergedAppPtr& app : apps) {
        if (!app) continue;
        for (const QString& source : order) {
            if (app->sources.contains(source)) {
                ++counts[source];
                // Stops at the first match, which makes the counts exclusive. With "winget" as
                // primary, an application found by both chocolatey and registry adds 1 to
                // chocolatey and nothing to registry. One with none of the three sources is not
                // counted, so the sum can be below the length of the list.
                break;
            }
        }
    }
    return counts;
}

DashboardScreen::DashboardScreen(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* layout = page_column(this, 16);

    // The "{0}" in these texts is a placeholder and must survive translation. The header is kept
    // because its scan part is used again below, for the status line and to follow the program's
    // scan.
    header_ = add_page_header(this, layout,
                              {DashboardScreenText::tr("Dashboard"),
                               DashboardScreenText::tr("Press \"Scan now\" to get an overview of your system."),
                               DashboardScreenText::tr("Last scan: {0}"), DashboardScreenText::tr("Scan now"),
                               DashboardScreenText::tr("Scanning..."),
                               DashboardScreenText::tr("Scan in progress, this may take a few seconds..."),
                               DashboardScreenText::tr("Scan failed: {0}")});

    // The overview scrolls below the header: at the smallest window, in a language of long
    // words, it is taller than the page, and squeezed it would cut its texts.
    QVBoxLayout* column = add_scrolled_column(layout, 16);

    auto* cards_row = new QHBoxLayout;
    cards_row->setSpacing(16);
    // The cards are created without a parent; they get one, which then owns and deletes them,
    // through the layouts they are added to. The same goes for the other widgets built here.
    total_card_ = new SummaryCard(QStringLiteral("fa5s.desktop"), COLORS["text_primary"], DashboardScreenText::tr("Applications found"));
    uptodate_card_ = new SummaryCard(QStringLiteral("fa5s.check-circle"), COLORS["success"], DashboardScreenText::tr("Up to date"));
    updates_card_ = new SummaryCard(QStringLiteral("fa5s.arrow-circle-up"), COLORS["accent"], DashboardScreenText::tr("Updates available"));
    cards_row->addWidget(total_card_);
    cards_row->addWidget(uptodate_card_);
    cards_row->addWidget(updates_card_);
    column->addLayout(cards_row);

    sources_frame_ = new QFrame;
    sources_frame_->setObjectName(QStringLiteral("appCard"));
    auto* sources_layout = new QVBoxLayout(sources_frame_);
    sources_layout->setContentsMargins(20, 16, 20, 16);
    sources_layout->setSpacing(4);
    auto* sources_title = new QLabel(DashboardScreenText::tr("Detected by"));
    sources_title->setObjectName(QStringLiteral("columnHeader"));
    sources_layout->addWidget(sources_title);
    for (const auto& [key, label] : source_labels()) {
        auto* row = new SourceRow(label);
        row->setObjectName(key);
        // Stored under the source key, not the shown name, so that `on_shared_apps_changed` finds
        // the row whatever the language.
        source_rows_.insert(key, row);
        sources_layout->addWidget(row);
    }
    column->addWidget(sources_frame_);

    auto* second_row = new QHBoxLayout;
    second_row->setSpacing(16);
    chart_card_ = new UpdateStatusChartCard;
    support_card_ = new SupportCard;
    update_check_card_ = new UpdateCheckCard;
    second_row->addWidget(chart_card_);
    second_row->addWidget(support_card_);
    second_row->addWidget(update_check_card_);
    column->addLayout(second_row);

    column->addStretch(1);

    ProgramState* state = get_program_state();
    // Connected only now that all the widgets exist, since the slot writes to the cards, the
    // chart, the source rows and the header without testing them for null.
    connect(state, &ProgramState::apps_changed, this, &DashboardScreen::on_shared_apps_changed);
    // The signal brings only lists published from now on, so a list that is already there is drawn
    // at once. Without one, the summary cards keep their "-".
    if (state->has_data()) on_shared_apps_changed(state->apps());
    follow_program_scan(this, header_.scan);
}

void DashboardScreen::on_shared_apps_changed(const MergedAppList& apps) {
    // The total is the length of the list, and "up to date" is whatever is left after the
    // updatable ones: 40 applications with 7 updates give 33. A null entry is skipped in the loop
    // but still counts in the total, and so as up to date.
    const qint64 total = apps.size();
    qint64 updatable = 0;
    for (const MergedAppPtr& app : apps) {
        if (app && app->has_update_available()) ++updatable;
    }
    const qint64 uptodate = total - updatable;

    total_card_->set_value(total);
    uptodate_card_->set_value(uptodate);
    updates_card_->set_value(updatable);
    chart_card_->set_values(uptodate, updatable);

    // The primary source at this moment: a change on the settings page shows at the next refresh.
    const QMap<QString, qint64> counts = exclusive_source_breakdown(apps, get_program_state()->settings().primary_source);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // `value` gives null for a key without a row, so a source added to the breakdown but not
        // to `source_labels` is passed over.
        if (SourceRow* row = source_rows_.value(it.key())) row->set_count(it.value());
    }

    // An empty list is a valid result: the counts above have been set to 0, and only this line
    // tells the user why.
    header_.scan.status->setText(apps.isEmpty() ? DashboardScreenText::tr("No applications found. This is expected on non-Windows "
                                                               "systems or if no detection source is available.")
                                                : DashboardScreenText::tr("Overview updated."));
}

}  // namespace keelgate
