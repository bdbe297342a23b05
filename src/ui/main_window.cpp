#include "ui/main_window.h"

#include "core/exception_hooks.h"
#include "core/logger.h"
#include "core/scanning/chocolatey_scanner.h"
#include "core/scanning/winget_scanner.h"
#include "platform/platform.h"
#include "ui/common/workers.h"
#include "ui/screens/dashboard_screen.h"
#include "ui/screens/info_screen.h"
#include "ui/screens/installed_apps_screen.h"
#include "ui/screens/search_apps_screen.h"
#include "ui/screens/settings_screen.h"
#include "ui/sidebar.h"
#include "version.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStringList>

#include <array>
#include <exception>
#include <memory>

namespace keelgate {

namespace {

// The translation contexts of the texts in this file.
struct MainWindowText {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

// The pages in stack order.
constexpr std::array<const char*, 5> kScreenKeys = {"dashboard", "installed_apps", "search_apps", "settings", "info"};

}  // namespace

MainWindow::MainWindow() {
    setWindowTitle(QString::fromUtf8(APP_NAME) + QStringLiteral(" v") + QString::fromUtf8(APP_VERSION));
    resize(1100, 700);
    setMinimumSize(1200, 560);
    build_ui();
}

void MainWindow::build_ui() {
    auto* central = new QWidget;
    setCentralWidget(central);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    sidebar_ = new Sidebar;
    stack_ = new QStackedWidget;
    stack_->setObjectName(QStringLiteral("contentArea"));
    layout->addWidget(sidebar_);
    layout->addWidget(stack_, 1);

    screen_indices_.clear();
    register_screens();
    connect(sidebar_, &Sidebar::navigation_requested, this, &MainWindow::on_navigate);

    const QString target = current_screen_key_.isEmpty() ? Sidebar::default_key() : current_screen_key_;
    sidebar_->set_active(target);
    on_navigate(target);
}

void MainWindow::register_screens() {
    lazy_factories_ = {
        {QStringLiteral("search_apps"), [] { return new SearchAppsScreen; }},
        {QStringLiteral("settings"),
         [this] {
             auto* page = new SettingsScreen;
             connect(page, &SettingsScreen::language_changed, this, &MainWindow::on_language_changed);
             return page;
         }},
        {QStringLiteral("info"), [] { return new InfoScreen; }},
    };
    QWidget* pages[] = {new DashboardScreen, new InstalledAppsScreen, new QWidget, new QWidget, new QWidget};
    for (std::size_t i = 0; i < kScreenKeys.size(); ++i) {
        screen_indices_.insert(QString::fromLatin1(kScreenKeys[i]), stack_->addWidget(pages[i]));
    }
}

void MainWindow::ensure_screen_built(const QString& key) {
    // The factory leaves the map before it runs: a page that fails to build leaves its
    // placeholder in place until the next rebuild.
    const auto factory = lazy_factories_.take(key);
    if (!factory) return;
    const int index = screen_indices_.value(key);
    QWidget* placeholder = stack_->widget(index);
    QWidget* page = factory();
    stack_->insertWidget(index, page);
    stack_->removeWidget(placeholder);
    placeholder->deleteLater();
}

QWidget* MainWindow::screen(const QString& key) {
    if (!screen_indices_.contains(key)) return nullptr;
    ensure_screen_built(key);
    return stack_->widget(screen_indices_.value(key));
}

void MainWindow::on_navigate(const QString& key) {
    current_screen_key_ = key;
    if (!screen_indices_.contains(key)) return;
    // A page that fails to build is logged by the global hooks; the stack keeps its page.
    try {
        ensure_screen_built(key);
    } catch (...) {
        handle_exception(std::current_exception());
        return;
    }
    stack_->setCurrentIndex(screen_indices_.value(key));
}

void MainWindow::on_language_changed() {
    QWidget* old_central = centralWidget();
    // Running jobs of the old pages go on; their outcome is dropped (see workers.h).
    try {
        build_ui();
    } catch (...) {
        handle_exception(std::current_exception());
    }
    // Setting the new central widget already asked for this deletion; asking twice is
    // harmless, and the settings page that called us goes only after we have returned.
    if (old_central && old_central != centralWidget()) old_central->deleteLater();
}

void MainWindow::start_scan() {
    try {
        if (auto* page = qobject_cast<InstalledAppsScreen*>(screen(QStringLiteral("installed_apps")))) page->start_scan();
    } catch (...) {
        handle_exception(std::current_exception());
    }
}

void MainWindow::run_startup_dependency_check(Settings& settings) {
    if (settings.startup_dependency_check_passed) return;
    // Both are always asked, WinGet first.
    const bool winget_found = is_winget_available();
    const bool chocolatey_found = is_chocolatey_available();
    apply_startup_dependency_check(settings, winget_found, chocolatey_found);
}

void MainWindow::start_startup_dependency_check(Settings& settings) {
    if (settings.startup_dependency_check_passed) {
        Q_EMIT startup_dependency_check_ended();
        return;
    }
    // What the look-up found, written by the job and read here once it has reported.
    struct Found {
        bool winget = false;
        bool chocolatey = false;
        std::exception_ptr error;  // the look-up failed: handled here, as any error of the check
    };
    const auto found = std::make_shared<Found>();
    auto* runner = new ThreadRunner(this, [found] {
        try {
            // Each look-up rebuilds the search path from the registry: held for both, it is
            // read once.
            const std::shared_ptr<const platform::Registry> registry = platform::system_registry();
            found->winget = is_winget_available();
            found->chocolatey = is_chocolatey_available();
        } catch (...) {
            found->error = std::current_exception();
        }
    });
    const auto ended = [this, runner, found, &settings] {
        runner->deleteLater();
        try {
            if (found->error) std::rethrow_exception(found->error);
            apply_startup_dependency_check(settings, found->winget, found->chocolatey);
        } catch (...) {
            handle_exception(std::current_exception());
        }
        Q_EMIT startup_dependency_check_ended();
    };
    connect(runner, &ThreadRunner::finished, this, ended);
    connect(runner, &ThreadRunner::failed, this, ended);
    runner->start();
}

void MainWindow::apply_startup_dependency_check(Settings& settings, bool winget_found, bool chocolatey_found) {
    Logger& log = get_logger(QStringLiteral("ui.main_window"));
    if (winget_found && chocolatey_found) {
        settings.startup_dependency_check_passed = true;
        try {
            save_settings(settings);
        } catch (const std::exception& e) {
            // Not remembered: the check runs again at the next start.
            log.warning("Impossibile salvare l'esito del controllo dipendenze: %s", e);
            return;
        }
        log.info("Controllo dipendenze all'avvio: WinGet e Chocolatey presenti, non verrà ripetuto ai prossimi avvii");
        return;
    }
    QStringList missing;
    if (!winget_found) missing << QStringLiteral("WinGet");
    if (!chocolatey_found) missing << QStringLiteral("Chocolatey");
    log.warning("Controllo dipendenze all'avvio: mancanti %s", missing.join(QStringLiteral(", ")));
    // The flag stays false: the check runs again at the next start. The texts are
    // translated in the context "MainWindow" (tr() would say "keelgate::MainWindow").
    QMessageBox::warning(this, MainWindowText::tr("Missing dependencies"),
                         MainWindowText::tr("A dependency required for the app to work is missing. Go to Settings to install it, "
                             "otherwise some features (installing, updating, or removing applications) may not work "
                             "correctly."),
                         QMessageBox::Ok);
}

}  // namespace keelgate
