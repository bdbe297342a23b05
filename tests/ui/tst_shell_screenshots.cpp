// The main window as it looks, page by page: a screenshot of each page in
// build-test/screenshots/main_window_<page>.png, and its pixels against the palette.

#include "core/logger.h"
#include "support/program_look.h"
#include "support/screenshots.h"
#include "ui/main_window.h"
#include "ui/sidebar.h"

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace keelgate;
using keelgate::testing::pixel_color;
using keelgate::testing::save_screenshot;

namespace {

// A point of `widget`, in the coordinates of the window's picture.
QPoint in_window(const QWidget* widget, const QWidget* window, QPoint point) { return widget->mapTo(window, point); }

}  // namespace

class TestShellScreenshots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(false);
        QVERIFY(testing::apply_program_look());
    }

    void each_page_data() {
        QTest::addColumn<QString>("key");
        for (const QString& key : Sidebar::keys()) QTest::newRow(qPrintable(key)) << key;
    }
    void each_page() {
        QFETCH(QString, key);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPushButton* button = window.sidebar()->button(key);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window.current_screen_key(), key);
        // Away from the pointer, so that no hover colour shows.
        QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));

        const QImage shot = save_screenshot(&window, QStringLiteral("main_window_") + key);
        QVERIFY2(!shot.isNull(), qPrintable(keelgate::testing::screenshot_dir()));
        QCOMPARE(shot.size(), QSize(1200, 700));

        // The content area, below the page's title: bg_primary.
        const QStackedWidget* stack = window.stack();
        QCOMPARE(pixel_color(shot, in_window(stack, &window, QPoint(stack->width() - 12, stack->height() - 12))),
                 QColor(0x1f, 0x1f, 0x1f));
        // The sidebar: bg_sidebar, and its right border in `border`.
        const QWidget* sidebar = window.sidebar();
        QCOMPARE(sidebar->width(), 220);
        QCOMPARE(pixel_color(shot, in_window(sidebar, &window, QPoint(sidebar->width() / 2, sidebar->height() / 2))),
                 QColor(0x1f, 0x1f, 0x1f));
        QCOMPARE(pixel_color(shot, in_window(sidebar, &window, QPoint(sidebar->width() - 1, sidebar->height() / 2))),
                 QColor(0x33, 0x33, 0x33));

        // The checked button: bg_selected with the 3-pixel accent bar on its left; the
        // others show the sidebar through.
        for (const QString& other : Sidebar::keys()) {
            const QPushButton* b = window.sidebar()->button(other);
            const int middle = b->height() / 2;
            const QColor right_side = pixel_color(shot, in_window(b, &window, QPoint(b->width() - 12, middle)));
            const QColor bar = pixel_color(shot, in_window(b, &window, QPoint(1, middle)));
            if (other == key) {
                QCOMPARE(right_side, QColor(0x2f, 0x2a, 0x24));
                QCOMPARE(bar, QColor(0xf4, 0x94, 0x3e));
            } else {
                QCOMPARE(right_side, QColor(0x1f, 0x1f, 0x1f));
                QCOMPARE(bar, QColor(0x1f, 0x1f, 0x1f));
            }
        }
    }
};

QTEST_MAIN(TestShellScreenshots)
#include "tst_shell_screenshots.moc"
