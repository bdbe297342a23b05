// The global error hooks: the report of an error, the thread-entry wrapper, the
// handlers' log lines, and the terminate handler as the last resort.

#include "core/exception_hooks.h"
#include "core/logger.h"
#include "support/log_reading.h"
#include "support/test_files.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <stdexcept>
#include <thread>
#include <vector>

using namespace keelgate;
using keelgate::testing::LogRecord;
using keelgate::testing::parse_log;

namespace {

// Throws errors of several kinds and checks what the program reports and logs about them. Errors
// that can be caught go straight to exception_report(), handle_exception() or run_guarded() in
// this process, and the log is read back through log_. Errors that end the process are raised in a
// child copy, which main() sends to run_terminate_scenario(); the parent then reads the log the
// child left behind. Logging has to be set up before the hooks are installed, since they are given
// a logger. Traces of the throw are expected on Linux only.
struct PlainError {
    int code;
};

// The end of a logged report: its last line, which follows the trace of the throw where
// there is one (Linux) and the log line's own words elsewhere.
QString after_the_trace(const QString& last_line) {
#if defined(__linux__)
    // With a trace, the report has several lines and its last one follows a line break.
    return QLatin1Char('\n') + last_line;
#else
    // Without a trace the report is that single line, so it follows the log text directly, as in
    // "Eccezione non gestita: std::runtime_error: boom".
    return QStringLiteral(": ") + last_line;
#endif
}

// Shared by several tests, which expect its message word for word. Being noreturn, it can also
// stand in a switch case without a break.
[[noreturn]] void throw_os_error() { throw OsError(QStringLiteral("[Errno 13] Permission denied: '/data/config.json'")); }

// Runs in a child copy of this test program (see main below): an error that no code
// catches ends in std::terminate.
int run_terminate_scenario(const QByteArray& scenario) {
    setup_logging(false);
    install_global_exception_hooks(get_logger(QStringLiteral("main")));
    if (scenario == "thread") {
        std::thread worker([] {
            // Qt makes a QThread object for a thread it did not start, so even a std::thread can
            // carry a name. The parent expects this name in the log line.
            QThread::currentThread()->setObjectName(QStringLiteral("unguarded-worker"));
            // An error leaving the function of a std::thread calls std::terminate; it does not
            // travel to the thread that joins.
            throw std::runtime_error("worker failed");
        });
        // Keeps the main thread waiting, so the process ends through the worker's error and not by
        // returning from here.
        worker.join();
    } else if (scenario == "noexcept") {
        // The error may not leave a noexcept function, so std::terminate is called on the main
        // thread. That is the case whose log line names no thread.
        [&]() noexcept { throw_os_error(); }();
    }
    // Reached when the scenario matches neither name. The child then ends normally, which the
    // parent's exit check rejects.
    return 0;
}

}  // namespace

class TestExceptionHooks : public QObject {
    Q_OBJECT

private:
    // Created with the test object, and so before initTestCase() sets up logging.
    testing::TempLocalAppData data_;  // the data folder (and the log) of this run
    testing::LogWatch log_;  // the records written since the test function began

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(data_.isValid());
        setup_logging(false);
        install_global_exception_hooks(get_logger(QStringLiteral("main")));
    }

    // A new watch for each data row, so the tests can demand exactly one record without counting
    // those of earlier rows.
    void init() { log_ = testing::LogWatch(); }

    void report_ends_with_kind_and_message_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("last_line");
        QTest::newRow("OsError") << 0 << QStringLiteral("keelgate::OsError: [Errno 13] Permission denied: '/data/config.json'");
        QTest::newRow("runtime_error") << 1 << QStringLiteral("std::runtime_error: boom");
        // With no message the kind stands alone, without a colon after it.
        QTest::newRow("empty message") << 2 << QStringLiteral("std::runtime_error");
        QTest::newRow("not a std::exception") << 3 << QStringLiteral("(anonymous namespace)::PlainError");
        QTest::newRow("int") << 4 << QStringLiteral("int");
        // The message is the C++ library's own wording: the vector holds one element and index 3
        // is asked for, hence "3" and "1". Another library would word it differently.
        QTest::newRow("out_of_range from the library") << 5 << QStringLiteral("std::out_of_range: vector::_M_range_check: __n (which is 3) >= this->size() (which is 1)");
    }
    void report_ends_with_kind_and_message() {
        QFETCH(int, which);
        QFETCH(QString, last_line);
        std::exception_ptr error;
        try {
            // Each case leaves by throwing, so none runs into the next although there is no break.
            // The number picks the throw because an error object cannot easily be a table column.
            switch (which) {
            case 0: throw_os_error();
            case 1: throw std::runtime_error("boom");
            case 2: throw std::runtime_error("");
            case 3: throw PlainError{7};
            case 4: throw 42;
            default: {
                std::vector<int> v{1};
                (void)v.at(3);
            }
            }
        } catch (...) {
            // The pointer keeps the error alive after the catch block, so the report can be made
            // outside it.
            error = std::current_exception();
        }
        QVERIFY(error);
        const QStringList lines = exception_report(error).split(QLatin1Char('\n'));
        QCOMPARE(lines.last(), last_line);
#if defined(__linux__)
        // The trace of the throw comes first, most recent call first.
        QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('\n'))));
        // The least a report can hold here is three lines: this heading, one frame and the closing
        // line with kind and message.
        QCOMPARE(lines.first(), QStringLiteral("Traceback (most recent call first):"));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("  #0 ")));
        if (which == 5) {
            // Raised inside the C++ library: the library is the first frame, not the hook.
            QVERIFY2(lines.at(1).contains(QStringLiteral("libstdc++")), qPrintable(lines.at(1)));
        }
#endif
    }

    void report_of_a_rethrown_error_keeps_the_first_trace() {
        std::exception_ptr first;
        std::exception_ptr again;
        try {
            throw_os_error();
        } catch (...) {
            first = std::current_exception();
        }
        // The error is thrown again twice, once from the stored pointer and once with a bare
        // throw, since both must leave the recorded trace alone.
        try {
            try {
                std::rethrow_exception(first);
            } catch (...) {
                throw;
            }
        } catch (...) {
            again = std::current_exception();
        }
        // The whole texts are compared, so on Linux the frames count too. A trace taken anew at
        // the second throw would list other calls and fail here.
        QCOMPARE(exception_report(again), exception_report(first));
    }

    // The call names no logger, so the record must come from the one given to the hooks in
    // initTestCase(): "main", which the log shows as "tarvello.main".
    void handle_exception_logs_critical_on_the_hooks_logger() {
        try {
            throw std::runtime_error("settings could not be written");
        } catch (...) {
            handle_exception(std::current_exception());
        }
        const QList<LogRecord> records = log_.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].level, QStringLiteral("CRITICAL"));
        QCOMPARE(records[0].logger, QStringLiteral("tarvello.main"));
        QVERIFY(records[0].message.startsWith(QStringLiteral("Eccezione non gestita: ")));
        QVERIFY2(records[0].message.endsWith(after_the_trace(QStringLiteral("std::runtime_error: settings could not be written"))),
                 qPrintable(records[0].message));
    }

    // The true result is how a caller tells a body that ended normally from one that threw, so it
    // must come with an empty log.
    void run_guarded_returns_true_and_logs_nothing_when_the_body_returns() {
        bool ran = false;
        QVERIFY(run_guarded(QStringLiteral("quiet"), [&] { ran = true; }));
        QVERIFY(ran);
        QVERIFY(log_.records().isEmpty());
    }

    // The rows follow the order in which a name is chosen: the one passed to run_guarded(), else
    // the thread's object name, else the fixed word "sconosciuto".
    void worker_error_names_the_thread_data() {
        QTest::addColumn<QString>("given_name");
        QTest::addColumn<QString>("object_name");
        QTest::addColumn<QString>("logged_name");
        QTest::newRow("name given") << QStringLiteral("scan-worker") << QString() << QStringLiteral("scan-worker");
        QTest::newRow("thread's object name") << QString() << QStringLiteral("details-fetch") << QStringLiteral("details-fetch");
        QTest::newRow("no name at all") << QString() << QString() << QStringLiteral("sconosciuto");
    }
    void worker_error_names_the_thread() {
        QFETCH(QString, given_name);
        QFETCH(QString, object_name);
        QFETCH(QString, logged_name);
        // Starts as the opposite of what is expected, so the test cannot pass if the thread never
        // sets it.
        bool guarded_result = true;
        bool after_body = false;
        QThread* thread = QThread::create([&] {
            guarded_result = run_guarded(given_name, [] { throw_os_error(); });
            after_body = true;  // only the body ended; the thread goes on to its end
        });
        // Set before the start, so the name is in place when the body throws. It is empty in the
        // rows that test the other sources.
        thread->setObjectName(object_name);
        thread->start();
        // The thread writes to local variables of this function, so they may be read only once it
        // has ended.
        QVERIFY(thread->wait(60000));
        delete thread;

        QVERIFY(!guarded_result);
        QVERIFY(after_body);
        const QList<LogRecord> records = log_.records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].level, QStringLiteral("CRITICAL"));
        const QString prefix = QStringLiteral("Eccezione non gestita nel thread '%1': ").arg(logged_name);
        QVERIFY2(records[0].message.startsWith(prefix), qPrintable(records[0].message));
        QVERIFY2(records[0].message.endsWith(
                     after_the_trace(QStringLiteral("keelgate::OsError: [Errno 13] Permission denied: '/data/config.json'"))),
                 qPrintable(records[0].message));
#if defined(__linux__)
        QVERIFY(records[0].message.contains(QStringLiteral("Traceback (most recent call first):\n  #0 ")));
#endif
    }

    void terminate_handler_logs_before_the_process_ends_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("expected_start");
        QTest::addColumn<QString>("expected_end");
        QTest::newRow("thread without the wrapper")
            << QStringLiteral("thread") << QStringLiteral("Eccezione non gestita nel thread 'unguarded-worker': ")
            << QStringLiteral("std::runtime_error: worker failed");
        QTest::newRow("error leaving a noexcept function")
            << QStringLiteral("noexcept") << QStringLiteral("Eccezione non gestita: ")
            << QStringLiteral("keelgate::OsError: [Errno 13] Permission denied: '/data/config.json'");
    }
    void terminate_handler_logs_before_the_process_ends() {
        QFETCH(QString, scenario);
        QFETCH(QString, expected_start);
        QFETCH(QString, expected_end);
        // The child gets a data folder of its own, so its log holds no records from this process.
        QTemporaryDir child_data;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LOCALAPPDATA"), child_data.path());
        // main() reads this variable and runs the scenario instead of the tests.
        env.insert(QStringLiteral("KEELGATE_TST_TERMINATE"), scenario);
        // The sanitizer would report the deliberate abort as an error of its own.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:handle_abort=0"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
#ifdef Q_OS_WIN
        // An aborted Windows program ends with exit code 3.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 3);
#else
        // Elsewhere the abort is a signal, which QProcess reports as a crash.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
#endif

        QFile log(QDir(child_data.path()).filePath(QStringLiteral("Tarvello/Keelgate/logs/app.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<LogRecord> records = parse_log(log.readAll());
        QVERIFY(!records.isEmpty());
        // The handler's record must be the last one: the process ends right after it. Earlier
        // records are allowed, so the count is not checked.
        const LogRecord& last = records.last();
        QCOMPARE(last.level, QStringLiteral("CRITICAL"));
        QCOMPARE(last.logger, QStringLiteral("tarvello.main"));
        QVERIFY2(last.message.startsWith(expected_start), qPrintable(last.message));
        QVERIFY2(last.message.endsWith(expected_end), qPrintable(last.message));
    }
};

// The scenario is looked up before anything else, so the child runs it without an application
// object or the test class. An unset or empty variable means a normal test run.
int main(int argc, char** argv) {
    const QByteArray scenario = qgetenv("KEELGATE_TST_TERMINATE");
    if (!scenario.isEmpty()) return run_terminate_scenario(scenario);
    QCoreApplication app(argc, argv);
    TestExceptionHooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exception_hooks.moc"
