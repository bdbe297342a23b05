// Background jobs: one typed outcome per run on the GUI thread, failures, owners destroyed
// while their function runs, and the end of the program mid-run.

#include "app/workers.h"
#include "core/logger.h"
#include "core/scanning/models.h"
#include "support/log_reading.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>

using namespace keelgate;
using keelgate::testing::LogWatch;

namespace {

// The log category in which the jobs report failures and discarded results; a LogWatch on it sees
// these records only.
const QString kLogger = QStringLiteral("tarvello.ui.common.workers");
constexpr int kLongWaitMs = 60000;

// A gate a job's function waits at until the test opens it.
struct Gate {
    // Starts without permits, so `pass` blocks until `open`. Opening releases 1000 at once and
    // each pass takes one, so the gate then stays open for later callers, and a job that arrives
    // after the opening does not wait.
    QSemaphore opened;
    void open() { opened.release(1000); }
    // On the job's thread: waits (a minute at most) until the gate is open.
    void pass() { opened.tryAcquire(1, kLongWaitMs); }
};

// Everything one job reported, and on which thread; `result` as text.
struct Outcome {
    // Counters and not flags, so that an outcome delivered twice, or both as success and as
    // failure, is noticed.
    int finished = 0;
    int failed = 0;
    QString result;
    QString message;
    bool on_gui_thread = true;

    // One callback on a wrong thread makes the flag false for good. It starts as true and stays so
    // if nothing is reported, so it means something only together with the counts.
    void note_thread() { on_gui_thread = on_gui_thread && QThread::currentThread() == qApp->thread(); }
    // The callbacks of run_in_background that count into this outcome; `show` turns the
    // typed result into text.
    template <class T>
    auto done(QString (*show)(const T&)) {
        // The callback keeps a pointer to this Outcome, which therefore has to outlive the job. T
        // comes from the function passed: done(&show_int) gives a callback taking an int.
        return [this, show](T value) {
            ++finished;
            result = show(value);
            note_thread();
        };
    }
    auto done() {
        return [this] {
            ++finished;
            note_thread();
        };
    }
    auto fail() {
        return [this](const QString& text) {
            ++failed;
            message = text;
            note_thread();
        };
    }
};

// For runners made directly, without run_in_background. The connections name no receiver, so they
// end only with the runner, and the lambdas run on the thread that emits, which is what
// note_thread checks. The outcome must live as long as the runner can emit.
void record(ThreadRunner* runner, Outcome* outcome) {
    QObject::connect(runner, &ThreadRunner::finished, [outcome] {
        ++outcome->finished;
        outcome->note_thread();
    });
    QObject::connect(runner, &ThreadRunner::failed, [outcome](const QString& message) {
        ++outcome->failed;
        outcome->message = message;
        outcome->note_thread();
    });
}

// Takes a reference only to fit the signature that `done` expects.
QString show_int(const int& value) { return QString::number(value); }
// An absent value gets a text of its own, so it cannot be mistaken for an empty string.
QString show_optional(const std::optional<QString>& value) { return value ? *value : QStringLiteral("(absent)"); }

// Starts one job for `owner` whose outcome goes to `outcome`.
using Starter = std::function<ThreadRunner*(QObject* owner, Outcome* outcome)>;

// Every job's thread has ended and been freed with its worker.
#define WAIT_FOR_ALL_JOBS_FREED() QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, kLongWaitMs)

}  // namespace

// The JobKeeper is shared by all cases, and several compare its count with an exact number. A case
// that starts a job therefore has to see the count back at 0 before it ends, or it disturbs the
// next one.
class TestWorkers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setup_logging(true); }

    void one_outcome_per_run_data() {
        QTest::addColumn<Starter>("start");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("log");

        const QStringList no_log;
        // The first line of the record only; the report below it is cut off before the comparison.
        const QStringList error_log{QStringLiteral("ERROR Errore imprevisto durante l'esecuzione in background")};
        QTest::newRow("value") << Starter([](QObject* owner, Outcome* o) {
            return run_in_background(owner, [] { return 42; }, o->done(&show_int), o->fail());
        }) << true << QStringLiteral("42") << QString() << no_log;
        QTest::newRow("void") << Starter([](QObject* owner, Outcome* o) {
            return run_in_background(owner, [] {}, o->done(), o->fail());
        }) << true << QString() << QString() << no_log;
        // An empty optional is a result like any other: it arrives through `done` and is no
        // failure.
        QTest::newRow("empty optional") << Starter([](QObject* owner, Outcome* o) {
            return run_in_background(owner, [] { return std::optional<QString>(); }, o->done(&show_optional), o->fail());
        }) << true << QStringLiteral("(absent)") << QString() << no_log;
        QTest::newRow("optional holding a value") << Starter([](QObject* owner, Outcome* o) {
            return run_in_background(owner, [] { return std::optional<QString>(QStringLiteral("C:/x.exe")); },
                                     o->done(&show_optional), o->fail());
        }) << true << QStringLiteral("C:/x.exe") << QString() << no_log;
        QTest::newRow("error with a message") << Starter([](QObject* owner, Outcome* o) {
            // The return type is spelled out because a lambda that only throws would be deduced as
            // void and would not fit the callback taking an int.
            return run_in_background(owner, []() -> int { throw std::runtime_error("winget non risponde"); },
                                     o->done(&show_int), o->fail());
        }) << false << QString() << QStringLiteral("winget non risponde") << error_log;
        // Failure is told by which callback runs and not by the text, which may be empty.
        QTest::newRow("error without a message") << Starter([](QObject* owner, Outcome* o) {
            return run_in_background(owner, []() -> int { throw std::runtime_error(""); }, o->done(&show_int), o->fail());
        }) << false << QString() << QString() << error_log;
        // A thrown int has no what(), so the message is empty, but the job fails and is logged in
        // the same way.
        QTest::newRow("something thrown that is no std::exception") << Starter([](QObject* owner, Outcome* o) {
            return run_in_background(owner, []() -> int { throw 7; }, o->done(&show_int), o->fail());
        }) << false << QString() << QString() << error_log;
    }

    void one_outcome_per_run() {
        QFETCH(Starter, start);
        QFETCH(bool, succeeds);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QFETCH(QStringList, log);

        const LogWatch watch(kLogger);
        QObject owner;
        Outcome outcome;
        // A guarded pointer, since the runner is gone by the end of the case and a plain one would
        // dangle in the last check.
        const QPointer<ThreadRunner> runner = start(&owner, &outcome);
        QVERIFY(runner && runner->is_running());
        QCOMPARE(runner->parent(), &owner);
        QTRY_COMPARE_WITH_TIMEOUT(outcome.finished + outcome.failed, 1, kLongWaitMs);
        WAIT_FOR_ALL_JOBS_FREED();
        // The wait above stops at the first outcome. This turn of the event loop lets a wrongly
        // sent second one arrive before the exact counts are compared.
        QCoreApplication::processEvents();

        QCOMPARE(outcome.finished, succeeds ? 1 : 0);
        QCOMPARE(outcome.failed, succeeds ? 0 : 1);
        QVERIFY(outcome.on_gui_thread);
        if (succeeds) {
            QCOMPARE(outcome.result, result);
        } else {
            QCOMPARE(outcome.message, message);
        }
        // The failure's record carries the error's report on the lines below it.
        QStringList first_lines;
        // A record can span several lines: "ERROR text", a line break and the report are reduced
        // to "ERROR text". Comparing the whole list also shows that nothing else was logged.
        for (const QString& line : watch.lines()) first_lines << line.section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(first_lines, log);
        // The runner is released once it has reported.
        QTRY_VERIFY_WITH_TIMEOUT(runner.isNull(), kLongWaitMs);
    }

    void result_of_a_record_type_arrives_whole() {
        QObject owner;
        auto app = std::make_shared<MergedApp>();
        app->name = QStringLiteral("7-Zip");
        // Optional, so that "not arrived yet" differs from an empty list.
        std::optional<MergedAppList> list;
        run_in_background(
            &owner, [app] { return MergedAppList{app}; }, [&list](MergedAppList result) { list = std::move(result); },
            [](const QString&) {});
        QTRY_VERIFY_WITH_TIMEOUT(list.has_value(), kLongWaitMs);
        QCOMPARE(list->size(), 1);
        // The same record and not an equal one: the result's shared pointer crosses the threads
        // without copying what it points to.
        QCOMPARE(list->first().get(), app.get());
        WAIT_FOR_ALL_JOBS_FREED();
    }

    void users_slot_runs_before_the_thread_is_released() {
        QObject owner;
        auto* runner = new ThreadRunner(&owner, [] { return 1; });
        // No count of jobs can be -1, so the value also tells whether the slot ran at all.
        int jobs_seen_in_slot = -1;
        connect(runner, &ThreadRunner::finished, &owner,
                [&jobs_seen_in_slot] { jobs_seen_in_slot = JobKeeper::instance()->running_jobs(); });
        runner->start();
        // The job still counts as running while the slot is executed; it is released only
        // afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(jobs_seen_in_slot, 1, kLongWaitMs);
        WAIT_FOR_ALL_JOBS_FREED();
    }

    void second_start_runs_nothing() {
        QObject owner;
        std::atomic<int> calls = 0;
        auto* runner = new ThreadRunner(&owner, [&calls] { return ++calls; });
        QSignalSpy done(runner, &ThreadRunner::finished);
        runner->start();
        // Ignored, since the job has been started already. The start further down, after the job
        // has ended, is ignored as well: a runner serves for one run.
        runner->start();
        QVERIFY(done.wait(kLongWaitMs));
        WAIT_FOR_ALL_JOBS_FREED();
        runner->start();
        QCoreApplication::processEvents();
        QCOMPARE(calls.load(), 1);
        QCOMPARE(done.size(), 1);
    }

    // The runner is destroyed with its owner without having been started. No result is lost, so
    // the message about a discarded one, expected when an owner goes during a run, must not
    // appear.
    void never_started_runner_runs_and_logs_nothing() {
        const LogWatch watch(kLogger);
        std::atomic<bool> ran = false;
        {
            QObject owner;
            auto* runner = new ThreadRunner(&owner, [&ran] { ran = true; });
            QCOMPARE(JobKeeper::instance()->running_jobs(), 0);
            QVERIFY(!runner->is_running());
        }
        QCoreApplication::processEvents();
        QVERIFY(!ran);
        QCOMPARE(watch.lines(), QStringList());
    }

    void later_job_that_ends_first_reports_first() {
        QObject owner;
        auto gate = std::make_shared<Gate>();
        QStringList order;
        run_in_background(
            &owner,
            [gate] {
                // This job can return only after the other's callback has opened the gate. If jobs
                // ran one after the other, the first would hold up the second until the gate's
                // time limit, and "slow" would be reported first.
                gate->pass();
                return QStringLiteral("slow");
            },
            [&order](const QString& v) { order << v; }, [](const QString&) {});
        run_in_background(
            &owner, [] { return QStringLiteral("quick"); },
            [&order, gate](const QString& v) {
                order << v;
                gate->open();
            },
            [](const QString&) {});
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, kLongWaitMs);
        QCOMPARE(order, (QStringList{QStringLiteral("quick"), QStringLiteral("slow")}));
        WAIT_FOR_ALL_JOBS_FREED();
    }

    void owner_destroyed_while_its_function_runs() {
        const LogWatch watch(kLogger);
        auto gate = std::make_shared<Gate>();
        std::atomic<bool> function_ended = false;
        auto* owner = new QObject;
        // The gate is held by shared pointer and the flag by reference; the flag stays valid
        // because the case waits for the job to be freed before returning.
        auto* runner = new ThreadRunner(owner, [gate, &function_ended] {
            gate->pass();
            function_ended = true;
            return 5;
        });
        Outcome outcome;
        record(runner, &outcome);
        const QPointer<ThreadRunner> watched(runner);
        runner->start();
        // The owner goes while the function still runs: nothing is destroyed under it.
        delete owner;
        // As a child of the owner, the runner is deleted at once, without waiting for the
        // function. The thread and its work do not belong to it: the keeper still counts the job,
        // and the function runs to its end.
        QVERIFY(watched.isNull());
        QCOMPARE(JobKeeper::instance()->running_jobs(), 1);
        gate->open();
        WAIT_FOR_ALL_JOBS_FREED();
        QVERIFY(function_ended);
        QCOMPARE(outcome.finished + outcome.failed, 0);
        // The lost result leaves exactly one record, at debug level, since an owner that goes away
        // is no error.
        QCOMPARE(watch.lines(), QStringList{QStringLiteral(
                                    "DEBUG Risultato di un lavoro in background scartato: il suo destinatario non esiste più")});
    }

    void owner_destroyed_by_a_nested_event_loop_in_the_users_slot() {
        // The user's slot runs a modal loop in which its owner is deleted later: the job
        // still ends and is freed.
        auto* owner = new QObject;
        auto* runner = new ThreadRunner(owner, [] { return 1; });
        connect(runner, &ThreadRunner::finished, owner, [owner] {
            // Qt carries out a deferred deletion only when control is back in the loop where it
            // was requested. The owner, and the runner with it, therefore survives the nested loop
            // and goes after the slot has returned.
            owner->deleteLater();
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::AllEvents);
        });
        const QPointer<QObject> watched(owner);
        runner->start();
        QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), kLongWaitMs);
        WAIT_FOR_ALL_JOBS_FREED();
    }

    void exception_from_a_users_slot_is_logged_and_the_job_still_ends() {
        const LogWatch watch(QStringLiteral("tarvello.main"));
        QObject owner;
        auto* runner = new ThreadRunner(&owner, [] { return 1; });
        // Unlike an exception from the job's function, this one does not become a `failed`
        // outcome: it is logged as critical under another category, and the job's cleanup must not
        // depend on the slot returning normally.
        connect(runner, &ThreadRunner::finished, &owner, [] { throw std::runtime_error("slot rotto"); });
        runner->start();
        WAIT_FOR_ALL_JOBS_FREED();
        const QList<keelgate::testing::LogRecord> records = watch.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().level, QStringLiteral("CRITICAL"));
        QVERIFY2(records.first().message.startsWith(QStringLiteral("Eccezione non gestita: ")), qPrintable(records.first().message));
        QVERIFY(records.first().message.contains(QStringLiteral("slot rotto")));
    }

    void quit_while_a_job_runs() {
        auto gate = std::make_shared<Gate>();
        auto* owner = new QObject;
        auto* runner = new ThreadRunner(owner, [gate] {
            gate->pass();
            return 1;
        });
        Outcome outcome;
        record(runner, &outcome);
        runner->start();
        // The event loop has ended; the function still runs past a short grace.
        QVERIFY(!JobKeeper::instance()->shut_down(50));
        // Shutting down neither kills the thread nor forgets it: after the 50 ms the call returns
        // false and the job is still counted.
        QCOMPARE(JobKeeper::instance()->running_jobs(), 1);
        // Once it returns, its thread ends by itself and the keeper frees it; its outcome
        // reaches nobody, even though the owner still exists.
        gate->open();
        // Shutting down can be repeated. With the gate open, the function returns and this call
        // succeeds well within its limit.
        QVERIFY(JobKeeper::instance()->shut_down(kLongWaitMs));
        QCOMPARE(JobKeeper::instance()->running_jobs(), 0);
        // Would deliver an outcome still queued. The owner is deleted only after the check, so the
        // silence comes from the shutdown and not from a missing receiver.
        QCoreApplication::processEvents();
        QCOMPARE(outcome.finished + outcome.failed, 0);
        delete owner;
    }

    void shut_down_releases_a_job_whose_outcome_was_not_delivered() {
        // The function has returned, but its outcome is still queued for an event loop
        // that no longer runs: the thread must end all the same.
        QObject owner;
        std::atomic<bool> returned = false;
        auto* runner = new ThreadRunner(&owner, [&returned] {
            returned = true;
            return 1;
        });
        // The case before has already shut the keeper down, and this job runs nevertheless: a
        // shutdown deals with the jobs present and does not bar later ones.
        runner->start();
        // The flag is set just before the function returns, so the shutdown may meet the job still
        // returning or already done; it has to end with no job in both cases.
        QTRY_VERIFY_WITH_TIMEOUT(returned, kLongWaitMs);
        QVERIFY(JobKeeper::instance()->shut_down(kLongWaitMs));
        QCOMPARE(JobKeeper::instance()->running_jobs(), 0);
    }
};

// No widgets are needed: the thread of the QCoreApplication made here is the "GUI thread" that
// outcomes are checked against.
QTEST_GUILESS_MAIN(TestWorkers)
#include "tst_workers.moc"
