#pragma once
// The list of the installed applications screen: one application card per row, built
// only for the rows in and near the visible part (see LazyCardColumn). A card whose
// application and snapshot are unchanged is kept; one whose snapshot would differ is
// replaced. GUI thread only.

#include "core/scanning/models.h"
#include "ui/common/lazy_card_column.h"

#include <QList>
#include <QPointer>

namespace keelgate {

class AppCard;
class InstalledAppsScreen;

class CardColumn : public LazyCardColumn {
    Q_OBJECT
public:
    CardColumn(InstalledAppsScreen* screen, QScrollArea* scroll);

    // The applications to show, in order.
    void set_apps(const MergedAppList& apps);
    const MergedAppList& apps() const { return apps_; }
    // The same rows, each card checked against its application's state now.
    void refresh();
    // The cards that exist, top to bottom.
    QList<AppCard*> cards() const;
    // Scrolls the row of `index` into view, so that its card exists; null for no such row.
    AppCard* reveal(qsizetype index);

protected:
    QWidget* make_card(qsizetype index) override;
    bool card_fits(const QWidget* card, qsizetype index) const override;

private:
    QPointer<InstalledAppsScreen> screen_;
    MergedAppList apps_;
};

}  // namespace keelgate
