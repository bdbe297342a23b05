// The application object's event dispatch, the start-up window, style sheet and tray
// notifier as the program entry uses them.

#include "app/program_state.h"
#include "core/config.h"
#include "core/exception_hooks.h"
#include "core/logger.h"
#include "support/log_reading.h"
#include "support/program_harness.h"
#include "support/program_state_peer.h"
#include "support/test_files.h"
#include "ui/application.h"
#include "ui/common/notifier.h"
#include "ui/main_window.h"
#include "ui/outcome_presenter.h"
#include "ui/theme.h"
#include "utils/errors.h"

#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <stdexcept>

using namespace keelgate;
using keelgate::testing::LogRecord;

namespace {

// A widget whose handler of one event kind fails.
const QEvent::Type kFailingEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class FailingWidget : public QWidget {
public:
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != kFailingEvent) return QWidget::event(e);
        ++handled;
        throw std::runtime_error("event handler failed");
    }
};

}  // namespace

class Thrower : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void fail() { throw OsError(QStringLiteral("[Errno 28] No space left on device: 'config.json'")); }
};

class TestApplication : public QObject {
    Q_OBJECT

private:
    testing::TempLocalAppData data_;  // the data folder (and the log) of this run
    testing::LogWatch log_;  // the records written since the test function began

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(data_.isValid());
        setup_logging(false);
        install_global_exception_hooks(get_logger(QStringLiteral("main")));
    }

    void init() { log_ = testing::LogWatch(); }

    void error_in_a_slot_is_logged_and_the_loop_goes_on() {
        Thrower thrower;
        bool later_timer_ran = false;
        QTimer::singleShot(0, &thrower, &Thrower::fail);
        QTimer::singleShot(20, this, [&] { later_timer_ran = true; });
        QTRY_VERIFY_WITH_TIMEOUT(later_timer_ran, 30000);

        const QList<LogRecord> records = log_.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].level, QStringLiteral("CRITICAL"));
        QCOMPARE(records[0].logger, QStringLiteral("tarvello.main"));
        QVERIFY(records[0].message.startsWith(QStringLiteral("Eccezione non gestita: ")));
        QVERIFY(records[0].message.endsWith(QStringLiteral("keelgate::OsError: [Errno 28] No space left on device: 'config.json'")));
        QVERIFY(records[0].message.contains(QStringLiteral("Traceback (most recent call first):")));
    }

    void error_in_a_queued_call_is_logged() {
        Thrower thrower;
        QMetaObject::invokeMethod(&thrower, "fail", Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(log_.records().size(), 1, 30000);
        QCOMPARE(log_.records()[0].level, QStringLiteral("CRITICAL"));
    }

    // Qt's own widget code is not written for errors passing through it (a mouse handler
    // that fails leaves a few of Qt's temporaries behind), so the cases here raise their
    // errors in handlers that Qt calls straight from event dispatch.
    void error_in_an_event_handler_is_logged_and_the_widget_keeps_working() {
        FailingWidget widget;
        widget.resize(100, 100);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCoreApplication::postEvent(&widget, new QEvent(kFailingEvent));
        QCoreApplication::postEvent(&widget, new QEvent(kFailingEvent));
        QTRY_COMPARE_WITH_TIMEOUT(widget.handled, 2, 30000);
        // The widget still handles its other events.
        widget.setWindowTitle(QStringLiteral("still here"));
        widget.resize(120, 80);
        QCOMPARE(widget.size(), QSize(120, 80));
        const QList<LogRecord> records = log_.records();
        QCOMPARE(records.size(), 2);
        for (const LogRecord& r : records) {
            QCOMPARE(r.level, QStringLiteral("CRITICAL"));
            QVERIFY(r.message.startsWith(QStringLiteral("Eccezione non gestita: ")));
            QVERIFY(r.message.endsWith(QStringLiteral("\nstd::runtime_error: event handler failed")));
        }
    }

    void error_in_a_sent_event_returns_to_the_sender() {
        FailingWidget widget;
        QEvent event(kFailingEvent);
        QCOMPARE(QCoreApplication::sendEvent(&widget, &event), false);
        QCOMPARE(widget.handled, 1);
        QCOMPARE(log_.records().size(), 1);
    }

    void main_window_title_and_sizes() {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Tarvello Keelgate v0.9.0"));
        QCOMPARE(window.minimumSize(), QSize(1200, 560));
        // 1100 x 700 first, then the minimum width pushes it to 1200.
        QCOMPARE(window.size(), QSize(1200, 700));
        QVERIFY(!window.isVisible());
    }

    void tray_without_notification_area_logs_each_time() {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());  // offscreen has none
        MainWindow window;
        Notifier* notifier = get_notifier();
        notifier->set_window(&window);
        notifier->show_tray_icon();
        notifier->show_tray_icon();
        QVERIFY(qApp->findChildren<QSystemTrayIcon*>().isEmpty());
        QList<LogRecord> records = log_.records();
        records.removeIf([](const LogRecord& r) { return r.logger != QLatin1String("tarvello.ui.common.notifier"); });
        QCOMPARE(records.size(), 2);
        for (const LogRecord& r : records) {
            QCOMPARE(r.level, QStringLiteral("INFO"));
            QCOMPARE(r.logger, QStringLiteral("tarvello.ui.common.notifier"));
            QCOMPARE(r.message, QStringLiteral("Area di notifica non disponibile: notifiche disattivate per questa sessione"));
        }
        notifier->set_window(nullptr);
    }

    // Every scan the program state completes asks, through the presenter, for the "Scan
    // completed" balloon while notifications are on; offscreen there is no notification
    // area, so the attempt shows as the notifier's line about it. A list republished
    // without a scan asks for nothing.
    void finished_scan_asks_for_the_balloon_data() {
        QTest::addColumn<bool>("show_notifications");
        QTest::addColumn<int>("attempts");
        QTest::newRow("notifications on") << true << 1;
        QTest::newRow("notifications off") << false << 0;
    }
    void finished_scan_asks_for_the_balloon() {
        QFETCH(bool, show_notifications);
        QFETCH(int, attempts);
        Settings settings;
        settings.show_notifications = show_notifications;
        get_program_state()->set_loaded_settings(settings);
        get_outcome_presenter();
        init();  // only what follows counts

        QSignalSpy completed(get_program_state(), &ProgramState::scan_completed);
        QVERIFY(get_program_state()->start_scan());
        QVERIFY(completed.wait(testing::kProgramWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!get_program_state()->is_scanning(), testing::kProgramWaitMs);
        const MergedAppList apps{std::make_shared<MergedApp>()};
        ProgramStateTestPeer::replace_apps(apps);
        ProgramStateTestPeer::replace_apps({});

        QList<LogRecord> records = log_.records();
        records.removeIf([](const LogRecord& r) { return r.logger != QLatin1String("tarvello.ui.common.notifier"); });
        QCOMPARE(records.size(), attempts);
        for (const LogRecord& r : records)
            QCOMPARE(r.message, QStringLiteral("Area di notifica non disponibile: notifiche disattivate per questa sessione"));
        get_program_state()->set_loaded_settings(Settings());
    }

    void tray_click_restores_a_minimized_window_to_normal() {
        MainWindow window;
        window.showMaximized();
        window.showMinimized();
        QVERIFY(window.isMinimized());
        Notifier* notifier = get_notifier();
        notifier->set_window(&window);
        notifier->bring_window_up();
        QVERIFY(!window.isMinimized());
        QVERIFY(!window.isMaximized());
        QVERIFY(window.isVisible());
        notifier->set_window(nullptr);
        // Without a window it does nothing.
        notifier->bring_window_up();
    }

    // Last: the application then counts as terminated.
    void sigterm_closes_modal_boxes_then_the_main_window() {
        auto* app = static_cast<Application*>(QCoreApplication::instance());
        QVERIFY(!app->termination_handled());
        QMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        app->set_main_window(&window);
        bool box_returned = false;
        QTimer::singleShot(0, &window, [&] {
            // A question without an escape button does not close on request.
            QMessageBox box(QMessageBox::Question, QStringLiteral("Question"), QStringLiteral("Go on?"),
                            QMessageBox::Yes | QMessageBox::No, &window);
            QTimer::singleShot(50, &box, [] { ::raise(SIGTERM); });
            box.exec();
            box_returned = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(box_returned, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 30000);
        QVERIFY(app->termination_handled());
        app->set_main_window(nullptr);
    }
};

int main(int argc, char** argv) {
    Application::install_termination_handler();
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
