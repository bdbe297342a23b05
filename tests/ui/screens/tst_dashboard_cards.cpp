// The dashboard's small cards and its update-status chart, in process with the
// application style sheet and the icon font: what they show, the pie drawn pixel by
// pixel, and the donation button handing the support page to the browser opener (the
// fake "xdg-open" on the search path).

#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/program_look.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/common/icons.h"
#include "ui/screens/dashboard_cards.h"
#include "ui/screens/update_status_chart.h"
#include "ui/screens/update_status_chart_internal.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::LogWatch;
using keelgate::testing::save_screenshot;
using keelgate::testing::ScopedEnv;

namespace {

// Both donation tests watch this logger: one expects silence on it, the other exactly one warning
// for each failed press.
const QString kLogger = QStringLiteral("tarvello.ui.screens.dashboard_screen");

// Searches all levels below the parent and returns the first match, or null if there is none. Some
// callers use the result unchecked, so a renamed label would crash those tests rather than fail
// them.
QLabel* label_named(QWidget* parent, const char* object_name) {
    return parent->findChild<QLabel*>(QLatin1String(object_name));
}

// How many pixels of `image` have exactly this colour.
qsizetype count_pixels(const QImage& image, const QColor& color) {
    qsizetype n = 0;
    const QRgb wanted = color.rgb();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, leaving red, green and blue to match exactly. Blended
            // pixels on smoothed edges match neither neighbouring colour, so callers comparing
            // areas need a tolerance.
            if ((image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff)) ++n;
        }
    }
    return n;
}

// Coordinates are cut to whole pixels, so 196.5 reads column or row 196. The colour is built
// without alpha and compares equal to an opaque theme colour.
QColor at(const QImage& image, double x, double y) { return QColor(image.pixel(int(x), int(y))).toRgb(); }

// A chart of `size` showing the counts, rendered.
QImage render_chart(qint64 uptodate, qint64 updatable, const QString& name, QSize size = QSize(200, 200)) {
    // The chart is never shown; the screenshot helper paints it. At the default 200 x 200 the disc
    // fills a square from 3 to 197, with its centre at (100, 100) and a radius of 97, and the
    // sample points in the tests rely on that.
    PieChartWidget chart;
    chart.resize(size);
    chart.set_values(uptodate, updatable);
    return save_screenshot(&chart, name);
}

}  // namespace

// The pie is tested twice: its angle and square as plain numbers, then as painted pixels. If only
// the pixel tests fail, look at the painting and not at the arithmetic.
class TestDashboardCards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The style sheet and icon font must be loaded before a card is built, since the tests check
    // resolved colours and a drawn glyph.
    void initTestCase() {
        setup_logging(true);
        QVERIFY(testing::apply_program_look());
    }

    // ---- summary card -------------------------------------------------------------

    void summary_card_shows_its_number_in_its_colour() {
        // Checks the card in three steps: the labels before a number is set, the order of the
        // layout's items, and then the numbers themselves.
        SummaryCard card(QStringLiteral("fa5s.desktop"), QStringLiteral("#f1f1f1"), QStringLiteral("Applications found"));
        card.resize(220, 140);
        card.show();
        QCOMPARE(card.objectName(), QStringLiteral("summaryCard"));
        QLabel* value = label_named(&card, "summaryCardValue");
        QLabel* title = label_named(&card, "summaryCardTitle");
        QVERIFY(value && title);
        QCOMPARE(value->text(), QStringLiteral("-"));
        QCOMPARE(value->styleSheet(), QStringLiteral("color: #f1f1f1;"));
        // The style sheet string shows what was asked for; the palette shows the colour the label
        // really ended up with after the application's sheet was applied too.
        QCOMPARE(value->palette().color(QPalette::WindowText), QColor(QStringLiteral("#f1f1f1")));
        QCOMPARE(title->text(), QStringLiteral("Applications found"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(COLORS["text_secondary"]));

        // The glyph: a 28 x 28 picture drawn in the card's colour, first in the card.
        auto* layout = qobject_cast<QVBoxLayout*>(card.layout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins(20, 18, 20, 18));
        QCOMPARE(layout->spacing(), 8);
        auto* icon = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
        QVERIFY(icon);
        const QPixmap glyph = icon->pixmap();
        QCOMPARE(glyph.size(), QSize(28, 28));
        // A missing glyph or one in another colour would have next to no exact matches. The
        // threshold is low because smoothed edge pixels do not count.
        QVERIFY(count_pixels(glyph.toImage(), QColor(QStringLiteral("#f1f1f1"))) > 20);
        QCOMPARE(layout->itemAt(1)->widget(), value);
        QCOMPARE(layout->itemAt(2)->widget(), title);
        // The item after the title is a spacer, not a widget. Inserting something into the card
        // shifts these indexes.
        QVERIFY(layout->itemAt(3)->spacerItem());

        // Zero is a real result and must replace the "-" that stands for no value yet.
        card.set_value(0);
        QCOMPARE(value->text(), QStringLiteral("0"));
        // Four digits show that no thousands separator is added.
        card.set_value(1234);
        QCOMPARE(value->text(), QStringLiteral("1234"));
        save_screenshot(&card, QStringLiteral("dashboard_summary_card"));
    }

    void summary_card_title_is_plain_text() {
        SummaryCard card(QStringLiteral("fa5s.desktop"), QStringLiteral("#9ece6a"), QStringLiteral("<b>x</b>"));
        QCOMPARE(label_named(&card, "summaryCardTitle")->textFormat(), Qt::PlainText);
    }

    // ---- source row ---------------------------------------------------------------

    void source_row_puts_the_count_at_the_right_edge() {
        SourceRow row(QStringLiteral("System Registry"));
        row.resize(400, 30);
        row.show();
        QLabel* name = label_named(&row, "appCardVersion");
        QLabel* count = label_named(&row, "appCardName");
        QVERIFY(name && count);
        QCOMPARE(name->text(), QStringLiteral("System Registry"));
        QCOMPARE(count->text(), QStringLiteral("0"));
        QCOMPARE(row.layout()->contentsMargins(), QMargins(0, 4, 0, 4));
        // QRect::right() is x + width - 1, so flush with the edge of a 400 pixel row means 399. It
        // is polled because the layout may settle only when events run.
        QTRY_COMPARE(count->geometry().right(), row.width() - 1);
        QCOMPARE(name->x(), 0);
        row.set_count(7);
        QCOMPARE(count->text(), QStringLiteral("7"));
    }

    // ---- support card -------------------------------------------------------------

    void support_card_layout() {
        SupportCard card;
        card.resize(300, 260);
        card.show();
        QCOMPARE(card.objectName(), QStringLiteral("summaryCard"));
        QCOMPARE(label_named(&card, "columnHeader")->text(), QStringLiteral("Donate Now"));
        QLabel* body = label_named(&card, "appCardPublisher");
        QVERIFY(body->text().startsWith(QStringLiteral("Tarvello Keelgate is 100% free, built - like all Tarvello")));
        auto* button = card.findChild<QPushButton*>();
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Donate Now"));
        QCOMPARE(button->objectName(), QStringLiteral("primaryButton"));
        // The paragraph wraps inside the card; the button is centred below it.
        QTRY_VERIFY(button->isVisible());
        // More than two line heights means the paragraph really wraps; text on a single line would
        // be far lower and could run past the card.
        QVERIFY(body->height() > 2 * body->fontMetrics().height());
        QVERIFY(body->geometry().right() < card.width());
        // Centres of whole-pixel rectangles are rounded, so an odd and an even width can differ by
        // one pixel although the button is centred.
        QVERIFY(std::abs(button->geometry().center().x() - card.rect().center().x()) <= 1);
        QVERIFY(button->y() > body->geometry().bottom());
        save_screenshot(&card, QStringLiteral("dashboard_support_card"));
    }

    void donate_opens_the_support_page() {
        FakeTools fakes;
        SupportCard card;
        // Opened before the click, so a warning from any stage of opening the page would be
        // caught.
        const LogWatch log(kLogger);
        QTest::mouseClick(card.findChild<QPushButton*>(), Qt::LeftButton);
        // The address is joined from adjacent string literals at compile time, so the host macro
        // must itself be a string literal.
        QTRY_COMPARE_WITH_TIMEOUT(fakes.browser_calls(), QStringList{QStringLiteral(KEELGATE_UPDATE_HOST "/support/")}, 60000);
        QCOMPARE(log.lines(), QStringList());
    }

    void donate_without_a_browser_logs_one_warning() {
        FakeTools fakes;
        fakes.without_tool(QStringLiteral("xdg-open"));
        // Removing the fake alone is not enough, since a real opener elsewhere on the search path
        // would be found. The path is cut down to the fake directory, which no longer has one.
        const ScopedEnv path("PATH", fakes.bin_dir().toLocal8Bit());  // no opener anywhere
        SupportCard card;
        const LogWatch log(kLogger);
        QTest::mouseClick(card.findChild<QPushButton*>(), Qt::LeftButton);
        // Read without waiting: the failure to start the opener must be logged while the click is
        // still being handled.
        const QStringList lines = log.lines();
        // Also guards the index below, because a failed comparison leaves the test before lines[0]
        // is read.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile aprire il browser per la pagina di supporto: ")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[0].size() > QStringLiteral("WARNING Impossibile aprire il browser per la pagina di supporto: ").size(),
                 "the error's text is there");
        QVERIFY(!QApplication::activeModalWidget());
        // Hidden windows are counted as well. The card itself may be one, so a second would be an
        // extra window opened for the error.
        QVERIFY(QApplication::topLevelWidgets().size() <= 1);
        // Still usable: a later press tries again.
        QTest::mouseClick(card.findChild<QPushButton*>(), Qt::LeftButton);
        // The watch keeps the first line, so two lines in total mean one more for the second
        // press.
        QCOMPARE(log.lines().size(), 2);
    }

    // ---- the pie ------------------------------------------------------------------

    void spans_data() {
        // Spans are in sixteenths of a degree, as QPainter takes them, so a full circle is 360 *
        // 16 = 5760. One of seven gives 822.86, rounded to 823.
        QTest::addColumn<qint64>("uptodate");
        QTest::addColumn<qint64>("updatable");
        QTest::addColumn<int>("span");
        QTest::newRow("all up to date") << qint64(5) << qint64(0) << 5760;
        QTest::newRow("all updatable") << qint64(0) << qint64(5) << 0;
        QTest::newRow("one of three") << qint64(1) << qint64(2) << 1920;
        QTest::newRow("one of seven") << qint64(1) << qint64(6) << 823;
        // 5760 * 1 / 256 is exactly 22.5 and 5760 * 3 / 256 is exactly 67.5. Halves go to the even
        // neighbour, giving 22 and 68; ordinary rounding up would give 23 for the first.
        QTest::newRow("22.5 goes down to even") << qint64(1) << qint64(255) << 22;
        QTest::newRow("67.5 goes up to even") << qint64(3) << qint64(253) << 68;
        QTest::newRow("twelve and three") << qint64(12) << qint64(3) << 4608;
    }
    void spans() {
        QFETCH(qint64, uptodate);
        QFETCH(qint64, updatable);
        QFETCH(int, span);
        // The second argument is the total, not the number of updatable applications.
        QCOMPARE(pie_chart::uptodate_span(uptodate, uptodate + updatable), span);
    }

    // The side is the shorter edge less 6, centred both ways. For 200 x 100 that is 94, with x =
    // (200 - 94) / 2 = 53 and y = 3.
    void chart_square_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRectF>("rect");
        QTest::newRow("90 x 90") << QSize(90, 90) << QRectF(3.0, 3.0, 84, 84);
        QTest::newRow("200 x 100") << QSize(200, 100) << QRectF(53.0, 3.0, 94, 94);
        QTest::newRow("120 x 300") << QSize(120, 300) << QRectF(3.0, 93.0, 114, 114);
        // An odd difference leaves a half: (101 - 84) / 2 = 8.5. Integer division would give 8 and
        // move the disc off centre.
        QTest::newRow("101 x 90") << QSize(101, 90) << QRectF(8.5, 3.0, 84, 84);
    }
    void chart_square() {
        QFETCH(QSize, size);
        QFETCH(QRectF, rect);
        QCOMPARE(pie_chart::chart_rect(size), rect);
    }

    void chart_minimum_size() { QCOMPARE(PieChartWidget().minimumSize(), QSize(90, 90)); }

    void empty_chart_is_a_ring() {
        const QImage image = render_chart(0, 0, QStringLiteral("chart_empty"));
        const QColor border(COLORS["border"]);
        // The ring runs through (3, 100) .. (197, 100); the middle is not painted.
        QCOMPARE(at(image, 3.5, 100), border);
        QCOMPARE(at(image, 100, 196.5), border);
        QVERIFY(at(image, 100, 100) != border);
        QCOMPARE(count_pixels(image, QColor(COLORS["success"])), 0);
        QCOMPARE(count_pixels(image, QColor(COLORS["accent"])), 0);
    }

    // With one count at zero the other colour must fill the disc completely, with no sliver or
    // seam of the absent colour.
    void full_discs_data() {
        QTest::addColumn<qint64>("uptodate");
        QTest::addColumn<qint64>("updatable");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("absent");
        QTest::newRow("all up to date") << qint64(5) << qint64(0) << COLORS["success"] << COLORS["accent"];
        QTest::newRow("all updatable") << qint64(0) << qint64(5) << COLORS["accent"] << COLORS["success"];
    }
    void full_discs() {
        QFETCH(qint64, uptodate);
        QFETCH(qint64, updatable);
        QFETCH(QString, fill);
        QFETCH(QString, absent);
        const QImage image = render_chart(uptodate, updatable, QStringLiteral("chart_full_") + QTest::currentDataTag());
        // The centre and six points around it, the farthest 90 pixels out and so inside the radius
        // of 97. A gap where the full circle starts and ends at the top would show at (100, 10).
        for (const QPointF& p : {QPointF(100, 100), QPointF(100, 10), QPointF(10, 100), QPointF(190, 100), QPointF(100, 190),
                                 QPointF(40, 40), QPointF(160, 160)}) {
            QCOMPARE(at(image, p.x(), p.y()), QColor(fill));
        }
        QCOMPARE(count_pixels(image, QColor(absent)), 0);
        // The background colour is not fixed here. Two opposite corners must merely agree with
        // each other and differ from the fill.
        QCOMPARE(at(image, 1, 1), at(image, 198, 198));  // outside the disc: untouched corners
        QVERIFY(at(image, 1, 1) != QColor(fill));
    }

    void mixed_chart_slices_in_order_and_ratio() {
        // One of four up to date: a quarter from 12 o'clock counter-clockwise (the top
        // left quarter) in green, the rest in orange.
        const QImage image = render_chart(1, 3, QStringLiteral("chart_one_of_four"));
        const QColor green(COLORS["success"]);
        const QColor orange(COLORS["accent"]);
        QCOMPARE(at(image, 60, 60), green);     // top left
        QCOMPARE(at(image, 140, 60), orange);   // top right
        QCOMPARE(at(image, 60, 140), orange);   // bottom left
        QCOMPARE(at(image, 140, 140), orange);  // bottom right
        const double ratio = double(count_pixels(image, orange)) / double(count_pixels(image, green));
        // Orange should cover three times the green area. The margin allows for smoothed pixels
        // along the edges, which count for neither colour.
        QVERIFY2(std::abs(ratio - 3.0) < 0.1, qPrintable(QString::number(ratio)));

        // Two of three: the green slice runs on past 6 o'clock into the bottom right.
        const QImage two_thirds = render_chart(2, 1, QStringLiteral("chart_two_of_three"));
        QCOMPARE(at(two_thirds, 60, 60), green);
        QCOMPARE(at(two_thirds, 60, 140), green);
        // Two thirds is 240 degrees counter-clockwise from the top, which ends at 4 o'clock. This
        // point lies at about 196 degrees, inside the green slice; the next one, at about 304, is
        // beyond it.
        QCOMPARE(at(two_thirds, 120, 170), green);  // just past 6 o'clock, counter-clockwise
        QCOMPARE(at(two_thirds, 160, 60), orange);  // 2 o'clock: the last third
        const double share = double(count_pixels(two_thirds, green)) /
                             double(count_pixels(two_thirds, green) + count_pixels(two_thirds, orange));
        QVERIFY2(std::abs(share - 2.0 / 3.0) < 0.02, qPrintable(QString::number(share)));
    }

    void chart_repaints_once_for_several_calls() {
        PieChartWidget chart;
        chart.resize(100, 100);
        chart.show();
        // The first paint belongs to showing the window. It has to be over before the counter is
        // installed, or it would be counted too.
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        int paints = 0;
        class Counter : public QObject {
        public:
            explicit Counter(int* n) : n_(n) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++*n_;
                // Returning false lets the event go on to the chart, so counting does not stop the
                // painting.
                return false;
            }
            int* n_;
        } counter(&paints);
        chart.installEventFilter(&counter);
        chart.set_values(1, 2);
        chart.set_values(3, 4);
        chart.set_values(5, 6);
        QCOMPARE(paints, 0);  // nothing is painted inside the calls
        // The wait ends as soon as the count reaches 1, so by itself it cannot rule out a later
        // second paint. The final comparison does that after the queue is emptied.
        QTRY_COMPARE_WITH_TIMEOUT(paints, 1, 60000);
        // A second repaint would be a posted update request: deliver all that are queued.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(paints, 1);
    }

    // ---- the chart card -----------------------------------------------------------

    void chart_card_legend() {
        UpdateStatusChartCard card;
        card.resize(320, 170);
        card.show();
        QCOMPARE(card.objectName(), QStringLiteral("summaryCard"));
        QCOMPARE(label_named(&card, "columnHeader")->text(), QStringLiteral("Update Status"));
        QStringList legend;
        for (QLabel* label : card.findChildren<QLabel*>(QStringLiteral("appCardVersion"))) legend << label->text();
        QCOMPARE(legend, (QStringList{QStringLiteral("Up to date: 0"), QStringLiteral("Updates available: 0")}));

        // The dots: 10 x 10 circles in the slices' colours.
        QStringList dots;
        // The dots have no name to search by and are recognised by their size alone. Another 10 x
        // 10 label in the card would enter this list.
        for (QLabel* label : card.findChildren<QLabel*>()) {
            if (label->size() == QSize(10, 10)) dots << label->styleSheet();
        }
        // A radius of 5 is half the side, which turns the square into a circle. The up-to-date
        // colour comes first, in the same order as the legend texts.
        QCOMPARE(dots, (QStringList{QStringLiteral("background-color: #9ece6a; border-radius: 5px;"),
                                    QStringLiteral("background-color: #f4943e; border-radius: 5px;")}));

        card.set_values(12, 3);
        // Without clearing, the new texts would be added to the two old ones and the comparison
        // would see four.
        legend.clear();
        for (QLabel* label : card.findChildren<QLabel*>(QStringLiteral("appCardVersion"))) legend << label->text();
        QCOMPARE(legend, (QStringList{QStringLiteral("Up to date: 12"), QStringLiteral("Updates available: 3")}));
        auto* chart = card.findChild<PieChartWidget*>();
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        const QImage image = save_screenshot(&card, QStringLiteral("dashboard_chart_card"));
        // 12 of 15 up to date: the green slice fills most of the disc.
        QVERIFY(count_pixels(image, QColor(COLORS["success"])) > 3 * count_pixels(image, QColor(COLORS["accent"])) - 200);
    }
};

// Creates the QApplication before the tests run. The moc include has to stay after the class,
// since the generated code needs its full definition.
QTEST_MAIN(TestDashboardCards)
#include "tst_dashboard_cards.moc"
