#pragma once
// The "installed_apps" page: every application of the last scan as one card, updates
// first, with a filter box, "Scan now", "Update All", the status and last-scan lines;
// the update and uninstall actions (one at a time, or every update in a queue); and the
// per-application context menu with its copy, folder, website, ignore, search and
// details commands.
//
// The scan, the actions and the queue of "Update All" belong to the program state
// (ui/program_state.h): the screen shows them and asks for them, and a screen built while
// one runs shows it running.
//
// Records reach the screen as shared pointers and every command holds its own pointer,
// so a record outlives any card, menu or box that shows it. Cards never call the screen
// while they are on the stack of a nested event loop: their requests are queued to the
// screen, and every message box, menu and dialog is parented to the screen and guarded
// across its exec().

#include "core/app_actions.h"
#include "core/scanning/models.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace keelgate {

namespace installed_apps_screen {

// The address of a web search for an application's name: the name's UTF-8 bytes
// percent-encoded but for letters, digits and _ . - ~, blanks as "+".
inline constexpr char kWebSearchBase[] = "https://www.google.com/search?q=";
QString web_search_address(const QString& name);

// Whether a text is an http or https address with a host: the only kind of website the
// screen opens or shows as a link.
bool is_web_address(const QString& address);

}  // namespace installed_apps_screen

class AppCard;
class CardColumn;
class ColumnHeader;

class InstalledAppsScreen : public QWidget {
    Q_OBJECT
public:
    explicit InstalledAppsScreen(QWidget* parent = nullptr);
    ~InstalledAppsScreen() override;

    // ---- what the cards read and ask -------------------------------------------
    // A package operation is under way somewhere in the program.
    bool is_action_in_progress() const;
    // "update" or "uninstall" while that action runs for an application of the same
    // name signature; absent otherwise.
    std::optional<QString> active_action_kind_for(const MergedApp& app) const;
    // The card's "Update": one update in the installation mode of the settings.
    void request_update(const keelgate::MergedAppPtr& app);
    // The card's context menu: shown at `global_pos`, the chosen entry carried out.
    void show_context_menu_for_app(const keelgate::MergedAppPtr& app, const QPoint& global_pos);

    // ---- the list ---------------------------------------------------------------
    void _start_scan();
    void _on_shared_apps_changed(const keelgate::MergedAppList& apps);
    QString _status_summary_text(const keelgate::MergedAppList& apps) const;
    void _update_last_scan_label();
    // The current applications matching the filter text, updates first, then by name
    // without regard to case (stable).
    MergedAppList _filtered_apps() const;
    void _on_search_changed(const QString& text);
    void _on_search_box_context_menu(const QPoint& position);
    // Shows exactly these applications, in this order. A card whose record and action
    // state are unchanged is kept; the others are built anew (see CardColumn).
    void _render_cards(const keelgate::MergedAppList& apps);

    // ---- actions ----------------------------------------------------------------
    void _start_update_all();

    // ---- the context menu and its commands ---------------------------------------
    // The menu for one application, parented to the screen; its entries by key.
    struct ContextMenu {
        QMenu* menu = nullptr;
        QList<std::pair<QString, QAction*>> action_map;  // 19 keys, in menu order; "website" may be null
        QAction* action(const QString& key) const;
    };
    ContextMenu _build_context_menu(const MergedApp& app);
    // Carries out one entry of the menu by its key.
    void _run_menu_command(const keelgate::MergedAppPtr& app, const QString& key);
    void _confirm_and_run(const keelgate::MergedAppPtr& app, const QString& kind, bool silent);
    void _confirm_uninstall(const keelgate::MergedAppPtr& app, bool silent);
    void _remove_update_badge(const keelgate::MergedAppPtr& app);
    void _remove_app_from_view(const keelgate::MergedAppPtr& app);
    void _open_install_location(const MergedApp& app);
    void _open_website(const MergedApp& app);
    void _copy_to_clipboard(const QString& text);
    void _search_online(const MergedApp& app);
    void _show_details(const keelgate::MergedAppPtr& app);

    // ---- for tests -------------------------------------------------------------
    const MergedAppList& _current() const { return current_apps_; }
    QLabel* _status() const { return status_label_; }
    QLabel* _last_scan() const { return last_scan_label_; }
    QPushButton* _update_all() const { return update_all_button_; }
    QPushButton* _scan() const { return scan_button_; }
    QLineEdit* _search() const { return search_box_; }
    CardColumn* _cards() const { return cards_; }
    // The applications listed, top to bottom, and the cards that exist for them (those
    // in and near the visible part of the list).
    const MergedAppList& _shown_apps() const;
    QList<AppCard*> _shown_cards() const;
    bool _scan_running() const;
    bool _update_all_running() const;

private:
    QLayout* _build_header_row();
    // The action and queue state of the program as the buttons and cards show it.
    void show_operations();

    MergedAppList current_apps_;

    QLabel* status_label_ = nullptr;
    QLabel* last_scan_label_ = nullptr;
    QPushButton* update_all_button_ = nullptr;
    QLineEdit* search_box_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    CardColumn* cards_ = nullptr;
    QPushButton* scan_button_ = nullptr;
    ColumnHeader* column_header_ = nullptr;
};

}  // namespace keelgate
