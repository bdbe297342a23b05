// The about page in process: its texts and cards, the logo's fallback glyph, the
// scrolling part, and the three links handed to the browser opener (the fake "xdg-open"
// on the search path).

#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/program_look.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/common/card.h"
#include "ui/screens/info_screen.h"
#include "ui/theme.h"
#include "utils/paths.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::LogWatch;
using keelgate::testing::save_screenshot;
using keelgate::testing::ScopedEnv;

namespace {

// Both link tests watch this logger. The test that expects a warning also proves the name right;
// with a wrong name, the check for an empty log in the other test would pass without meaning
// anything.
const QString kLogger = QStringLiteral("tarvello.ui.screens.info_screen");

// Returns the buttons in the order of the object tree: website, release notes, support.
// page_texts_and_cards() checks that there are exactly these three, and another test relies on
// index 1 being the release notes.
QList<QPushButton*> link_buttons(InfoScreen& screen) { return screen.findChildren<QPushButton*>(); }

// Counts exact matches that are fully opaque. The mask drops the alpha byte, so 0xff112233 is
// compared as 0x112233. Smoothed edge pixels are blended or partly transparent and don't count,
// which is why the callers ask for a minimum and not an exact number.
qsizetype count_pixels(const QImage& image, const QColor& color) {
    qsizetype n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (color.rgb() & 0xffffff) && qAlpha(image.pixel(x, y)) == 255) ++n;
    return n;
}

}  // namespace

// Each test builds its own InfoScreen, and those that click links also their own FakeTools, so
// unlike the dashboard's tests these don't hand a program state from one to the next.
class TestInfoScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        QVERIFY(testing::apply_program_look());
    }

    void page_texts_and_cards() {
        InfoScreen screen;
        auto* page = qobject_cast<QVBoxLayout*>(screen.layout());
        QCOMPARE(page->contentsMargins(), QMargins(24, 28, 32, 28));
        QCOMPARE(page->spacing(), 16);
        auto* title = qobject_cast<QLabel*>(page->itemAt(0)->widget());
        QCOMPARE(title->text(), QStringLiteral("Info"));
        QCOMPARE(title->objectName(), QStringLiteral("screenTitle"));
        auto* scroll = qobject_cast<QScrollArea*>(page->itemAt(1)->widget());
        QVERIFY(scroll);
        // The scrolling part takes all spare height, and the title keeps its own.
        QCOMPARE(page->stretch(1), 1);
        // The content follows the width of the view, so long texts wrap; with the horizontal bar
        // switched off, anything wider would be out of reach.
        QVERIFY(scroll->widgetResizable());
        QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(scroll->objectName().isEmpty());

        const QList<Card*> cards = scroll->widget()->findChildren<Card*>();
        QCOMPARE(cards.size(), 4);
        QCOMPARE(scroll->widget()->layout()->contentsMargins(), QMargins(0, 0, 2, 0));
        QStringList headers;
        for (Card* card : cards) {
            QCOMPARE(card->objectName(), QStringLiteral("summaryCard"));
            QCOMPARE(card->layout()->contentsMargins(), QMargins(20, 16, 20, 16));
            QCOMPARE(card->layout()->spacing(), 10);
            const QList<QLabel*> titles = card->findChildren<QLabel*>(QStringLiteral("columnHeader"));
            // A card without a title still adds an entry, so each position in the list below
            // stands for the same card.
            headers << (titles.isEmpty() ? QStringLiteral("<none>") : titles[0]->text());
        }
        // The identity and footer cards have no title label at all.
        QCOMPARE(headers, (QStringList{"<none>", "About", "Links", "<none>"}));

        auto* name = cards[0]->findChild<QLabel*>(QStringLiteral("appCardName"));
        QCOMPARE(name->text(), QStringLiteral("Tarvello Keelgate"));
        QCOMPARE(name->styleSheet(), QStringLiteral("font-size: 18px;"));
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("screenPlaceholder"))->text(), QStringLiteral("Version 0.9.0"));
        auto* about = cards[1]->findChild<QLabel*>(QStringLiteral("appCardPublisher"));
        QCOMPARE(about->text(), QStringLiteral("Tarvello Keelgate scans your system for installed applications and lets you "
                                               "know when a newer version is available, using a hybrid detection system "
                                               "(Windows Registry, WinGet, and Chocolatey)."));
        auto* notice = cards[3]->findChild<QLabel*>(QStringLiteral("screenPlaceholder"));
        // Only the presence of a text is checked, so its wording can change without touching this
        // test.
        QVERIFY(notice && !notice->text().isEmpty());

        QStringList texts, names;
        for (QPushButton* button : link_buttons(screen)) {
            texts << button->text();
            names << button->objectName();
        }
        QCOMPARE(texts, (QStringList{"Visit Website", "Release Notes", "Support the Project"}));
        // Only the first button carries the accent style's name; the other two have none.
        QCOMPARE(names, (QStringList{"primaryButton", "", ""}));
    }

    void logo_fallback_glyph() {
        // No logo beside this test program: the accent-coloured sync glyph, 36 x 36,
        // centred in the 48 x 48 box.
        QVERIFY2(!QFileInfo::exists(program_logo_path()), qPrintable(program_logo_path()));
        InfoScreen screen;
        screen.resize(700, 500);
        screen.show();
        auto* icon = screen.findChild<QLabel*>(QStringLiteral("infoLogo"));
        QVERIFY(icon);
        // Equal size, minimum and maximum mean a fixed box that the layout can neither stretch nor
        // squeeze.
        QCOMPARE(icon->size(), QSize(48, 48));
        QCOMPARE(icon->minimumSize(), QSize(48, 48));
        QCOMPARE(icon->maximumSize(), QSize(48, 48));
        QCOMPARE(icon->alignment(), Qt::AlignCenter);
        const QPixmap glyph = icon->pixmap();
        QCOMPARE(glyph.size(), QSize(36, 36));
        // A low bar out of 36 x 36 = 1296 pixels: it shows that the glyph was drawn in the accent
        // colour without fixing its exact shape.
        QVERIFY(count_pixels(glyph.toImage(), QColor(COLORS["accent"])) > 30);
        // Drawn in the middle of the box.
        const QImage shot = icon->grab().toImage();
        // Centring leaves (48 - 36) / 2 = 6 pixels on each side, so the left strip must be free of
        // the accent colour and the glyph's square starts at (6, 6). These coordinates hold for a
        // device pixel ratio of 1.
        QCOMPARE(count_pixels(shot.copy(0, 0, 6, 48), QColor(COLORS["accent"])), 0);
        QVERIFY(count_pixels(shot.copy(6, 6, 36, 36), QColor(COLORS["accent"])) > 30);
        save_screenshot(&screen, QStringLiteral("info_screen"));
    }

    void links_open_the_makers_pages() {
        FakeTools fakes;
        InfoScreen screen;
        // Set up before the clicks, so that a warning from any of them would be seen at the end.
        const LogWatch log(kLogger);
        for (QPushButton* button : link_buttons(screen)) QTest::mouseClick(button, Qt::LeftButton);
        const QString host = QStringLiteral(KEELGATE_UPDATE_HOST);
        const QStringList expected{host + "/keelgate/", host + "/keelgate/#release-notes", host + "/support/"};
        // The openers run as separate processes and record their calls some time after the click,
        // so the test has to wait for all three.
        QTRY_COMPARE_WITH_TIMEOUT(fakes.browser_calls().size(), 3, 60000);
        // Each a process of its own: compare as a set, in case one was slower to write.
        QStringList calls = fakes.browser_calls();
        calls.sort();
        QStringList wanted = expected;
        wanted.sort();
        QCOMPARE(calls, wanted);
        QCOMPARE(log.lines(), QStringList());
    }

    void link_without_a_browser_logs_one_warning() {
        FakeTools fakes;
        fakes.without_tool(QStringLiteral("xdg-open"));
        // With the fake removed and the path cut down to the fakes' folder, an opener installed on
        // the machine can't be found either.
        const ScopedEnv path("PATH", fakes.bin_dir().toLocal8Bit());
        InfoScreen screen;
        const LogWatch log(kLogger);
        QTest::mouseClick(link_buttons(screen)[1], Qt::LeftButton);
        // Read without waiting: the warning has to be logged within the click itself.
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        // The message is matched word for word in the language the program logs it in, including
        // the complete address of the release notes link.
        const QString prefix = QStringLiteral("WARNING Impossibile aprire il browser per ") +
                               QStringLiteral(KEELGATE_UPDATE_HOST "/keelgate/#release-notes: ");
        // A line longer than the prefix means that a reason follows the address.
        QVERIFY2(lines[0].startsWith(prefix) && lines[0].size() > prefix.size(), qPrintable(lines[0]));
        QVERIFY(!QApplication::activeModalWidget());
        // The failure must leave the button usable for another try.
        QVERIFY(link_buttons(screen)[1]->isEnabled());
    }

    void narrow_and_short_windows() {
        InfoScreen screen;
        // After the page margins, 360 - 24 - 32 = 304 pixels of width and 260 - 28 - 28 = 204 of
        // height remain, too little for the four cards, so the text must wrap and the page must
        // scroll.
        screen.resize(360, 260);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* scroll = screen.findChild<QScrollArea*>();
        auto* about = screen.findChild<QLabel*>(QStringLiteral("appCardPublisher"));
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // Taller than two lines of its font, so the text runs over more than two lines.
        QVERIFY(about->height() > 2 * about->fontMetrics().height());  // wrapped
        // The title stays above the scrolling part.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        auto* title = screen.findChild<QLabel*>(QStringLiteral("screenTitle"));
        QCOMPARE(title->parentWidget(), &screen);
        // Still at the page's top margin of 28 after scrolling to the very end. Its parent is the
        // screen and not the scrolled widget, so it can't move with the cards.
        QCOMPARE(title->y(), 28);
        save_screenshot(&screen, QStringLiteral("info_screen_short"));
    }
};

QTEST_MAIN(TestInfoScreen)
#include "tst_info_screen.moc"
