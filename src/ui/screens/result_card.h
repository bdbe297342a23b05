#pragma once
// One package of the package search page as a card: its name and identifier beside an
// action area ("Install", "Installing...", "Installed"), which shows the program state's
// install of the package (ui/program_state.h); a context menu offers both install modes,
// a web search for the name, the favourite toggle and the details dialog.
//
// The card may be deleted at any moment by the page that shows it (a new list), also
// while its install runs or while one of its menus, boxes or dialogs is open: the job's
// late outcome is then dropped, and those windows belong to the page, not to the card.
// GUI thread only.

#include "ui/theme.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace keelgate {

namespace search_apps_screen {

// The width of the action column in the language shown: kActionColWidth at least, wider
// when the "Install" button, a state ("Installing...", "Installed") or the caption
// "Action" needs more room. The same for the header and every card.
int action_column_width();

}  // namespace search_apps_screen

class ResultCard : public QFrame {
    Q_OBJECT
public:
    // `package_id` absent: no install, no favourite toggle. `on_favorites_changed` is
    // called after every favourite change made from the menu; it may schedule this card
    // for deletion.
    ResultCard(const QString& name, const std::optional<QString>& package_id, const QString& source,
               QWidget* parent = nullptr, std::function<void()> on_favorites_changed = {});

    const QString name;
    const std::optional<QString> package_id;
    const QString source;

    // Asks the program state to install the package; refused (nothing happens) while a
    // package operation runs anywhere in the program, or without a non-empty identifier.
    void start_install(bool silent);

    // Whether the program state is installing this card's package.
    bool is_installing() const;
    // The widget that shows the install state ("Install" button or a label).
    QWidget* action_widget() const;

    // The context menu as it would open now, with its entries by key ("install_silent",
    // "install_interactive", "search_web", "favorite_toggle", "details"). Parent: the
    // window host (see dialog_host()). The caller owns it.
    QMenu* build_context_menu(QHash<QString, QAction*>* action_map);
    // Carries out the menu entry `key`, as choosing it in the menu does.
    void run_menu_action(const QString& key);

    // The widget that the card's menus, boxes and dialogs belong to: the package search
    // page holding the card, so that they outlive the card; the card itself when it
    // stands alone.
    QWidget* dialog_host();

private:
    enum class ActionState { Install, InstallDisabled, Installing, Installed };
    ActionState action_state() const;
    void render_action_state();
    QWidget* build_identity_block(const QString& name, const std::optional<QString>& package_id);
    void on_context_menu_requested(const QPoint& position);
    void open_details();
    void search_web();

    std::function<void()> on_favorites_changed_;
    std::optional<ActionState> shown_state_;
    QWidget* action_area_ = nullptr;
};

}  // namespace keelgate
