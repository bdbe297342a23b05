// The two search boxes (Search Apps, the Installed Apps filter) with another face or a
// larger size than the program asks for: what is typed is drawn whole, and the box with the
// buttons beside it, the sidebar's entries and the category chips grow with the font. Under Wine the face that stands in for "Segoe UI" is
// a taller serif one; on Windows a larger font or a fallback for Chinese, Japanese or Korean
// does the same.

#include "core/logger.h"
#include "support/program_look.h"
#include "support/screenshots.h"
#include "ui/main_window.h"
#include "ui/sidebar.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

using namespace keelgate;

namespace {

// A pixel of the typed text: light, on the box's dark background.
bool is_ink(QRgb pixel) { return qGray(pixel) > 128; }

qsizetype ink_in(const QImage& image, const QRect& area) {
    qsizetype count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (is_ink(image.pixel(x, y))) ++count;
    return count;
}

// The ink of `text` in `font` drawn with all the room it needs.
qsizetype free_ink(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() * 3, QImage::Format_RGB32);
    image.fill(COLORS.color("bg_elevated"));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(COLORS.color("text_primary"));
    painter.drawText(QPoint(10, metrics.height() + metrics.ascent()), text);
    painter.end();
    return ink_in(image, image.rect());
}

// The other widgets of the box's row.
QList<QWidget*> row_neighbours(QLineEdit* box) {
    QList<QWidget*> out;
    QWidget* parent = box->parentWidget();
    for (QHBoxLayout* row : parent->findChildren<QHBoxLayout*>()) {
        if (row->indexOf(box) < 0) continue;
        for (int i = 0; i < row->count(); ++i) {
            QWidget* widget = row->itemAt(i)->widget();
            if (widget && widget != box) out << widget;
        }
    }
    return out;
}

}  // namespace

class TestSearchBoxFonts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        QVERIFY(testing::apply_program_look());
    }

    void typed_text_is_drawn_whole_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("face");        // stands in for "Segoe UI" from the start
        QTest::addColumn<QString>("later_rule");  // put on the application once the page is built
        QTest::addColumn<QString>("text");
        // The face first, while no font of that request is cached yet.
        QTest::newRow("search, CJK serif face") << "search_apps" << "Noto Serif CJK JP" << "" << "Firefox 日本語";
        QTest::newRow("installed, CJK serif face") << "installed_apps" << "Noto Serif CJK JP" << "" << "Firefox 日本語";
        QTest::newRow("search, 26px later") << "search_apps" << "" << "QWidget { font-size: 26px; }" << "Firefox";
        QTest::newRow("installed, 26px later") << "installed_apps" << "" << "QWidget { font-size: 26px; }" << "Firefox";
        QTest::newRow("search, CJK 22px later")
            << "search_apps" << "" << "QWidget { font-family: \"Noto Sans CJK JP\"; font-size: 22px; }" << "Zoom 한국어";
        QTest::newRow("installed, serif 40px later")
            << "installed_apps" << "" << "QWidget { font-family: \"DejaVu Serif\"; font-size: 40px; }" << "Gimp";
    }

    void typed_text_is_drawn_whole() {
        QFETCH(QString, page);
        QFETCH(QString, face);
        QFETCH(QString, later_rule);
        QFETCH(QString, text);
        const QString sheet = qApp->styleSheet();
        if (!face.isEmpty()) QFont::insertSubstitution(QStringLiteral("Segoe UI"), face);
        const auto restore = qScopeGuard([&] {
            QFont::removeSubstitutions(QStringLiteral("Segoe UI"));
            qApp->setStyleSheet(sheet);
        });

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Q_EMIT window.sidebar()->navigation_requested(page);
        auto* box = window.screen(page)->findChild<QLineEdit*>();
        QVERIFY(box);
        if (!later_rule.isEmpty()) qApp->setStyleSheet(sheet + later_rule);
        // As an input method hands over text in any script.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text, Qt::NoModifier);
        QCOMPARE(box->text(), text);
        QCoreApplication::processEvents();

        // All of the text's ink is inside the box: as much as the text shows with all the
        // room it needs (a little more for the cursor, a little less at the glyphs' edges).
        const QImage shot = testing::save_screenshot(
            box, QStringLiteral("search_box_font_") + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")));
        QVERIFY(!shot.isNull());
        const qsizetype inside = ink_in(shot, shot.rect().adjusted(2, 2, -2, -2));
        const qsizetype whole = free_ink(text, box->font());
        QVERIFY2(whole > 0, "the text draws no ink at all");
        QVERIFY2(inside * 100 >= whole * 85,
                 qPrintable(QStringLiteral("%1 of %2 ink pixels drawn, box %3 high, font %4 px high")
                                .arg(inside)
                                .arg(whole)
                                .arg(box->height())
                                .arg(box->fontMetrics().height())));

        // The box is as tall as its font needs, and the buttons beside it as tall as it.
        QVERIFY2(box->height() >= box->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 < %2").arg(box->height()).arg(box->sizeHint().height())));
        for (QWidget* neighbour : row_neighbours(box)) QCOMPARE(neighbour->height(), box->height());
        // So are the other controls with text of a height of their own: the sidebar's entries
        // and the category chips.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            const QString kind = button->objectName();
            if (!button->isVisible() || (kind != QLatin1String("navButton") && kind != QLatin1String("categoryChip"))) continue;
            QVERIFY2(button->height() >= button->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 \"%2\": %3 < %4").arg(kind, button->text()).arg(button->height()).arg(button->sizeHint().height())));
        }
    }
};

QTEST_MAIN(TestSearchBoxFonts)
#include "tst_search_box_fonts.moc"
