#pragma once
// An X display for the GUI tests: one that a test starts for itself (Xvfb on a free
// display number, stopped with the object; what GuiProgram uses unless given another),
// optionally with a notification area (trayer), or the session's own (DISPLAY).
//
//   QString error;
//   const auto display = XDisplay::start_private(&error);
//   QVERIFY2(display && display->start_tray(&error), qPrintable(error));
//   GuiProgram program(display.get());

#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

struct xcb_connection_t;

namespace keelgate::testing {

class XDisplay {
public:
    // One window of a process on this display.
    struct Window {
        quint32 id = 0;
        QString title;
        QRect geometry;          // on the screen
        bool mapped = false;     // on the screen (its ancestors mapped too)
        bool top_level = false;  // a child of the root window (not embedded elsewhere)
    };

    // The session's display, named by DISPLAY; null (with `error` set) without one.
    static std::unique_ptr<XDisplay> session(QString* error);
    // A display of its own (1920x1080), ready for clients; null (with `error` set) when
    // Xvfb did not start.
    static std::unique_ptr<XDisplay> start_private(QString* error);

    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    QString name() const { return name_; }  // ":5"
    bool is_private() const { return xvfb_ != nullptr; }

    // Starts a notification area (trayer) and waits until it manages the display's tray.
    // Start it before the program: the program asks for a tray once, at start-up.
    bool start_tray(QString* error);
    // Whether some program manages the notification area now.
    bool has_tray() const;

    // The windows of a process (top-level ones and those embedded elsewhere, such as a
    // tray icon inside the notification area).
    QList<Window> windows_of(qint64 pid) const;
    // Asks a window to close, as a window manager does for the title bar's close button
    // (WM_DELETE_WINDOW).
    bool request_close(quint32 window) const;

    // Pointer and keyboard, through xdotool. Meant for a display of the test's own: on the
    // session's display, tests running at the same time would share them.
    bool click(QPoint at, int button = 1) const;  // 1 left, 2 middle, 3 right
    // Two clicks a user's double click apart (120 ms), which Qt takes for a double click.
    bool double_click(QPoint at, int button = 1) const;
    bool key(const QStringList& keys) const;     // xdotool's key names: {"Down", "ctrl+a"}
    bool type(const QString& text) const;        // text, as typed character by character

    // A PNG of the screen, or of one area of it (ImageMagick's `import`).
    bool save_screenshot(const QString& path, const QRect& area = {}) const;

private:
    XDisplay() = default;
    bool connect(QString* error);
    quint32 atom(const char* name) const;
    bool run_tool(const QString& program, const QStringList& arguments) const;

    QString name_;
    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> tray_;
};

}  // namespace keelgate::testing
