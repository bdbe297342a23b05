// The package search page's result card: the package's identity, its install state as
// the program state tells it, the context menu and what its entries do, and the width of
// the action column in the language shown.

#include "ui/screens/result_card.h"

#include "app/favorites_state.h"
#include "app/program_state.h"
#include "core/logger.h"
#include "core/web_browser.h"
#include "ui/common/elided_label.h"
#include "ui/common/icons.h"
#include "ui/common/message_box.h"
#include "ui/common/plain_label.h"
#include "ui/screens/installed_apps_screen.h"
#include "ui/screens/result_details_dialog.h"
#include "ui/screens/search_apps_screen.h"
#include "ui/theme.h"
#include "utils/text.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The texts of the result cards, in their translation context.
struct ResultCardText {
    Q_DECLARE_TR_FUNCTIONS(ResultCard)
};

Logger& log() { return get_logger(QStringLiteral("ui.screens.search_apps_screen")); }

}  // namespace

namespace search_apps_screen {

int action_column_width() {
    // The header's caption, in the header's translation context.
    const QString texts[] = {ResultCardText::tr("Install"), ResultCardText::tr("Installing..."),
                             ResultCardText::tr("Installed"), QCoreApplication::translate("_ColumnHeader", "Action")};
    const QString key = QStringList(std::begin(texts), std::end(texts)).join(QChar(0));
    // Measured once per language: a list holds hundreds of cards.
    static QHash<QString, int> cache;
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;
    QPushButton button(texts[0]);
    button.setObjectName(QStringLiteral("primaryButton"));
    button.ensurePolished();
    int width = qMax(kActionColWidth, button.sizeHint().width());
    width = qMax(width, plain_text_width(texts[1], "statusInstalling"));
    width = qMax(width, plain_text_width(texts[2], "statusUpToDate"));
    width = qMax(width, plain_text_width(texts[3], "columnHeader"));
    cache.insert(key, width);
    return width;
}

}  // namespace search_apps_screen


ResultCard::ResultCard(const QString& name, const std::optional<QString>& package_id, const QString& source,
                       QWidget* parent, std::function<void()> on_favorites_changed)
    : QFrame(parent), name(name), package_id(package_id), source(source),
      on_favorites_changed_(std::move(on_favorites_changed)) {
    setObjectName(QStringLiteral("appCard"));
    // A screen reader names the card and its "Install" by the package.
    setAccessibleName(name);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ResultCard::on_context_menu_requested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);
    layout->addWidget(build_identity_block(name, package_id), 1);

    action_area_ = new QWidget;
    action_area_->setFixedWidth(search_apps_screen::action_column_width());
    auto* action_layout = new QHBoxLayout(action_area_);
    action_layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(action_area_);

    // The install state is the program's: shown now, and whenever it changes.
    ProgramState* state = get_program_state();
    connect(state, &ProgramState::operations_changed, this, &ResultCard::render_action_state);
    connect(state, &ProgramState::installed_changed, this, &ResultCard::render_action_state);
    render_action_state();
}

QWidget* ResultCard::build_identity_block(const QString& name, const std::optional<QString>& package_id) {
    auto* block = new QWidget;
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* icon_label = new QLabel;
    icon_label->setPixmap(icon_pixmap(QStringLiteral("fa5s.box-open"), COLORS.color("text_secondary"), QSize(32, 32)));
    icon_label->setFixedSize(32, 32);
    icon_label->setAlignment(Qt::AlignTop);
    layout->addWidget(icon_label);

    auto* text_box = new QWidget;
    auto* text_layout = new QVBoxLayout(text_box);
    text_layout->setContentsMargins(0, 0, 0, 0);
    text_layout->setSpacing(2);
    // Long names and identifiers end in "…" at the column's edge; the tooltip is whole.
    text_layout->addWidget(elided_label(name, "appCardName"));
    text_layout->addWidget(elided_label(package_id.value_or(QString()), "appCardPublisher"));
    layout->addWidget(text_box, 1);
    return block;
}

QWidget* ResultCard::action_widget() const {
    QLayoutItem* item = action_area_->layout()->itemAt(0);
    return item ? item->widget() : nullptr;
}

ResultCard::ActionState ResultCard::action_state() const {
    const ProgramState* state = get_program_state();
    const QString id = package_id.value_or(QString());
    if (!id.isEmpty() && state->is_installing(id)) return ActionState::Installing;
    if (state->is_installed(name, id)) return ActionState::Installed;
    return package_id && !state->is_busy() ? ActionState::Install : ActionState::InstallDisabled;
}

bool ResultCard::is_installing() const { return action_state() == ActionState::Installing; }

void ResultCard::render_action_state() {
    const ActionState shown = action_state();
    if (shown_state_ == shown) return;
    shown_state_ = shown;
    QLayout* layout = action_area_->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }

    QWidget* widget = nullptr;
    if (shown == ActionState::Installing) {
        widget = plain_label(ResultCardText::tr("Installing..."), "statusInstalling");
    } else if (shown == ActionState::Installed) {
        widget = plain_label(ResultCardText::tr("Installed"), "statusUpToDate");
    } else {
        auto* button = new QPushButton(ResultCardText::tr("Install"));
        button->setObjectName(QStringLiteral("primaryButton"));
        button->setCursor(Qt::PointingHandCursor);
        button->setEnabled(shown == ActionState::Install);
        button->setAccessibleDescription(name);
        connect(button, &QPushButton::clicked, this, [this] { start_install(true); });
        widget = button;
    }
    layout->addWidget(widget);
}

void ResultCard::start_install(bool silent) {
    if (!package_id || package_id->isEmpty()) return;
    // Refused while another package operation runs anywhere in the program. The outcome
    // box belongs to the program state: it appears even when this card is gone by then.
    get_program_state()->start_install(name, *package_id, source, silent);
}

QWidget* ResultCard::dialog_host() {
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* screen = qobject_cast<SearchAppsScreen*>(widget)) return screen;
    }
    return this;
}

QMenu* ResultCard::build_context_menu(QHash<QString, QAction*>* action_map) {
    auto* menu = new QMenu(dialog_host());
    const bool can_install = package_id.has_value() && !get_program_state()->is_busy();
    QHash<QString, QAction*> actions;
    actions[QStringLiteral("install_silent")] = menu->addAction(ResultCardText::tr("Install (silent)"));
    actions[QStringLiteral("install_interactive")] = menu->addAction(ResultCardText::tr("Install (interactive)"));
    actions[QStringLiteral("install_silent")]->setEnabled(can_install);
    actions[QStringLiteral("install_interactive")]->setEnabled(can_install);
    menu->addSeparator();
    actions[QStringLiteral("search_web")] = menu->addAction(ResultCardText::tr("Search on the Web"));
    // Asked of the favourites in memory: no file is read while the menu opens.
    const bool favorite = package_id.has_value() && get_program_state()->favorites()->contains(*package_id);
    actions[QStringLiteral("favorite_toggle")] =
        menu->addAction(favorite ? ResultCardText::tr("Remove from Favorites") : ResultCardText::tr("Add to Favorites"));
    actions[QStringLiteral("favorite_toggle")]->setEnabled(package_id.has_value());
    menu->addSeparator();
    actions[QStringLiteral("details")] = menu->addAction(ResultCardText::tr("Details"));
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) it.value()->setData(it.key());
    if (action_map) *action_map = actions;
    return menu;
}

void ResultCard::on_context_menu_requested(const QPoint& position) {
    QPointer<ResultCard> self(this);
    QPointer<QMenu> menu = build_context_menu(nullptr);
    QAction* chosen = menu->exec(mapToGlobal(position));
    const QString key = chosen && menu ? chosen->data().toString() : QString();
    delete menu.data();
    // The page may have dropped this card while the menu was open.
    if (!self || key.isEmpty()) return;
    run_menu_action(key);
}

void ResultCard::run_menu_action(const QString& key) {
    if (key == QLatin1String("install_silent")) {
        start_install(true);
    } else if (key == QLatin1String("install_interactive")) {
        start_install(false);
    } else if (key == QLatin1String("search_web")) {
        search_web();
    } else if (key == QLatin1String("favorite_toggle")) {
        if (!package_id) return;
        // Changed in memory at once, written in the background.
        FavoritesState* favorites = get_program_state()->favorites();
        if (favorites->contains(*package_id)) {
            favorites->remove(*package_id);
        } else {
            favorites->add(FavoriteApp{.name = name, .package_id = *package_id, .source = source});
        }
        // May schedule this card for deletion: nothing of the card is used afterwards.
        if (on_favorites_changed_) {
            const std::function<void()> callback = on_favorites_changed_;
            callback();
        }
    } else if (key == QLatin1String("details")) {
        open_details();
    }
}

void ResultCard::search_web() {
    if (const std::optional<QString> error = open_web_page(installed_apps_screen::web_search_address(name))) {
        log().warning("Impossibile aprire il browser per la ricerca web: %s", *error);
    }
}

void ResultCard::open_details() {
    // The dialog belongs to the page: it stays whole even if this card goes while it is
    // open, and it is deleted as soon as it closes (a fetch still running is dropped).
    QPointer<ResultDetailsDialog> dialog = new ResultDetailsDialog(name, package_id, source, dialog_host());
    dialog->exec();
    delete dialog.data();
}

}  // namespace keelgate
