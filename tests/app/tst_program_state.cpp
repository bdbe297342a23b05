// The program state on its own, without a widget: the real scan and package actions
// against the fake package managers, what it says through its signals, the queue of
// "Update All" losing an application that the user ignores meanwhile, and nothing started
// once quitting has begun while an outcome is being shown.

#include "app/program_state.h"
#include "core/logger.h"
#include "support/fake_tools.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::kProgramWaitMs;
using keelgate::testing::kScanCalls;

Q_DECLARE_METATYPE(std::function<void(const MergedAppPtr&)>)

namespace {

const QString kInstalledData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps");

ProgramState* state() { return get_program_state(); }

bool at_rest() { return !state()->is_busy() && !state()->is_scanning(); }

MergedAppPtr app_named(const QString& name) {
    for (const MergedAppPtr& app : get_program_state()->apps())
        if (app->name == name) return app;
    return nullptr;
}

// How many applications of the fakes' lists the last scan holds. On Windows the system's
// registry adds those of its uninstall entries (the Windows stage imports the full scan's
// there), which these cases leave out of the count.
qsizetype tool_apps() {
    const MergedAppList& apps = get_program_state()->apps();
    return std::count_if(apps.begin(), apps.end(),
                         [](const MergedAppPtr& app) { return app->sources != QStringList{QStringLiteral("registry")}; });
}

// The upgrades the fakes were asked for, by the package named.
QStringList upgraded(const QList<QStringList>& calls) {
    QStringList out;
    for (const QStringList& call : calls) {
        if (call.value(1) != QLatin1String("upgrade")) continue;
        out << (call.value(0) == QLatin1String("winget") ? call.value(3) : call.value(2));
    }
    return out;
}

}  // namespace

class TestProgramState : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> fakes_;
    qsizetype seen_calls_ = 0;

    // The tool calls made since the last call of this function.
    QList<QStringList> new_calls() {
        const QList<QStringList> all = fakes_->tool_calls();
        const QList<QStringList> fresh = all.mid(seen_calls_);
        seen_calls_ = all.size();
        return fresh;
    }

    // A finished scan of the fakes' five applications (three with an update: Foo App and
    // bar tool by WinGet, chocoonly by Chocolatey), the calls so far forgotten.
    bool scanned() {
        fakes_ = std::make_unique<FakeTools>();
        fakes_->with_tool_fixtures(kInstalledData);
        seen_calls_ = 0;
        if (!state()->start_scan()) return false;
        if (!QTest::qWaitFor(at_rest, kProgramWaitMs)) return false;
        new_calls();
        return tool_apps() == 5;
    }

private Q_SLOTS:
    void initTestCase() { setup_logging(false); }
    void cleanup() {
        // No job of a case outlives its tools.
        QVERIFY(QTest::qWaitFor(at_rest, kProgramWaitMs));
        fakes_.reset();
    }

    // The tray's "Scan now": a second request while the scan runs joins it, and the one
    // scan is completed once, with the list the program state then holds; while a package
    // operation runs the request is refused.
    void scan_unless_busy_joins_the_running_scan() {
        fakes_ = std::make_unique<FakeTools>();
        fakes_->with_tool_fixtures(kInstalledData);
        QSignalSpy completed(state(), &ProgramState::scan_completed);
        QSignalSpy stored(state(), &ProgramState::apps_changed);
        QVERIFY(state()->start_scan_unless_busy());
        QVERIFY(state()->start_scan_unless_busy());
        QVERIFY(QTest::qWaitFor(at_rest, kProgramWaitMs));
        QCOMPARE(completed.size(), 1);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(completed.first().first().value<MergedAppList>(), get_program_state()->apps());
        QCOMPARE(tool_apps(), 5);
        QCOMPARE(fakes_->tool_calls(), kScanCalls);

        QVERIFY(state()->start_update(app_named(QStringLiteral("Foo App")), true));
        QVERIFY(!state()->start_scan_unless_busy());
    }

    // Ignoring a queued application while "Update All" runs (whatever rule) takes it out of
    // the queue: its upgrade never runs, the others do, and one scan follows.
    void ignoring_takes_an_application_out_of_update_all_data() {
        QTest::addColumn<std::function<void(const MergedAppPtr&)>>("ignore");
        QTest::addColumn<bool>("listed_after");
        QTest::newRow("this version only") << std::function<void(const MergedAppPtr&)>(
                                                  [](const MergedAppPtr& app) { state()->drop_update(app); })
                                           << true;
        QTest::newRow("hidden") << std::function<void(const MergedAppPtr&)>(
                                       [](const MergedAppPtr& app) { state()->drop_app(app); })
                                << false;
    }
    void ignoring_takes_an_application_out_of_update_all() {
        QFETCH(std::function<void(const MergedAppPtr&)>, ignore);
        QFETCH(bool, listed_after);
        QVERIFY(scanned());
        QSignalSpy scans(get_program_state(), &ProgramState::scan_completed);
        QSignalSpy started(state(), &ProgramState::operation_started);
        // While the first item runs, the user ignores one still queued.
        bool ignored = false;
        QString victim;
        std::optional<bool> listed;
        const QMetaObject::Connection once =
            connect(state(), &ProgramState::operation_started, this, [&](const PackageOperation& running) {
                if (ignored) return;
                ignored = true;
                victim = running.name == QLatin1String("chocoonly") ? QStringLiteral("bar tool") : QStringLiteral("chocoonly");
                ignore(app_named(victim));
                const MergedAppPtr after = app_named(victim);
                listed = after && !after->has_update_available();
            });
        QVERIFY(state()->start_update_all(get_program_state()->apps()));
        QVERIFY(QTest::qWaitFor(at_rest, kProgramWaitMs));
        disconnect(once);

        QVERIFY(ignored);
        QCOMPARE(started.size(), 2);
        const QList<QStringList> calls = new_calls();
        QStringList upgrades = upgraded(calls);
        upgrades.sort();
        QStringList expected{QStringLiteral("Bar.Tool"), QStringLiteral("Foo.App"), QStringLiteral("chocoonly")};
        expected.removeOne(victim == QLatin1String("bar tool") ? QStringLiteral("Bar.Tool") : victim);
        QCOMPARE(upgrades, expected);
        QCOMPARE(calls.mid(2), kScanCalls);
        QCOMPARE(scans.size(), 1);
        // Until that scan the list showed it as the rule says.
        QCOMPARE(listed, std::optional<bool>(listed_after));
    }

    // An update's life says each change of the operations once: its start, the end of its
    // work (while a modal box shows the outcome, the application is then at rest), and the
    // end of the busy state. With no box open, the end of the work and of the busy state
    // follow at once and are said together.
    void one_signal_per_change_of_an_update_data() {
        QTest::addColumn<bool>("box");
        QTest::addColumn<int>("total");
        QTest::newRow("outcome in a modal box") << true << 3;
        QTest::newRow("no box") << false << 2;
    }
    void one_signal_per_change_of_an_update() {
        QFETCH(bool, box);
        QFETCH(int, total);
        QVERIFY(scanned());
        const MergedAppPtr foo = app_named(QStringLiteral("Foo App"));
        QVERIFY(foo);
        QSignalSpy changes(state(), &ProgramState::operations_changed);
        std::optional<qsizetype> at_start, at_end, in_box;
        bool busy_in_box = false;
        bool at_rest_in_box = false;
        const QMetaObject::Connection started =
            connect(state(), &ProgramState::operation_started, this, [&] { at_start = changes.size(); });
        const QMetaObject::Connection shown = connect(state(), &ProgramState::operation_ended, this, [&] {
            at_end = changes.size();
            if (!box) return;
            // A modal box's own event loop, until the end of the work has been said.
            if (!QTest::qWaitFor([&] { return changes.size() > *at_end; }, kProgramWaitMs)) return;
            in_box = changes.size();
            busy_in_box = state()->is_busy();
            at_rest_in_box = !state()->active_action_kind_for(foo->signature);
        });
        QVERIFY(state()->start_update(foo, true));
        QVERIFY(QTest::qWaitFor(at_rest, kProgramWaitMs));
        disconnect(started);
        disconnect(shown);
        QCOMPARE(at_start, std::optional<qsizetype>(1));
        QCOMPARE(at_end, std::optional<qsizetype>(1));
        if (box) {
            QCOMPARE(in_box, std::optional<qsizetype>(2));
            QVERIFY(busy_in_box);
            QVERIFY(at_rest_in_box);
        }
        // A late turn of the event loop says nothing more.
        QTest::qWait(50);
        QCOMPARE(changes.size(), total);
        QVERIFY(!state()->is_busy());
    }

    // The rule also changes the one list at once, for every page.
    void ignoring_changes_the_one_list() {
        QVERIFY(scanned());
        QSignalSpy changes(get_program_state(), &ProgramState::apps_changed);
        const MergedAppPtr foo = app_named(QStringLiteral("Foo App"));
        QVERIFY(foo && foo->has_update_available());
        state()->drop_update(foo);
        QCOMPARE(changes.size(), 1);
        QVERIFY(!app_named(QStringLiteral("Foo App"))->has_update_available());
        QCOMPARE(tool_apps(), 5);
        state()->drop_app(app_named(QStringLiteral("bar tool")));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(tool_apps(), 4);
        QVERIFY(!app_named(QStringLiteral("bar tool")));
        QVERIFY(new_calls().isEmpty());
    }

    // Quitting begins while an outcome is being shown (the tray's "Exit", the window's
    // close, the end of the session while the box is open): once the box is closed,
    // neither the next queued update nor the rescan starts, and nothing new is taken.
    // Last: the state then stays quitting.
    void quitting_during_an_outcome_starts_nothing_after_it() {
        QVERIFY(scanned());
        fakes_->with_tool_exit(QStringLiteral("winget"), QStringLiteral("upgrade"), 1);
        fakes_->with_tool_exit(QStringLiteral("choco"), QStringLiteral("upgrade"), 1);
        QSignalSpy quitting(state(), &ProgramState::quitting_begun);
        QSignalSpy ended(state(), &ProgramState::operation_ended);
        bool during_outcome = false;
        const QMetaObject::Connection box = connect(state(), &ProgramState::operation_ended, this,
                                                    [&](const PackageOperation& operation, const OperationOutcome& outcome) {
                                                        during_outcome = state()->is_busy() && !outcome.success && operation.queued;
                                                        state()->begin_quit();
                                                        state()->begin_quit();
                                                    });
        QVERIFY(state()->start_update_all(get_program_state()->apps()));
        QVERIFY(QTest::qWaitFor(at_rest, kProgramWaitMs));
        disconnect(box);
        QVERIFY(during_outcome);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(quitting.size(), 1);
        QCOMPARE(upgraded(new_calls()).size(), 1);
        QVERIFY(!state()->start_scan());
        QVERIFY(!state()->start_update(app_named(QStringLiteral("bar tool")), true));
        QVERIFY(!state()->start_install(QStringLiteral("VLC"), QStringLiteral("VideoLAN.VLC"), QStringLiteral("winget"), true));
        // The follow-up ran when the outcome had been shown: the state is at rest, and
        // nothing started after the one upgrade.
        QVERIFY(new_calls().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProgramState)
#include "tst_program_state.moc"
