#pragma once
// Reads and drives a running program through the accessibility bus (AT-SPI over D-Bus),
// the way a screen reader does: every widget the program shows is an object with a role
// ("frame", "push button", "label", "check box", "combo box", "menu item", ...), a name
// (a label's or button's text, or the name set with setAccessibleName), states
// (showing, checked, enabled, focused, ...), a place on the screen and actions ("Press").
//
// Qt programs publish themselves on the bus when QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and
// a session with the accessibility bus runs (scripts/gui_session.sh makes one). GuiProgram
// (support/gui_program.h) does both for the program under test; most tests only use
// Accessible through it.
//
//   const Accessible window = program.main_window();
//   QCOMPARE(window.name(), QStringLiteral("Tarvello Keelgate v0.9.0"));
//   const Accessible button = window.find({.role = "push button", .name = "OK"});
//   QVERIFY2(button.press(), qPrintable(window.tree()));
//   QVERIFY(window.find({.role = "label", .name = "Installed Apps", .showing = true}).is_valid());
//
// Every call asks the program anew (nothing is cached), so a value read after a wait is
// current. A call to an object that is gone gives the empty value (an invalid Accessible,
// "", false, an empty list); calls never throw. Calls wait for the program's answer
// (a busy program answers once its event loop runs again).

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate::testing {

// The states of an object (AT-SPI's numbering); an object has a set of them.
enum class AccessibleState {
    Active = 1,
    Busy = 3,
    Checked = 4,
    Collapsed = 5,
    Editable = 7,
    Enabled = 8,
    Expandable = 9,
    Expanded = 10,
    Focusable = 11,
    Focused = 12,
    Modal = 16,
    MultiLine = 17,
    Pressed = 20,
    Selectable = 22,
    Selected = 23,
    Sensitive = 24,
    Showing = 25,
    SingleLine = 26,
    Visible = 30,
    Checkable = 41,
    ReadOnly = 43,
};

// AT-SPI's text boundaries, in the forms screen readers ask for: a character, the word,
// sentence or line around an offset (each from its start).
enum class TextBoundary { Char = 0, WordStart = 1, SentenceStart = 3, LineStart = 5 };

// A piece of an object's text and where it lies in it: [start, end), in characters; -1
// and -1 for none.
struct TextPiece {
    QString text;
    int start = -1;
    int end = -1;
};

// How long a text question waits for its answer: a busy program answers in far less, a
// program that spins in a lookup never; the test then fails with a message after this
// time instead of waiting for the suite's time-out.
inline constexpr int kTextCallTimeoutMs = 30000;

// What a search looks for. Every field left empty matches anything.
//   {.role = "push button", .name = "Exit"}
//   {.role = "label", .name = "Dashboard", .showing = true}
//   {.name_contains = "applications found"}
struct AccessibleQuery {
    QString role;           // the role name, exactly ("push button")
    QString name;           // the name, compared with blanks at both ends removed
    QString name_contains;  // a part of the name (case-sensitive)
    bool showing = false;   // only objects that are on screen now: not on a hidden page of a
                            // stack, not inside a closed dialog or a hidden widget
    std::optional<bool> checked;  // only objects in (true) or out of (false) the checked state

    QString describe() const;  // for failure messages: `push button "Exit" (showing)`
};

class Accessible {
public:
    Accessible() = default;  // the invalid object: every call gives the empty value
    Accessible(QDBusConnection bus, QString service, QString path);

    // True for an object that was found; says nothing on whether it still exists.
    bool is_valid() const { return !service_.isEmpty(); }
    // True while the program still knows the object (asks it).
    bool exists() const;

    QString name() const;         // as published: a button's text may carry blanks
    QString role() const;         // "push button"
    QString description() const;  // the accessible description (tooltips and the like)
    QList<AccessibleState> states() const;
    bool has_state(AccessibleState state) const;
    bool is_showing() const { return has_state(AccessibleState::Showing); }
    bool is_checked() const { return has_state(AccessibleState::Checked); }
    bool is_enabled() const { return has_state(AccessibleState::Enabled); }
    bool is_focused() const { return has_state(AccessibleState::Focused); }

    // Position and size on the screen (an empty rectangle when unknown).
    QRect extents() const;

    Accessible parent() const;
    QList<Accessible> children() const;
    int child_count() const;
    // The child at `index`, asked for by its number as a screen reader walking the tree
    // asks (the number may be out of date by then); the invalid object for none.
    Accessible child_at(int index) const;

    // The object's text (a label's, a text field's, a text area's), from its text
    // interface; the name for objects without one.
    QString text() const;
    // Replaces the text of an editable field (a line edit) as a screen reader would:
    // no key events, so nothing waits on the keyboard's way through the accessibility bus.
    bool set_text(const QString& text) const;
    // The piece of the text around `offset` (GetTextAtOffset, as a screen reader reading
    // by word asks), waiting at most kTextCallTimeoutMs; nullopt when no answer came, and
    // why in `error` (a program that spins: "no reply").
    std::optional<TextPiece> text_at_offset(int offset, TextBoundary boundary, QString* error = nullptr) const;

    // The names of its actions ("Press", "Toggle", "SetFocus", ...) and doing one.
    QStringList actions() const;
    bool do_action(const QString& action) const;
    // Presses a button or menu entry: its "Press" action, else "Toggle" for check boxes
    // and checkable buttons, else its first action. Buttons answer a press
    // asynchronously (Qt animates the click): wait for its effect. "Toggle" changes the
    // checked state without a click, so code listening to clicked() does not see it: use
    // GuiProgram::click() for those.
    bool press() const;

    // Whether this object matches (asks the program).
    bool matches(const AccessibleQuery& query) const;
    // The first object below this one (itself excluded) that matches, in tree order
    // (depth first, children in order), or the invalid object.
    Accessible find(const AccessibleQuery& query) const;
    QList<Accessible> find_all(const AccessibleQuery& query) const;

    // The subtree as indented lines `role "name" [states] x,y wxh`, for failure messages.
    QString tree(int max_depth = 12) const;
    // `push button "Exit"`
    QString describe() const;

    QString service() const { return service_; }
    QString path() const { return path_; }
    bool operator==(const Accessible& other) const { return service_ == other.service_ && path_ == other.path_; }

private:
    friend class AccessibilityBus;
    QList<QVariant> call(const QString& interface, const QString& method, const QList<QVariant>& args = {},
                         int timeout_ms = -1, QString* error = nullptr) const;
    QVariant property(const QString& interface, const QString& name) const;
    void collect(const AccessibleQuery& query, QList<Accessible>& out, bool first_only, int depth) const;
    void dump(QString& out, int depth, int max_depth) const;

    QDBusConnection bus_{QString()};
    QString service_;
    QString path_;
};

// The connection to the session's accessibility bus, and the events the programs on it
// send: it registers as a listener for objects that appear ("showing") and for focus, so
// that popups (menus, which hang below no window) can be found.
class AccessibilityBus : public QObject {
    Q_OBJECT
public:
    // Connects to the accessibility bus of the session bus named by
    // DBUS_SESSION_BUS_ADDRESS. On failure the bus is not connected and error() says why.
    AccessibilityBus();
    ~AccessibilityBus() override;
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    bool is_connected() const { return connected_; }
    QString error() const { return error_; }
    // The accessibility bus's address, for a connection of another thread's own.
    QString address() const { return address_; }

    // The registry's root, whose children are the programs on the bus.
    Accessible desktop() const;
    // The program (role "application") of a process, or the invalid object while the
    // process has not published itself yet.
    Accessible application_of(qint64 pid) const;

    // Objects of one program (by bus name) that reported becoming shown or focused since
    // the bus was connected, newest last; objects gone meanwhile are left out. Event
    // delivery needs the test's event loop: GuiProgram's waits run it.
    QList<Accessible> shown_objects(const QString& service) const;
    QList<Accessible> focused_objects(const QString& service) const;

private Q_SLOTS:
    void on_state_changed(const QDBusMessage& message);
    void on_focus(const QDBusMessage& message);

private:
    void register_event(const QString& event);

    bool connected_ = false;
    QString error_;
    QString connection_name_;
    QString address_;
    QDBusConnection bus_{QString()};
    QList<std::pair<QString, QString>> shown_;    // (service, path)
    QList<std::pair<QString, QString>> focused_;  // (service, path)
};

}  // namespace keelgate::testing
