#pragma once
// The built program on an X display, read and driven through the accessibility bus: the
// black-box harness (ProgramHarness: a throwaway LOCALAPPDATA, fake "winget" and "choco"
// on PATH, the log) plus what a user sees and does on the screen.
//
// Each GuiProgram has an X display of its own (Xvfb on a free number, 1920x1080, no
// window manager), so pointer and keyboard are the test's alone while other GUI tests run.
// The accessibility bus is the session's: CTest runs each GUI test (tests/gui/) inside
// scripts/gui_session.sh. One alone:
//   ctest --test-dir build-test -R tst_main_window_gui --output-on-failure
//
//   GuiProgram program;
//   program.with_config(bytes);                           // any ProgramHarness set-up
//   QVERIFY(program.start());
//   const Accessible window = program.main_window();      // waits until it is shown
//   QVERIFY2(window.is_valid(), qPrintable(program.failure()));
//   QVERIFY(program.click(window.find({.role = "page tab", .name = "Settings"})));
//   QVERIFY2(program.wait_for({.role = "label", .name = "Settings", .showing = true}).is_valid(),
//            qPrintable(program.failure()));
//   QVERIFY(program.close_main_window());                 // the title bar's close button
//   const ProgramRun run = program.finish(kGuiTimeoutMs);
//   QVERIFY2(run.exit_code == 0, qPrintable(run.describe()));
//
// Every wait waits for a condition and gives up only after a limit (kGuiTimeoutMs by
// default) that is meant for a busy machine, never as a measure of speed. A wait that
// gives up returns an invalid object or false; failure() then says what was awaited, and
// the accessible tree and the end of the program's standard error go to the test's
// output.
//
// Accessible::tree() shows a program's objects with their role names. Those seen so far:
// a window "frame", a message box "alert message", a QLabel "label" (one with a picture
// "graphic"), a QPushButton "push button" but a checkable one "check box" (the sidebar's
// buttons and the category chips are "page tab"s), a QStackedWidget "layered pane" with one "filler" per page, a plain QWidget
// "filler", a QFrame "frame", a QDialogButtonBox "panel", a menu "popup menu" with
// "menu item"s.

#include "support/accessibility.h"
#include "support/program_harness.h"
#include "support/x_display.h"

#include <QString>

#include <functional>
#include <memory>

namespace keelgate::testing {

// The limit of every wait of the GUI tests: a minute (an ASan build starting on a busy
// two-core machine takes seconds).
inline constexpr int kGuiTimeoutMs = 60000;

class GuiProgram : public ProgramHarness {
public:
    // The program on a display of its own, or on `display` (made by the test, e.g. with a
    // notification area; it must outlive the program).
    explicit GuiProgram(XDisplay* display = nullptr);
    ~GuiProgram();

    // Empty when GUI tests can run here (a session with the accessibility bus), else why
    // not. Check it in initTestCase().
    static QString session_error();

    XDisplay& display() const { return *display_; }
    AccessibilityBus& bus() const { return *bus_; }

    // ---- finding ----
    // The program as published on the accessibility bus (role "application"); waits
    // until it is there.
    Accessible application(int timeout_ms = kGuiTimeoutMs);
    // The main window (role "frame", titled "Tarvello Keelgate v0.9.0"), once showing.
    Accessible main_window(int timeout_ms = kGuiTimeoutMs);
    // The first object matching `query` below `below` (default: the whole program), once
    // there; the invalid object when the time ran out or the program ended.
    Accessible wait_for(const AccessibleQuery& query, const Accessible& below = {}, int timeout_ms = kGuiTimeoutMs);
    // A popup (a menu: role "popup menu" by default) that the program shows; popups hang
    // below no window, so they are found through the events the program sends.
    Accessible wait_for_popup(const AccessibleQuery& query = {.role = QStringLiteral("popup menu")},
                              int timeout_ms = kGuiTimeoutMs);
    // Waits until `condition` holds. `what` names it for failure().
    bool wait_until(const std::function<bool()>& condition, const QString& what, int timeout_ms = kGuiTimeoutMs);

    // Why the last wait gave up: what it waited for and whether the program still runs
    // (the accessible tree and the end of its standard error are in the test's output).
    QString failure() const { return failure_; }

    // ---- acting as a user ----
    // Asks the main window to close, as the title bar's close button does.
    bool close_main_window();
    // Asks a window (a frame or dialog of the program) to close, the same way.
    bool close(const Accessible& window);
    // A pointer click in the middle of an object (1 left, 3 right), as a user clicks.
    // Qt's own checkable buttons (role "check box") offer only the accessible action
    // "Toggle", which checks them without a click: click those (the sidebar's buttons
    // and the category chips are page tabs that offer "Press", like any push button).
    bool click(const Accessible& object, int button = 1);
    // A double click in the middle of an object, with the left button.
    bool double_click(const Accessible& object);
    // Keys and text to the widget that has the keyboard focus (click a field first):
    // key({"Down"}), key({"ctrl+a", "BackSpace"}), type("firefox").
    bool key(const QStringList& keys) { return display_ && display_->key(keys); }
    bool type(const QString& text) { return display_ && display_->type(text); }
    // A picture of an object's place on the screen (a window, a dialog), as the display
    // shows it, saved as build-test/screenshots/<name>.png.
    bool save_screenshot(const QString& name, const Accessible& object);
    // The program's windows on the display (its tray icon among them).
    QList<XDisplay::Window> windows() const;
    // The program's icon in the notification area, once embedded there.
    std::optional<XDisplay::Window> wait_for_tray_icon(int timeout_ms = kGuiTimeoutMs);

private:
    bool wait(const std::function<bool()>& condition, const QString& what, const Accessible& below, int timeout_ms);
    // The X window of a frame or dialog: the program's top-level window with its title.
    std::optional<quint32> x_window_of(const Accessible& window);
    void fail(const QString& what, const Accessible& below);

    std::unique_ptr<XDisplay> own_display_;
    XDisplay* display_ = nullptr;
    std::unique_ptr<AccessibilityBus> bus_;
    Accessible application_;
    qint64 application_pid_ = 0;  // the process that application_ belongs to
    QString setup_error_;  // no display or no accessibility bus
    QString failure_;
};

// Checks, as a test does, that the program ended well after its main window closed: it
// started, ended by itself with exit code 0, logged its closing line, and left on
// standard error no sign of a fault (a thread destroyed while running, a sanitizer
// report, an abort).
void verify_clean_exit(const ProgramRun& run);

}  // namespace keelgate::testing
