// The X display of the GUI tests: started for a test, or the session's own.

#include "support/x_display.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>

namespace keelgate::testing {

namespace {

// Start-up of a display or a tray on a busy machine: generous, it is only a limit.
constexpr int kStartTimeoutMs = 60000;

// Owns one reply of xcb, which hands them out as malloc'ed memory that the caller frees. A null
// pointer is fine and tests as false. Do not copy one: both copies would free the same reply.
template <typename T>
struct Freed {
    T* p;
    ~Freed() { std::free(p); }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// A server or tray of a test ends with the test, also when the test itself is killed
// (a crash, CTest's time limit) and cannot stop them.
void end_with_this_process(QProcess& process) {
    // Call this before start(): the modifier runs in the child between fork and exec, and the
    // setting survives the exec. Linux sends the signal when the thread that started the child
    // ends, so start it from a thread that outlives the display.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Asks with SIGTERM first and kills only after 10 seconds without an exit. A null pointer or a
// process that has already ended is accepted, and the pointer is null afterwards.
void stop(std::unique_ptr<QProcess>& process) {
    if (!process) return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(10000);
        }
    }
    process.reset();
}

}  // namespace

// Leaves xvfb_ null, so is_private() is false and the destructor only disconnects, without
// stopping the session's server. `error` is written without a check and must not be null.
std::unique_ptr<XDisplay> XDisplay::session(QString* error) {
    const QString name = qEnvironmentVariable("DISPLAY");
    if (name.isEmpty()) {
        *error = QStringLiteral("no X display (DISPLAY is not set)");
        return nullptr;
    }
    std::unique_ptr<XDisplay> display(new XDisplay);
    display->name_ = name;
    if (!display->connect(error)) return nullptr;
    return display;
}

std::unique_ptr<XDisplay> XDisplay::start_private(QString* error) {
    std::unique_ptr<XDisplay> display(new XDisplay);
    display->xvfb_ = std::make_unique<QProcess>();
    QProcess& xvfb = *display->xvfb_;
    // Xvfb picks a free display number and writes it to standard output once it
    // accepts clients.
    xvfb.setProgram(QStringLiteral("Xvfb"));
    // The 1 after -displayfd is the descriptor of standard output, which the loop below reads.
    // With -noreset the server keeps its state when its last client disconnects.
    xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-noreset")});
    end_with_this_process(xvfb);
    xvfb.start();
    if (!xvfb.waitForStarted(kStartTimeoutMs)) {
        *error = QStringLiteral("Xvfb did not start: ") + xvfb.errorString();
        return nullptr;
    }
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // The number may arrive in pieces, so output is gathered until the line end. Each turn waits
    // at most 100 ms, so an early exit of Xvfb or the time limit is noticed soon.
    while (!out.contains('\n')) {
        if (xvfb.state() == QProcess::NotRunning || timer.elapsed() > kStartTimeoutMs) {
            *error = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(xvfb.readAllStandardError());
            // The error text is read before this call, which destroys the process object along
            // with its output.
            stop(display->xvfb_);
            return nullptr;
        }
        xvfb.waitForReadyRead(100);
        out += xvfb.readAllStandardOutput();
    }
    // The output "5\n" becomes the display name ":5".
    display->name_ = QLatin1Char(':') + QString::fromLatin1(out.left(out.indexOf('\n')).trimmed());
    if (!display->connect(error)) return nullptr;
    return display;
}

// The tray and this connection are clients of the server, so they go before it. Members that were
// never set are skipped, which lets a half-built display be destroyed after a failed start.
XDisplay::~XDisplay() {
    stop(tray_);
    if (connection_) xcb_disconnect(connection_);
    stop(xvfb_);
}

bool XDisplay::connect(QString* error) {
    int screen_number = 0;
    // xcb_connect returns a connection object even on failure, so the error has to be asked for
    // separately. The object stays in connection_ either way, and the destructor releases it.
    connection_ = xcb_connect(name_.toLocal8Bit().constData(), &screen_number);
    if (xcb_connection_has_error(connection_)) {
        *error = QStringLiteral("cannot open the X display %1").arg(name_);
        return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Steps to the screen that the display name selects: ":5" gives 0 and takes the first one,
    // ":5.1" gives 1 and moves on once.
    for (int i = 0; i < screen_number && it.rem; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
    return true;
}

quint32 XDisplay::atom(const char* name) const {
    // The 0 means "create the atom if it does not exist", so XCB_ATOM_NONE comes back only when
    // the request itself fails.
    const Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr)};
    return reply ? reply->atom : quint32(XCB_ATOM_NONE);
}

// A tray announces itself by owning this selection, whose name ends in the screen number; only
// screen 0 is asked about.
bool XDisplay::has_tray() const {
    const Freed<xcb_get_selection_owner_reply_t> reply{
        xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, atom("_NET_SYSTEM_TRAY_S0")), nullptr)};
    return reply && reply->owner != XCB_WINDOW_NONE;
}

bool XDisplay::start_tray(QString* error) {
    // A tray that is already there is used as it is. tray_ stays null then, so the destructor does
    // not stop it.
    if (has_tray()) return true;
    tray_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this, trayer would go to the display of the test's own environment instead of this
    // one.
    env.insert(QStringLiteral("DISPLAY"), name_);
    tray_->setProcessEnvironment(env);
    tray_->setProgram(QStringLiteral("trayer"));
    tray_->setArguments({QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
                         QStringLiteral("--height"), QStringLiteral("24")});
    tray_->setProcessChannelMode(QProcess::MergedChannels);
    end_with_this_process(*tray_);
    tray_->start();
    if (!tray_->waitForStarted(kStartTimeoutMs)) {
        *error = QStringLiteral("trayer did not start: ") + tray_->errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (!has_tray()) {
        if (tray_->state() == QProcess::NotRunning || timer.elapsed() > kStartTimeoutMs) {
            *error = QStringLiteral("trayer took no notification area: ") + QString::fromLocal8Bit(tray_->readAll());
            return false;
        }
        // Serves as a pause of 50 ms between the checks that ends early when trayer exits. After a
        // failure the process stays in tray_ until the destructor stops it.
        tray_->waitForFinished(50);
    }
    return true;
}

// Every request waits for its reply before the next one. Windows can vanish during the walk; their
// replies are then null, and the window is skipped or keeps the default for that value.
QList<XDisplay::Window> XDisplay::windows_of(qint64 pid) const {
    QList<Window> out;
    const quint32 pid_atom = atom("_NET_WM_PID");
    const quint32 name_atom = atom("_NET_WM_NAME");
    const quint32 utf8_atom = atom("UTF8_STRING");

    // Breadth first from the root, a few levels down (a tray icon sits inside the
    // notification area's window).
    struct Pending {
        quint32 window;
        int depth;
        // Whether the window and everything above it is viewable; it is handed down so that a
        // child of a hidden window counts as not mapped.
        bool ancestors_mapped;
    };
    QList<Pending> pending{{root_, 0, true}};
    while (!pending.isEmpty()) {
        const Pending current = pending.takeFirst();
        const Freed<xcb_query_tree_reply_t> tree{
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, current.window), nullptr)};
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.p);
        const int count = xcb_query_tree_children_length(tree.p);
        for (int i = 0; i < count; ++i) {
            const xcb_window_t child = children[i];
            const Freed<xcb_get_window_attributes_reply_t> attributes{
                xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, child), nullptr)};
            const bool mapped = current.ancestors_mapped && attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            // Queued before the process is compared, because a window of this process may sit
            // inside one of another, as a tray icon does. The root has depth 0 and windows of
            // depth 3 are still opened, so windows down to four levels below the root are
            // examined.
            if (current.depth < 3) pending.append({child, current.depth + 1, mapped});

            const Freed<xcb_get_property_reply_t> pid_reply{xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, child, pid_atom, XCB_ATOM_CARDINAL, 0, 1), nullptr)};
            // One 32-bit value was asked for, so a usable answer has exactly 4 bytes. A window
            // without the property gives length 0 and is passed over.
            if (!pid_reply || xcb_get_property_value_length(pid_reply.p) != 4) continue;
            if (qint64(*static_cast<const uint32_t*>(xcb_get_property_value(pid_reply.p))) != pid) continue;

            Window window;
            window.id = child;
            window.mapped = mapped;
            window.top_level = current.window == root_;
            // The length counts 32-bit units, so at most 4096 bytes of the title are read. A
            // window without a UTF-8 name gets an empty title.
            const Freed<xcb_get_property_reply_t> name_reply{xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, child, name_atom, utf8_atom, 0, 1024), nullptr)};
            if (name_reply) {
                window.title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name_reply.p)),
                                                 xcb_get_property_value_length(name_reply.p));
            }
            const Freed<xcb_get_geometry_reply_t> geometry{
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, child), nullptr)};
            // The position in the geometry reply is relative to the parent, so the window's own
            // corner (0, 0) is translated to the root. In a parent at (1800, 0), a child at (2, 2)
            // gives (1802, 2).
            const Freed<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, child, root_, 0, 0), nullptr)};
            if (geometry && origin) window.geometry = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
            out << window;
        }
    }
    return out;
}

bool XDisplay::request_close(quint32 window) const {
    xcb_client_message_event_t event;
    // The event is sent as raw bytes, so the fields not set below have to be zero.
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    const xcb_void_cookie_t cookie =
        xcb_send_event_checked(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // Waits for the server's verdict. True means that the message was accepted, not that the
    // window has closed: the program may still ask the user or ignore it. A window that no longer
    // exists gives false.
    xcb_generic_error_t* failure = xcb_request_check(connection_, cookie);
    std::free(failure);
    return failure == nullptr;
}

// True only when the tool started, ended within the time limit without crashing and returned 0.
// Its error output goes straight to that of the test, where the reason for a false can be read.
bool XDisplay::run_tool(const QString& program, const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(kStartTimeoutMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool XDisplay::click(QPoint at, int button) const {
    // Moving and clicking are one xdotool call, so the click follows the move directly.
    return run_tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                QString::number(at.y()), QStringLiteral("click"), QString::number(button)});
}

bool XDisplay::double_click(QPoint at, int button) const {
    return run_tool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                     QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("120"),
                     QString::number(button)});
}

bool XDisplay::key(const QStringList& keys) const {
    // All the names go to one call, which presses them one after the other: {"Down", "Return"} is
    // two key presses, "ctrl+a" a single combination.
    return run_tool(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
}

bool XDisplay::type(const QString& text) const {
    // The "--" ends the options, so a text such as "-5" is typed and not read as an option.
    return run_tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--"), text});
}

bool XDisplay::save_screenshot(const QString& path, const QRect& area) const {
    // The first screenshot of a fresh build tree makes its folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QStringList arguments{QStringLiteral("-window"), QStringLiteral("root")};
    // An empty area means the whole screen. QRect(10, 20, 300, 200) becomes "300x200+10+20", and
    // +repage drops the offset so that the picture's canvas is just the area.
    if (!area.isEmpty()) {
        arguments << QStringLiteral("-crop")
                  << QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y())
                  << QStringLiteral("+repage");
    }
    return run_tool(QStringLiteral("import"), arguments << path);
}

}  // namespace keelgate::testing
