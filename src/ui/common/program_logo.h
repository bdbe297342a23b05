#pragma once
// The program's logo as the sidebar and the about page show it: the picture beside the
// program, or a glyph of the icon font when that cannot be read.

#include <QPixmap>
#include <QString>

namespace keelgate {

// The picture at `path` fitted into `box` x `box` keeping its aspect ratio (a smaller one
// is enlarged); null when `path` is no regular file or no readable image.
QPixmap fitted_picture(const QString& path, int box);

// The logo beside the program ("resources/icons/logo.png") fitted into `box` x `box`; without
// one, the accent-coloured sync glyph, 12 pixels smaller than the box.
QPixmap program_logo_pixmap(int box);

}  // namespace keelgate
