// The end of the program, in process with the program's own application object, main
// window and outcome boxes, against the fake package managers: the main window closed
// while the "Update failed" box of "Update All" is open (with the same close() that the
// tray's "Exit" calls while the box is up) ends the program and starts neither the next
// queued update nor the rescan.

#include "app/program_state.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/outcome_presenter.h"

#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::kScanCalls;

class TestProgramEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setup_logging(false); }

    void closing_the_window_with_the_update_all_box_open() {
        FakeTools fakes;
        fakes.with_tool_fixtures(QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps"))
            .with_tool_exit(QStringLiteral("winget"), QStringLiteral("upgrade"), 1)
            .with_tool_exit(QStringLiteral("choco"), QStringLiteral("upgrade"), 1);
        ProgramState* state = get_program_state();
        auto* app = static_cast<Application*>(QCoreApplication::instance());
        MainWindow window;
        app->set_main_window(&window);
        get_outcome_presenter()->set_window(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(state->start_scan());
        QTRY_VERIFY_WITH_TIMEOUT(!state->is_scanning(), keelgate::testing::kProgramWaitMs);
        QCOMPARE(fakes.tool_calls(), kScanCalls);

        QSignalSpy quitting(state, &ProgramState::quitting_begun);
        // Once the box is up, the window is closed under it.
        QPointer<QMessageBox> seen;
        bool box_seen = false;
        QTimer watcher;
        watcher.setInterval(20);
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box_seen) return;
            box_seen = true;
            seen = box;
            QCOMPARE(box->windowTitle(), QStringLiteral("Update failed"));
            window.close();
        });
        watcher.start();
        QVERIFY(state->start_update_all(get_program_state()->apps()));
        QTRY_VERIFY_WITH_TIMEOUT(!state->is_busy(), keelgate::testing::kProgramWaitMs);
        watcher.stop();

        // The box went without an answer, the window closed (which ends the event loop of
        // the program), quitting had begun.
        QVERIFY(box_seen);
        QVERIFY(!seen || !seen->isVisible());
        QVERIFY(!window.isVisible());
        QCOMPARE(quitting.size(), 1);
        QVERIFY(!state->is_scanning());
        const QList<QStringList> calls = fakes.tool_calls();
        QCOMPARE(calls.size(), kScanCalls.size() + 1);
        QCOMPARE(calls.last().value(1), QStringLiteral("upgrade"));
        app->set_main_window(nullptr);
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    TestProgramEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program_end.moc"
