// The built program on an X display, read and driven through the accessibility bus.

#include "support/gui_program.h"

#include "version.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

namespace keelgate::testing {

namespace {

// Drives the program from two sides: the accessibility bus says what is there, and the X display
// takes clicks, keys and close requests. The constructor puts both into the program's environment,
// so it has to run before the start. Lookups begin at application(), which finds the process on
// the bus, and the waits end in wait(), which retries a condition until it holds, the program ends
// or time runs out. Giving up there goes through fail(), which sets failure_ and prints the
// details.
QString window_title() { return QString::fromUtf8(APP_NAME) + QStringLiteral(" v") + QString::fromUtf8(APP_VERSION); }

}  // namespace

GuiProgram::GuiProgram(XDisplay* display) : display_(display) {
    if (!display_) {
        QString error;
        own_display_ = XDisplay::start_private(&error);
        display_ = own_display_.get();
        if (!display_) setup_error_ = error;
    }
    bus_ = std::make_unique<AccessibilityBus>();
    if (!bus_->is_connected()) setup_error_ = bus_->error();
    // Lets failure() explain a broken session even when a call returns before any wait has begun.
    failure_ = setup_error_;
    // The real window system instead of the harness's offscreen one, and the program's
    // widgets published on the accessibility bus.
    with_env(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (display_) with_env(QStringLiteral("DISPLAY"), display_->name());
    with_env(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
}

GuiProgram::~GuiProgram() = default;

// Static and with a bus connection of its own, so a test can ask before it makes a GuiProgram.
QString GuiProgram::session_error() {
    const AccessibilityBus bus;
    if (!bus.is_connected()) return bus.error() + QStringLiteral(": run the GUI tests through scripts/gui_session.sh");
    return {};
}

void GuiProgram::fail(const QString& what, const Accessible& below) {
    failure_ = QStringLiteral("gave up waiting for %1 (%2; the accessible tree and the program's output are in the "
                              "test's output)")
                   .arg(what, is_running() ? QStringLiteral("the program still runs") : QStringLiteral("the program has ended"));
    if (!setup_error_.isEmpty()) failure_ += QStringLiteral("; ") + setup_error_;
    // Test frameworks cut long failure messages short: the details go to the output.
    QString details = QStringLiteral("--- %1 ---\n").arg(failure_);
    // Uses the stored application_, not application(): that one waits, and giving up would lead
    // back into fail().
    const Accessible top = below.is_valid() ? below : application_;
    // The tree is read from the live process, so it is left out once the program has ended.
    if (top.is_valid() && is_running()) details += QStringLiteral("--- accessible tree ---\n") + top.tree();
    details += QStringLiteral("--- stderr (tail) ---\n") + QString::fromUtf8(stderr_so_far().right(3000));
    qInfo().noquote() << details;
}

bool GuiProgram::wait_until(const std::function<bool()>& condition, const QString& what, int timeout_ms) {
    return wait(condition, what, {}, timeout_ms);
}

bool GuiProgram::wait(const std::function<bool()>& condition, const QString& what, const Accessible& below,
                      int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Accessibility events reach the bus object through this thread's event queue.
        QCoreApplication::processEvents();
        // Tested before the process and the clock, so a limit of 0 still gives one try, and a
        // condition met just as the program ends counts as met.
        if (condition()) return true;
        if (!is_running() || timer.elapsed() > timeout_ms) {
            fail(what, below);
            return false;
        }
        poll(50);
    }
}

// Keeps the object found for as long as the process id stays the same. After a failed wait
// application_ is invalid, so the next call searches again.
Accessible GuiProgram::application(int timeout_ms) {
    // The program started again is another process: it is looked up anew.
    if (application_.is_valid() && application_pid_ == process_id()) return application_;
    application_ = {};
    if (!bus_->is_connected()) return {};
    wait_until([this] { return (application_ = bus_->application_of(process_id())).is_valid(); },
               QStringLiteral("the program on the accessibility bus"), timeout_ms);
    application_pid_ = process_id();
    return application_;
}

Accessible GuiProgram::main_window(int timeout_ms) {
    return wait_for({.role = QStringLiteral("frame"), .name = window_title(), .showing = true}, {}, timeout_ms);
}

Accessible GuiProgram::wait_for(const AccessibleQuery& query, const Accessible& below, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    const Accessible top = below.is_valid() ? below : application(timeout_ms);
    if (!top.is_valid()) return {};
    Accessible found;
    // Finding the application and finding the object share one limit: if the first took 4500 of
    // 60000 ms, 55500 remain. An overrun becomes 0, which still allows one try. Passing top makes
    // fail() print that part of the tree.
    wait([&] { return (found = top.find(query)).is_valid(); }, query.describe(), top,
         std::max<int>(0, timeout_ms - static_cast<int>(timer.elapsed())));
    return found;
}

Accessible GuiProgram::wait_for_popup(const AccessibleQuery& query, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    const Accessible app = application(timeout_ms);
    if (!app.is_valid()) return {};
    AccessibleQuery visible = query;
    // A popup that was shown may be hidden again by now, so showing is required whatever the
    // caller asked for.
    visible.showing = true;
    Accessible found;
    const auto shown_popup = [&] {
        const QList<Accessible> shown = bus_->shown_objects(app.service());
        // Walks the list from its end, so of several matches the last entry wins. From each entry
        // it climbs through the parents and stops below the application, which is never returned
        // itself.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            // The object that was shown, or the popup it belongs to.
            for (Accessible candidate = *it; candidate.is_valid() && !(candidate == app); candidate = candidate.parent()) {
                if (candidate.matches(visible)) {
                    found = candidate;
                    return true;
                }
            }
        }
        return false;
    };
    wait_until(shown_popup, QStringLiteral("a popup: ") + query.describe(),
               std::max<int>(0, timeout_ms - static_cast<int>(timer.elapsed())));
    return found;
}

QList<XDisplay::Window> GuiProgram::windows() const {
    if (!display_ || process_id() == 0) return {};
    return display_->windows_of(process_id());
}

// The accessible object is tied to its X window by process and title alone. If two mapped
// top-level windows share the title, the last one listed is taken.
std::optional<quint32> GuiProgram::x_window_of(const Accessible& window) {
    const QString title = window.name();
    std::optional<quint32> found;
    wait_until(
        [&] {
            for (const XDisplay::Window& w : windows()) {
                if (w.top_level && w.mapped && w.title == title) found = w.id;
            }
            return found.has_value();
        },
        QStringLiteral("the window \"%1\" on the display").arg(title));
    return found;
}

// Finding the window on the bus and then on the display are separate waits, each with the full
// default limit.
bool GuiProgram::close_main_window() { return close(main_window()); }

bool GuiProgram::close(const Accessible& window) {
    const std::optional<quint32> id = x_window_of(window);
    return id && display_->request_close(*id);
}

bool GuiProgram::click(const Accessible& object, int button) {
    // The extents are read once, without waiting: an object with no area gives false at once and
    // leaves failure() as it was. An object at (100, 200) of 80 by 30 is clicked at (139, 214).
    const QRect r = object.extents();
    if (!display_ || r.isEmpty()) return false;
    return display_->click(r.center(), button);
}

bool GuiProgram::double_click(const Accessible& object) {
    const QRect r = object.extents();
    return display_ && !r.isEmpty() && display_->double_click(r.center());
}

bool GuiProgram::save_screenshot(const QString& name, const Accessible& object) {
    const QRect area = object.extents();
    const QString folder = QStringLiteral(KEELGATE_SCREENSHOT_DIR);
    // The folder is made only when there is an area to capture.
    if (!display_ || area.isEmpty() || !QDir().mkpath(folder)) return false;
    return display_->save_screenshot(QDir(folder).filePath(name + QStringLiteral(".png")), area);
}

std::optional<XDisplay::Window> GuiProgram::wait_for_tray_icon(int timeout_ms) {
    std::optional<XDisplay::Window> icon;
    wait_until(
        [&] {
            for (const XDisplay::Window& w : windows()) {
                // An embedded icon sits inside the notification area's window, so it is told from
                // the program's other windows by not being top-level. It must also be mapped and
                // have a size.
                if (!w.top_level && w.mapped && !w.geometry.isEmpty()) icon = w;
            }
            return icon.has_value();
        },
        QStringLiteral("the program's icon in the notification area"), timeout_ms);
    return icon;
}

// A failed QVERIFY2 returns from this function only: the test is marked as failed, but the caller
// goes on with its next line.
void verify_clean_exit(const ProgramRun& run) {
    QVERIFY2(run.started && !run.timed_out && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
    // Searched for even after exit code 0, since a sanitizer can report a runtime error and let
    // the program run on.
    for (const char* sign : {"QThread: Destroyed", "ERROR: AddressSanitizer", "runtime error:", "Aborted"})
        QVERIFY2(!run.stderr_bytes.contains(sign), qPrintable(run.describe()));
    QVERIFY2(run.has_message(QStringLiteral("Chiusura applicazione (exit code 0)")), qPrintable(run.describe()));
}

}  // namespace keelgate::testing
