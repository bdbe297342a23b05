#pragma once
// Background jobs of the interface: one function, run once on a thread of its own, whose
// typed result comes back on the GUI thread.
//
// How a page runs a job:
//
//   scan_runner_ = run_in_background(
//       this, [settings] { return run_full_scan(settings); },
//       [this](MergedAppList apps) { scan_runner_ = nullptr; show(apps); },
//       [this](const QString& message) { scan_runner_ = nullptr; show_error(message); });
//
// - `work` takes nothing and runs on the job's thread. Exactly one of `done(result)` (with
//   what `work` returned; `done()` for a function returning void) and `failed(message)`
//   is then called on the GUI thread, and only while `owner` lives.
// - An exception escaping `work` is logged at ERROR ("Errore imprevisto durante
//   l'esecuzione in background" with its report) and becomes failed(message), the
//   exception's message text (empty for one without a message).
// - The returned runner is a Qt child of the owner, released once it has reported; keep it
//   in a QPointer<ThreadRunner> as the "busy" marker. The thread and the worker do not
//   belong to it: they belong to the one process-wide JobKeeper, which frees them once the
//   thread has ended. So an owner may be destroyed at any time, even while its function
//   runs (a language change discards every page, a dialog is closed): the thread goes on
//   undisturbed, and its late outcome is dropped with a DEBUG line.
// - There is no cancellation and no time limit. When the event loop has ended, main()
//   gives running jobs a few seconds (JobKeeper::shut_down) and then ends the process
//   without destroying a running thread.
// GUI thread only: start jobs and destroy their owners there.

#include <QObject>
#include <QPointer>
#include <QString>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QThread;

namespace keelgate {

// Runs one function on the thread it is moved to; emits exactly one of its signals.
class FunctionWorker : public QObject {
    Q_OBJECT
public:
    explicit FunctionWorker(std::function<void()> func);

public Q_SLOTS:
    // Calls the function once; then emits finished() or, when it threw, logs the error and
    // emits failed(message). Never throws.
    void run();

Q_SIGNALS:
    void finished();
    void failed(const QString& message);

private:
    std::function<void()> func_;
};

class ThreadRunner : public QObject {
    Q_OBJECT
public:
    // `parent` owns the runner (Qt child). Nothing runs before start().
    ThreadRunner(QObject* parent, std::function<void()> func);
    ~ThreadRunner() override;

    // Starts the job on a new thread. A second call does nothing.
    void start();

    // True from start() until its signal has been emitted.
    bool is_running() const { return started_ && !reported_; }

Q_SIGNALS:
    // Emitted on the GUI thread, one of the two per started job.
    void finished();
    void failed(const QString& message);

private:
    friend class JobKeeper;

    std::function<void()> func_;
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

    void launch(ThreadRunner* runner, std::function<void()> func);
    void deliver(QThread* thread, const std::function<void(ThreadRunner*)>& emit_signal);
    void free_job(QThread* thread);

    QList<Job> jobs_;
};

// Runs `work` in the background for `owner` and hands its typed result to `done` (see the
// comment at the top of this file).
template <std::invocable F, class Done, class Failed>
ThreadRunner* run_in_background(QObject* owner, F work, Done done, Failed failed) {
    using Result = std::invoke_result_t<F&>;
    ThreadRunner* runner = nullptr;
    if constexpr (std::is_void_v<Result>) {
        runner = new ThreadRunner(owner, std::move(work));
        QObject::connect(runner, &ThreadRunner::finished, owner, [runner, done = std::move(done)]() mutable {
            runner->deleteLater();
            done();
        });
    } else {
        // Written on the job's thread before `finished` is queued, read here after it.
        auto slot = std::make_shared<std::optional<Result>>();
        runner = new ThreadRunner(owner, [slot, work = std::move(work)]() mutable { slot->emplace(work()); });
        QObject::connect(runner, &ThreadRunner::finished, owner, [runner, slot, done = std::move(done)]() mutable {
            runner->deleteLater();
            done(std::move(**slot));
        });
    }
    QObject::connect(runner, &ThreadRunner::failed, owner, [runner, failed = std::move(failed)](const QString& message) mutable {
        runner->deleteLater();
        failed(message);
    });
    runner->start();
    return runner;
}

}  // namespace keelgate
