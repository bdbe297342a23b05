// Program entry: the start-up sequence, then the Qt event loop, whose result becomes the
// process exit code. The program has no command-line options of its own: the arguments
// go to the application object unchanged.

#include "core/config.h"
#include "core/elevation.h"
#include "core/exception_hooks.h"
#include "core/i18n.h"
#include "core/logger.h"
#include "core/system_info.h"
#include "ui/application.h"
#include "ui/common/first_frame.h"
#include "ui/common/icons.h"
#include "ui/common/notifier.h"
#include "ui/common/workers.h"
#include "ui/main_window.h"
#include "ui/theme.h"
#include "utils/paths.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

using namespace keelgate;

// How long the end of the program waits for background jobs still running.
constexpr int kQuitGraceMs = 3000;

// The window icon: "resources/icons/logo.png" in the program folder.
QString window_icon_path() { return QDir(program_dir()).filePath(QStringLiteral("resources/icons/logo.png")); }

// Steps 4 to 20 of the start-up: everything once logging is on.
int run(Settings& settings, Logger& log, int& argc, char** argv) {
    // 4. From here on every unhandled error is logged.
    install_global_exception_hooks(log);

    // 5. Elevation.
    if (settings.run_as_admin && !is_running_as_admin()) {
        log.info("'Avvia sempre come amministratore' attivo: richiedo l'elevazione UAC");
        if (relaunch_as_admin()) {
            log.info("Elevazione richiesta con successo: chiudo l'istanza non elevata");
            return 0;
        }
        log.warning("Elevazione non riuscita o annullata dall'utente: proseguo senza privilegi elevati");
    }

    // 6. Write the settings back: creates the file on the first start, normalises it later.
    save_settings(settings);

    // 7-8. Start lines.
    log.info("Avvio %s v%s", APP_NAME, APP_VERSION);
    system_info::_log_system_info(log);

    // 9-10. The application object.
    Application app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromUtf8(APP_NAME));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(APP_VERSION));

    // The icon font, before anything draws an icon (the style sheet's arrow is one).
    load_icon_font();

    // 11. The one style sheet, before any widget exists.
    app.setStyleSheet(build_stylesheet());

    // 12. Window icon, when the logo lies beside the program.
    const QString icon_path = window_icon_path();
    if (QFileInfo::exists(icon_path)) QApplication::setWindowIcon(QIcon(icon_path));

    // 13. Interface language.
    switch_language(&app, settings.language);

    // 14. Main window.
    MainWindow window;
    app.set_main_window(&window);

    // 15. Tray icon, before the window shows.
    Notifier* notifier = get_notifier();
    notifier->set_window(&window);
    notifier->show_tray_icon();

    // 16-17. Show the window; once it has painted, check for the package managers (the
    // check reads the registry and may show a box: it must not hold up the first frame).
    window.show();
    call_after_first_frame(&window, [&window, &settings] { window.run_startup_dependency_check(settings); });

    // 18. The event loop. A SIGTERM handled before it began (inside a modal dialog of the
    // start-up check) closed the window already: end the loop at once.
    if (app.termination_handled()) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int exit_code = app.exec();

    // 19-20.
    log.info("Chiusura applicazione (exit code %s)", exit_code);

    // Background jobs still running get a few seconds. A thread that still runs then is
    // never destroyed under its function: the process ends here, without the clean-up of
    // objects that the thread may still be using.
    if (!JobKeeper::instance()->shut_down(kQuitGraceMs)) {
        log.warning("Chiusura: %d lavori in background ancora in corso, non attendo oltre",
                    JobKeeper::instance()->running_jobs());
        std::fflush(nullptr);
        std::_Exit(exit_code);
    }
    return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
    // SIGTERM closes the main window once the event loop runs; Ctrl+C keeps its default.
    Application::install_termination_handler();

    // 1-3. Settings, logging, the module's logger. An error here comes before the hooks
    // exist: no log line, exit code 1 (the report goes to the standard error stream).
    Settings settings;
    Logger* log = nullptr;
    try {
        settings = load_settings();
        setup_logging(settings.debug_logging);
        log = &get_logger(QStringLiteral("main"));
    } catch (...) {
        const QByteArray report = exception_report(std::current_exception()).toLocal8Bit();
        std::fprintf(stderr, "%s\n", report.constData());
        return 1;
    }

    try {
        return run(settings, *log, argc, argv);
    } catch (...) {
        handle_exception(std::current_exception());
        return 1;
    }
}
