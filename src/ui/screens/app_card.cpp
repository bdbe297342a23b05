// The installed applications screen's cards: one application's row with its status
// badge and "Update" button, the widths of the fixed columns in the language shown, and
// the caption row above the cards.

#include "ui/screens/app_card.h"
#include "ui/screens/app_card_internal.h"

#include "ui/common/column_alignment.h"
#include "ui/common/elided_label.h"
#include "ui/common/icons.h"
#include "ui/common/lazy_card_column.h"
#include "ui/common/plain_label.h"
#include "ui/screens/installed_apps_screen.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The texts of the cards and of the caption row, in their translation contexts.
struct AppCardText {
    Q_DECLARE_TR_FUNCTIONS(AppCard)
};
// The leading underscore is part of the context name and must match the QT_TRANSLATE_NOOP marks in
// ColumnHeader, or the captions lose their translations.
struct ColumnHeaderText {
    Q_DECLARE_TR_FUNCTIONS(_ColumnHeader)
};

}  // namespace

namespace installed_apps_screen {

namespace {

// The system icons of application files, one provider for the whole screen.
QFileIconProvider& icon_provider() {
    // Built on the first call instead of during static initialisation, when no application object
    // exists yet.
    static QFileIconProvider provider;
    return provider;
}

// The badge texts, listed once for the translation tools and the column's width.
const char* const kBadgeTexts[] = {
    QT_TRANSLATE_NOOP("AppCard", "Uninstalling..."),
    QT_TRANSLATE_NOOP("AppCard", "Installing..."),
    QT_TRANSLATE_NOOP("AppCard", "New version available"),
    QT_TRANSLATE_NOOP("AppCard", "Up to date"),
};

}  // namespace

// Each column begins at the default width in ColumnWidths and is widened to its longest content,
// so the defaults act as minimums. Cards and caption row both take their widths from here, which
// keeps them in line.
ColumnWidths column_widths() {
    // Measured once per language: cards are built by the hundred.
    const QString captions[] = {ColumnHeaderText::tr("Installed Version"), ColumnHeaderText::tr("Latest Version"),
                                ColumnHeaderText::tr("Status"), ColumnHeaderText::tr("Action")};
    const QString update = AppCardText::tr("Update");
    QStringList badges;
    for (const char* text : kBadgeTexts) badges << AppCardText::tr(text);
    // The translated texts themselves form the key, so a language change leads to a new
    // measurement with no need to clear the cache. The null separators keep different splits of
    // the same letters, such as "ab" + "c" and "a" + "bc", apart.
    const QString key = QStringList(std::begin(captions), std::end(captions)).join(QChar(0)) + QChar(0) + update +
                        QChar(0) + badges.join(QChar(0));
    static QHash<QString, ColumnWidths> cache;
    if (const auto it = cache.constFind(key); it != cache.constEnd()) return *it;

    ColumnWidths widths;
    widths.installed = qMax(widths.installed, plain_text_width(captions[0], "columnHeader"));
    widths.latest = qMax(widths.latest, plain_text_width(captions[1], "columnHeader"));
    widths.status = qMax(widths.status, plain_text_width(captions[2], "columnHeader"));
    for (const QString& badge : std::as_const(badges)) {
        // The 14-pixel glyph and the row's spacing of 6 before the text.
        widths.status = qMax(widths.status, 14 + 6 + plain_text_width(badge, "statusUpdateAvailable"));
    }
    widths.action = qMax(widths.action, plain_text_width(captions[3], "columnHeader"));
    // A real button, never shown, is measured because its width includes the style's padding,
    // which the text alone would not give. The object name must be set before ensurePolished(),
    // and that call must come before sizeHint(), so that the style sheet's rule for this name
    // counts.
    QPushButton button(update);
    button.setObjectName(QStringLiteral("primaryButton"));
    button.ensurePolished();
    widths.action = qMax(widths.action, button.sizeHint().width());
    cache.insert(key, widths);
    return widths;
}

// No path, an empty path, a missing file, a null icon and an exception all fall through to the
// cube glyph, so a card has a picture in each of these cases.
QIcon app_icon(const MergedApp& app) {
    if (app.icon_path && !app.icon_path->isEmpty()) {
        try {
            const QFileInfo info(*app.icon_path);
            // Checked first because the provider may answer a missing file with a generic icon,
            // which would hide the cube.
            if (info.exists()) {
                const QIcon icon = icon_provider().icon(info);
                if (!icon.isNull()) return icon;
            }
        } catch (...) {
            // An unreadable icon counts as none.
        }
    }
    // The local `icon` ended with its block, so this name is the icon() function again.
    return icon(QStringLiteral("fa5s.cube"), COLORS.color("text_secondary"));
}

}  // namespace installed_apps_screen

using namespace installed_apps_screen;

// Collects what the card depends on from the application and the screen's current activity; the
// constructor and the build functions then work from this one reading.
AppCard::Snapshot AppCard::snapshot_of(const MergedApp& app, const InstalledAppsScreen& screen) {
    Snapshot s;
    s.name = app.name;
    s.version = app.display_version();
    s.has_update = app.has_update_available();
    // The optional is dereferenced only when has_update is true, which relies on
    // has_update_available() being true only with a version present.
    s.latest = s.has_update ? *app.available_version : QStringLiteral("-");
    s.publisher = app.publisher.value_or(QString());
    s.icon_path = app.icon_path;
    s.active_kind = screen.active_action_kind_for(app);
    // With an update on offer and an action in progress that is not this application's, the button
    // is shown disabled. When the application has an active kind itself, build_action_button()
    // makes no button at all.
    s.button_enabled = s.has_update && !s.active_kind && !screen.is_action_in_progress();
    return s;
}

// Both `app` and `screen` must be non-null here, as they are dereferenced at once; only the later
// handlers test the screen. The snapshot is taken first because the cells below read it.
AppCard::AppCard(const MergedAppPtr& app, InstalledAppsScreen* screen, QWidget* parent)
    : QFrame(parent), app_(app), screen_(screen) {
    snapshot_ = snapshot_of(*app_, *screen);
    setObjectName(QStringLiteral("appCard"));
    setAccessibleName(app_->name);
    // With this policy Qt emits customContextMenuRequested for a right click or the menu key;
    // without it the connection below would never fire.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &AppCard::on_context_menu_requested);

    auto* layout = new QHBoxLayout(this);
    // These side margins and the spacing of 12 are repeated in ColumnHeader; changing one side
    // alone moves the captions off their columns.
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);

    // The only cell with a stretch: it takes the width that the four fixed columns leave over.
    layout->addWidget(build_identity_block(), 1);

    const ColumnWidths widths = column_widths();
    QLabel* installed = elided_label(snapshot_.version, "appCardVersion");
    installed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    installed->setFixedWidth(widths.installed);
    layout->addWidget(installed);

    const bool has_update = snapshot_.has_update;
    const std::optional<PackageOperation::Kind>& active_kind = snapshot_.active_kind;

    QLabel* latest = elided_label(snapshot_.latest, "appCardVersion");
    latest->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    latest->setFixedWidth(widths.latest);
    layout->addWidget(latest);

    layout->addWidget(build_status_badge(has_update, active_kind));
    layout->addWidget(build_action_button(has_update, active_kind));
}

QWidget* AppCard::build_identity_block() {
    auto* container = new QWidget;
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto* icon = new QLabel;
    // A QIcon may return a pixmap smaller than asked for; the fixed label size below keeps the
    // names aligned from card to card.
    icon->setPixmap(app_icon(*app_).pixmap(kIconSize, kIconSize));
    icon->setFixedSize(kIconSize, kIconSize);
    row->addWidget(icon);

    auto* text_box = new QWidget;
    auto* column = new QVBoxLayout(text_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // A long name ends in "…" at the column's edge instead of widening the row.
    column->addWidget(elided_label(app_->name, "appCardName"));
    // An absent publisher and an empty one are treated alike.
    const QString publisher = app_->publisher && !app_->publisher->isEmpty()
                                  ? *app_->publisher
                                  : AppCardText::tr("Unknown publisher");
    column->addWidget(elided_label(publisher, "appCardPublisher"));
    row->addWidget(text_box, 1);

    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return container;
}

// A running operation is tested before has_update, since an application being updated still has
// its update on offer and would otherwise read "New version available". An empty active_kind
// equals neither kind and falls through to the last two cases.
QWidget* AppCard::build_status_badge(bool has_update, const std::optional<PackageOperation::Kind>& active_kind) {
    struct Badge {
        const char* glyph;
        QColor colour;
        // Holds the untranslated source text, translated only when the label is made. A new badge
        // text must also go into kBadgeTexts, or the column's width will not allow for it.
        const char* text;
        const char* object_name;
    };
    Badge badge;
    if (active_kind == PackageOperation::Kind::Uninstall)
        badge = {"fa5s.trash-alt", COLORS.color("danger_action"), QT_TRANSLATE_NOOP("AppCard", "Uninstalling..."), "statusUninstalling"};
    else if (active_kind == PackageOperation::Kind::Update)
        badge = {"fa5s.sync-alt", COLORS.color("info"), QT_TRANSLATE_NOOP("AppCard", "Installing..."), "statusInstalling"};
    else if (has_update)
        badge = {"fa5s.exclamation-circle", COLORS.color("accent"), QT_TRANSLATE_NOOP("AppCard", "New version available"),
                 "statusUpdateAvailable"};
    else
        badge = {"fa5s.check-circle", COLORS.color("success"), QT_TRANSLATE_NOOP("AppCard", "Up to date"), "statusUpToDate"};

    auto* container = new QWidget;
    container->setFixedWidth(column_widths().status);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Equal stretches on both sides centre the pair: in a column of 160, a glyph, gap and text of
    // 120 together leave 20 on each side.
    row->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(icon_pixmap(QLatin1String(badge.glyph), badge.colour, QSize(14, 14)));
    row->addWidget(icon);
    row->addWidget(plain_label(AppCardText::tr(badge.text), badge.object_name));
    row->addStretch(1);
    return container;
}

// Without a button, an empty widget of the same width takes its place, so the status column does
// not shift to the right on such cards.
QWidget* AppCard::build_action_button(bool has_update, const std::optional<PackageOperation::Kind>& active_kind) {
    if (!has_update || active_kind) {
        auto* placeholder = new QWidget;
        placeholder->setFixedWidth(column_widths().action);
        return placeholder;
    }
    auto* button = new QPushButton(AppCardText::tr("Update"));
    button->setObjectName(QStringLiteral("primaryButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedWidth(column_widths().action);
    // Every such button reads "Update"; the description tells a screen reader which application it
    // belongs to.
    button->setAccessibleDescription(app_->name);
    button->setEnabled(snapshot_.button_enabled);
    // Queued to the screen: the request runs with no card on the stack.
    connect(button, &QPushButton::clicked, this, [screen = screen_, app = app_] {
        // The screen is tested here and again when the queued call runs, as it may be destroyed in
        // between. Both values are captured by copy, so the queued call reads nothing from the
        // card.
        if (!screen) return;
        QMetaObject::invokeMethod(
            screen, [screen, app] { if (screen) screen->request_update(app); }, Qt::QueuedConnection);
    });
    update_button_ = button;
    return button;
}

void AppCard::on_context_menu_requested(const QPoint& position) {
    if (!screen_) return;
    // Converted now, while the card still exists: the position is relative to the card, which may
    // be gone when the menu opens.
    const QPoint global_pos = mapToGlobal(position);
    // The menu runs its own event loop, in which this card may be replaced: it is shown
    // from the screen once this handler has returned.
    QMetaObject::invokeMethod(
        screen_, [screen = screen_, app = app_, global_pos] {
            if (screen) screen->show_context_menu_for_app(app, global_pos);
        },
        Qt::QueuedConnection);
}

ColumnHeader::ColumnHeader(InstalledAppsScreen* /*screen*/, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(12);
    // Uses the object name under which column_widths() measures the captions, so the measured font
    // is the one shown.
    const auto caption = [](const char* text) {
        auto* label = new QLabel(ColumnHeaderText::tr(text));
        label->setObjectName(QStringLiteral("columnHeader"));
        return label;
    };
    layout->addWidget(caption(QT_TRANSLATE_NOOP("_ColumnHeader", "Name")), 1);
    const ColumnWidths widths = column_widths();
    // The order must follow the cells that AppCard adds: installed version, latest version, badge,
    // button. The marks are needed because the translation tools cannot see a text passed to tr()
    // as a variable.
    const std::pair<const char*, int> fixed[] = {
        {QT_TRANSLATE_NOOP("_ColumnHeader", "Installed Version"), widths.installed},
        {QT_TRANSLATE_NOOP("_ColumnHeader", "Latest Version"), widths.latest},
        {QT_TRANSLATE_NOOP("_ColumnHeader", "Status"), widths.status},
        {QT_TRANSLATE_NOOP("_ColumnHeader", "Action"), widths.action},
    };
    for (const auto& [text, width] : fixed) {
        QLabel* label = caption(text);
        label->setFixedWidth(width);
        layout->addWidget(label);
    }
}

// The 14 repeats the side margin of AppCard's layout, so a change there must be made here too.
void ColumnHeader::align_with(QScrollArea* scroll) {
    // The cards' inner margin of 14 inside their 1-pixel frame.
    align_header_with_cards(this, scroll, 14, 1, LazyCardColumn::kRightMargin);
}

}  // namespace keelgate
