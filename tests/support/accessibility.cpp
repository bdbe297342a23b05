// The accessibility-bus reader and driver of a running program.

#include "support/accessibility.h"

#include <QAtomicInt>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace keelgate::testing {

namespace {

// Reads and drives a running program over the accessibility bus. An Accessible is only a
// connection, a service name and an object path; its questions go through call(), which blocks and
// turns an error answer into an empty list, from which the methods derive their empty values.
// Searches and dumps walk the tree recursively through children(), at the price of new round trips
// at each object. AccessibilityBus must first get the bus address from the session bus, then opens
// its own connection, subscribes to events and hands out Accessibles that share it. Its slots
// merely store (service, path) pairs, which shown_objects() and focused_objects() later turn into
// objects.
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kEditableText = QStringLiteral("org.a11y.atspi.EditableText");
const QString kRegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// The path AT-SPI uses for "no object". The constructor and children() test for it, so such a
// reference never becomes a valid Accessible.
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");

// A program that is busy answers late; one that hangs is not waited for beyond this.
constexpr int kCallTimeoutMs = 60000;

// (so): an object reference.
std::pair<QString, QString> read_reference(const QDBusArgument& arg) {
    QString service;
    QDBusObjectPath path;
    // The argument is const on purpose: on a const QDBusArgument these calls read, on a non-const
    // one they would try to write. The fields must be taken in the order of the signature.
    arg.beginStructure();
    arg >> service >> path;
    arg.endStructure();
    return {service, path.path()};
}

// a(so)
QList<std::pair<QString, QString>> read_references(const QVariant& value) {
    QList<std::pair<QString, QString>> out;
    // QtDBus leaves an array of structures marshalled inside a QDBusArgument; any other type
    // counts as no references.
    if (!value.canConvert<QDBusArgument>()) return out;
    const QDBusArgument arg = value.value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) out << read_reference(arg);
    arg.endArray();
    return out;
}

// Accepts both forms an array of uints can arrive in: still marshalled, then read element by
// element, or already a QList<uint>. Any other type ends in the last line and gives an empty list.
QList<uint> read_uints(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) {
        QList<uint> out;
        const QDBusArgument arg = value.value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            uint v = 0;
            arg >> v;
            out << v;
        }
        arg.endArray();
        return out;
    }
    return value.value<QList<uint>>();
}

// Properties.Get answers with a D-Bus variant, so the value sits one layer deeper; without this
// step toString() or toInt() would see the wrapper.
QVariant unwrap(const QVariant& value) {
    if (value.canConvert<QDBusVariant>()) return value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace

// ---- queries --------------------------------------------------------------------

QString AccessibleQuery::describe() const {
    QStringList parts;
    // A query with role "label", name "OK" and checked = false reads: label "OK" (not checked).
    // Without a role the text starts with "object".
    parts << (role.isEmpty() ? QStringLiteral("object") : role);
    if (!name.isEmpty()) parts << QLatin1Char('"') + name + QLatin1Char('"');
    if (!name_contains.isEmpty()) parts << QStringLiteral("containing \"%1\"").arg(name_contains);
    QStringList flags;
    if (showing) flags << QStringLiteral("showing");
    if (checked) flags << (*checked ? QStringLiteral("checked") : QStringLiteral("not checked"));
    if (!flags.isEmpty()) parts << QLatin1Char('(') + flags.join(QStringLiteral(", ")) + QLatin1Char(')');
    return parts.join(QLatin1Char(' '));
}

// ---- one object -----------------------------------------------------------------

Accessible::Accessible(QDBusConnection bus, QString service, QString path)
    : bus_(std::move(bus)), service_(std::move(service)), path_(std::move(path)) {
    // is_valid() looks at the service alone, so clearing it makes the null path invalid whatever
    // service it came with.
    if (path_ == kNullPath) service_.clear();
}

// The one way to the program for all queries. A negative timeout_ms means kCallTimeoutMs. `error`
// is optional and written only on failure. A method that succeeds without a return value also
// gives an empty list, so emptiness means failure only for methods that return something.
QList<QVariant> Accessible::call(const QString& interface, const QString& method, const QList<QVariant>& args,
                                 int timeout_ms, QString* error) const {
    if (!is_valid()) {
        if (error) *error = QStringLiteral("no object");
        return {};
    }
    QDBusMessage message = QDBusMessage::createMethodCall(service_, path_, interface, method);
    message.setArguments(args);
    // QDBus::Block waits without running the event loop, so the event slots of AccessibilityBus do
    // not run in the meantime.
    const QDBusMessage reply = bus_.call(message, QDBus::Block, timeout_ms < 0 ? kCallTimeoutMs : timeout_ms);
    // A time-out comes back as an error message too and takes this path.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (error) *error = QStringLiteral("%1: %2").arg(reply.errorName(), reply.errorMessage());
        return {};
    }
    return reply.arguments();
}

// A failed call gives an invalid QVariant, which the callers' conversions turn into "" or 0.
QVariant Accessible::property(const QString& interface, const QString& name) const {
    const QList<QVariant> reply =
        call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    return reply.isEmpty() ? QVariant() : unwrap(reply.first());
}

// GetRoleName serves as a probe: it returns a value for a living object, so an empty list means
// that the call failed. A program that does not answer in time therefore counts as not having the
// object.
bool Accessible::exists() const {
    return is_valid() && !call(kAccessible, QStringLiteral("GetRoleName")).isEmpty();
}

QString Accessible::name() const { return property(kAccessible, QStringLiteral("Name")).toString(); }

QString Accessible::description() const { return property(kAccessible, QStringLiteral("Description")).toString(); }

QString Accessible::role() const {
    const QList<QVariant> reply = call(kAccessible, QStringLiteral("GetRoleName"));
    return reply.isEmpty() ? QString() : reply.first().toString();
}

// The state set arrives as 32-bit words, lowest first, one bit for each state number. Showing (25)
// is bit 25 of word 0; Checkable (41) is bit 9 of word 1, as 1 * 32 + 9 = 41. Numbers without a
// name in AccessibleState are kept as well.
QList<AccessibleState> Accessible::states() const {
    const QList<QVariant> reply = call(kAccessible, QStringLiteral("GetState"));
    QList<AccessibleState> out;
    if (reply.isEmpty()) return out;
    const QList<uint> words = read_uints(reply.first());
    for (int word = 0; word < words.size(); ++word) {
        for (int bit = 0; bit < 32; ++bit) {
            if (words[word] & (1u << bit)) out << static_cast<AccessibleState>(word * 32 + bit);
        }
    }
    return out;
}

bool Accessible::has_state(AccessibleState state) const { return states().contains(state); }

QRect Accessible::extents() const {
    // 0 asks for screen coordinates. It has to be a uint, because the type of the argument becomes
    // part of the D-Bus signature.
    const QList<QVariant> reply = call(kComponent, QStringLiteral("GetExtents"), {QVariant::fromValue(uint(0))});
    if (reply.isEmpty() || !reply.first().canConvert<QDBusArgument>()) return {};
    const QDBusArgument arg = reply.first().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    arg.beginStructure();
    arg >> x >> y >> width >> height;
    arg.endStructure();
    return {x, y, width, height};
}

Accessible Accessible::parent() const {
    const QVariant value = property(kAccessible, QStringLiteral("Parent"));
    if (!value.canConvert<QDBusArgument>()) return {};
    const auto [service, path] = read_reference(value.value<QDBusArgument>());
    // An object without a parent may answer with an empty service, caught here, or with the null
    // path, caught by the constructor; both give the invalid object.
    return service.isEmpty() ? Accessible() : Accessible(bus_, service, path);
}

QList<Accessible> Accessible::children() const {
    const QList<QVariant> reply = call(kAccessible, QStringLiteral("GetChildren"));
    QList<Accessible> out;
    if (reply.isEmpty()) return out;
    for (const auto& [service, path] : read_references(reply.first())) {
        // Null references are dropped, so the list can be shorter than the answer and its
        // positions need not be the numbers child_at() takes.
        if (!service.isEmpty() && path != kNullPath) out << Accessible(bus_, service, path);
    }
    return out;
}

int Accessible::child_count() const { return property(kAccessible, QStringLiteral("ChildCount")).toInt(); }

Accessible Accessible::child_at(int index) const {
    const QList<QVariant> reply = call(kAccessible, QStringLiteral("GetChildAtIndex"), {index});
    if (reply.isEmpty() || !reply.first().canConvert<QDBusArgument>()) return {};
    const auto [service, path] = read_reference(reply.first().value<QDBusArgument>());
    return service.isEmpty() ? Accessible() : Accessible(bus_, service, path);
}

QString Accessible::text() const {
    // An end of -1 stands for the end of the text, so this asks for all of it.
    const QList<QVariant> reply = call(kText, QStringLiteral("GetText"), {0, -1});
    // Any failed call leads to the name, not just a missing text interface. A field that is really
    // empty answers with "" and stays "".
    if (reply.isEmpty()) return name();
    return reply.first().toString();
}

bool Accessible::set_text(const QString& text) const {
    const QList<QVariant> reply = call(kEditableText, QStringLiteral("SetTextContents"), {text});
    return !reply.isEmpty() && reply.first().toBool();
}

std::optional<TextPiece> Accessible::text_at_offset(int offset, TextBoundary boundary, QString* error) const {
    QString why;
    // The boundary goes out as a uint to fit the signature. The shorter time-out replaces the
    // general one here.
    const QList<QVariant> reply = call(kText, QStringLiteral("GetTextAtOffset"), {offset, uint(boundary)},
                                       kTextCallTimeoutMs, &why);
    // A full answer has the text, its start and its end. `why` is still empty if an answer came
    // but was too short, so the message then gives the number of values instead.
    if (reply.size() < 3) {
        if (error) *error = why.isEmpty() ? QStringLiteral("an answer of %1 values").arg(reply.size()) : why;
        return std::nullopt;
    }
    return TextPiece{reply[0].toString(), reply[1].toInt(), reply[2].toInt()};
}

// Keeps the program's order, because do_action() sends the position in this list as the action's
// number.
QStringList Accessible::actions() const {
    const QList<QVariant> reply = call(kAction, QStringLiteral("GetActions"));
    QStringList out;
    if (reply.isEmpty() || !reply.first().canConvert<QDBusArgument>()) return out;
    const QDBusArgument arg = reply.first().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        QString name, description, key_binding;
        arg.beginStructure();
        // All three strings are read though only the name is kept; each structure has to be used
        // up before the next one can start.
        arg >> name >> description >> key_binding;
        arg.endStructure();
        out << name;
    }
    arg.endArray();
    return out;
}

// DoAction takes a number, so the name is looked up in a freshly fetched list; with equal names
// the first one wins. An unknown name gives false without a call.
bool Accessible::do_action(const QString& action) const {
    const int index = static_cast<int>(actions().indexOf(action));
    if (index < 0) return false;
    const QList<QVariant> reply = call(kAction, QStringLiteral("DoAction"), {index});
    return !reply.isEmpty() && reply.first().toBool();
}

bool Accessible::press() const {
    const QStringList names = actions();
    // The order here decides, not the program's: an object that offers "Toggle" before "Press"
    // still gets "Press".
    for (const QString& preferred : {QStringLiteral("Press"), QStringLiteral("Toggle")}) {
        if (names.contains(preferred)) return do_action(preferred);
    }
    return !names.isEmpty() && do_action(names.first());
}

// Each property costs a round trip, so only those the query names are fetched, and the first
// mismatch ends the test.
bool Accessible::matches(const AccessibleQuery& query) const {
    if (!query.role.isEmpty() && role() != query.role) return false;
    if (!query.name.isEmpty() || !query.name_contains.isEmpty()) {
        const QString own = name();
        // Blanks are ignored on both sides here, so " Exit " matches "Exit"; name_contains below
        // is compared with the name as published.
        if (!query.name.isEmpty() && own.trimmed() != query.name.trimmed()) return false;
        if (!query.name_contains.isEmpty() && !own.contains(query.name_contains)) return false;
    }
    // query.checked tests whether a value was given, not whether it is true; checked = false must
    // still enter this block.
    if (query.showing || query.checked) {
        const QList<AccessibleState> own = states();
        if (query.showing && !own.contains(AccessibleState::Showing)) return false;
        // With checked = false an object in the checked state is refused (true != false), while
        // one that cannot be checked at all passes.
        if (query.checked && own.contains(AccessibleState::Checked) != *query.checked) return false;
    }
    return true;
}

// Appends matches in tree order: a child is tested before its descendants, and these before its
// next sibling. With first_only, `out` must be empty at the start, since any entry in it ends the
// search.
void Accessible::collect(const AccessibleQuery& query, QList<Accessible>& out, bool first_only, int depth) const {
    // Deep trees are not expected; the limit only guards against a cycle.
    if (depth > 64) return;
    for (const Accessible& child : children()) {
        if (child.matches(query)) {
            out << child;
            if (first_only) return;
        }
        // Nothing below a hidden object is shown.
        if (query.showing && !child.is_showing()) continue;
        // A match is searched as well, so find_all() can return an object together with others
        // inside it.
        child.collect(query, out, first_only, depth + 1);
        // Passes the stop up through each level of the recursion; otherwise the remaining siblings
        // would still be asked.
        if (first_only && !out.isEmpty()) return;
    }
}

Accessible Accessible::find(const AccessibleQuery& query) const {
    QList<Accessible> out;
    collect(query, out, true, 0);
    return out.isEmpty() ? Accessible() : out.first();
}

QList<Accessible> Accessible::find_all(const AccessibleQuery& query) const {
    QList<Accessible> out;
    collect(query, out, false, 0);
    return out;
}

QString Accessible::describe() const {
    if (!is_valid()) return QStringLiteral("(no object)");
    return QStringLiteral("%1 \"%2\"").arg(role(), name());
}

void Accessible::dump(QString& out, int depth, int max_depth) const {
    QStringList flags;
    const QList<AccessibleState> own = states();
    const std::pair<AccessibleState, const char*> shown[] = {
        {AccessibleState::Showing, "showing"},   {AccessibleState::Checked, "checked"},
        {AccessibleState::Focused, "focused"},   {AccessibleState::Enabled, "enabled"},
        {AccessibleState::Checkable, "checkable"}, {AccessibleState::Modal, "modal"},
    };
    for (const auto& [state, label] : shown) {
        if (own.contains(state)) flags << QString::fromLatin1(label);
    }
    const QRect r = extents();
    // At depth 1 a line looks like this, indented by two blanks: push button "OK" [showing
    // enabled] 10,20 80x24. The flags follow the order of the table above.
    out += QString(depth * 2, QLatin1Char(' ')) +
           QStringLiteral("%1 \"%2\" [%3] %4,%5 %6x%7\n")
               .arg(role(), name(), flags.join(QLatin1Char(' ')))
               .arg(r.x())
               .arg(r.y())
               .arg(r.width())
               .arg(r.height());
    // The starting object has depth 0, so max_depth = 0 prints its line alone. This limit also
    // ends the walk if the tree has a cycle.
    if (depth >= max_depth) return;
    for (const Accessible& child : children()) child.dump(out, depth + 1, max_depth);
}

QString Accessible::tree(int max_depth) const {
    if (!is_valid()) return QStringLiteral("(no object)\n");
    QString out;
    dump(out, 0, max_depth);
    return out;
}

// ---- the bus ----------------------------------------------------------------------

AccessibilityBus::AccessibilityBus() {
    // Gives each bus in this process its own connection name. With a repeated name, connectToBus()
    // would return the existing connection, and the destructor of one bus would take the name from
    // the other.
    static QAtomicInt counter;
    connection_name_ = QStringLiteral("keelgate-accessibility-%1").arg(counter.fetchAndAddRelaxed(1));
    // Each early return leaves connected_ false and error_ set; desktop() and application_of()
    // then give the invalid object.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        error_ = QStringLiteral("no session bus (DBUS_SESSION_BUS_ADDRESS is not set)");
        return;
    }
    // Accessibility traffic runs on a bus of its own; the session bus is only asked for its
    // address.
    const QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(ask, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        error_ = QStringLiteral("the session has no accessibility bus: %1").arg(reply.errorMessage());
        return;
    }
    const QString address = reply.arguments().first().toString();
    address_ = address;
    bus_ = QDBusConnection::connectToBus(address, connection_name_);
    if (!bus_.isConnected()) {
        error_ = QStringLiteral("cannot connect to the accessibility bus at %1: %2").arg(address, bus_.lastError().message());
        return;
    }
    connected_ = true;
    // Empty service and path match any sender and any object. The slots take the whole message
    // because they need its sender and path. Subscribing comes before registering, so no event is
    // missed between the two.
    bus_.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"), this,
                 SLOT(on_state_changed(QDBusMessage)));
    bus_.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Focus"), QStringLiteral("Focus"), this,
                 SLOT(on_focus(QDBusMessage)));
    // Programs send events only while someone listens for them.
    register_event(QStringLiteral("object:state-changed:showing"));
    register_event(QStringLiteral("focus:"));
}

AccessibilityBus::~AccessibilityBus() {
    // This gives up the name. Accessibles handed out earlier hold copies of the connection, which
    // stays open until the last copy is gone.
    if (connected_) QDBusConnection::disconnectFromBus(connection_name_);
}

void AccessibilityBus::register_event(const QString& event) {
    QDBusMessage message = QDBusMessage::createMethodCall(kRegistryService, QStringLiteral("/org/a11y/atspi/registry"),
                                                          QStringLiteral("org.a11y.atspi.Registry"),
                                                          QStringLiteral("RegisterEvent"));
    message.setArguments({event, QStringList(), QString()});
    QDBusMessage reply = bus_.call(message, QDBus::Block, kCallTimeoutMs);
    // Any error answer leads to the second attempt, a time-out included, so a silent registry can
    // cost two full waits.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Older registries take the event alone.
        message.setArguments({event});
        bus_.call(message, QDBus::Block, kCallTimeoutMs);
    }
}

Accessible AccessibilityBus::desktop() const {
    if (!connected_) return {};
    return Accessible(bus_, kRegistryService, kRootPath);
}

Accessible AccessibilityBus::application_of(qint64 pid) const {
    if (!connected_ || pid <= 0) return {};
    for (const Accessible& app : desktop().children()) {
        // The bus itself knows which process owns a name, so the program need not answer. One that
        // left since children() was read gives an invalid reply and is passed over.
        const QDBusReply<uint> owner = bus_.interface()->servicePid(app.service());
        if (owner.isValid() && qint64(owner.value()) == pid) return app;
    }
    return {};
}

void AccessibilityBus::on_state_changed(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    // The event carries the state's name and then 1 for entered or 0 for left: ("showing", 1) is
    // recorded, ("showing", 0) is not.
    if (args.size() < 2 || args[0].toString() != QLatin1String("showing") || args[1].toInt() != 1) return;
    // Appending keeps the oldest first, and an object shown twice is listed twice.
    shown_.append({message.service(), message.path()});
}

void AccessibilityBus::on_focus(const QDBusMessage& message) { focused_.append({message.service(), message.path()}); }

// Tells what has appeared since the connection was made, not what is visible now: an object hidden
// again but still existing is included. Callers who need the present state have to ask
// is_showing().
QList<Accessible> AccessibilityBus::shown_objects(const QString& service) const {
    QList<Accessible> out;
    for (const auto& [from, path] : shown_) {
        const Accessible object(bus_, from, path);
        // The service is compared first, so exists(), a blocking call, goes only to the program in
        // question.
        if (from == service && object.exists()) out << object;
    }
    return out;
}

// Works like shown_objects(): the last entry is the latest focus event whose object still exists,
// which need not have the focus any more.
QList<Accessible> AccessibilityBus::focused_objects(const QString& service) const {
    QList<Accessible> out;
    for (const auto& [from, path] : focused_) {
        const Accessible object(bus_, from, path);
        if (from == service && object.exists()) out << object;
    }
    return out;
}

}  // namespace keelgate::testing
