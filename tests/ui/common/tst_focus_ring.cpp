// The keyboard focus on the real pages of the main window: every kind of control that takes
// the focus gets the accent ring around it when the focus comes from the keyboard or the
// program, its own pixels and its surroundings without the focus stay exactly as they were,
// a mouse click shows no ring, and the focus handed on by the program (to the next card's
// "Update" after an update) shows it again.

#include "core/logger.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "support/screenshots.h"
#include "ui/common/focus_ring.h"
#include "ui/main_window.h"
#include "ui/screens/app_card.h"
#include "ui/screens/installed_apps_driver.h"
#include "ui/sidebar.h"
#include "ui/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include <functional>

using namespace keelgate;
using keelgate::testing::make_app;

namespace {

// Close to the accent colour: the ring's full pixels (not its smoothed edge).
bool is_accent(QRgb pixel) {
    const QColor accent = COLORS.color("accent");
    return qAbs(qRed(pixel) - accent.red()) <= 24 && qAbs(qGreen(pixel) - accent.green()) <= 24 &&
           qAbs(qBlue(pixel) - accent.blue()) <= 24;
}

// Pixels that turned to the accent colour between the two pictures, in a band `width` wide
// along the edge of `area`, inside and out.
int accent_on_edge(const QImage& before, const QImage& after, const QRect& area, int width) {
    int count = 0;
    const QRect outer = area.adjusted(-width, -width, width, width) & after.rect();
    const QRect inner = area.adjusted(width, width, -width, -width);
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y)) continue;
            if (is_accent(after.pixel(x, y)) && !is_accent(before.pixel(x, y))) ++count;
        }
    }
    return count;
}

QPushButton* button_with_text(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
        if (button->text().trimmed() == text && button->isVisible()) return button;
    return nullptr;
}

QString file_tag() {
    return QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

class TestFocusRing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        QVERIFY(testing::apply_program_look());
        install_focus_ring(*qApp);
        install_focus_ring(*qApp);  // a second call changes nothing
        QCOMPARE(qApp->findChildren<QObject*>(QStringLiteral("focusRingWatcher"), Qt::FindDirectChildrenOnly).size(), 1);
        // Two applications with an update, one without.
        ProgramStateTestPeer::replace_apps(
            {make_app({QStringLiteral("Alpha Editor"), QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("Alpha"),
                       {{QStringLiteral("winget"), QStringLiteral("Alpha.Editor")}}}),
             make_app({QStringLiteral("Beta Player"), QStringLiteral("3.1"), QStringLiteral("3.2"), QStringLiteral("Beta"),
                       {{QStringLiteral("winget"), QStringLiteral("Beta.Player")}}}),
             make_app({QStringLiteral("Gamma Tool"), QStringLiteral("5"), std::nullopt, std::nullopt, {}})});
    }

    void cleanupTestCase() { ProgramStateTestPeer::replace_apps({}); }

    void every_focusable_control_gets_the_ring_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("own_look_kept");  // the control draws nothing of its own for the focus
        QTest::newRow("sidebar entry") << "installed_apps" << "sidebar" << true;
        QTest::newRow("card update") << "installed_apps" << "Update" << true;
        QTest::newRow("update all") << "installed_apps" << "Update All" << true;
        QTest::newRow("scan now") << "installed_apps" << "Scan now" << true;
        QTest::newRow("installed search box") << "installed_apps" << "line edit" << false;  // its border turns accent too
        QTest::newRow("card list") << "installed_apps" << "scroll area" << true;
        QTest::newRow("search box") << "search_apps" << "line edit" << false;
        QTest::newRow("search") << "search_apps" << "Search" << true;
        QTest::newRow("import") << "search_apps" << "Import" << true;
        QTest::newRow("category chip") << "search_apps" << "chip" << true;
        QTest::newRow("settings check box") << "settings" << "check box" << true;
        QTest::newRow("settings combo box") << "settings" << "combo box" << true;
        QTest::newRow("visit website") << "info" << "Visit Website" << true;
        QTest::newRow("release notes") << "info" << "Release Notes" << true;
        QTest::newRow("dashboard scan now") << "dashboard" << "Scan now" << true;
    }

    void every_focusable_control_gets_the_ring() {
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(bool, own_look_kept);
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Q_EMIT window.sidebar()->navigation_requested(page);
        QWidget* screen = window.screen(page);
        settle();

        QWidget* target = nullptr;
        // The sidebar is one stop of the Tab chain (its entries are one exclusive group, whose
        // arrows move within it): the entry that takes Tab.
        if (control == QLatin1String("sidebar")) {
            for (const QString& key : Sidebar::keys())
                if (!target && (window.sidebar()->button(key)->focusPolicy() & Qt::TabFocus)) target = window.sidebar()->button(key);
        }
        else if (control == QLatin1String("line edit")) target = screen->findChild<QLineEdit*>();
        else if (control == QLatin1String("scroll area")) target = screen->findChild<QScrollArea*>();
        else if (control == QLatin1String("chip")) target = screen->findChild<QPushButton*>(QStringLiteral("categoryChip"));
        else if (control == QLatin1String("check box")) {
            for (QCheckBox* box : screen->findChildren<QCheckBox*>())
                if (!target && box->isVisible() && box->isEnabled()) target = box;
        }
        else if (control == QLatin1String("combo box")) target = screen->findChild<QComboBox*>();
        else target = button_with_text(screen, control);
        QVERIFY2(target, qPrintable(control));
        QTRY_VERIFY(target->isVisible() && target->isEnabled());
        QCOMPARE(target->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        // In sight, as the keyboard brings it there.
        for (QScrollArea* scroll : screen->findChildren<QScrollArea*>())
            if (scroll->isAncestorOf(target)) scroll->ensureWidgetVisible(target, 20, 20);
        settle();

        // The focus elsewhere first (the window gave it to its first control when shown).
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        settle();
        QCOMPARE(focus_ring_target(), nullptr);
        QWidget* parent = target->parentWidget();
        const QRect place = target->geometry();
        const QRect around = place.adjusted(-6, -6, 6, 6) & parent->rect();
        const QImage own_before = target->grab().toImage();
        const QImage around_before = parent->grab(around).toImage();
        const QImage window_before = window.grab().toImage();

        target->setFocus(Qt::TabFocusReason);
        settle();
        QVERIFY(target->hasFocus());
        QCOMPARE(focus_ring_target(), target);
        const QImage around_after = parent->grab(around).toImage();
        const QImage window_after = testing::save_screenshot(&window, QStringLiteral("focus_") + file_tag());
        QVERIFY(!window_after.isNull());
        // The ring, in the accent colour, along the control's edge: at least one side's length.
        const QRect in_window(target->mapTo(&window, QPoint(0, 0)), target->size());
        const int ring = accent_on_edge(window_before, window_after, in_window, 4);
        QVERIFY2(ring >= qMin(target->width(), target->height()),
                 qPrintable(QStringLiteral("%1 accent pixels around %2").arg(ring).arg(control)));
        QVERIFY(around_after != around_before);
        if (own_look_kept) QCOMPARE(target->grab().toImage(), own_before);
        // Screen readers see no ring among the window's objects.
        QAccessibleInterface* parent_access = QAccessible::queryAccessibleInterface(parent);
        QVERIFY(parent_access);
        for (int i = 0; i < parent_access->childCount(); ++i) {
            QAccessibleInterface* child = parent_access->child(i);
            QVERIFY(child && child->object() && child->object()->objectName() != QLatin1String("focusRing"));
        }

        // The focus gone, the control and its surroundings look as before, pixel for pixel.
        target->clearFocus();
        settle();
        QCOMPARE(focus_ring_target(), nullptr);
        QCOMPARE(parent->grab(around).toImage(), around_before);
        if (own_look_kept) QCOMPARE(target->grab().toImage(), own_before);
    }

    void mouse_focus_shows_no_ring_but_the_focus_handed_on_does() {
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Q_EMIT window.sidebar()->navigation_requested(QStringLiteral("installed_apps"));
        QWidget* screen = window.screen(QStringLiteral("installed_apps"));
        settle();
        QList<QPushButton*> updates;
        QTRY_VERIFY((updates = [&] {
                        QList<QPushButton*> out;
                        for (AppCard* card : screen->findChildren<AppCard*>())
                            if (QPushButton* button = button_with_text(card, QStringLiteral("Update"))) out << button;
                        return out;
                    }()).size() == 2);

        // A click gives the focus and no ring: the pointer shows where the user is.
        QTest::mouseClick(window.sidebar()->button(QStringLiteral("installed_apps")), Qt::LeftButton);
        settle();
        QVERIFY(window.sidebar()->button(QStringLiteral("installed_apps"))->hasFocus());
        QCOMPARE(focus_ring_target(), nullptr);
        // The program hands the focus on, as after a card's update: the ring shows.
        updates[1]->setFocus(Qt::OtherFocusReason);
        settle();
        QCOMPARE(focus_ring_target(), updates[1]);
        // A click in the filter box, then Tab: the ring comes back with the keyboard.
        auto* filter = screen->findChild<QLineEdit*>();
        QTest::mouseClick(filter, Qt::LeftButton);
        settle();
        QVERIFY(filter->hasFocus());
        QCOMPARE(focus_ring_target(), nullptr);
        QTest::keyClick(filter, Qt::Key_Tab);
        settle();
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != filter);
        QCOMPARE(focus_ring_target(), QApplication::focusWidget());
        // A control that goes while it has the ring leaves nothing behind.
        auto* passing = new QPushButton(QStringLiteral("Passing"), screen);
        passing->show();
        passing->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(focus_ring_target(), passing);
        delete passing;
        settle();
        QCOMPARE(focus_ring_target(), nullptr);
        const QImage shot = screen->grab().toImage();
        QVERIFY(!shot.isNull());
    }
};

QTEST_MAIN(TestFocusRing)
#include "tst_focus_ring.moc"
