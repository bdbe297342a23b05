#pragma once
// The tray notifier: the icon in the notification area with its menu ("Show Keelgate",
// "Scan now", "Exit"). One per process, reached through get_notifier(). GUI thread only.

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

    // The window the tray's show, scan and exit actions work on.
    void set_window(QWidget* window);

    // Shows the tray icon, creating it on the first call where the system has a
    // notification area (else logs that notifications are off and creates nothing; the
    // next call asks again). Shown whatever `show_notifications` says.
    void show_tray_icon();

    // The tray icon, or null while none was created (for tests).
    QSystemTrayIcon* _tray_icon() const;
    // The tray icon's menu, or null (for tests).
    QMenu* _menu() const;

private:
    void create_tray_icon();
    void retranslate_menu();
    void bring_window_up();
    void request_scan();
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
