#pragma once
// Pictures of widgets for a look with one's own eyes: every screen and dialog a test
// builds is saved as a PNG in the build tree, build-test/screenshots/<name>.png, and the
// test can check pixels of the same picture against the palette.
//
//   const QImage shot = save_screenshot(&window, QStringLiteral("main_window_dashboard"));
//   QCOMPARE(pixel_color(shot, QPoint(600, 400)), QColor("#1f1f1f"));
//
// Header only: it needs the widgets library, which only the tests of widgets link.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace keelgate::testing {

// The folder of the screenshots: "screenshots" in the build tree.
inline QString screenshot_dir() { return QStringLiteral(KEELGATE_SCREENSHOT_DIR); }

// What `widget` shows now (QWidget::grab(), the widget's own pixels at scale 1), saved as
// "<screenshot_dir>/<name>.png"; returns the picture (a null image when it could not be
// saved, so that the test notices).
inline QImage save_screenshot(QWidget* widget, const QString& name) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(screenshot_dir());
    if (!image.save(QDir(screenshot_dir()).filePath(name + QStringLiteral(".png")))) return {};
    return image;
}

// The colour of one pixel, opaque, comparable with QColor("#rrggbb").
inline QColor pixel_color(const QImage& image, QPoint at) { return QColor(image.pixel(at)).toRgb(); }

}  // namespace keelgate::testing
