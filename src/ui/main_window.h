#pragma once
// The program's one top-level window: the sidebar on the left, the stack of the five
// pages ("contentArea") on the right. The dashboard and the installed applications page
// are built with the window, the other three on first need. A language change made on
// the settings page rebuilds the whole content under the new language, on the page that
// was shown. Closing the window ends the event loop.

#include "core/config.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>

class QStackedWidget;

namespace keelgate {

class Sidebar;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Built, not shown: title "<APP_NAME> v<APP_VERSION>" (never translated), 1200x700,
    // minimum 1200x560, the dashboard shown.
    MainWindow();

    // The page of `key` ("dashboard", "installed_apps", "search_apps", "settings",
    // "info"), built first when it is still a placeholder; null for any other key.
    // Does not show it.
    QWidget* screen(const QString& key);

    // The key last asked for (also one without a page).
    QString current_screen_key() const { return current_screen_key_; }
    Sidebar* sidebar() const { return sidebar_; }
    QStackedWidget* stack() const { return stack_; }

    // The start-up check for missing package managers, run once the window is shown.
    // The package managers are looked up in the background (the look-up rebuilds the
    // search path from the registry); the outcome is applied here, on the GUI thread, and
    // is dropped when the window is gone by then. When both are found, sets
    // `startup_dependency_check_passed` in the program's settings and saves them; else
    // warns about the missing ones in a box.
    void start_startup_dependency_check();

Q_SIGNALS:
    // The check begun by start_startup_dependency_check has ended, its outcome applied
    // (at once when there was nothing to check).
    void startup_dependency_check_ended();

private:
    void build_ui();
    void register_screens();
    void ensure_screen_built(const QString& key);
    void on_navigate(const QString& key);
    void on_language_changed();
    void apply_startup_dependency_check(bool winget_found, bool chocolatey_found);

    QString current_screen_key_ = QStringLiteral("dashboard");
    QHash<QString, int> screen_indices_;
    QHash<QString, std::function<QWidget*()>> lazy_factories_;
    Sidebar* sidebar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
};

}  // namespace keelgate
