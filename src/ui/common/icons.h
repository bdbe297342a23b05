#pragma once
// The interface's icons: glyphs of the icon font (Font Awesome 5 Free, solid), chosen by
// their "fa5s." name ("fa5s.sync-alt") and drawn in one colour at any size.
//
// The font lies beside the program in "resources/fonts"; main() loads it once at start.
// Without it (or for a name the font does not have) an icon is empty: it draws nothing
// and its pixmaps are null. The table of names and code points is generated at build
// time from the font package's own metadata.
// GUI thread only.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace keelgate {

// "resources/fonts/fa-solid-900.ttf" in the program folder.
QString icon_font_path();

// Loads the icon font from `path` (default: icon_font_path()) into the application's fonts.
// A file that is missing or no font gives one WARNING and false; icons stay empty. After
// a success later calls do nothing and return true.
bool load_icon_font(const QString& path = QString());

// The family name of the loaded icon font, or empty while none is loaded.
QString icon_font_family();

// The code point of a glyph by its full name ("fa5s.search"), or nothing for a name
// without the "fa5s." prefix or unknown to the font.
std::optional<char32_t> icon_code_point(const QString& name);

// The glyph `name` in `color`, for any size and state (the colour stays the same).
// Loads the font from its default place on first use when main() has not. An unknown
// name or a missing font gives an icon that draws nothing.
QIcon icon(const QString& name, const QColor& color);

// The glyph as a transparent pixmap of `size` (device-independent pixels); a null pixmap
// when the glyph cannot be drawn.
QPixmap icon_pixmap(const QString& name, const QColor& color, const QSize& size);

}  // namespace keelgate
