// The tray notifier: the tray icon and its menu, made on first need, the balloons, and
// bringing the main window up.

#include "ui/common/notifier.h"

#include "app/program_state.h"
#include "core/config.h"
#include "core/exception_hooks.h"
#include "core/logger.h"
#include "utils/paths.h"
#include "utils/text.h"
#include "version.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace keelgate {

namespace {

// The translation context of the tray's texts.
struct NotifierText {
    Q_DECLARE_TR_FUNCTIONS(Notifier)
};

Logger& log() { return get_logger(QStringLiteral("ui.common.notifier")); }

// How long a balloon stays, in milliseconds.
constexpr int kNotificationDurationMs = 6000;

}  // namespace

Notifier::Notifier() = default;

Notifier::~Notifier() { delete menu_; }

void Notifier::set_window(QWidget* window) { window_ = window; }

void Notifier::show_tray_icon() { ensure_tray(); }

QSystemTrayIcon* Notifier::ensure_tray() {
    if (tray_) {
        if (!tray_->isVisible()) tray_->show();
        return tray_;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        log().info("Area di notifica non disponibile: notifiche disattivate per questa sessione");
        return nullptr;
    }
    create_tray_icon();
    tray_->show();
    return tray_;
}

void Notifier::notify(const QString& title, const QString& message) {
    try {
        if (!get_program_state()->settings().show_notifications) return;
        QSystemTrayIcon* tray = ensure_tray();
        if (!tray) return;
        tray->showMessage(title, message, tray->icon(), kNotificationDurationMs);
    } catch (...) {
        log().log_with_report(LogLevel::Error, "Impossibile mostrare la notifica di sistema", {},
                              exception_report(std::current_exception()));
    }
}

void Notifier::notify_update_started(const QString& app_name) {
    notify(NotifierText::tr("Update started"),
           text::fill_placeholders(NotifierText::tr("Updating {0}..."), {app_name}));
}

void Notifier::notify_update_all_started(int count) {
    notify(NotifierText::tr("Update started"),
           NotifierText::tr("Updating %n applications...", nullptr, count));
}

void Notifier::notify_uninstall_started(const QString& app_name) {
    notify(NotifierText::tr("Uninstall started"),
           text::fill_placeholders(NotifierText::tr("Uninstalling {0}..."), {app_name}));
}

void Notifier::notify_scan_completed(int found, int updatable) {
    notify(NotifierText::tr("Scan completed"),
           text::fill_placeholders(NotifierText::tr("%n applications found, {1} with a new version available.", nullptr, found),
                                   {QString(), QString::number(updatable)}));
}

void Notifier::create_tray_icon() {
    const QString logo = program_logo_path();
    const QIcon icon = QFileInfo::exists(logo) ? QIcon(logo) : QApplication::windowIcon();
    tray_ = new QSystemTrayIcon(icon, QCoreApplication::instance());
    tray_->setToolTip(QString::fromUtf8(APP_NAME));

    // A menu is a widget: it has no parent here and goes before the application does.
    menu_ = new QMenu;
    show_action_ = menu_->addAction(QString());
    scan_action_ = menu_->addAction(QString());
    menu_->addSeparator();
    exit_action_ = menu_->addAction(QString());
    retranslate_menu();
    connect(menu_, &QMenu::aboutToShow, this, &Notifier::retranslate_menu);
    connect(show_action_, &QAction::triggered, this, &Notifier::bring_window_up);
    // Refused while a package operation is under way.
    connect(scan_action_, &QAction::triggered, this, [] { get_program_state()->start_scan_unless_busy(); });
    connect(exit_action_, &QAction::triggered, this, &Notifier::exit_application);
    tray_->setContextMenu(menu_);

    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) bring_window_up();
    });
    connect(tray_, &QSystemTrayIcon::messageClicked, this, &Notifier::bring_window_up);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (tray_) {
            tray_->hide();
            tray_->setContextMenu(nullptr);
        }
        delete menu_;
    });
}

// The texts are set each time the menu opens, so they follow a language change.
void Notifier::retranslate_menu() {
    if (show_action_) show_action_->setText(NotifierText::tr("Show Keelgate"));
    if (scan_action_) scan_action_->setText(NotifierText::tr("Scan now"));
    if (exit_action_) exit_action_->setText(NotifierText::tr("Exit"));
}

void Notifier::bring_window_up() {
    if (!window_) return;
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Notifier::exit_application() {
    // Quitting begins before anything closes: a box open at this moment (the tray's menu
    // works above it) must not start what would follow it once it is closed.
    get_program_state()->begin_quit();
    if (window_) {
        window_->close();
    } else {
        QCoreApplication::quit();
    }
}

Notifier* get_notifier() {
    // Lives as long as the process: the tray icon it makes belongs to the application.
    static Notifier* const instance = new Notifier;
    return instance;
}

}  // namespace keelgate
