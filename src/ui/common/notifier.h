#pragma once
// The tray notifier: the icon in the notification area with its menu ("Show Keelgate",
// "Scan now", "Exit"), and the balloons the outcome presenter asks for. The menu's
// "Scan now" asks the program state for a scan; its "Exit" begins quitting and closes the
// window it was given. One per process, reached through get_notifier(). GUI thread only.

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace keelgate {

class Notifier : public QObject {
    Q_OBJECT
public:
    Notifier();
    ~Notifier() override;

    // The window that the tray's show and exit actions work on (any top-level widget).
    void set_window(QWidget* window);

    // Shows the tray icon, creating it on the first call where the system has a
    // notification area (else logs that notifications are off and creates nothing; the
    // next call asks again). Shown whatever `show_notifications` says.
    void show_tray_icon();

    // The balloons of the update and uninstall actions.
    void notify_update_started(const QString& app_name);
    void notify_update_all_started(int count);
    void notify_uninstall_started(const QString& app_name);
    // The "Scan completed" balloon: `found` applications, `updatable` of them with a newer
    // version.
    void notify_scan_completed(int found, int updatable);

    // One balloon (6000 ms, the tray's own icon), only while `show_notifications` is on
    // (read from the settings file each time); creates the tray icon when needed. A
    // failure is logged and never reaches the caller.
    void notify(const QString& title, const QString& message);

    // What the tray's click, a balloon click and "Show Keelgate" do: a minimized window
    // is shown normally, then shown, raised and activated. Nothing without a window.
    void bring_window_up();

private:
    // The tray icon, created (and shown) on the first call where the system has a
    // notification area; shown again when hidden. Null while there is none.
    QSystemTrayIcon* ensure_tray();
    void create_tray_icon();
    void retranslate_menu();
    void exit_application();

    QPointer<QWidget> window_;
    QPointer<QSystemTrayIcon> tray_;
    QPointer<QMenu> menu_;
    QAction* show_action_ = nullptr;
    QAction* scan_action_ = nullptr;
    QAction* exit_action_ = nullptr;
};

// The process-wide notifier, created on the first call.
Notifier* get_notifier();

}  // namespace keelgate
