// The main window: its sidebar and page stack, the pages built on first need, the
// rebuild after a language change, and the start-up check for the package managers.

#include "ui/main_window.h"

#include "app/program_state.h"
#include "core/exception_hooks.h"
#include "core/logger.h"
#include "ui/common/message_box.h"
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

// The translation context of the window's texts.
struct MainWindowText {
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
};

// The pages in stack order.
constexpr std::array<const char*, 5> kScreenKeys = {"dashboard", "installed_apps", "search_apps", "settings", "info"};

}  // namespace

MainWindow::MainWindow() {
    setWindowTitle(QString::fromUtf8(APP_NAME) + QStringLiteral(" v") + QString::fromUtf8(APP_VERSION));
    resize(1200, 700);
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

void MainWindow::start_startup_dependency_check() {
    ProgramState* state = get_program_state();
    if (state->settings().startup_dependency_check_passed) {
        Q_EMIT startup_dependency_check_ended();
        return;
    }
    // The program state looks the package managers up in the background; its answer is
    // applied here once, and dropped when the window is gone by then.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(state, &ProgramState::package_managers_changed, this, [this, state, connection] {
        disconnect(*connection);
        try {
            apply_startup_dependency_check(state->winget_found(), state->chocolatey_found());
        } catch (...) {
            handle_exception(std::current_exception());
        }
        Q_EMIT startup_dependency_check_ended();
    });
    state->refresh_package_managers();
}

void MainWindow::apply_startup_dependency_check(bool winget_found, bool chocolatey_found) {
    Logger& log = get_logger(QStringLiteral("ui.main_window"));
    if (winget_found && chocolatey_found) {
        // Only this one field changes: whatever the settings page saved meanwhile stays.
        const std::optional<QString> error =
            get_program_state()->change_settings([](Settings& settings) { settings.startup_dependency_check_passed = true; });
        if (error) {
            // Not remembered: the check runs again at the next start.
            log.warning("Impossibile salvare l'esito del controllo dipendenze: %s", *error);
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
    show_message_box(this, QMessageBox::Warning, MainWindowText::tr("Missing dependencies"),
                     MainWindowText::tr("A dependency required for the app to work is missing. Go to Settings to install it, "
                                        "otherwise some features (installing, updating, or removing applications) may not work "
                                        "correctly."));
}

}  // namespace keelgate
