// The program's logo: the picture beside the program, fitted, or the fallback glyph.

#include "ui/common/program_logo.h"

#include "ui/common/icons.h"
#include "ui/theme.h"
#include "utils/paths.h"

#include <QFileInfo>

namespace keelgate {

QPixmap fitted_picture(const QString& path, int box) {
    if (!QFileInfo(path).isFile()) return QPixmap();
    const QPixmap pixmap(path);
    if (pixmap.isNull()) return pixmap;
    return pixmap.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap program_logo_pixmap(int box) {
    const QPixmap logo = fitted_picture(program_logo_path(), box);
    if (!logo.isNull()) return logo;
    return icon_pixmap(QStringLiteral("fa5s.sync-alt"), COLORS.color("accent"), QSize(box - 12, box - 12));
}

}  // namespace keelgate
