#pragma once
// Helpers of the style sheet shared with its tests only.

#include <QString>
#include <QtGlobal>

namespace keelgate {

namespace theme {

// A path as a quoted style-sheet url: url("...") with \ and " escaped.
QString quoted_url(const QString& path);

// The faces of the program's text. "Segoe UI" is the face of Windows' own interface. Where a
// Windows has no such face (Wine has none), Windows knows no generic "sans-serif": its font
// matching then takes the first face it has, under Wine "DejaVu Math TeX Gyre", a math face
// in which a line edit draws neither its text nor its cursor. The sans faces that such a
// system has are named before it. On Linux the font configuration resolves "sans-serif".
#ifdef Q_OS_WIN
inline constexpr char kFontFamilies[] =
    "\"Segoe UI\", Tahoma, Arial, \"DejaVu Sans\", \"Liberation Sans\", \"Noto Sans\", sans-serif";
#else
inline constexpr char kFontFamilies[] = "\"Segoe UI\", sans-serif";
#endif

}  // namespace theme

}  // namespace keelgate
