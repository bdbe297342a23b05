#pragma once
// Background jobs of the interface: one function, run once on a thread of its own, whose
// outcome comes back on the GUI thread as exactly one signal.
//
// How a screen runs a job:
//
//   auto* runner = new ThreadRunner(this, [] { return run_full_scan(); });
//   scan_runner_ = runner;                      // a QPointer<ThreadRunner>, the "busy" marker
//   connect(runner, &ThreadRunner::finished, this, [this](const QVariant& result) {
//       scan_runner_ = nullptr;
//       get_scan_state()->set_apps(result.value<MergedAppList>());
//   });
//   connect(runner, &ThreadRunner::failed, this, [this](const QString& message) { ... });
//   runner->start();
//
// - The function takes nothing. Its result arrives as a QVariant: QVariant::fromValue of
//   what it returned; a function returning void, or an empty std::optional, gives an
//   invalid QVariant (the absent value: `!result.isValid()`); a std::optional holding a
//   value gives that value; a QVariant is passed as it is. Read it with value<T>().
// - An exception escaping the function is logged at ERROR ("Errore imprevisto durante
//   l'esecuzione in background" with its report) and becomes failed(message), the
//   exception's message text (empty for one without a message).
// - The runner is a Qt child of its owner and never deletes itself. The thread and the
//   worker do not belong to it: they belong to the one process-wide JobKeeper, which frees
//   them once the thread has ended. So an owner may be destroyed at any time, even while
//   its function runs (a language change discards every screen, a dialog is closed): the
//   thread goes on undisturbed, and its late outcome is dropped with a DEBUG line. An
//   outcome reaches the runner's signals only while the runner (so its owner) lives.
// - Each runner serves one job: start() runs it once; later calls do nothing.
// - There is no cancellation and no time limit. When the event loop has ended, main()
//   gives running jobs a few seconds (JobKeeper::shut_down) and then ends the process
//   without destroying a running thread.
// GUI thread only: create, start and destroy runners there.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QThread;

namespace keelgate {

namespace workers {

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

// A function of any result type as one returning a QVariant (see the header comment).
template <std::invocable F>
std::function<QVariant()> to_variant_function(F func) {
    using Result = std::invoke_result_t<F&>;
    return [func = std::move(func)]() mutable -> QVariant {
        if constexpr (std::is_void_v<Result>) {
            func();
            return QVariant();
        } else if constexpr (std::is_same_v<std::remove_cvref_t<Result>, QVariant>) {
            return func();
        } else if constexpr (is_optional<std::remove_cvref_t<Result>>::value) {
            auto value = func();
            if (!value) return QVariant();
            return QVariant::fromValue(std::move(*value));
        } else {
            return QVariant::fromValue(func());
        }
    };
}

}  // namespace workers

// Runs one function on the thread it is moved to; emits exactly one of its signals.
class FunctionWorker : public QObject {
    Q_OBJECT
public:
    explicit FunctionWorker(std::function<QVariant()> func);

public Q_SLOTS:
    // Calls the function once; then emits finished(result) or, when it threw, logs the
    // error and emits failed(message). Never throws.
    void run();

Q_SIGNALS:
    void finished(const QVariant& result);
    void failed(const QString& message);

private:
    std::function<QVariant()> func_;
};

class ThreadRunner : public QObject {
    Q_OBJECT
public:
    // `parent` owns the runner (Qt child); `func` is any callable without arguments.
    // Nothing runs before start().
    template <std::invocable F>
    ThreadRunner(QObject* parent, F func) : ThreadRunner(parent, workers::to_variant_function(std::move(func)), 0) {}
    ~ThreadRunner() override;

    // Starts the job on a new thread. A second call does nothing.
    void start();

    // True from start() until its signal has been emitted.
    bool is_running() const { return started_ && !reported_; }

Q_SIGNALS:
    // Emitted on the GUI thread, one of the two per started job.
    void finished(const QVariant& result);
    void failed(const QString& message);

private:
    friend class JobKeeper;
    ThreadRunner(QObject* parent, std::function<QVariant()> func, int);

    std::function<QVariant()> func_;
    bool started_ = false;
    bool reported_ = false;
};

// The process-wide keeper of running jobs: owns every job's thread and worker, passes
// outcomes to runners that still exist, frees thread and worker once the thread has
// ended. Lives on the GUI thread for the rest of the process; never destroyed, so a
// running QThread is never destroyed either.
class JobKeeper : public QObject {
    Q_OBJECT
public:
    static JobKeeper* instance();

    // Jobs whose thread has not been freed yet.
    int running_jobs() const;

    // For the end of the program, once the event loop has ended: no outcome is delivered
    // any more, every job's thread is told to end as soon as its function returns, and
    // this waits up to `grace_ms` for them. Frees what ended; true when nothing runs.
    bool shut_down(int grace_ms);

private:
    JobKeeper() = default;
    friend class ThreadRunner;

    struct Job {
        QThread* thread = nullptr;
        FunctionWorker* worker = nullptr;
        QPointer<ThreadRunner> runner;
    };

    void launch(ThreadRunner* runner, std::function<QVariant()> func);
    void deliver(QThread* thread, const std::function<void(ThreadRunner*)>& emit_signal);
    void free_job(QThread* thread);

    QList<Job> jobs_;
};

}  // namespace keelgate
