// The sidebar: the logo block, the navigation buttons and the one that is checked.

#include "ui/sidebar.h"

#include "ui/common/icons.h"
#include "ui/common/program_logo.h"
#include "ui/theme.h"
#include "version.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation context of the sidebar's texts.
struct SidebarText {
    Q_DECLARE_TR_FUNCTIONS(Sidebar)
};

// A horizontal line named "sidebarSeparator".
QFrame* separator_line() {
    // No parent here: the sidebar's layout takes the line over when it is added.
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("sidebarSeparator"));
    line->setFrameShape(QFrame::HLine);
    return line;
}

}  // namespace


NavButton::NavButton(const QString& icon_name, const QString& text, QWidget* parent)
    : TabButton(parent) {
    setObjectName(QStringLiteral("navButton"));
    setText(QStringLiteral("  ") + text);
    setIcon(keelgate::icon(icon_name, COLORS.color("text_secondary")));
    setCursor(Qt::PointingHandCursor);
    // 38 px high, or as high as a taller font needs.
    setMinimumHeight(38);
    // The button fills the column's width but does not grow in height, so that spare height goes
    // to the stretch between the two groups.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Screen readers read the label without the blanks that set it off from the icon.
    setAccessibleName(text);
}

Sidebar::Sidebar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sidebar"));
    // A starting width only; the end of the constructor sets the final one, once the buttons exist
    // and can be measured.
    setFixedWidth(SIDEBAR_WIDTH);
    // The style sheet's background and border apply to a plain QWidget subclass only
    // with this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    button_group_ = new QButtonGroup(this);
    // Checking one button unchecks the one before, so set_active() need not clear the old mark.
    button_group_->setExclusive(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 16, 12, 16);
    layout->setSpacing(4);

    // Looked up by page key below: a key in kTopItems or kBottomItems without an entry in labels()
    // would give a button with no text.
    const QHash<QString, QString> label_of = labels();
    layout->addWidget(build_header());
    layout->addSpacing(12);
    layout->addWidget(separator_line());
    layout->addSpacing(8);
    for (const auto& [key, icon_name] : kTopItems) {
        const QString k = QString::fromLatin1(key);
        layout->addWidget(build_nav_button(k, QString::fromLatin1(icon_name), label_of.value(k)));
    }
    // Takes up the spare height, which keeps the second group at the bottom edge.
    layout->addStretch(1);
    layout->addWidget(separator_line());
    layout->addSpacing(8);
    for (const auto& [key, icon_name] : kBottomItems) {
        const QString k = QString::fromLatin1(key);
        layout->addWidget(build_nav_button(k, QString::fromLatin1(icon_name), label_of.value(k)));
    }
    // SIDEBAR_WIDTH fits the English labels; a language whose labels need more, in the
    // bold of the marked button, gets a wider column.
    int needed = SIDEBAR_WIDTH;
    // The hash has no fixed order, which does not matter here since only the largest width counts.
    for (NavButton* button : std::as_const(buttons_)) {
        // The style sheet's font is applied only when a widget is polished, normally at its first
        // show. Without this the size hint could be measured in another font.
        button->ensurePolished();
        // The margins are 12 on each side: a button 210 wide needs 234 and widens the column, one
        // 190 wide needs 214 and leaves it at 220.
        needed = qMax(needed, button->sizeHint().width() + layout->contentsMargins().left() + layout->contentsMargins().right());
    }
    setFixedWidth(needed);
}

// Translated at the time of the call, so the language must be installed before the sidebar is
// built. The keys must be spelled as in kTopItems and kBottomItems.
QHash<QString, QString> Sidebar::labels() {
    return {
        {QStringLiteral("dashboard"), SidebarText::tr("Dashboard")},
        {QStringLiteral("installed_apps"), SidebarText::tr("Installed Apps")},
        {QStringLiteral("search_apps"), SidebarText::tr("Search Apps")},
        {QStringLiteral("settings"), SidebarText::tr("Settings")},
        {QStringLiteral("info"), SidebarText::tr("Info")},
    };
}

// Read from the two arrays and not from buttons_, whose hash would lose the order.
QStringList Sidebar::keys() {
    QStringList result;
    for (const auto& item : kTopItems) result << QString::fromLatin1(item.first);
    for (const auto& item : kBottomItems) result << QString::fromLatin1(item.first);
    return result;
}

QString Sidebar::default_key() { return QString::fromLatin1(kTopItems.front().first); }

// An unknown key gives a null pointer and the present mark stays. setChecked() does not raise
// clicked, the one signal that build_nav_button() connects, so marking a page from code cannot
// request a navigation again.
void Sidebar::set_active(const QString& key) {
    if (NavButton* button = buttons_.value(key)) button->setChecked(true);
}

// The wrapper takes the column's full width while the label keeps its fixed size, centred in it.
QWidget* Sidebar::build_logo() {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("sidebarLogo"));
    label->setFixedSize(LOGO_SIZE, LOGO_SIZE);
    label->setAlignment(Qt::AlignCenter);
    // The label shows only a picture, so screen readers need the name as text.
    label->setAccessibleName(QString::fromUtf8(APP_NAME));
    label->setPixmap(program_logo_pixmap(LOGO_SIZE));
    auto* wrapper = new QWidget;
    auto* layout = new QVBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    return wrapper;
}

QWidget* Sidebar::build_header() {
    auto* header = new QWidget;
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(2);
    layout->addWidget(build_logo());
    layout->addSpacing(6);

    auto* name = new QLabel(QString::fromUtf8(APP_NAME));
    name->setObjectName(QStringLiteral("appNameLabel"));
    // The column's width is fixed, so a long name has to break into lines instead of being cut
    // off.
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignHCenter);
    auto* version = new QLabel(QString::fromUtf8(APP_VERSION));
    version->setObjectName(QStringLiteral("appVersionLabel"));
    version->setAlignment(Qt::AlignHCenter);
    layout->addWidget(name);
    layout->addWidget(version);
    return header;
}

// Enters the button in the exclusive group and in the key look-up; placing it in the layout is
// left to the caller. Keys must be unique, as a second button with the same key would replace the
// first in buttons_.
NavButton* Sidebar::build_nav_button(const QString& key, const QString& icon_name, const QString& label) {
    auto* button = new NavButton(icon_name, label);
    button_group_->addButton(button);
    buttons_.insert(key, button);
    // The key is captured by value because the reference ends with this call. A click on the
    // button already marked is announced too, so the receiver must cope with a request for the
    // current page.
    connect(button, &QPushButton::clicked, this, [this, key] { Q_EMIT navigation_requested(key); });
    return button;
}

}  // namespace keelgate
