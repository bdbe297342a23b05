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

#include "app/program_state.h"
#include "core/app_actions.h"
#include "core/scanning/models.h"
#include "ui/common/page_header.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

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
    std::optional<PackageOperation::Kind> active_action_kind_for(const MergedApp& app) const;
    // The card's "Update": one update in the installation mode of the settings.
    void request_update(const keelgate::MergedAppPtr& app);
    // The card's context menu: shown at `global_pos`, the chosen entry carried out.
    void show_context_menu_for_app(const keelgate::MergedAppPtr& app, const QPoint& global_pos);

    // The menu for one application, parented to the screen; its entries by key.
    struct ContextMenu {
        QMenu* menu = nullptr;
        QList<std::pair<QString, QAction*>> action_map;  // 19 keys, in menu order; "website" may be null
        QAction* action(const QString& key) const;
    };

private:
    // The tests' view of the widgets and steps below (defined with the tests).
    friend class InstalledAppsScreenTestPeer;

    // ---- the list ---------------------------------------------------------------
    void start_scan();
    void on_shared_apps_changed(const keelgate::MergedAppList& apps);
    QString status_summary_text(const keelgate::MergedAppList& apps) const;
    // The current applications matching the filter text, updates first, then by name
    // without regard to case (stable).
    MergedAppList filtered_apps() const;
    void on_search_changed(const QString& text);
    void on_search_box_context_menu(const QPoint& position);
    // Shows exactly these applications, in this order. A card whose record and action
    // state are unchanged is kept; the others are built anew (see CardColumn).
    void render_cards(const keelgate::MergedAppList& apps);
    // The action and queue state of the program as the buttons and cards show it; the
    // rows stay as they are (filtered and ordered only when the list or the filter changes).
    void show_operations();

    // ---- actions ----------------------------------------------------------------
    void start_update_all();

    // ---- the context menu and its commands ---------------------------------------
    ContextMenu build_context_menu(const MergedApp& app);
    // Carries out one entry of the menu by its key.
    void run_menu_command(const keelgate::MergedAppPtr& app, const QString& key);
    void confirm_uninstall(const keelgate::MergedAppPtr& app, bool silent);
    void remove_update_badge(const keelgate::MergedAppPtr& app);
    void remove_app_from_view(const keelgate::MergedAppPtr& app);
    void open_install_location(const MergedApp& app);
    void open_website(const MergedApp& app);
    void copy_to_clipboard(const QString& text);
    void search_online(const MergedApp& app);
    void show_details(const keelgate::MergedAppPtr& app);

    PageHeader header_;
    QPushButton* update_all_button_ = nullptr;
    QLineEdit* search_box_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    CardColumn* cards_ = nullptr;
    ColumnHeader* column_header_ = nullptr;
};

}  // namespace keelgate
