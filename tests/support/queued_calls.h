#pragma once
// Waiting for the calls already queued on the GUI thread (zero-time timers, queued
// signals and invocations): the way a test sees that something a widget put off to "just
// after its constructor" has run, or was never queued, without waiting a fixed time.

#include <QCoreApplication>
#include <QMetaObject>
#include <QtTest>

namespace keelgate::testing {

// Queues a call of its own and waits for it: posted calls run in the order they were
// queued, so every call queued before this one has run when it returns true.
inline bool run_calls_queued_so_far() {
    bool reached = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; });
}

}  // namespace keelgate::testing
