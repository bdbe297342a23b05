// The program's start-up and end: settings, logging, language, look and fonts, the
// main window and tray, the event loop, and the bounded wait for jobs still running.

#include "ui/startup.h"

#include "app/favorites_state.h"
#include "app/program_state.h"
#include "app/workers.h"
#include "core/config.h"
#include "core/elevation.h"
#include "core/exception_hooks.h"
#include "core/i18n.h"
#include "core/logger.h"
#include "core/single_instance.h"
#include "core/system_info.h"
#include "ui/application.h"
#include "ui/common/first_frame.h"
#include "ui/common/focus_ring.h"
#include "ui/common/icons.h"
#include "ui/common/message_box.h"
#include "ui/common/notifier.h"
#include "ui/common/accessible_factory.h"
#include "ui/main_window.h"
#include "ui/outcome_presenter.h"
#include "ui/theme.h"
#include "utils/file_io.h"
#include "utils/paths.h"
#include "utils/text.h"
#include "version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

namespace keelgate {

namespace {

struct StartupText {
    Q_DECLARE_TR_FUNCTIONS(Startup)
};

// How long the end of the program waits for background jobs still running.
constexpr int kQuitGraceMs = 3000;

// The data files that are written through a temporary file beside them, whose
// name, an underscore, six random letters and ".tmp", a write cut short (the process
// killed) leaves behind.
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

// What the start found that the user must know (a data file that could not be read and
// where its copy is): boxes over the main window, shown one after the other once it has
// painted, none once quitting has begun.
class StartupNotices {
public:
    void set_window(QWidget* window) { window_ = window; }

    void add(const QString& title, const QString& text) {
        pending_.append({title, text});
        show_next_later();
    }

    // The window has painted its first frame: the boxes may come.
    void window_painted() {
        ready_ = true;
        show_next_later();
    }

private:
    struct Notice {
        QString title;
        QString text;
    };

    void show_next_later() {
        if (!ready_ || showing_ || pending_.isEmpty() || !window_) return;
        QTimer::singleShot(0, window_, [this] { show_next(); });
    }

    void show_next() {
        if (showing_ || pending_.isEmpty() || !window_ || get_program_state()->is_quitting()) return;
        const Notice notice = pending_.takeFirst();
        showing_ = true;
        show_message_box(window_, QMessageBox::Warning, notice.title, notice.text);
        showing_ = false;
        show_next_later();
    }

    QPointer<QWidget> window_;
    QList<Notice> pending_;
    bool ready_ = false;
    bool showing_ = false;
};

// Brings the main window to the front for a later start of the program: shown when it
// was hidden in the notification area, restored when minimized, raised and activated.
void bring_to_front(QWidget& window) {
    if (window.isMinimized()) window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

// What run() tells the caller about how far the start came.
struct StartProgress {
    bool translated = false;     // the interface language is installed
    bool window_shown = false;   // the main window was asked to show
};

// Everything once logging is on.
int run(Application& app, SingleInstance& instance, Settings& settings, SettingsFileState settings_file, Logger& log,
        const StartupHooks& hooks, StartProgress& progress) {
    // From here on every unhandled error is logged.
    install_global_exception_hooks(log);

    if (!instance.is_claimed()) {
        log.warning("Impossibile verificare se il programma è già in esecuzione, si prosegue: %s", instance.error());
    } else if (!instance.error().isEmpty()) {
        log.warning("Un nuovo avvio non potrà portare in primo piano questa finestra: %s", instance.error());
    }

    if (settings.run_as_admin && !is_running_as_admin()) {
        log.info("'Avvia sempre come amministratore' attivo: richiedo l'elevazione UAC");
        // The claim is given up before the elevated copy starts, so that it can take it:
        // this copy ends right after the request and writes nothing more but its log line
        // (the sweep and the settings come after this step). Waiting in the new copy until
        // this one has ended would need a sign that it is the relaunch: the program has no
        // options of its own, and an elevated process gets no environment from the one
        // that asked for it. When the elevation fails, the claim is made again; a copy
        // started in between has it then, and this one hands over to it.
        const bool claimed = instance.is_claimed();
        instance.release();
        if (relaunch_as_admin()) {
            log.info("Elevazione richiesta con successo: chiudo l'istanza non elevata");
            return 0;
        }
        log.warning("Elevazione non riuscita o annullata dall'utente: proseguo senza privilegi elevati");
        if (claimed) {
            const SingleInstance::Outcome again = instance.claim();
            if (again == SingleInstance::Outcome::HandedOver || again == SingleInstance::Outcome::Unanswered) {
                log.info("Un'altra istanza del programma è stata avviata nel frattempo: chiudo questa");
                return 0;
            }
        }
    }

    clear_leftover_temp_files(log);

    // Write the settings back: creates the file on the first start, normalises it later.
    // A file that cannot be written (another program holds it) never ends the start. A
    // file that could not be read is left as it is: the user's settings are in it.
    bool settings_set_aside = false;
    if (settings_file == SettingsFileState::Unreadable) {
        log.warning("Config non leggibile all'avvio: uso i valori di default in memoria, il file resta com'è");
    } else {
        try {
            save_settings(settings);
            // A malformed file was kept as "config.json.bad" before the save replaced it.
            settings_set_aside = settings_file == SettingsFileState::Malformed;
        } catch (const std::exception& e) {
            log.warning("Impossibile salvare il config all'avvio, si prosegue: %s", e);
        }
    }

    log.info("Avvio %s v%s", APP_NAME, APP_VERSION);
    system_info::log_system_info(log);

    // The icon font, before anything draws an icon (the style sheet's arrow is one).
    load_icon_font();
    // The one style sheet, before any widget exists.
    app.setStyleSheet(build_stylesheet());
    QApplication::setPalette(build_palette(QApplication::palette()));
    install_focus_ring(app);
    const QString icon_path = program_logo_path();
    if (QFileInfo::exists(icon_path)) QApplication::setWindowIcon(QIcon(icon_path));

    switch_language(&app, settings.language);
    progress.translated = true;

    // What the user is told about the data files, once the window has painted.
    StartupNotices notices;
    if (settings_set_aside) {
        notices.add(StartupText::tr("Settings file unreadable"),
                    text::fill_placeholders(StartupText::tr("The settings file could not be read, so the default settings "
                                                            "are used. Its content was kept as:\n{0}"),
                                            {file_io::native(file_io::bad_copy_path(get_config_path()))}));
    }

    // From here on the program's one record of the settings is the program state's.
    ProgramState* state = get_program_state();
    state->set_loaded_settings(settings, settings_file == SettingsFileState::Unreadable);
    // The favourites are read once, in the background; the pages ask the state for them.
    state->favorites()->load();
    // Once the event loop is asked to end, nothing new starts.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, state, &ProgramState::begin_quit);

    MainWindow window;
    app.set_main_window(&window);
    notices.set_window(&window);
    // The read of the favourites ends on the event loop, after this.
    QObject::connect(state->favorites(), &FavoritesState::file_set_aside, &window, [&notices](const QString& copy_path) {
        notices.add(StartupText::tr("Favorites file unreadable"),
                    text::fill_placeholders(StartupText::tr("The favorites file could not be read, so the list of favorites "
                                                            "is empty. Its content was kept as:\n{0}"),
                                            {copy_path}));
    });
    // A later start of the program asks for this window instead of running beside it.
    QObject::connect(&instance, &SingleInstance::show_requested, &window, [&window, &log] {
        log.info("Nuovo avvio del programma sulla stessa cartella dati: porto in primo piano la finestra");
        bring_to_front(window);
    });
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
    progress.window_shown = true;
    if (hooks.on_window_shown) hooks.on_window_shown(window);
    call_after_first_frame(&window, [&window, &hooks, &notices] {
        if (hooks.on_first_frame) hooks.on_first_frame(window);
        notices.window_painted();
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
    // The next start may run from here on (also when the process ends without its clean-up).
    instance.release();
    if (!jobs_ended) {
        std::fflush(nullptr);
        std::_Exit(exit_code);
    }
    return exit_code;
}

// Shows why the program cannot start, in a box (the interface language when it is
// installed, else the system's, else English), and returns the exit code 1. The program
// has no console on Windows: the box is all the user sees.
int report_startup_failure(Application& app, const QString& detail, bool translated) {
    // The standard error stream too, for whoever started it from a console.
    const QByteArray bytes = (detail + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    try {
        if (!translated) switch_language(&app, QStringLiteral("auto"));
    } catch (...) {
        // English, then.
    }
    try {
        show_message_box(nullptr, QMessageBox::Critical, StartupText::tr("Start-up failed"),
                         text::fill_placeholders(StartupText::tr("{0} could not start:\n{1}"),
                                                 {QString::fromUtf8(APP_NAME), detail}));
    } catch (...) {
        // Nothing more can be shown.
    }
    return 1;
}

// The message of an error for the user: the error's own text, its kind when it has none.
QString failure_text(const std::exception_ptr& error) {
    QString text = exception_message(error);
    if (text.isEmpty()) text = exception_report(error).section(QLatin1Char('\n'), -1);
    return text;
}

}  // namespace

int run_program(int& argc, char** argv, const StartupHooks& hooks) {
    // SIGTERM closes the main window once the event loop runs; Ctrl+C keeps its default.
    Application::install_termination_handler();

    // The application object first: every failure from here on is shown in a box.
    std::unique_ptr<Application> app;
    try {
        app = std::make_unique<Application>(argc, argv);
    } catch (...) {
        const QByteArray report = exception_report(std::current_exception()).toLocal8Bit();
        std::fprintf(stderr, "%s\n", report.constData());
        return 1;
    }
    // Screen readers may ask for a widget's accessible interface as soon as it exists.
    install_accessible_factories();
    QCoreApplication::setApplicationName(QString::fromUtf8(APP_NAME));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(APP_VERSION));

    // One running copy per data folder. The check comes before anything of this run
    // reads the settings, opens (or rotates) the log or writes into the data folder: a
    // copy that hands over to the running one leaves that one's files as they are.
    QString data_dir;
    try {
        data_dir = get_app_data_dir();
    } catch (...) {
        return report_startup_failure(*app, failure_text(std::current_exception()), false);
    }
    SingleInstance instance(data_dir);
    switch (instance.claim()) {
    case SingleInstance::Outcome::HandedOver:
        return 0;
    case SingleInstance::Outcome::Unanswered:
        try {
            switch_language(app.get(), QStringLiteral("auto"));
        } catch (...) {
        }
        show_message_box(nullptr, QMessageBox::Information, QString::fromUtf8(APP_NAME),
                         text::fill_placeholders(StartupText::tr("{0} is already running. Its window could not be "
                                                                 "brought to the front: open it from the notification area."),
                                                 {QString::fromUtf8(APP_NAME)}));
        return 0;
    case SingleInstance::Outcome::Claimed:
    case SingleInstance::Outcome::Unclaimed:
        break;
    }

    // Settings, logging, the module's logger. The lines logged before the log file
    // exists (an unreadable settings file) are written to it once it does.
    Settings settings;
    SettingsFileState settings_file = SettingsFileState::Absent;
    Logger* log = nullptr;
    try {
        settings = load_settings(&settings_file);
        setup_logging(settings.debug_logging);
        log = &get_logger(QStringLiteral("main"));
    } catch (...) {
        return report_startup_failure(*app, failure_text(std::current_exception()), false);
    }

    StartProgress progress;
    int exit_code = 1;
    try {
        exit_code = run(*app, instance, settings, settings_file, *log, hooks, progress);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        handle_exception(error);
        // Once the window is there, the failure ends the program as before; until then it
        // is shown.
        if (!progress.window_shown) report_startup_failure(*app, failure_text(error), progress.translated);
        exit_code = 1;
    }
    return exit_code;
}

}  // namespace keelgate
