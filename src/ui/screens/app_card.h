#pragma once
// One row of the installed applications screen (icon, name and publisher, installed and
// offered version, status badge, "Update") and the caption row above the rows.
// A card is a snapshot: it reads its record and the screen's action state once, while
// it is built, and never changes afterwards.

#include "app/program_state.h"
#include "core/scanning/models.h"
#include "ui/theme.h"

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;
class QScrollArea;

namespace keelgate {

class InstalledAppsScreen;

namespace installed_apps_screen {

// Pixels: the application icon, and the fixed columns of cards and header (the action
// column's is kActionColWidth of ui/theme.h, shared with the package search).
inline constexpr int kIconSize = 36;
inline constexpr int kInstalledColWidth = 140;
inline constexpr int kLatestColWidth = 130;
inline constexpr int kStatusColWidth = 210;

// The widths of the fixed columns in the language shown: the widths above at least, wider
// where a caption, a badge or the "Update" button needs more room in the language (the
// widths are the English minimums). The same for the header and every card.
struct ColumnWidths {
    int installed = kInstalledColWidth;
    int latest = kLatestColWidth;
    int status = kStatusColWidth;
    int action = kActionColWidth;
};
ColumnWidths column_widths();

}  // namespace installed_apps_screen

class AppCard : public QFrame {
    Q_OBJECT
public:
    AppCard(const MergedAppPtr& app, InstalledAppsScreen* screen, QWidget* parent = nullptr);

    const MergedAppPtr& app() const { return app_; }

    // What the card shows of its record and of the screen's state; a card whose
    // snapshot would differ is replaced, not changed.
    struct Snapshot {
        QString name;
        QString version;
        QString latest;
        QString publisher;
        std::optional<QString> icon_path;
        bool has_update = false;
        std::optional<PackageOperation::Kind> active_kind;
        bool button_enabled = false;
        bool operator==(const Snapshot&) const = default;
    };
    static Snapshot snapshot_of(const MergedApp& app, const InstalledAppsScreen& screen);
    const Snapshot& snapshot() const { return snapshot_; }

    // The "Update" button, or null when the action column is empty.
    QPushButton* update_button() const { return update_button_; }

private:
    QWidget* build_identity_block();
    QWidget* build_status_badge(bool has_update, const std::optional<PackageOperation::Kind>& active_kind);
    QWidget* build_action_button(bool has_update, const std::optional<PackageOperation::Kind>& active_kind);
    void on_context_menu_requested(const QPoint& position);

    MergedAppPtr app_;
    QPointer<InstalledAppsScreen> screen_;
    Snapshot snapshot_;
    QPushButton* update_button_ = nullptr;
};

class ColumnHeader : public QWidget {
    Q_OBJECT
public:
    explicit ColumnHeader(InstalledAppsScreen* screen, QWidget* parent = nullptr);

    // Keeps the captions over the columns of the cards in `scroll` (a CardColumn), with
    // and without its scroll bar.
    void align_with(QScrollArea* scroll);
};

}  // namespace keelgate
