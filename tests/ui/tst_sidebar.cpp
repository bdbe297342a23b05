// The sidebar as a user meets it: the buttons in order, which one is marked, what a
// click announces, and the logo's fallback glyph.

#include "support/program_look.h"
#include "ui/common/icons.h"
#include "ui/sidebar.h"
#include "utils/paths.h"
#include "version.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace keelgate;

namespace {

// Each case builds a Sidebar of its own, drives it with mouse clicks, set_active or a resize where
// needed, and reads the result from the widgets and from a spy on navigation_requested. kKeys is
// the expected order of the keys: the first case holds it against Sidebar::keys(), and
// checked_keys walks it to find the marked buttons. The two helpers turn widget state into plain
// lists, so that one comparison covers order, count and content together.
const QStringList kKeys{"dashboard", "installed_apps", "search_apps", "settings", "info"};

// The navigation buttons in the order they stand, top to bottom.
QList<NavButton*> buttons_top_down(Sidebar& sidebar) {
    // findChildren follows the object tree, not the screen, hence the sort by y. The positions
    // mean something only after the layout has run, so the sidebar has to be shown first.
    QList<NavButton*> buttons = sidebar.findChildren<NavButton*>();
    std::sort(buttons.begin(), buttons.end(), [](NavButton* a, NavButton* b) { return a->y() < b->y(); });
    return buttons;
}

// Returns a list rather than one key, so that comparing it with a one-element list also proves
// that no second button is checked. Each key in kKeys must have a button, because the pointer is
// used directly.
QStringList checked_keys(const Sidebar& sidebar) {
    QStringList keys;
    for (const QString& key : kKeys) {
        if (sidebar.button(key)->isChecked()) keys << key;
    }
    return keys;
}

}  // namespace

class TestSidebar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(testing::apply_program_look());
    }

    void fresh_sidebar_shows_five_buttons_in_order_none_checked() {
        Sidebar sidebar;
        // The height leaves free space between the two groups of buttons, which the position
        // checks at the end of this case rely on.
        sidebar.resize(220, 700);
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));

        QCOMPARE(sidebar.objectName(), QStringLiteral("sidebar"));
        QCOMPARE(Sidebar::keys(), kKeys);
        QCOMPARE(Sidebar::default_key(), QStringLiteral("dashboard"));
        QStringList texts;
        QStringList names;
        for (NavButton* button : buttons_top_down(sidebar)) {
            texts << button->text();
            names << button->accessibleName();
            QCOMPARE(button->objectName(), QStringLiteral("navButton"));
            QVERIFY(button->isCheckable());
            QVERIFY(!button->isChecked());
            QCOMPARE(button->height(), 38);
            QVERIFY(!button->icon().isNull());
        }
        // The visible text starts with two spaces that set it off from the icon; the accessible
        // name has to come without them.
        QCOMPARE(texts, (QStringList{"  Dashboard", "  Installed Apps", "  Search Apps", "  Settings", "  Info"}));
        QCOMPARE(names, (QStringList{"Dashboard", "Installed Apps", "Search Apps", "Settings", "Info"}));
        // Ties keys to positions: "settings" has index 3 in kKeys, so its button must carry the
        // fourth text from the top.
        for (const QString& key : kKeys) QCOMPARE(sidebar.button(key)->text(), texts[kKeys.indexOf(key)]);

        // The bottom pair stands against the bottom margin, below the other three.
        QVERIFY(sidebar.button(QStringLiteral("info"))->geometry().bottom() >= sidebar.height() - 16 - 1);
        // Neighbouring buttons 38 pixels high would start much less than 100 pixels apart, so this
        // difference shows the gap between the groups.
        QVERIFY(sidebar.button(QStringLiteral("settings"))->y() > sidebar.button(QStringLiteral("search_apps"))->y() + 100);
        QCOMPARE(sidebar.findChildren<QFrame*>(QStringLiteral("sidebarSeparator")).size(), 2);
    }

    void header_shows_name_and_version() {
        Sidebar sidebar;
        auto* name = sidebar.findChild<QLabel*>(QStringLiteral("appNameLabel"));
        auto* version = sidebar.findChild<QLabel*>(QStringLiteral("appVersionLabel"));
        QVERIFY(name && version);
        QCOMPARE(name->text(), QString::fromUtf8(APP_NAME));
        QVERIFY(name->wordWrap());
        // Spelled out instead of taken from a constant, so this line has to change together with
        // the version.
        QCOMPARE(version->text(), QStringLiteral("0.9.0"));
    }

    void width_stays_fixed() {
        Sidebar sidebar;
        sidebar.resize(600, 400);
        // The minimum and maximum widths are equal, so the request for 600 is cut to 220.
        QCOMPARE(sidebar.width(), SIDEBAR_WIDTH);
        QCOMPARE(sidebar.minimumWidth(), 220);
        QCOMPARE(sidebar.maximumWidth(), 220);
    }

    void click_checks_and_announces_once() {
        Sidebar sidebar;
        sidebar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
        sidebar.set_active(QStringLiteral("dashboard"));
        // Created after set_active, so that only the clicks are counted.
        QSignalSpy spy(&sidebar, &Sidebar::navigation_requested);

        QTest::mouseClick(sidebar.button(QStringLiteral("installed_apps")), Qt::LeftButton);
        QCOMPARE(checked_keys(sidebar), QStringList{QStringLiteral("installed_apps")});
        QCOMPARE(spy.size(), 1);
        // takeFirst also empties the spy, so the next size of 1 counts the next click alone.
        QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("installed_apps"));

        // The checked button stays checked and announces its key again.
        QTest::mouseClick(sidebar.button(QStringLiteral("installed_apps")), Qt::LeftButton);
        QCOMPARE(checked_keys(sidebar), QStringList{QStringLiteral("installed_apps")});
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("installed_apps"));

        QTest::mouseClick(sidebar.button(QStringLiteral("info")), Qt::LeftButton);
        QCOMPARE(checked_keys(sidebar), QStringList{QStringLiteral("info")});
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.takeFirst().first().toString(), QStringLiteral("info"));
    }

    void set_active_marks_without_a_signal_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("settings") << QStringLiteral("settings") << QStringList{QStringLiteral("settings")};
        // The case marks search_apps beforehand, so an ignored key must leave exactly that mark.
        QTest::newRow("unknown key changes nothing") << QStringLiteral("nope") << QStringList{QStringLiteral("search_apps")};
        QTest::newRow("empty key changes nothing") << QString() << QStringList{QStringLiteral("search_apps")};
    }

    void set_active_marks_without_a_signal() {
        QFETCH(QString, key);
        QFETCH(QStringList, checked);
        Sidebar sidebar;
        sidebar.set_active(QStringLiteral("search_apps"));
        QSignalSpy spy(&sidebar, &Sidebar::navigation_requested);
        sidebar.set_active(key);
        QCOMPARE(checked_keys(sidebar), checked);
        QCOMPARE(spy.size(), 0);
    }

    void logo_falls_back_to_the_glyph() {
        // The test programs have no logo beside them.
        QVERIFY(!QFileInfo::exists(program_logo_path()));
        Sidebar sidebar;
        auto* logo = sidebar.findChild<QLabel*>(QStringLiteral("sidebarLogo"));
        QVERIFY(logo);
        QCOMPARE(logo->size(), QSize(LOGO_SIZE, LOGO_SIZE));
        QCOMPARE(logo->alignment(), Qt::AlignCenter);
        const QPixmap pixmap = logo->pixmap();
        // Measured in device-independent pixels, because on a scaled screen the pixmap holds more
        // real pixels than 44 by 44.
        QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(44, 44));
        // Drawn in the accent colour.
        const QImage image = pixmap.toImage();
        bool accent = false;
        for (int y = 0; y < image.height() && !accent; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Nearly opaque pixels only, since blended edges lose colour precision. The
                // tolerance of 2 absorbs rounding: red 0xf4 is 244, so 242 to 246 passes.
                if (c.alpha() > 200 && qAbs(c.red() - 0xf4) <= 2 && qAbs(c.green() - 0x94) <= 2 && qAbs(c.blue() - 0x3e) <= 2) {
                    accent = true;
                    break;
                }
            }
        }
        QVERIFY(accent);
    }
};

QTEST_MAIN(TestSidebar)
#include "tst_sidebar.moc"
