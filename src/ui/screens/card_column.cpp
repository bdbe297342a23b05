// The installed applications' card column: application cards for the rows near the view.

#include "ui/screens/card_column.h"

#include "ui/screens/app_card.h"
#include "ui/screens/installed_apps_screen.h"

namespace keelgate {

CardColumn::CardColumn(InstalledAppsScreen* screen, QScrollArea* scroll) : LazyCardColumn(scroll), screen_(screen) {}

// The list is stored before `rows_changed`, because `make_card` and `card_fits` look records up in
// `apps_` by row number.
void CardColumn::set_apps(const MergedAppList& apps) {
    apps_ = apps;
    rows_changed(apps_.size(), Scroll::Keep);
}

void CardColumn::refresh() { rows_changed(apps_.size(), Scroll::Keep); }

QList<AppCard*> CardColumn::cards() const {
    QList<AppCard*> shown;
    // The cast holds because `make_card` builds nothing but `AppCard`; another card type there
    // would break this and `reveal`.
    for (QWidget* card : card_widgets()) shown.append(static_cast<AppCard*>(card));
    return shown;
}

AppCard* CardColumn::reveal(qsizetype index) { return static_cast<AppCard*>(reveal_row(index)); }

QWidget* CardColumn::make_card(qsizetype index) {
    // None while the screen is being taken down.
    if (!screen_) return nullptr;
    return new AppCard(apps_.at(index), screen_, this);
}

// The order of the tests matters: `screen_` is checked first, so it is not dereferenced once the
// screen is gone. The card must hold the same record and also an equal snapshot, since the
// screen's action state can change while the record stays the same.
bool CardColumn::card_fits(const QWidget* card, qsizetype index) const {
    const auto* app_card = static_cast<const AppCard*>(card);
    const MergedAppPtr& app = apps_.at(index);
    return screen_ && app_card->app() == app && app_card->snapshot() == AppCard::snapshot_of(*app, *screen_);
}

}  // namespace keelgate
