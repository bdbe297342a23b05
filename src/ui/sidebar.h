#pragma once
// The fixed-width column at the left of the main window: logo, name and version, three
// navigation buttons at the top and two at the bottom. A click announces the page's key
// through navigation_requested(); which button is marked is the main window's call
// (set_active). The labels are translated once, when the sidebar is built: a language
// change makes the main window build a new one.

#include "ui/common/tab_button.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <utility>

class QButtonGroup;

namespace keelgate {

// The sidebar's width, wider only where a language's labels need it.
inline constexpr int SIDEBAR_WIDTH = 220;
inline constexpr int LOGO_SIZE = 56;

// One navigation button: the glyph in the secondary text colour and two blanks before
// the label, checkable, 38 pixels high; a page tab to screen readers.
class NavButton : public TabButton {
    Q_OBJECT
public:
    NavButton(const QString& icon_name, const QString& text, QWidget* parent = nullptr);
};

class Sidebar : public QWidget {
    Q_OBJECT
public:
    using Item = std::pair<const char*, const char*>;  // page key, icon name
    static constexpr std::array<Item, 3> kTopItems = {{
        {"dashboard", "fa5s.tachometer-alt"},
        {"installed_apps", "fa5s.th-list"},
        {"search_apps", "fa5s.search"},
    }};
    static constexpr std::array<Item, 2> kBottomItems = {{
        {"settings", "fa5s.cog"},
        {"info", "fa5s.info-circle"},
    }};

    explicit Sidebar(QWidget* parent = nullptr);

    // Checks the button of `key` without emitting anything; another key changes nothing.
    void set_active(const QString& key);
    // The key of the first top item: "dashboard".
    static QString default_key();

    // The button of a page key, or null (for tests and the main window's look-ups).
    NavButton* button(const QString& key) const { return buttons_.value(key); }
    // The keys in the order of the buttons, top to bottom.
    static QStringList keys();

Q_SIGNALS:
    void navigation_requested(const QString& key);

private:
    static QHash<QString, QString> labels();
    QWidget* build_logo();
    QWidget* build_header();
    NavButton* build_nav_button(const QString& key, const QString& icon_name, const QString& label);

    QHash<QString, NavButton*> buttons_;
    QButtonGroup* button_group_ = nullptr;
};

}  // namespace keelgate
