// The program's start-up and end: settings, logging, language, look and fonts, the
// main window and tray, the event loop, and the bounded wait for jobs still running.

#include "ui/startup.h"

#include "core/config.h"
#include "core/elevation.h"
#include "core/exception_hooks.h"
#include "core/i18n.h"
#include "core/logger.h"
#include "core/system_info.h"
#include "ui/application.h"
#include "ui/common/first_frame.h"
#include "ui/common/focus_ring.h"
#include "ui/common/icons.h"
#include "ui/common/notifier.h"
#include "ui/common/accessible_factory.h"
#include "ui/common/workers.h"
#include "ui/favorites_state.h"
#include "ui/main_window.h"
#include "ui/outcome_presenter.h"
#include "ui/program_state.h"
#include "ui/theme.h"
#include "utils/file_io.h"
#include "utils/paths.h"
#include "version.h"

#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace keelgate {

namespace {

// How long the end of the program waits for background jobs still running.
constexpr int kQuitGraceMs = 3000;

// The data files that are written through a temporary file beside them, whose
// "<name>_XXXXXX.tmp" a write cut short (the process killed) leaves behind.
const char* const kAtomicallyWrittenFiles[] = {"config.json", "favorites.json", "ignored_apps.json", "last_scan.json",
                                               "installed_index.json"};

// Removes what writes of an earlier run left half done. Runs before anything of this run
// writes a data file; a failure is logged and the start goes on.
void clear_leftover_temp_files(Logger& log) {
    try {
        QStringList targets;
        for (const char* name : kAtomicallyWrittenFiles) targets.append(QString::fromLatin1(name));
        QStringList failed;
        const QString folder = get_app_data_dir();
        for (const QString& name : file_io::remove_leftover_temp_files(folder, targets, &failed))
            log.info("Rimosso il file temporaneo di un salvataggio interrotto: %s", name);
        for (const QString& failure : failed)
            log.warning("Impossibile rimuovere il file temporaneo di un salvataggio interrotto: %s", failure);
    } catch (const std::exception& e) {
        log.warning("Impossibile cercare i file temporanei rimasti: %s", e);
    }
}

// Everything once logging is on.
int run(Settings& settings, SettingsFileState settings_file, Logger& log, int& argc, char** argv,
        const StartupHooks& hooks) {
    // From here on every unhandled error is logged.
    install_global_exception_hooks(log);

    if (settings.run_as_admin && !is_running_as_admin()) {
        log.info("'Avvia sempre come amministratore' attivo: richiedo l'elevazione UAC");
        if (relaunch_as_admin()) {
            log.info("Elevazione richiesta con successo: chiudo l'istanza non elevata");
            return 0;
        }
        log.warning("Elevazione non riuscita o annullata dall'utente: proseguo senza privilegi elevati");
    }

    clear_leftover_temp_files(log);

    // Write the settings back: creates the file on the first start, normalises it later.
    // A file that cannot be written (another program holds it) never ends the start. A
    // file that could not be read is left as it is: the user's settings are in it.
    if (settings_file == SettingsFileState::Unreadable) {
        log.warning("Config non leggibile all'avvio: uso i valori di default in memoria, il file resta com'è");
    } else {
        try {
            save_settings(settings);
        } catch (const std::exception& e) {
            log.warning("Impossibile salvare il config all'avvio, si prosegue: %s", e);
        }
    }

    log.info("Avvio %s v%s", APP_NAME, APP_VERSION);
    system_info::log_system_info(log);

    Application app(argc, argv);
    // Screen readers may ask for a widget's accessible interface as soon as it exists.
    install_accessible_factories();
    QCoreApplication::setApplicationName(QString::fromUtf8(APP_NAME));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(APP_VERSION));

    // The icon font, before anything draws an icon (the style sheet's arrow is one).
    load_icon_font();
    // The one style sheet, before any widget exists.
    app.setStyleSheet(build_stylesheet());
    QApplication::setPalette(build_palette(QApplication::palette()));
    install_focus_ring(app);
    const QString icon_path = program_logo_path();
    if (QFileInfo::exists(icon_path)) QApplication::setWindowIcon(QIcon(icon_path));

    switch_language(&app, settings.language);

    // From here on the program's one record of the settings is the program state's.
    ProgramState* state = get_program_state();
    state->set_loaded_settings(settings, settings_file == SettingsFileState::Unreadable);
    // The favourites are read once, in the background; the pages ask the state for them.
    state->favorites()->load();
    // Once the event loop is asked to end, nothing new starts.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, state, &ProgramState::begin_quit);

    MainWindow window;
    app.set_main_window(&window);
    // The outcome boxes belong to the window.
    get_outcome_presenter()->set_window(&window);

    // The tray icon, before the window shows.
    Notifier* notifier = get_notifier();
    notifier->set_window(&window);
    notifier->show_tray_icon();

    // Once the window has painted, check for the package managers: the look-up reads the
    // whole registry, so it runs in the background; its outcome may show a box.
    if (hooks.on_startup_check_ended) {
        QObject::connect(&window, &MainWindow::startup_dependency_check_ended, &window,
                         [&window, &hooks] { hooks.on_startup_check_ended(window); });
    }
    window.show();
    if (hooks.on_window_shown) hooks.on_window_shown(window);
    call_after_first_frame(&window, [&window, &hooks] {
        if (hooks.on_first_frame) hooks.on_first_frame(window);
        try {
            window.start_startup_dependency_check();
        } catch (...) {
            handle_exception(std::current_exception());
        }
    });

    // A SIGTERM handled before the loop began closed the window already: end it at once.
    if (app.termination_handled()) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int exit_code = app.exec();

    // Background jobs still running get a few seconds. A thread that still runs then is
    // never destroyed under its function: the process ends right after the last line,
    // without the clean-up of objects that the thread may still be using.
    const bool jobs_ended = JobKeeper::instance()->shut_down(kQuitGraceMs);
    if (!jobs_ended) {
        log.warning("Lavori in background ancora in corso alla chiusura: %d, non attendo oltre",
                    JobKeeper::instance()->running_jobs());
    }
    log.info("Chiusura applicazione (exit code %s)", exit_code);
    if (!jobs_ended) {
        std::fflush(nullptr);
        std::_Exit(exit_code);
    }
    return exit_code;
}

}  // namespace

int run_program(int& argc, char** argv, const StartupHooks& hooks) {
    // SIGTERM closes the main window once the event loop runs; Ctrl+C keeps its default.
    Application::install_termination_handler();

    // Settings, logging, the module's logger. An error here comes before the hooks exist:
    // no log line, exit code 1 (the report goes to the standard error stream).
    Settings settings;
    SettingsFileState settings_file = SettingsFileState::Absent;
    Logger* log = nullptr;
    try {
        settings = load_settings(&settings_file);
        setup_logging(settings.debug_logging);
        log = &get_logger(QStringLiteral("main"));
    } catch (...) {
        const QByteArray report = exception_report(std::current_exception()).toLocal8Bit();
        std::fprintf(stderr, "%s\n", report.constData());
        return 1;
    }

    try {
        return run(settings, settings_file, *log, argc, argv, hooks);
    } catch (...) {
        handle_exception(std::current_exception());
        return 1;
    }
}

}  // namespace keelgate
