// The palette's look-up by name and the application style sheet, with the drop-down
// arrow picture it points to.

#include "ui/theme.h"
#include "ui/theme_internal.h"

#include "ui/common/icons.h"
#include "utils/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace keelgate {

// Finds a colour by a name given at run time and builds the application's look from COLORS: a
// QPalette for links and one long style sheet. build_stylesheet first asks for the arrow picture's
// path, because drawing that picture can fail, then appends rule after rule to one string, each
// put together by rule, decl and border_of. The order of the rules matters: where two of equal
// weight match a widget, Qt takes the later one. build_palette stands apart and shares only COLORS
// with the sheet.
std::optional<QString> Palette::value(const QString& name) const {
    for (const Entry& entry : kEntries) {
        // The table holds string views, so the length is passed along with the pointer. The match
        // is exact and case-sensitive: "accent" gives "#f4943e", "Accent" gives nothing.
        if (QLatin1String(entry.first.data(), qsizetype(entry.first.size())) == name) {
            return QString::fromLatin1(entry.second.data(), qsizetype(entry.second.size()));
        }
    }
    // An unknown name is told apart from a colour by the empty optional, not by an empty string.
    return std::nullopt;
}

namespace theme {

namespace {

// "<data folder>/assets/chevron_down.png" with forward slashes, drawn first when missing;
// nothing when the folder cannot be made or the glyph cannot be drawn.
std::optional<QString> dropdown_arrow_icon_path() {
    // The arrow is only decoration, so an exception from the folder look-up or the drawing ends
    // here as "no picture" and the rest of the sheet is still built.
    try {
        const QString assets = QDir(get_app_data_dir()).filePath(QStringLiteral("assets"));
        // mkpath makes missing parent folders too and also succeeds when the folder is already
        // there, so only a real failure leaves here.
        if (!QDir().mkpath(assets)) return std::nullopt;
        const QString file = QDir(assets).filePath(QStringLiteral("chevron_down.png"));
        // Only the file's existence is checked. After a change of glyph, size or colour below, a
        // picture already on the disk stays in use until it is deleted.
        if (!QFileInfo::exists(file)) {
            const QPixmap pixmap = icon_pixmap(QStringLiteral("fa5s.chevron-down"), COLORS.color("text_secondary"), QSize(14, 14));
            // Without a glyph nothing is written, so no file is left that the existence check
            // would accept at a later start.
            if (pixmap.isNull()) return std::nullopt;
            // A failed write shows only as a missing file, drawn again at the next start.
            pixmap.save(file, "PNG");
        }
        // The path is absolute, so the url does not depend on the working directory, and has
        // forward slashes, so a Windows path brings quoted_url no separators to escape. It is
        // returned even when the save above failed.
        return QDir::fromNativeSeparators(QFileInfo(file).absoluteFilePath());
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

QString quoted_url(const QString& path) {
    QString escaped = path;
    // Backslashes go first: the quote's own escape adds one, which must not be doubled. a"b
    // becomes a\"b; in the other order it would become a\\"b, and the quote would end the string
    // early.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("url(\"") + escaped + QStringLiteral("\")");
}

}  // namespace theme

namespace {

// One rule: the selector and its declarations, one per line.
QString rule(const char* selector, std::initializer_list<QString> declarations) {
    QString text = QString::fromLatin1(selector) + QStringLiteral(" {\n");
    for (const QString& declaration : declarations) {
        // An empty declaration is dropped, so a caller can pass an optional one without testing
        // it; build_stylesheet does so with the arrow's image.
        if (declaration.isEmpty()) continue;
        text += QStringLiteral("    ") + declaration + QStringLiteral(";\n");
    }
    text += QStringLiteral("}\n");
    return text;
}

// "name: value".
QString decl(const char* name, const QString& value) { return QString::fromLatin1(name) + QStringLiteral(": ") + value; }
// Takes the plain literals: decl("border", "none") gives "border: none". The semicolon is added by
// rule, so a value must not bring its own.
QString decl(const char* name, const char* value) { return decl(name, QString::fromLatin1(value)); }

// ColorName lets only literal names of the palette through when compiling. border_of("border")
// gives "1px solid #333333".
QString border_of(ColorName color) { return QStringLiteral("1px solid ") + COLORS[color]; }

}  // namespace

QPalette build_palette(const QPalette& base) {
    // Starts from a copy, so the roles not set below keep the values of base.
    QPalette palette = base;
    // setColor with a group changes that group alone; a group left out would keep the link colours
    // of base.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Link, COLORS.color("accent"));
        palette.setColor(group, QPalette::LinkVisited, COLORS.color("accent_hover"));
    }
    return palette;
}

QString build_stylesheet() {
    const Palette& c = COLORS;
    const std::optional<QString> arrow = theme::dropdown_arrow_icon_path();
    // Stays empty when there is no picture, and rule then leaves it out: the sheet gets no url
    // that points nowhere.
    const QString arrow_rule = arrow && !arrow->isEmpty() ? decl("image", theme::quoted_url(*arrow)) : QString();
    // Text on an accent-coloured ground (#f4943e), where the palette's light text would be hard to
    // read. It is not a palette colour, so a change of accent has to be checked against it by
    // hand.
    const char* dark_text = "#1a1a1a";

    QString sheet;
    // Room set aside to spare repeated growth while appending; it is no limit, and a longer sheet
    // still fits.
    sheet.reserve(8192);
    // Base
    sheet += rule("QMainWindow", {decl("background-color", c["bg_primary"])});
    // Matches each widget class derived from QWidget, with the same weight as a rule for QLineEdit
    // or QPushButton. It has to stay ahead of those, or its text colour would override theirs.
    sheet += rule("QWidget", {decl("color", c["text_primary"]), decl("font-family", theme::kFontFamilies),
                              decl("font-size", "13px")});
    // Sidebar
    sheet += rule("QWidget#sidebar",
                  {decl("background-color", c["bg_sidebar"]), decl("border-right", border_of("border"))});
    sheet += rule("QLabel#appNameLabel",
                  {decl("color", c["text_primary"]), decl("font-size", "15px"), decl("font-weight", "600")});
    sheet += rule("QLabel#appVersionLabel",
                  {decl("color", c["accent"]), decl("font-size", "11px"), decl("font-weight", "600")});
    sheet += rule("QFrame#sidebarSeparator",
                  {decl("background-color", c["accent"]), decl("max-height", "1px"), decl("border", "none")});
    // The transparent left border keeps the place of the checked state's 3px accent bar, so the
    // text does not jump when a button is selected. 3px of border and 11px of padding make 14px on
    // the left, the same as the right padding.
    sheet += rule("QPushButton#navButton",
                  {decl("text-align", "left"), decl("padding", "10px 14px 10px 11px"), decl("border", "none"),
                   decl("border-left", "3px solid transparent"), decl("border-radius", "0px 6px 6px 0px"),
                   decl("background-color", "transparent"), decl("color", c["text_secondary"]),
                   decl("font-size", "13px")});
    sheet += rule("QPushButton#navButton:hover",
                  {decl("background-color", c["bg_hover"]), decl("color", c["text_primary"])});
    // Comes after the hover rule, which has equal weight, so the selected button keeps its accent
    // text and background under the mouse.
    sheet += rule("QPushButton#navButton:checked",
                  {decl("background-color", c["bg_selected"]), decl("border-left", QStringLiteral("3px solid ") + c["accent"]),
                   decl("color", c["accent"]), decl("font-weight", "600")});
    // Content area
    sheet += rule("QWidget#contentArea", {decl("background-color", c["bg_primary"])});
    sheet += rule("QLabel#screenTitle",
                  {decl("color", c["text_primary"]), decl("font-size", "22px"), decl("font-weight", "600")});
    sheet += rule("QLabel#screenPlaceholder", {decl("color", c["text_secondary"]), decl("font-size", "13px")});
    // Tables
    sheet += rule("QTableWidget",
                  {decl("background-color", c["bg_elevated"]), decl("alternate-background-color", c["bg_hover"]),
                   decl("gridline-color", c["border"]), decl("border", border_of("border")),
                   decl("border-radius", "6px"), decl("selection-background-color", c["bg_selected"]),
                   decl("selection-color", c["accent"])});
    sheet += rule("QTableWidget::item", {decl("padding", "6px")});
    sheet += rule("QHeaderView::section",
                  {decl("background-color", c["bg_hover"]), decl("color", c["text_secondary"]), decl("padding", "8px"),
                   decl("border", "none"), decl("border-bottom", border_of("border")), decl("font-weight", "600")});
    // Buttons
    sheet += rule("QPushButton",
                  {decl("background-color", c["bg_elevated"]), decl("color", c["text_primary"]),
                   decl("border", border_of("border")), decl("border-radius", "6px"), decl("padding", "8px 16px")});
    // Weighs less than a rule with an object name, so navigation buttons, chips and the primary
    // button keep their own border and text colour under the mouse.
    sheet += rule("QPushButton:hover", {decl("border", border_of("accent")), decl("color", c["accent"])});
    // The primary button's border is transparent rather than none: as tall as a plain
    // button beside it.
    sheet += rule("QPushButton#primaryButton",
                  {decl("background-color", c["accent"]), decl("color", dark_text), decl("border", "1px solid transparent"),
                   decl("border-radius", "6px"), decl("padding", "8px 16px"), decl("font-weight", "600")});
    sheet += rule("QPushButton#primaryButton:hover", {decl("background-color", c["accent_hover"])});
    // Needed beside the general QPushButton:disabled rule, which loses to #primaryButton because
    // of the object name. It follows the hover rule so that its background wins should both states
    // match.
    sheet += rule("QPushButton#primaryButton:disabled",
                  {decl("background-color", c["bg_hover"]), decl("color", c["text_disabled"])});
    // Category chips
    sheet += rule("QPushButton#categoryChip",
                  {decl("background-color", c["bg_elevated"]), decl("color", c["text_secondary"]),
                   decl("border", border_of("border")), decl("border-radius", "15px"), decl("padding", "6px 14px"),
                   decl("text-align", "left"), decl("font-size", "12px")});
    sheet += rule("QPushButton#categoryChip:hover", {decl("border", border_of("accent")), decl("color", c["text_primary"])});
    // After the hover rule, so a checked chip under the mouse keeps accent text instead of turning
    // to text_primary.
    sheet += rule("QPushButton#categoryChip:checked",
                  {decl("background-color", c["bg_selected"]), decl("border", border_of("accent")),
                   decl("color", c["accent"]), decl("font-weight", "600")});
    // Text fields
    sheet += rule("QLineEdit",
                  {decl("background-color", c["bg_elevated"]), decl("color", c["text_primary"]),
                   decl("border", border_of("border")), decl("border-radius", "6px"), decl("padding", "8px 12px"),
                   decl("selection-background-color", c["accent"]), decl("selection-color", dark_text)});
    // Only the colour changes; the border stays 1px wide, so the text does not move when the field
    // gets the focus.
    sheet += rule("QLineEdit:focus", {decl("border", border_of("accent"))});
    // Combo boxes
    sheet += rule("QComboBox",
                  {decl("background-color", c["bg_elevated"]), decl("color", c["text_primary"]),
                   decl("border", border_of("border")), decl("border-radius", "6px"), decl("padding", "6px 10px"),
                   decl("min-width", "160px")});
    sheet += rule("QComboBox:hover", {decl("border", border_of("accent"))});
    sheet += rule("QComboBox::drop-down",
                  {decl("subcontrol-origin", "padding"), decl("subcontrol-position", "top right"),
                   decl("border", "none"), decl("width", "24px")});
    // 12px of arrow and 10px of margin make 22px, within the 24px of the drop-down part.
    // arrow_rule may be empty, and then only the sizes are written.
    sheet += rule("QComboBox::down-arrow",
                  {arrow_rule, decl("width", "12px"), decl("height", "12px"), decl("margin-right", "10px")});
    // The opened list is an item view of its own inside the combo box, so the colours set on
    // QComboBox have to be given to it separately.
    sheet += rule("QComboBox QAbstractItemView",
                  {decl("background-color", c["bg_elevated"]), decl("color", c["text_primary"]),
                   decl("border", border_of("border")), decl("selection-background-color", c["bg_selected"]),
                   decl("selection-color", c["accent"]), decl("outline", "none")});
    // Check boxes
    sheet += rule("QCheckBox", {decl("spacing", "8px")});
    sheet += rule("QCheckBox::indicator",
                  {decl("width", "18px"), decl("height", "18px"), decl("border", border_of("text_primary")),
                   decl("border-radius", "4px"), decl("background-color", c["bg_elevated"])});
    sheet += rule("QCheckBox::indicator:hover", {decl("border", border_of("accent"))});
    sheet += rule("QCheckBox::indicator:checked",
                  {decl("background-color", c["accent"]), decl("border", border_of("accent"))});
    // A disabled box keeps a border that shows on a card (the cards' own border colour
    // would not), fainter than an enabled one's.
    sheet += rule("QCheckBox::indicator:disabled",
                  {decl("border", border_of("text_disabled")), decl("background-color", "transparent")});
    // Menus
    sheet += rule("QMenu",
                  {decl("background-color", c["bg_elevated"]), decl("color", c["text_primary"]),
                   decl("border", border_of("border")), decl("border-radius", "6px"), decl("padding", "4px")});
    sheet += rule("QMenu::item", {decl("padding", "6px 24px 6px 12px"), decl("border-radius", "4px")});
    sheet += rule("QMenu::item:selected", {decl("background-color", c["bg_selected"]), decl("color", c["accent"])});
    // After the selected rule: for an item that is both, the text turns to text_disabled while the
    // background of the selection stays.
    sheet += rule("QMenu::item:disabled", {decl("color", c["text_disabled"])});
    sheet += rule("QMenu::separator",
                  {decl("height", "1px"), decl("background-color", c["border"]), decl("margin", "4px 8px")});
    // Cards, card labels and status badges
    sheet += rule("QFrame#appCard",
                  {decl("background-color", c["bg_elevated"]), decl("border", border_of("border")),
                   decl("border-radius", "10px")});
    sheet += rule("QFrame#appCard:hover", {decl("border", border_of("accent"))});
    sheet += rule("QLabel#appCardName",
                  {decl("color", c["text_primary"]), decl("font-size", "14px"), decl("font-weight", "600")});
    sheet += rule("QLabel#appCardPublisher", {decl("color", c["text_secondary"]), decl("font-size", "12px")});
    sheet += rule("QLabel#appCardVersion", {decl("color", c["text_primary"]), decl("font-size", "13px")});
    sheet += rule("QLabel#columnHeader",
                  {decl("color", c["text_secondary"]), decl("font-size", "12px"), decl("font-weight", "600")});
    // The status labels differ only in selector and colour. The colour names at the calls are
    // still checked when compiling, as the parameter is a ColorName: "info" gives #2b7fd5.
    const auto badge = [&](const char* selector, ColorName color) {
        return rule(selector, {decl("background-color", "transparent"), decl("color", c[color]),
                               decl("font-size", "12px"), decl("font-weight", "600")});
    };
    sheet += badge("QLabel#statusUpToDate", "success");
    sheet += badge("QLabel#statusUpdateAvailable", "accent");
    sheet += badge("QLabel#statusInstalling", "info");
    sheet += badge("QLabel#statusUninstalling", "danger_action");
    // Dialogs, text areas and scroll areas
    sheet += rule("QDialog", {decl("background-color", c["bg_primary"])});
    sheet += rule("QTextEdit",
                  {decl("background-color", c["bg_elevated"]), decl("color", c["text_primary"]),
                   decl("border", border_of("border")), decl("border-radius", "6px"), decl("padding", "8px")});
    sheet += rule("QScrollArea", {decl("background", "transparent"), decl("border", "none")});
    // The two steps down from the scroll area are its viewport and the widget placed in it. Both
    // must be transparent as well, or they could cover the window's background.
    sheet += rule("QScrollArea > QWidget > QWidget", {decl("background", "transparent")});
    // Dashboard summary cards
    sheet += rule("QFrame#summaryCard",
                  {decl("background-color", c["bg_elevated"]), decl("border", border_of("border")),
                   decl("border-radius", "10px")});
    sheet += rule("QFrame#summaryCard:hover", {decl("border", border_of("accent"))});
    // Sets no colour: the figure takes text_primary from the QWidget rule at the top.
    sheet += rule("QLabel#summaryCardValue", {decl("font-size", "28px"), decl("font-weight", "700")});
    sheet += rule("QLabel#summaryCardTitle", {decl("color", c["text_secondary"]), decl("font-size", "13px")});
    // Scroll bars (vertical only)
    sheet += rule("QScrollBar:vertical", {decl("background", "transparent"), decl("width", "10px"), decl("margin", "0")});
    // A radius of 5px is half the bar's 10px width, which rounds the ends fully. The least height
    // keeps the handle large enough to grab when the content is very long.
    sheet += rule("QScrollBar::handle:vertical",
                  {decl("background", c["border"]), decl("border-radius", "5px"), decl("min-height", "24px")});
    // Takes away the arrow buttons at both ends, so the handle can travel the bar's whole length.
    sheet += rule("QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical", {decl("height", "0px")});
    // A disabled plain button ("Update All" while an update runs) looks disabled; without
    // this rule it is drawn exactly like an enabled one.
    sheet += rule("QPushButton:disabled", {decl("background-color", c["bg_hover"]), decl("color", c["text_disabled"])});
    return sheet;
}

}  // namespace keelgate
