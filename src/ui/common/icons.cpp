// The icon font's glyphs: the name table, loading the font, and the icons and pictures
// drawn from a glyph in one colour.

#include "ui/common/icons.h"

#include "core/logger.h"
#include "utils/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <string_view>

namespace keelgate {

namespace {

Logger& log() { return get_logger(QStringLiteral("ui.common.icons")); }

struct Glyph {
    std::string_view name;
    char32_t code;
};

// Sorted by name.
constexpr Glyph kGlyphs[] = {
#include "icon_glyphs.inc"
};

constexpr char kPrefix[] = "fa5s.";

// The loaded font's family; empty while none is loaded.
QString g_family;
// Set by the first attempt even when it fails, so icon() and icon_pixmap() don't look for a
// missing font again, and log again, for every glyph. A direct call to load_icon_font() still
// retries.
bool g_load_tried = false;

// How much of the icon's height the glyph takes.
constexpr qreal kGlyphScale = 0.875;

// Draws nothing without a loaded font or with an empty rect. The painter's font, pen and hints are
// put back afterwards, since the painter may belong to the caller.
void paint_glyph(QPainter* painter, const QRect& rect, char32_t code, const QColor& color) {
    if (g_family.isEmpty() || rect.isEmpty()) return;
    QFont font(g_family);
    font.setStyleStrategy(QFont::PreferAntialias);
    // A rect 16 high gives a 14 pixel font. The floor of 1 matters for tiny rects, because Qt
    // rejects a pixel size of 0.
    font.setPixelSize(std::max(1, qRound(rect.height() * kGlyphScale)));
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, QString::fromUcs4(&code, 1));
    painter->restore();
}

// Draws one glyph in one colour; the same in every mode and state.
class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(char32_t code, QColor color) : code_(code), color_(std::move(color)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        paint_glyph(painter, rect, code_, color_);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new pixmap's pixels are uninitialised, and the glyph covers only some of them.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // The copy belongs to the caller, as QIconEngine requires.
    QIconEngine* clone() const override { return new GlyphEngine(code_, color_); }

    QString key() const override { return QStringLiteral("keelgate-glyph"); }

private:
    char32_t code_;
    QColor color_;
};

}  // namespace

QString icon_font_path() {
    return QDir(program_dir()).filePath(QStringLiteral("resources/fonts/fa-solid-900.ttf"));
}

bool load_icon_font(const QString& path) {
    if (!g_family.isEmpty()) return true;
    g_load_tried = true;
    const QString file = path.isEmpty() ? icon_font_path() : path;
    // A missing file takes the same -1 that Qt returns for a file it cannot load, so both end in
    // the one warning below.
    const int id = QFileInfo::exists(file) ? QFontDatabase::addApplicationFont(file) : -1;
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        log().warning("Font delle icone non caricato (%s): le icone restano vuote", QDir::toNativeSeparators(file));
        return false;
    }
    g_family = families.first();
    return true;
}

QString icon_font_family() { return g_family; }

std::optional<char32_t> icon_code_point(const QString& name) {
    if (!name.startsWith(QLatin1String(kPrefix))) return std::nullopt;
    // sizeof counts the closing null, so 6 - 1 = 5 characters go: "fa5s.search" is looked up as
    // "search".
    const QByteArray key = name.mid(int(sizeof kPrefix) - 1).toUtf8();
    // Only a view into `key`, which must therefore outlive the search.
    const std::string_view wanted(key.constData(), std::size_t(key.size()));
    const auto it = std::lower_bound(std::begin(kGlyphs), std::end(kGlyphs), wanted,
                                     [](const Glyph& glyph, std::string_view n) { return glyph.name < n; });
    // The binary search stops at the first name not less than the wanted one, so an unknown name
    // lands on its successor or the end; only equality proves a match.
    if (it == std::end(kGlyphs) || it->name != wanted) return std::nullopt;
    return it->code;
}

QIcon icon(const QString& name, const QColor& color) {
    if (!g_load_tried) load_icon_font();
    const std::optional<char32_t> code = icon_code_point(name);
    if (!code || g_family.isEmpty()) return QIcon();
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphEngine(*code, color));
}

QPixmap icon_pixmap(const QString& name, const QColor& color, const QSize& size) {
    if (!g_load_tried) load_icon_font();
    const std::optional<char32_t> code = icon_code_point(name);
    if (!code || g_family.isEmpty() || size.isEmpty()) return QPixmap();
    const qreal ratio = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                            ? qApp->devicePixelRatio()
                            : 1.0;
    // Drawn once and shared: every card of a list shows the same few glyphs.
    const QString key = QStringLiteral("keelgate-icon|%1|%2|%3|%4x%5@%6")
                            .arg(g_family, name, color.name(QColor::HexArgb))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pixmap;
    // The key holds everything that changes the pixels: family, name, colour with alpha, size and
    // screen ratio. Anything new that affects the drawing must join it, or stale pictures come
    // back.
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    // At ratio 1.5 a 20x20 size gets 30x30 real pixels. With the ratio set before painting starts,
    // the painter still works in 20x20 coordinates, so the rect below uses the plain `size`.
    pixmap = QPixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is shared with the cache.
        QPainter painter(&pixmap);
        paint_glyph(&painter, QRect(QPoint(0, 0), size), *code, color);
    }
    // The cache may drop entries when full; the next call then simply draws the glyph again.
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace keelgate
