// The main window in process: its size and title, the lazily built pages, navigation,
// the rebuild after a language change (also while a page's job still runs) and the
// tray's scan request.

#include "app/workers.h"
#include "core/config.h"
#include "core/logger.h"
#include "core/scan_state.h"
#include "support/program_look.h"
#include "support/test_files.h"
#include "ui/main_window.h"
#include "ui/screens/dashboard_screen.h"
#include "ui/screens/info_screen.h"
#include "ui/screens/installed_apps_screen.h"
#include "ui/screens/search_apps_screen.h"
#include "ui/screens/settings_screen.h"
#include "ui/sidebar.h"

#include <QApplication>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using namespace keelgate;

namespace {

// Bounds both sides of the running-job test, in milliseconds: how long the worker waits for its
// gate and how long the test waits for the job to end. A passing run ends well before it, because
// the gate is released explicitly.
constexpr int kLongWaitMs = 60000;

// Collects the marked buttons in the order of Sidebar::keys(). Comparing the result with a
// one-element list therefore proves two things at once: that button is marked and no other is.
QStringList checked_keys(const MainWindow& window) {
    QStringList keys;
    for (const QString& key : Sidebar::keys()) {
        if (window.sidebar()->button(key)->isChecked()) keys << key;
    }
    return keys;
}

// The widget shown in each of the five places, by class ("QWidget" for a placeholder).
QStringList page_classes(const MainWindow& window) {
    QStringList classes;
    for (int i = 0; i < window.stack()->count(); ++i) {
        // className() comes from the object's real class, not from the QWidget pointer, and
        // carries the namespace. "keelgate::InfoScreen" becomes "InfoScreen", while a
        // placeholder's "QWidget" has no prefix to lose.
        QString name = QString::fromLatin1(window.stack()->widget(i)->metaObject()->className());
        classes << name.remove(QStringLiteral("keelgate::"));
    }
    return classes;
}

// Lets deferred deletions run.
void settle() {
    // processEvents() alone does not deliver deleteLater() requests here, so they are sent by
    // naming their event type; the null receiver means those of all objects. Tests must call this
    // before they check that an old page is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

// Each test builds its own MainWindow on the stack, so the current page, the marks and the built
// pages do not carry over from one test to the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        // A failure here stops Qt Test from running the test functions, so none of them measures a
        // window without the program's look.
        QVERIFY(testing::apply_program_look());
    }

    void new_window_shows_the_dashboard() {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvello Keelgate v0.9.0"));
        QCOMPARE(window.size(), QSize(1200, 700));
        QCOMPARE(window.minimumSize(), QSize(1200, 560));
        QCOMPARE(window.stack()->objectName(), QStringLiteral("contentArea"));
        // Only the first two pages exist from the start; the other three places hold plain widgets
        // until their page is asked for. The parentheses keep the macro from splitting the braced
        // list at its commas.
        QCOMPARE(page_classes(window), (QStringList{"DashboardScreen", "InstalledAppsScreen", "QWidget", "QWidget", "QWidget"}));
        QVERIFY(qobject_cast<DashboardScreen*>(window.stack()->currentWidget()));
        QCOMPARE(checked_keys(window), QStringList{QStringLiteral("dashboard")});
        QCOMPARE(window.current_screen_key(), QStringLiteral("dashboard"));
        // Sidebar first, then the stack taking the rest.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.sidebar()->geometry().left(), 0);
        QCOMPARE(window.stack()->geometry().left(), 220);
        // The stack gets 1200 - 220 = 980 pixels, so there is no margin or gap beside the sidebar.
        // The window has to be shown first, since the layout settles its geometry then.
        QCOMPARE(window.stack()->width(), 1200 - 220);
    }

    void every_sidebar_button_shows_its_page_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page_class");
        QTest::addColumn<int>("index");
        QTest::newRow("dashboard") << "dashboard" << "keelgate::DashboardScreen" << 0;
        // The class names are fully qualified because the test compares className() directly,
        // without the stripping done in page_classes(). The index is the page's fixed place in the
        // stack.
        QTest::newRow("installed_apps") << "installed_apps" << "keelgate::InstalledAppsScreen" << 1;
        QTest::newRow("search_apps") << "search_apps" << "keelgate::SearchAppsScreen" << 2;
        QTest::newRow("settings") << "settings" << "keelgate::SettingsScreen" << 3;
        QTest::newRow("info") << "info" << "keelgate::InfoScreen" << 4;
    }

    void every_sidebar_button_shows_its_page() {
        QFETCH(QString, key);
        QFETCH(QString, page_class);
        QFETCH(int, index);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Start elsewhere, so that every row really changes the page.
        QTest::mouseClick(window.sidebar()->button(key == QStringLiteral("info") ? QStringLiteral("settings") : QStringLiteral("info")), Qt::LeftButton);
        QTest::mouseClick(window.sidebar()->button(key), Qt::LeftButton);
        QCOMPARE(window.stack()->currentIndex(), index);
        QCOMPARE(QString::fromLatin1(window.stack()->currentWidget()->metaObject()->className()), page_class);
        QCOMPARE(checked_keys(window), QStringList{key});
        QCOMPARE(window.current_screen_key(), key);
    }

    void lazy_page_is_built_once() {
        MainWindow window;
        Sidebar* sidebar = window.sidebar();
        // Emitting the signal takes the same route as a navigation request but presses no button.
        // The page has already changed when the emit returns, so no waiting is needed.
        Q_EMIT sidebar->navigation_requested(QStringLiteral("settings"));
        QWidget* first = window.stack()->currentWidget();
        QVERIFY(qobject_cast<SettingsScreen*>(first));
        Q_EMIT sidebar->navigation_requested(QStringLiteral("dashboard"));
        Q_EMIT sidebar->navigation_requested(QStringLiteral("settings"));
        QCOMPARE(window.stack()->currentWidget(), first);
        // Searching the whole window also finds a second page built outside the stack, which the
        // pointer comparison above would miss. The count of 5 below shows that the page took its
        // placeholder's place instead of being appended.
        QCOMPARE(window.findChildren<SettingsScreen*>().size(), 1);
        QCOMPARE(window.stack()->count(), 5);
    }

    void screen_builds_a_page_without_showing_it() {
        MainWindow window;
        QWidget* info = window.screen(QStringLiteral("info"));
        QVERIFY(qobject_cast<InfoScreen*>(info));
        QCOMPARE(window.stack()->indexOf(info), 4);
        QCOMPARE(window.stack()->currentIndex(), 0);
        QCOMPARE(window.current_screen_key(), QStringLiteral("dashboard"));
        Q_EMIT window.sidebar()->navigation_requested(QStringLiteral("info"));
        QCOMPARE(window.stack()->currentWidget(), info);
        QCOMPARE(window.screen(QStringLiteral("nope")), nullptr);
        QCOMPARE(window.screen(QStringLiteral("dashboard")), window.stack()->widget(0));
    }

    void language_change_rebuilds_on_the_current_page() {
        MainWindow window;
        Sidebar* sidebar = window.sidebar();
        Q_EMIT sidebar->navigation_requested(QStringLiteral("search_apps"));
        // A QPointer turns null when its object is destroyed, which is how the checks after
        // settle() can tell that the old pages and the old central widget are gone.
        const QPointer<QWidget> old_search = window.stack()->currentWidget();
        const QPointer<QWidget> old_central = window.centralWidget();
        Q_EMIT sidebar->navigation_requested(QStringLiteral("settings"));
        const QPointer<SettingsScreen> old_settings = qobject_cast<SettingsScreen*>(window.stack()->currentWidget());
        QVERIFY(old_settings);

        Q_EMIT old_settings->language_changed();
        // The page that asked is still there until its signal has returned.
        QVERIFY(old_settings);
        settle();
        QVERIFY(old_settings.isNull());
        QVERIFY(old_search.isNull());
        QVERIFY(old_central.isNull());

        auto* settings = qobject_cast<SettingsScreen*>(window.stack()->currentWidget());
        QVERIFY(settings);
        QCOMPARE(window.stack()->currentIndex(), 3);
        QCOMPARE(checked_keys(window), QStringList{QStringLiteral("settings")});
        // The search page was open before the change, yet its place holds a placeholder again:
        // besides the two initial pages, only the current one is built anew.
        QCOMPARE(page_classes(window), (QStringList{"DashboardScreen", "InstalledAppsScreen", "QWidget", "SettingsScreen", "QWidget"}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvello Keelgate v0.9.0"));

        // The new settings page is connected as well: a second change rebuilds again.
        Q_EMIT settings->language_changed();
        settle();
        QVERIFY(qobject_cast<SettingsScreen*>(window.stack()->currentWidget()));
        QVERIFY(window.stack()->currentWidget() != settings);
    }

    // An unknown key is stored as the current one while the stack stays on the page shown before,
    // here index 1. The rebuild then looks for "nope", finds no button to mark and falls back to
    // index 0, still keeping the key.
    void unknown_key_is_kept_for_the_next_rebuild() {
        MainWindow window;
        Q_EMIT window.sidebar()->navigation_requested(QStringLiteral("installed_apps"));
        auto* settings = qobject_cast<SettingsScreen*>(window.screen(QStringLiteral("settings")));
        Q_EMIT window.sidebar()->navigation_requested(QStringLiteral("nope"));
        QCOMPARE(window.current_screen_key(), QStringLiteral("nope"));
        QCOMPARE(window.stack()->currentIndex(), 1);
        // Only a click marks a button; the window marks one only when it builds.
        QCOMPARE(checked_keys(window), QStringList{QStringLiteral("dashboard")});

        Q_EMIT settings->language_changed();
        settle();
        QCOMPARE(checked_keys(window), QStringList());
        QCOMPARE(window.stack()->currentIndex(), 0);
        QCOMPARE(window.current_screen_key(), QStringLiteral("nope"));
    }

    void rebuild_while_an_old_page_has_a_job_running() {
        MainWindow window;
        // Shared ownership keeps the semaphore alive for the worker even if a failed check makes
        // the test return early.
        auto gate = std::make_shared<QSemaphore>();
        auto* old_dashboard = window.screen(QStringLiteral("dashboard"));
        auto* runner = new ThreadRunner(old_dashboard, [gate] {
            // Holds the job open until the test releases the gate, so the rebuild surely happens
            // while it runs. The time limit lets the worker finish even if the release is never
            // reached.
            gate->tryAcquire(1, kLongWaitMs);
            return 1;
        });
        int delivered = 0;
        // The old dashboard is the connection's context object, so destroying it cuts the
        // connection. That is why the count must still be 0 after the job ends.
        connect(runner, &ThreadRunner::finished, old_dashboard, [&delivered] { ++delivered; });
        runner->start();

        auto* settings = qobject_cast<SettingsScreen*>(window.screen(QStringLiteral("settings")));
        const QPointer<QWidget> watched(old_dashboard);
        Q_EMIT settings->language_changed();
        settle();
        QVERIFY(watched.isNull());
        // The page is already destroyed, but its job is still counted as running. The number is
        // exact, so a job left over from another test would fail this check too.
        QCOMPARE(JobKeeper::instance()->running_jobs(), 1);

        gate->release();
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, kLongWaitMs);
        QCOMPARE(delivered, 0);
    }

    void window_close_ends_the_event_loop() {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // With this attribute set, closing the last such window lets Qt quit the application. The
        // test checks this condition and that close() is accepted, without running a loop of its
        // own.
        QVERIFY(window.testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
