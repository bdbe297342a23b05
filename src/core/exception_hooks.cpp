// The hooks that log every error no other code handles, with the trace of where it was thrown.

#include "core/exception_hooks.h"

#include "utils/errors.h"

#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <type_traits>
#include <typeinfo>

#if defined(__GLIBCXX__)
#include <cxxabi.h>
#endif

// On Linux with libstdc++ every throw records its call stack (glibc backtrace()), so a
// report can show where the error was raised, not only where it was caught. Elsewhere
// the report carries the error's kind and message only.
#if defined(__linux__) && defined(__GLIBCXX__) && !defined(KEELGATE_NO_THROW_TRACES)
#define KEELGATE_THROW_TRACES 1
#include <dlfcn.h>
#include <execinfo.h>
#else
#define KEELGATE_THROW_TRACES 0
#endif

namespace {

std::atomic<const keelgate::Logger*> g_hook_logger{nullptr};
std::thread::id g_main_thread;

#if KEELGATE_THROW_TRACES

constexpr int kMaxFrames = 48;
constexpr unsigned kSlots = 8;

// The stacks of the last few throws on this thread, keyed by the thrown object.
// Plain data only: thread_local storage without a constructor needs no set-up.
struct ThrowTrace {
    const void* object;
    const std::type_info* type;
    int count;
    void* frames[kMaxFrames];
};
static_assert(std::is_trivially_destructible_v<ThrowTrace>);
thread_local ThrowTrace t_traces[kSlots];
thread_local unsigned t_next_slot;

// Keeps the stack of a throw (from the throw hook on).
void record_throw(void* object, const std::type_info* type, void* const* frames, int count) noexcept {
    ThrowTrace& slot = t_traces[t_next_slot++ % kSlots];
    slot.count = count > 0 ? count : 0;
    if (slot.count > 0) std::memcpy(slot.frames, frames, sizeof(void*) * static_cast<std::size_t>(slot.count));
    slot.object = object;
    slot.type = type;
}

// The first frame of a recorded stack that belongs to the thrower: the frames up to the
// throw hook (and a sanitizer's wrapper of backtrace() before it) are left out.
int first_thrower_frame(const ThrowTrace& slot);

// The thrown object behind an exception_ptr (libstdc++ keeps exactly that pointer).
const void* thrown_object(const std::exception_ptr& error) noexcept {
    static_assert(sizeof(std::exception_ptr) == sizeof(void*));
    const void* object = nullptr;
    std::memcpy(&object, static_cast<const void*>(&error), sizeof(object));
    return object;
}

#endif  // KEELGATE_THROW_TRACES

QString demangle(const char* name) {
#if defined(__GLIBCXX__)
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    if (status == 0 && readable) {
        QString result = QString::fromUtf8(readable);
        std::free(readable);
        return result;
    }
    std::free(readable);
#endif
    return QString::fromUtf8(name);
}

#if KEELGATE_THROW_TRACES
// "module(mangled+0x1f) [0x...]" with the function name demangled.
QString readable_frame(const char* symbol) {
    QString line = QString::fromLocal8Bit(symbol);
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype plus = line.indexOf(QLatin1Char('+'), open + 1);
    const qsizetype close = line.indexOf(QLatin1Char(')'), open + 1);
    if (open >= 0 && plus > open + 1 && close > plus) {
        const QString mangled = line.mid(open + 1, plus - open - 1);
        line.replace(open + 1, plus - open - 1, demangle(mangled.toUtf8().constData()));
    }
    return line;
}
#endif

void write_stderr(const QString& text) noexcept {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

QString current_thread_name() {
    QThread* thread = QThread::currentThread();
    return thread ? thread->objectName() : QString();
}

}  // namespace

#if KEELGATE_THROW_TRACES
// Every throw passes here first: the stack is recorded, then the C++ runtime's own
// __cxa_throw (or a sanitizer's, which forwards to it) raises the error. It does not
// return: <cxxabi.h> declares it so, and clang wants that said on the first declaration only.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
    using ThrowFunction = void (*)(void*, std::type_info*, void (*)(void*));
    static const ThrowFunction next = reinterpret_cast<ThrowFunction>(::dlsym(RTLD_NEXT, "__cxa_throw"));
    if (!next) std::abort();
    void* frames[kMaxFrames];
    record_throw(object, type, frames, ::backtrace(frames, kMaxFrames));
    next(object, type, destructor);
    std::abort();  // never reached: `next` does not return
}
}  // namespace __cxxabiv1

namespace {
int first_thrower_frame(const ThrowTrace& slot) {
    for (int f = 0; f < slot.count && f < 4; ++f) {
        Dl_info info{};
        if (::dladdr(slot.frames[f], &info) && info.dli_saddr == reinterpret_cast<void*>(&__cxxabiv1::__cxa_throw)) {
            return f + 1;
        }
    }
    return 0;
}
}  // namespace
#endif

namespace keelgate {

namespace {

// The logger the hooks write to.
const Logger& hook_logger() {
    const Logger* logger = g_hook_logger.load();
    return logger ? *logger : get_logger(QStringLiteral("main"));
}

// The kind of an error: the demangled name of its dynamic type ("keelgate::OsError",
// "std::runtime_error", "int").
QString exception_kind(const std::exception_ptr& error) {
    if (!error) return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return demangle(typeid(e).name());
    } catch (...) {
#if defined(__GLIBCXX__)
        if (const std::type_info* type = abi::__cxa_current_exception_type()) return demangle(type->name());
#endif
        return QStringLiteral("unknown exception");
    }
    return QString();
}

// The trace lines recorded when the error was thrown on this thread (most recent call
// first, with a heading line), or an empty list where the platform records none.
QStringList exception_trace(const std::exception_ptr& error) {
    QStringList lines;
#if KEELGATE_THROW_TRACES
    if (!error) return lines;
    const void* object = thrown_object(error);
    const std::type_info* type = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        type = abi::__cxa_current_exception_type();
    }
    // The most recent throw of that object on this thread.
    for (unsigned i = 0; i < kSlots; ++i) {
        const ThrowTrace& slot = t_traces[(t_next_slot + kSlots - 1 - i) % kSlots];
        if (slot.object != object || slot.type != type || slot.count <= 0) continue;
        const int first = first_thrower_frame(slot);
        char** symbols = ::backtrace_symbols(slot.frames + first, slot.count - first);
        lines << QStringLiteral("Traceback (most recent call first):");
        for (int f = 0; f < slot.count - first; ++f) {
            const QString frame = symbols ? readable_frame(symbols[f])
                                          : QStringLiteral("[0x%1]").arg(reinterpret_cast<quintptr>(slot.frames[first + f]), 0, 16);
            lines << QStringLiteral("  #%1 %2").arg(f).arg(frame);
        }
        std::free(symbols);
        break;
    }
#else
    (void)error;
#endif
    return lines;
}

// The terminate handler: logs the pending error (or that there is none) and aborts.
[[noreturn]] void terminate_handler() noexcept {
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
        const std::exception_ptr error = std::current_exception();
        if (std::this_thread::get_id() == g_main_thread) {
            if (error) {
                handle_exception(error);
            } else {
                try {
                    hook_logger().critical("Eccezione non gestita: %s",
                                           QStringLiteral("terminate called without an active exception"));
                } catch (...) {
                }
            }
        } else {
            if (error) {
                handle_thread_exception(error, QString());
            } else {
                try {
                    QString name = current_thread_name();
                    if (name.isEmpty()) name = QString::fromUtf8(exception_hooks::kUnknownName);
                    hook_logger().critical("Eccezione non gestita nel thread '%s': %s", name,
                                           QStringLiteral("terminate called without an active exception"));
                } catch (...) {
                }
            }
        }
    }
    std::abort();
}

}  // namespace

QString exception_message(const std::exception_ptr& error) {
    if (!error) return QString();
    try {
        std::rethrow_exception(error);
    } catch (const OsError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QString();
}

QString exception_report(const std::exception_ptr& error) {
    QStringList lines = exception_trace(error);
    const QString kind = exception_kind(error);
    const QString message = exception_message(error);
    lines << (message.isEmpty() ? kind : kind + QStringLiteral(": ") + message);
    return lines.join(QLatin1Char('\n'));
}

void install_global_exception_hooks(const Logger& logger) {
    g_main_thread = std::this_thread::get_id();
    g_hook_logger.store(&logger);
#if KEELGATE_THROW_TRACES
    // The first backtrace() loads the unwinder; do it now rather than inside a throw.
    void* warm_up[2];
    ::backtrace(warm_up, 2);
#endif
    std::set_terminate(&terminate_handler);
}

void handle_exception(const std::exception_ptr& error) noexcept {
    QString report;
    try {
        report = exception_report(error);
        hook_logger().critical("Eccezione non gestita: %s", report);
    } catch (...) {
        write_stderr(QStringLiteral("Eccezione non gestita: ") + report);
    }
}

void handle_thread_exception(const std::exception_ptr& error, const QString& thread_name) noexcept {
    QString name;
    QString report;
    try {
        name = thread_name.isEmpty() ? current_thread_name() : thread_name;
        if (name.isEmpty()) name = QString::fromUtf8(exception_hooks::kUnknownName);
        report = exception_report(error);
        hook_logger().critical("Eccezione non gestita nel thread '%s': %s", name, report);
    } catch (...) {
        write_stderr(QStringLiteral("Eccezione non gestita nel thread '%1': %2").arg(name, report));
    }
}

bool run_guarded(const QString& thread_name, const std::function<void()>& body) noexcept {
    try {
        body();
        return true;
    } catch (...) {
        handle_thread_exception(std::current_exception(), thread_name);
        return false;
    }
}

}  // namespace keelgate
