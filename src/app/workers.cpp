// The background jobs: the worker that runs one function, the runner a page holds, and
// the job keeper that owns every job's thread until it has ended.

#include "app/workers.h"

#include "core/exception_hooks.h"
#include "core/logger.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

namespace keelgate {

namespace {

Logger& log() { return get_logger(QStringLiteral("ui.common.workers")); }

}  // namespace

FunctionWorker::FunctionWorker(std::function<void()> func) : func_(std::move(func)) {}

void FunctionWorker::run() {
    try {
        func_();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        QString message;
        try {
            log().log_with_report(LogLevel::Error, "Errore imprevisto durante l'esecuzione in background", {},
                                  exception_report(error));
            message = exception_message(error);
        } catch (...) {
        }
        Q_EMIT failed(message);
        return;
    }
    Q_EMIT finished();
}

ThreadRunner::ThreadRunner(QObject* parent, std::function<void()> func)
    : QObject(parent), func_(std::move(func)) {}

ThreadRunner::~ThreadRunner() = default;

void ThreadRunner::start() {
    if (started_) return;
    started_ = true;
    JobKeeper::instance()->launch(this, std::move(func_));
    func_ = nullptr;
}

JobKeeper* JobKeeper::instance() {
    // Never destroyed: it may own threads that still run when the process ends.
    static JobKeeper* const keeper = new JobKeeper;
    return keeper;
}

int JobKeeper::running_jobs() const { return int(jobs_.size()); }

void JobKeeper::launch(ThreadRunner* runner, std::function<void()> func) {
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("ThreadRunner"));
    auto* worker = new FunctionWorker(std::move(func));
    worker->moveToThread(thread);
    jobs_.append(Job{thread, worker, runner});

    // run() executes on the new thread, inside `started`, before its event loop begins.
    connect(thread, &QThread::started, worker, &FunctionWorker::run);
    // The outcome and the end of the thread come back to the keeper on the GUI thread.
    connect(worker, &FunctionWorker::finished, this, [this, thread] {
        deliver(thread, [](ThreadRunner* r) { Q_EMIT r->finished(); });
    });
    connect(worker, &FunctionWorker::failed, this, [this, thread](const QString& message) {
        deliver(thread, [&message](ThreadRunner* r) { Q_EMIT r->failed(message); });
    });
    connect(thread, &QThread::finished, this, [this, thread] { free_job(thread); });
    thread->start();
}

void JobKeeper::deliver(QThread* thread, const std::function<void(ThreadRunner*)>& emit_signal) {
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [thread](const Job& job) { return job.thread == thread; });
    // A job freed by shut_down(): its outcome has nobody to go to.
    if (it == jobs_.end()) return;
    const QPointer<ThreadRunner> runner = it->runner;
    if (runner) {
        runner->reported_ = true;
        // The user's slots run here; one that throws must not keep the thread from ending.
        try {
            emit_signal(runner.data());
        } catch (...) {
            handle_exception(std::current_exception());
        }
    } else {
        log().debug("Risultato di un lavoro in background scartato: il suo destinatario non esiste più");
    }
    // The slots may have run a nested event loop, in which shut_down() could have freed
    // the job already: look it up again.
    const bool still_kept = std::any_of(jobs_.begin(), jobs_.end(), [thread](const Job& job) { return job.thread == thread; });
    if (still_kept) thread->quit();
}

void JobKeeper::free_job(QThread* thread) {
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [thread](const Job& job) { return job.thread == thread; });
    if (it == jobs_.end()) return;
    const Job job = *it;
    jobs_.erase(it);
    // `finished` is emitted just before the thread's last instructions: let them end. Once
    // the thread has ended its objects may be deleted from here (a deferred deletion would
    // never reach the worker, whose thread runs no event loop any more).
    job.thread->wait();
    delete job.worker;
    delete job.thread;
}

bool JobKeeper::shut_down(int grace_ms) {
    for (Job& job : jobs_) {
        job.runner = nullptr;
        job.thread->quit();
    }
    const QDeadlineTimer deadline(grace_ms);
    bool all_ended = true;
    for (const Job& job : QList<Job>(jobs_)) {
        if (job.thread->wait(deadline)) {
            free_job(job.thread);
        } else {
            all_ended = false;
        }
    }
    return all_ended;
}

}  // namespace keelgate
