// The icon font: glyphs by name from the generated table, drawing in a colour, and
// empty icons (with one warning) while the font is missing.

#include "core/logger.h"
#include "support/log_reading.h"
#include "support/program_look.h"
#include "ui/common/icons.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryFile>
#include <QtTest>

using namespace keelgate;
using keelgate::testing::LogWatch;

namespace {

// Pixels of an image that are mostly opaque.
int opaque_pixels(const QImage& image) {
    // The cut at 128 leaves out the faint half of a glyph's smoothed edge, so an empty or nearly
    // clear image counts 0 and the tests can ask for a least number of drawn pixels.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
    }
    return count;
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and the first test needs a program in
// which no font has been loaded yet. The tests that need the font load it themselves, so each of
// them can also be run alone.
class TestIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setup_logging(false); }

    // First, while no font is loaded.
    void missing_font_gives_a_warning_and_empty_icons() {
        // The watch has to exist before the load, so that the warning falls within what it reads.
        const LogWatch watch(QStringLiteral("tarvello.ui.common.icons"));
        QVERIFY(!load_icon_font(QStringLiteral("/nonexistent/fa-solid-900.ttf")));
        QCOMPARE(watch.lines(), QStringList{QStringLiteral(
                                    "WARNING Font delle icone non caricato (/nonexistent/fa-solid-900.ttf): le icone restano vuote")});
        QVERIFY(icon_font_family().isEmpty());
        QVERIFY(icon(QStringLiteral("fa5s.search"), Qt::white).isNull());
        QVERIFY(icon_pixmap(QStringLiteral("fa5s.search"), Qt::white, QSize(16, 16)).isNull());
        // No second attempt, no second warning.
        QCOMPARE(watch.lines().size(), 1);

        // A file that is no font is the same.
        QTemporaryFile not_a_font;
        // Opening creates the file and gives it its name; closing writes the text out before the
        // loader reads it. The file goes away with the object.
        QVERIFY(not_a_font.open());
        not_a_font.write("not a font");
        not_a_font.close();
        QVERIFY(!load_icon_font(not_a_font.fileName()));
        // One more than before: the second failed load warns for itself, while the icon calls
        // above added nothing.
        QCOMPARE(watch.lines().size(), 2);
    }

    void code_points_from_the_fonts_metadata_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("tachometer-alt") << "fa5s.tachometer-alt" << 0xf3fd;
        QTest::newRow("th-list") << "fa5s.th-list" << 0xf00b;
        QTest::newRow("search") << "fa5s.search" << 0xf002;
        QTest::newRow("cog") << "fa5s.cog" << 0xf013;
        QTest::newRow("info-circle") << "fa5s.info-circle" << 0xf05a;
        QTest::newRow("sync-alt") << "fa5s.sync-alt" << 0xf2f1;
        QTest::newRow("chevron-down") << "fa5s.chevron-down" << 0xf078;
        // This row and the next are the two ends of the table, which a lookup that is off by one
        // would miss.
        QTest::newRow("first name") << "fa5s.ad" << 0xf641;
        QTest::newRow("last name") << "fa5s.yin-yang" << 0xf6ad;
    }

    void code_points_from_the_fonts_metadata() {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(icon_code_point(name), std::optional<char32_t>(char32_t(code)));
    }

    void unknown_names_have_no_glyph_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no prefix") << "search";
        QTest::newRow("other style prefix") << "fa5r.search";
        QTest::newRow("brand icon, not in the solid font") << "fa5s.github";
        QTest::newRow("unknown") << "fa5s.no-such-icon";
        QTest::newRow("prefix only") << "fa5s.";
        QTest::newRow("empty") << "";
    }

    void unknown_names_have_no_glyph() {
        QFETCH(QString, name);
        QCOMPARE(icon_code_point(name), std::optional<char32_t>());
        // With the font loaded, an empty icon can only come from the name.
        QVERIFY(load_icon_font(testing::program_icon_font_path()));
        QVERIFY(icon(name, Qt::white).isNull());
        QVERIFY(icon_pixmap(name, Qt::white, QSize(16, 16)).isNull());
    }

    void glyph_drawn_in_its_colour_at_any_size() {
        QVERIFY(load_icon_font(testing::program_icon_font_path()));
        QVERIFY(!icon_font_family().isEmpty());
        const QColor orange(QStringLiteral("#f4943e"));
        for (const int side : {14, 16, 44}) {
            const QImage image = icon_pixmap(QStringLiteral("fa5s.search"), orange, QSize(side, side)).toImage();
            QCOMPARE(image.size(), QSize(side, side));
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
            // A blank pixmap has the right size too, so some drawing is asked for: at side 16, at
            // least 17 of the 256 pixels.
            QVERIFY(opaque_pixels(image) > side);
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Colours of half-clear edge pixels are rounded when the alpha is divided out
                    // again, so only nearly opaque ones are compared. The red of the orange is
                    // 244, so 241 to 247 passes.
                    if (c.alpha() < 200) continue;
                    QVERIFY(qAbs(c.red() - orange.red()) <= 3 && qAbs(c.green() - orange.green()) <= 3 &&
                            qAbs(c.blue() - orange.blue()) <= 3);
                }
            }
        }
        // The icon draws the same glyph, in every mode.
        const QIcon searching = icon(QStringLiteral("fa5s.search"), orange);
        QVERIFY(!searching.isNull());
        const QImage normal = searching.pixmap(QSize(32, 32)).toImage();
        QVERIFY(opaque_pixels(normal) > 32);
        // Qt greys a plain pixmap icon by itself for the disabled mode, so equal pictures show
        // that the icon keeps the colour it was given.
        QCOMPARE(searching.pixmap(QSize(32, 32), QIcon::Disabled).toImage(), normal);
        // Two glyphs differ.
        QVERIFY(icon(QStringLiteral("fa5s.cog"), orange).pixmap(QSize(32, 32)).toImage() != normal);
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
