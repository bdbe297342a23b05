#pragma once
// The program's one look: the palette COLORS and the application style sheet built from
// it. Widgets take their look from their class and object names; screens that draw
// icons or charts read colours from COLORS by name at the moment they draw.

#include <QColor>
#include <QPalette>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace keelgate {

// A colour name of the palette, checked when the program is compiled: COLORS["acent"]
// does not build.
class ColorName {
public:
    consteval ColorName(const char* name);  // NOLINT: implicit on purpose
    constexpr std::string_view text() const { return name_; }

private:
    std::string_view name_;
};

class Palette {
public:
    using Entry = std::pair<std::string_view, std::string_view>;
    // The 16 colours, in their fixed order: name, "#rrggbb" in lower case.
    static constexpr std::array<Entry, 16> kEntries = {{
        {"bg_primary", "#1f1f1f"},
        {"bg_sidebar", "#1f1f1f"},
        {"bg_elevated", "#292929"},
        {"bg_hover", "#2c2c2c"},
        {"bg_selected", "#2f2a24"},
        {"border", "#333333"},
        {"text_primary", "#f1f1f1"},
        {"text_secondary", "#a0a0a0"},
        {"text_disabled", "#5c5c5c"},
        {"accent", "#f4943e"},
        {"accent_hover", "#f7a75e"},
        {"success", "#9ece6a"},
        {"info", "#2b7fd5"},
        {"danger_action", "#cb1c29"},
        {"warning", "#e0af68"},
        {"danger", "#f7768e"},
    }};

    static constexpr bool contains(std::string_view name) {
        for (const Entry& entry : kEntries) {
            if (entry.first == name) return true;
        }
        return false;
    }

    // The colour's text ("#f4943e").
    QString operator[](ColorName name) const {
        const std::string_view value = find(name.text());
        return QString::fromLatin1(value.data(), qsizetype(value.size()));
    }
    // The colour itself, for painting.
    QColor color(ColorName name) const { return QColor(operator[](name)); }
    // A colour by a name known only at run time; nothing for a name not in the palette.
    std::optional<QString> value(const QString& name) const;

    const std::array<Entry, 16>& entries() const { return kEntries; }

private:
    static constexpr std::string_view find(std::string_view name) {
        for (const Entry& entry : kEntries) {
            if (entry.first == name) return entry.second;
        }
        return {};
    }
};

consteval ColorName::ColorName(const char* name) : name_(name) {
    if (!Palette::contains(name_)) throw std::invalid_argument("not a colour of the palette");
}

inline constexpr Palette COLORS{};

// The card lists' action column ("Update", "Install") and its caption: the width in
// English, the least in any language.
inline constexpr int kActionColWidth = 110;

// The colours that the style sheet cannot give: links in labels (the palette's Link and
// LinkVisited roles, Qt's default blue being unreadable on the dark background) in the
// accent colour, which stands out from the background at better than 4.5:1. Put on the
// application together with the style sheet, before any widget is built.
QPalette build_palette(const QPalette& base);

// The whole application style sheet, from COLORS; draws the combo boxes' arrow image
// into the data folder when it is missing. Needs the application object. Never fails:
// without the arrow image the sheet simply has no image rule.
QString build_stylesheet();

}  // namespace keelgate
