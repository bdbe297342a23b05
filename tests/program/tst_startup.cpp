// The program's start-up, run as a user runs it: the built program in a throwaway
// environment, ended with SIGTERM (or ending by itself), judged by its exit code, its
// log and its data folder.

#include "support/data_layouts.h"
#include "support/native_forms.h"
#include "support/program_harness.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <csignal>
#include <sys/utsname.h>

using keelgate::testing::kProgramWaitMs;
using keelgate::testing::LogRecord;
using keelgate::testing::ProgramHarness;
using keelgate::testing::ProgramRun;

namespace {

// config.json as the program writes it, with some values replaced.
QByteArray config_bytes(const QList<std::pair<QString, QString>>& overrides = {}, const QString& extra = {}) {
    QList<std::pair<QByteArray, QByteArray>> changes;
    for (const auto& [key, value] : overrides) changes.append({key.toUtf8(), value.toUtf8()});
    return keelgate::testing::settings_file(changes, extra.toUtf8());
}

QString triple(const LogRecord& r) { return r.level + QLatin1Char(' ') + r.logger + QLatin1Char(' ') + r.message; }

QStringList triples(const ProgramRun& run) {
    QStringList out;
    for (const LogRecord& r : run.log) out << triple(r);
    return out;
}

QString os_line() {
    struct utsname names {};
    ::uname(&names);
    return QStringLiteral("Sistema operativo: %1 %2 (versione build ")
        .arg(QString::fromLocal8Bit(names.sysname), QString::fromLocal8Bit(names.release));
}

const QString kStarted = QStringLiteral("INFO tarvello.main Avvio Tarvello Keelgate v0.9.0");
const QString kLoggingOn = QStringLiteral("INFO tarvello Logging inizializzato (debug=False)");
const QString kClosed = QStringLiteral("INFO tarvello.main Chiusura applicazione (exit code 0)");
const QString kNoTray =
    QStringLiteral("INFO tarvello.ui.common.notifier Area di notifica non disponibile: notifiche disattivate per questa sessione");
// With the fake tools on the search path the start-up check passes and saves its flag.
const std::pair<QString, QString> kCheckPassed{QStringLiteral("startup_dependency_check_passed"), QStringLiteral("true")};
// The start-up check runs once the window has painted: tests that look at its outcome
// wait for its line before they close the program.
const QString kCheckLine = QStringLiteral("^Controllo dipendenze all'avvio");
// The tray's line: the window is about to show (no start-up check runs once it passed).
const QString kTrayLine = QStringLiteral("^Area di notifica");
const QString kToolsMissing =
    QStringLiteral("WARNING tarvello.ui.main_window Controllo dipendenze all'avvio: mancanti WinGet, Chocolatey");
const QString kAskElevation =
    QStringLiteral("INFO tarvello.main 'Avvia sempre come amministratore' attivo: richiedo l'elevazione UAC");
const QString kElevationGiven =
    QStringLiteral("INFO tarvello.main Elevazione richiesta con successo: chiudo l'istanza non elevata");
const QString kElevationFailed = QStringLiteral(
    "WARNING tarvello.main Elevazione non riuscita o annullata dall'utente: proseguo senza privilegi elevati");

// A harness that can wait for a text on the program's standard error stream.
class StderrHarness : public ProgramHarness {
public:
    bool wait_for_stderr(const QByteArray& text, int timeout_ms) {
        QElapsedTimer timer;
        timer.start();
        while (!stderr_so_far().contains(text)) {
            if (!is_running() || timer.elapsed() > timeout_ms) return false;
            poll(100);
        }
        return true;
    }
    QByteArray stderr_text() const { return stderr_so_far(); }
};

// Every file below a folder with its size and modification time: what a comparison of
// two moments shows changed.
QMap<QString, QString> folder_state(const QString& folder, const QStringList& left_out = {}) {
    QMap<QString, QString> state;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString relative = QDir(folder).relativeFilePath(it.filePath());
        if (left_out.contains(relative)) continue;
        const QFileInfo info = it.fileInfo();
        state.insert(relative, QStringLiteral("%1 bytes, %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return state;
}

const QString kHandedOver =
    QStringLiteral("INFO tarvello.main Nuovo avvio del programma sulla stessa cartella dati: porto in primo piano la finestra");
const QString kLockFile = QStringLiteral("keelgate.lock");

// A second harness on the data folder (and home) of `first`: the same user starting the
// program again.
void share_data_folder(ProgramHarness& second, const ProgramHarness& first) {
    second.with_env(QStringLiteral("LOCALAPPDATA"), first.local_appdata()).with_env(QStringLiteral("HOME"), first.home());
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void first_start_without_data_folder() {
        // Without the package managers the start-up check shows its warning box; SIGTERM
        // closes it and the window, and the program ends normally.
        ProgramHarness h;
        h.without_tool(QStringLiteral("winget")).without_tool(QStringLiteral("choco")).wait_for_log(kCheckLine);
        QVERIFY(!QFileInfo::exists(h.data_dir()));
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));

        // The settings file, created with the defaults; the check's flag stays false.
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")), config_bytes());
        QCOMPARE(QDir(h.data_dir()).entryList({QStringLiteral("config_*.tmp")}, QDir::Files), QStringList());

        // The start-up block, in order; the first load's line came before the log existed.
        const QStringList lines = triples(run);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], kLoggingOn);
        QCOMPARE(lines[1], kStarted);
        QVERIFY2(lines[2].startsWith(QStringLiteral("INFO tarvello.main ") + os_line()), qPrintable(lines[2]));
        QCOMPARE(lines[3], QStringLiteral("INFO tarvello.core.i18n Lingua di sistema 'c' non supportata, uso il default 'en'"));
        QCOMPARE(lines[4], kNoTray);
        QCOMPARE(lines[5], kToolsMissing);
        QCOMPARE(lines[6], kClosed);

        // Every line of the file ends with CR LF; standard output has the same lines.
        QVERIFY(run.log_bytes.endsWith("\r\n"));
        QCOMPARE(run.log_bytes.count("\r\n"), 7);
        QVERIFY(run.stdout_bytes.contains("INFO     | tarvello.main | Avvio Tarvello Keelgate v0.9.0"));
        QVERIFY(run.stdout_bytes.contains("Chiusura applicazione (exit code 0)"));
    }

    void first_start_with_both_package_managers() {
        ProgramHarness h;
        h.wait_for_log(kCheckLine);
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")), config_bytes({kCheckPassed}));
        const QStringList lines = triples(run);
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[4], kNoTray);
        QCOMPARE(lines[5], QStringLiteral("INFO tarvello.ui.main_window Controllo dipendenze all'avvio: WinGet e Chocolatey "
                                          "presenti, non verrà ripetuto ai prossimi avvii"));
        QCOMPARE(lines[6], kClosed);
    }

    void second_start_keeps_the_log_and_normalises_the_settings() {
        ProgramHarness h;
        h.with_config(config_bytes({{QStringLiteral("language"), QStringLiteral("\"xx\"")},
                                    {QStringLiteral("debug_logging"), QStringLiteral("1")}},
                                   QStringLiteral("\"legacy_option\": \"on\"")))
            .wait_for_log(kCheckLine);
        const ProgramRun first = h.run();
        QVERIFY2(first.exit_code == 0, qPrintable(first.describe()));
        // Unknown key gone, wrongly typed value back to its default, other values kept.
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")),
                 config_bytes({{QStringLiteral("language"), QStringLiteral("\"xx\"")}, kCheckPassed}));
        QVERIFY(first.lines(QStringLiteral("tarvello.core.i18n")).contains(
            QStringLiteral("WARNING Lingua configurata 'xx' non valida, uso 'en'")));

        h.wait_for_log(QStringLiteral("^Avvio "));
        const ProgramRun second = h.run();
        QVERIFY2(second.exit_code == 0, qPrintable(second.describe()));
        QCOMPARE(triples(second).first(), kLoggingOn);
        QCOMPARE(triples(second).last(), kClosed);
        // The earlier run's lines are still in the file.
        QCOMPARE(h.read_data_file(QStringLiteral("logs/app.log")), first.log_bytes + second.log_bytes);
    }

    void debug_logging_from_the_settings() {
        ProgramHarness h;
        h.with_config(config_bytes({{QStringLiteral("debug_logging"), QStringLiteral("true")}}));
        const ProgramRun run = h.run();
        QVERIFY2(run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(triples(run).first(), QStringLiteral("INFO tarvello Logging inizializzato (debug=True)"));
        QVERIFY(run.has_message(QStringLiteral("Config salvato correttamente")));
    }

    void elevation_that_goes_on_unelevated_data() {
        QTest::addColumn<QString>("fake_admin");
        QTest::addColumn<QString>("runas_result");
        QTest::addColumn<QStringList>("expected");  // the lines between set-up and start line
        QTest::addColumn<int>("shell_calls");

        QTest::newRow("already elevated") << QStringLiteral("1") << QStringLiteral("42") << QStringList() << 0;
        QTest::newRow("relaunch refused") << QStringLiteral("0") << QStringLiteral("5")
                                          << QStringList{kAskElevation,
                                                         QStringLiteral("WARNING tarvello.core.elevation Richiesta di elevazione "
                                                                        "non riuscita o annullata (codice 5)"),
                                                         kElevationFailed}
                                          << 1;
        QTest::newRow("shell failure") << QStringLiteral("0") << QStringLiteral("error")
                                       << QStringList{kAskElevation,
                                                      QStringLiteral("WARNING tarvello.core.elevation Impossibile richiedere "
                                                                     "l'elevazione: [WinError 127] The specified procedure "
                                                                     "could not be found"),
                                                      kElevationFailed}
                                       << 1;
    }
    void elevation_that_goes_on_unelevated() {
        QFETCH(QString, fake_admin);
        QFETCH(QString, runas_result);
        QFETCH(QStringList, expected);
        QFETCH(int, shell_calls);
        ProgramHarness h;
        h.with_config(config_bytes({{QStringLiteral("run_as_admin"), QStringLiteral("true")}},
                                   QStringLiteral("\"legacy_option\": 1")))
            .with_env(QStringLiteral("KEELGATE_FAKE_ADMIN"), fake_admin)
            .with_env(QStringLiteral("KEELGATE_FAKE_RUNAS_RESULT"), runas_result)
            .wait_for_log(kCheckLine);
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));

        const QStringList lines = triples(run);
        QCOMPARE(lines.first(), kLoggingOn);
        const qsizetype started = lines.indexOf(kStarted);
        QVERIFY2(started > 0, qPrintable(run.describe()));
        QCOMPARE(lines.mid(1, started - 1), expected);
        QCOMPARE(lines.last(), kClosed);
        QCOMPARE(h.shell_calls().size(), shell_calls);
        // Start-up went on, so the settings were written back (normalised).
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")),
                 config_bytes({{QStringLiteral("run_as_admin"), QStringLiteral("true")}, kCheckPassed}));
    }

    void elevated_copy_started() {
        ProgramHarness h;
        const QByteArray config =
            config_bytes({{QStringLiteral("run_as_admin"), QStringLiteral("true")}}, QStringLiteral("\"legacy_option\": 1"));
        h.with_config(config)
            .with_env(QStringLiteral("KEELGATE_FAKE_ADMIN"), QStringLiteral("0"))
            .with_env(QStringLiteral("KEELGATE_FAKE_RUNAS_RESULT"), QStringLiteral("42"))
            .with_arguments({QStringLiteral("first"), QStringLiteral("-platformpluginpath"), QStringLiteral("/nowhere/plugins"),
                             QStringLiteral("with blank"), QStringLiteral("--style=fusion"), QStringLiteral("ends\\")});
        const QDateTime written = QFileInfo(h.data_path(QStringLiteral("config.json"))).lastModified();
        QTest::qSleep(20);  // a rewrite would show in the modification time

        const ProgramRun run = h.run_to_exit();
        QVERIFY2(!run.timed_out && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(triples(run), (QStringList{kLoggingOn, kAskElevation, kElevationGiven}));

        // The settings file was not rewritten by this process.
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")), config);
        QCOMPARE(QFileInfo(h.data_path(QStringLiteral("config.json"))).lastModified(), written);

        // One "runas" call for the program itself, with its own arguments only (none of
        // Qt's options), joined so they split back as they were.
        const QList<QStringList> calls = h.shell_calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0], (QStringList{QStringLiteral("runas"), QFileInfo(h.program()).canonicalFilePath(),
                                        QStringLiteral("first \"with blank\" ends\\")}));
    }

    void corrupt_settings_file_is_kept_aside() {
        ProgramHarness h;
        const QByteArray corrupt = "{\r\n  \"theme\": \"dark\",\r\n  \"language\": \"it\"\r\n";  // cut short
        h.with_config(corrupt).wait_for_log(kCheckLine);
        const ProgramRun run = h.run();
        QVERIFY2(run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")), config_bytes({kCheckPassed}));
        QCOMPARE(h.read_data_file(QStringLiteral("config.json.bad")), corrupt);
        // The load came before logging: its warning went to standard error, and to the log
        // once it was opened, as its first line, before the set-up line.
        QVERIFY2(run.stderr_bytes.contains("Config non leggibile o corrotto ("), run.stderr_bytes.constData());
        const QStringList lines = triples(run);
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("WARNING tarvello.config Config non leggibile o corrotto (")),
                 qPrintable(run.describe()));
        QVERIFY2(lines.value(0).endsWith(QStringLiteral("), uso i default")), qPrintable(lines.value(0)));
        QCOMPARE(lines.value(1), kLoggingOn);
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^Config non leggibile o corrotto"))).size(), 1);
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^Config non leggibile conservato come .*config\\.json\\.bad$")))
                     .size(),
                 1);
        QVERIFY(triples(run).contains(kStarted));
    }

    void settings_file_that_cannot_be_read_is_left_as_it_is() {
        // The user's settings in a file the program may not read (its permissions; on
        // Windows also another program's lock): the program runs on the defaults in memory,
        // says so, and neither the start-up nor the start-up check writes over the file.
        ProgramHarness h;
        const QByteArray users = config_bytes({{QStringLiteral("language"), QStringLiteral("\"it\"")},
                                               {QStringLiteral("scan_on_startup"), QStringLiteral("true")}});
        h.with_config(users).with_permission_bits_binding().wait_for_log(
            QStringLiteral("^Impossibile salvare l'esito del controllo dipendenze: "));
        QVERIFY(QFile::setPermissions(h.data_path(QStringLiteral("config.json")), QFileDevice::Permissions()));
        const ProgramRun run = h.run();
        QVERIFY(QFile::setPermissions(h.data_path(QStringLiteral("config.json")), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY2(run.marker_seen && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));

        const QString read_error =
            QStringLiteral("[Errno 13] Permission denied: '%1'").arg(QDir::toNativeSeparators(h.data_path(QStringLiteral("config.json"))));
        // The load came before logging: its warning went to standard error, and to the log
        // once it was opened.
        const QString load_line = QStringLiteral("Config non leggibile o corrotto (%1), uso i default").arg(read_error);
        QVERIFY2(run.stderr_bytes.contains(load_line.toUtf8()), run.stderr_bytes.constData());
        const QStringList lines = triples(run);
        QCOMPARE(lines.value(0), QStringLiteral("WARNING tarvello.config ") + load_line);
        QCOMPARE(lines.value(1), kLoggingOn);
        QCOMPARE(lines.value(2), QStringLiteral("WARNING tarvello.main Config non leggibile all'avvio: uso i valori di default in "
                                                "memoria, il file resta com'è"));
        QCOMPARE(lines.value(3), kStarted);
        // The start-up check's save is refused for the same reason.
        QCOMPARE(lines.filter(QStringLiteral("WARNING tarvello.ui.main_window Impossibile salvare l'esito del controllo dipendenze: ") +
                              read_error).size(),
                 1);
        // Later reads of the settings say why they give the defaults; nothing tried a save.
        for (const QString& line : lines.filter(QStringLiteral(" tarvello.config ")))
            QCOMPARE(line, QStringLiteral("WARNING tarvello.config Config non leggibile o corrotto (%1), uso i default").arg(read_error));
        QCOMPARE(lines.last(), kClosed);
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")), users);
        QCOMPARE(QDir(h.data_dir()).entryList({QStringLiteral("config*")}, QDir::Files), QStringList{QStringLiteral("config.json")});
    }

    void settings_folder_in_the_way_does_not_end_the_start() {
        ProgramHarness h;
        // A folder where the file should be: it can be neither read nor replaced, and the
        // start goes on with the defaults.
        QVERIFY(QDir().mkpath(h.data_path(QStringLiteral("config.json/inside"))));
        h.wait_for_log(QStringLiteral("^Impossibile salvare l'esito del controllo dipendenze: "));
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
        const QStringList lines = triples(run);
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("WARNING tarvello.config Config non leggibile o corrotto ([Errno 21] "
                                                          "Is a directory: ")),
                 qPrintable(lines.value(0)));
        QCOMPARE(lines.value(1), kLoggingOn);
        QCOMPARE(lines.value(2), QStringLiteral("WARNING tarvello.main Config non leggibile all'avvio: uso i valori di default in "
                                                "memoria, il file resta com'è"));
        QCOMPARE(lines.value(3), kStarted);
        // The start-up check cannot remember its result either: it runs again next time.
        QCOMPARE(lines.filter(QStringLiteral("WARNING tarvello.ui.main_window Impossibile salvare l'esito del controllo dipendenze: "
                                             "[Errno 21] Is a directory: ")).size(), 1);
        QCOMPARE(lines.last(), kClosed);
        for (const LogRecord& r : run.log) QVERIFY2(r.level != QStringLiteral("CRITICAL"), qPrintable(r.message));
        QVERIFY(QFileInfo(h.data_path(QStringLiteral("config.json/inside"))).isDir());
        QCOMPARE(QDir(h.data_dir()).entryList({QStringLiteral("config_*.tmp")}, QDir::Files), QStringList());
    }

    void data_folder_that_cannot_be_made_ends_before_logging() {
        StderrHarness h;
        // LOCALAPPDATA names a file: no folder can be made below it.
        const QString blocker = QDir(h.root()).filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        h.with_env(QStringLiteral("LOCALAPPDATA"), blocker);
        // The program has no console on Windows: it shows the reason in a box (read on a
        // display by tst_startup_gui) and ends with exit code 1 once the box is closed,
        // here by SIGTERM. The reason goes to the standard error stream as well.
        const QString reason = QStringLiteral("%1: '%2'").arg(keelgate::testing::path_through_a_file_text(),
                                                              keelgate::testing::program_path(blocker, QStringLiteral("Tarvello")));
        QVERIFY(h.start());
        QVERIFY2(h.wait_for_stderr(reason.toUtf8(), kProgramWaitMs), h.stderr_text().constData());
        h.send_signal(SIGTERM);
        const ProgramRun run = h.finish(kProgramWaitMs);
        QVERIFY2(!run.timed_out && !run.crashed && run.exit_code == 1, qPrintable(run.describe()));
        QVERIFY(run.log_bytes.isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(blocker).filePath(QStringLiteral("Tarvello"))));
        QVERIFY(!run.stdout_bytes.contains("Eccezione non gestita"));
    }

    void missing_resources_are_no_failure() {
        ProgramHarness h;
        // The program alone in a folder, without "resources" beside it.
        const QString bare = QDir(h.root()).filePath(QStringLiteral("bare"));
        QVERIFY(QDir().mkpath(bare));
        const QString copy = QDir(bare).filePath(QStringLiteral("TarvelloKeelgate"));
        QVERIFY(QFile::copy(h.program(), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::permissions(h.program())));
        h.with_program(copy);
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY(triples(run).contains(kStarted));
        QCOMPARE(triples(run).last(), kClosed);
        // Without the icon font the icons stay empty, without the English catalogue the
        // counted texts keep their plural form: one warning says so each, nothing worse.
        for (const LogRecord& r : run.log) {
            if (r.logger == QLatin1String("tarvello.ui.common.icons")) {
                QCOMPARE(r.level, QStringLiteral("WARNING"));
                QVERIFY2(r.message.startsWith(QStringLiteral("Font delle icone non caricato (")), qPrintable(r.message));
                continue;
            }
            if (r.logger == QLatin1String("tarvello.core.i18n") && r.level == QLatin1String("WARNING")) {
                QCOMPARE(r.message, QStringLiteral("File di traduzione mancante (tarvello_en.qm)"));
                continue;
            }
            QVERIFY2(r.level == QLatin1String("INFO"), qPrintable(triple(r)));
        }
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^Font delle icone"))).size(), 1);
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^File di traduzione mancante"))).size(), 1);
    }

    void interface_language_from_settings_and_locale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("auto, Italian system") << QStringLiteral("it_IT.UTF-8") << QStringLiteral("auto")
                                              << QStringList{QStringLiteral("INFO Lingua di sistema rilevata: 'it'"),
                                                             QStringLiteral("INFO Lingua applicata: 'it' (2 translator installati)")};
        QTest::newRow("auto, Portuguese system") << QStringLiteral("pt_PT.UTF-8") << QStringLiteral("auto")
                                                 << QStringList{QStringLiteral("INFO Lingua di sistema rilevata: portoghese (pt_PT) -> 'pt_BR'"),
                                                                QStringLiteral("INFO Lingua applicata: 'pt_BR' (2 translator installati)")};
        QTest::newRow("configured Swedish") << QStringLiteral("C.UTF-8") << QStringLiteral("sv")
                                            << QStringList{QStringLiteral("INFO Lingua applicata: 'sv' (2 translator installati)")};
        QTest::newRow("configured English") << QStringLiteral("de_DE.UTF-8") << QStringLiteral("en") << QStringList();
    }
    void interface_language_from_settings_and_locale() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        ProgramHarness h;
        h.with_env(QStringLiteral("LC_ALL"), locale)
            .with_config(config_bytes({{QStringLiteral("language"), QLatin1Char('"') + language + QLatin1Char('"')}}));
        const ProgramRun run = h.run();
        QVERIFY2(run.exit_code == 0, qPrintable(run.describe()));
        QStringList lines = run.lines(QStringLiteral("tarvello.core.i18n"));
        // Qt's translations folder is this machine's.
        for (QString& line : lines) {
            line.replace(QRegularExpression(QStringLiteral("\\(cercata in .*\\)$")), QStringLiteral("(cercata in %1)"));
        }
        QCOMPARE(lines, expected);
    }

    // What a write cut short leaves in the data folder (the program killed between its
    // temporary file and the move over the target) is removed at the next start; only
    // those temporary files, nothing else.
    void leftover_temp_files_removed_at_start_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("settings") << "config_a1B2c3.tmp" << true;
        QTest::newRow("favourites") << "favorites_QwErTy.tmp" << true;
        QTest::newRow("ignore rules") << "ignored_apps_000000.tmp" << true;
        QTest::newRow("last scan") << "last_scan_AbCdEf.tmp" << true;
        QTest::newRow("installed index") << "installed_index_zZ9yY8.tmp" << true;
        QTest::newRow("another name") << "notes_a1B2c3.tmp" << false;
        QTest::newRow("five characters") << "config_a1B2c.tmp" << false;
        QTest::newRow("seven characters") << "config_a1B2c3d.tmp" << false;
        QTest::newRow("not a letter or digit") << "config_a1-2c3.tmp" << false;
        QTest::newRow("another letter case") << "Config_a1B2c3.tmp" << false;
        QTest::newRow("another extension") << "config_a1B2c3.TMP" << false;
        QTest::newRow("more after it") << "config_a1B2c3.tmp.bak" << false;
        QTest::newRow("the target's own name") << "favorites.tmp" << false;
        QTest::newRow("a copy kept aside") << "favorites.json.bad" << false;
    }
    void leftover_temp_files_removed_at_start() {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        ProgramHarness h;
        h.with_config(config_bytes({kCheckPassed})).with_data_file(name, "left behind");
        // A folder of such a name is no file of a write: it stays.
        h.with_data_file(QStringLiteral("favorites_Folder.tmp/inside"), "kept");
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(QFileInfo::exists(QDir(h.data_dir()).filePath(name)), !removed);
        QVERIFY(QFileInfo(QDir(h.data_dir()).filePath(QStringLiteral("favorites_Folder.tmp"))).isDir());
        const QString line = QStringLiteral("INFO tarvello.main Rimosso il file temporaneo di un salvataggio interrotto: ") + name;
        QCOMPARE(triples(run).contains(line), removed);
        // What the program wrote itself is in place.
        QCOMPARE(h.read_data_file(QStringLiteral("config.json")), config_bytes({kCheckPassed}));
    }

    void sigterm_closes_the_window_and_ends_normally() {
        // SIGTERM as soon as the first line is written: the start-up still completes,
        // and the window closes once the event loop runs.
        ProgramHarness h;
        h.wait_for_log(QStringLiteral("^Logging inizializzato"));
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY(triples(run).contains(kNoTray));
        QCOMPARE(triples(run).last(), kClosed);
    }

    // ---- one running copy per data folder ------------------------------------------

    void second_start_hands_over_to_the_running_copy() {
        ProgramHarness first;
        first.with_config(config_bytes({kCheckPassed}));
        QVERIFY(first.start());
        QVERIFY(first.wait_for_log_message(QRegularExpression(kTrayLine), kProgramWaitMs));
        // A save of the running copy under way: its temporary file, which the sweep of
        // a start would remove.
        QFile saving(first.data_path(QStringLiteral("favorites_AbC123.tmp")));
        QVERIFY(saving.open(QIODevice::WriteOnly) && saving.write("[]") == 2);
        saving.close();
        QVERIFY(QFileInfo::exists(first.data_path(kLockFile)));
        const QMap<QString, QString> before = folder_state(first.data_dir(), {QStringLiteral("logs/app.log")});
        const QByteArray log_before = first.read_data_file(QStringLiteral("logs/app.log"));
        QTest::qSleep(20);  // a rewrite would show in the modification times

        ProgramHarness second;
        share_data_folder(second, first);
        const ProgramRun run = second.run_to_exit();
        QVERIFY2(!run.timed_out && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY2(!run.stdout_bytes.contains(" | "), run.stdout_bytes.constData());

        // The running copy brings its window up and says so; the second wrote nothing.
        QVERIFY(first.wait_for_log_message(QRegularExpression(QStringLiteral("^Nuovo avvio del programma")), kProgramWaitMs));
        QCOMPARE(folder_state(first.data_dir(), {QStringLiteral("logs/app.log")}), before);
        const QByteArray log_after = first.read_data_file(QStringLiteral("logs/app.log"));
        QVERIFY(log_after.startsWith(log_before));
        const QList<LogRecord> added = keelgate::testing::parse_log(log_after.mid(log_before.size()));
        QCOMPARE(added.size(), 1);
        QCOMPARE(triple(added.first()), kHandedOver);

        // The running copy goes on and ends as usual, giving its claim up.
        first.send_signal(SIGTERM);
        const ProgramRun ended = first.finish(kProgramWaitMs);
        QVERIFY2(!ended.timed_out && ended.exit_code == 0, qPrintable(ended.describe()));
        QCOMPARE(triples(ended).last(), kClosed);
        QVERIFY(!QFileInfo::exists(first.data_path(kLockFile)));
    }

    void start_on_another_data_folder_runs_beside() {
        ProgramHarness first;
        QVERIFY(first.start());
        QVERIFY(first.wait_for_log_message(QRegularExpression(kCheckLine), kProgramWaitMs));

        // The same user, another data folder.
        ProgramHarness second;
        second.with_env(QStringLiteral("HOME"), first.home()).wait_for_log(kCheckLine);
        const ProgramRun run = second.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY(triples(run).contains(kStarted));
        QCOMPARE(triples(run).last(), kClosed);

        first.send_signal(SIGTERM);
        const ProgramRun ended = first.finish(kProgramWaitMs);
        QVERIFY2(ended.exit_code == 0, qPrintable(ended.describe()));
        QVERIFY2(!triples(ended).contains(kHandedOver), qPrintable(ended.describe()));
    }

    void claim_of_a_killed_copy_is_taken_over() {
        ProgramHarness h;
        QVERIFY(h.start());
        QVERIFY(h.wait_for_log_message(QRegularExpression(kCheckLine), kProgramWaitMs));
        h.send_signal(SIGKILL);
        const ProgramRun killed = h.finish(kProgramWaitMs);
        QVERIFY2(killed.crashed, qPrintable(killed.describe()));
        // The claim is still there, of a process that no longer runs.
        QVERIFY(QFileInfo::exists(h.data_path(kLockFile)));

        h.wait_for_log(kTrayLine);
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY(triples(run).contains(kStarted));
        QCOMPARE(triples(run).last(), kClosed);
        QVERIFY(!QFileInfo::exists(h.data_path(kLockFile)));
    }

    void elevated_copy_takes_the_claim_over() {
        // The first copy asks for an elevated copy and ends; the elevated copy (the
        // stand-in starts none: the test starts it, as the shell would) runs normally.
        ProgramHarness h;
        const QByteArray config = config_bytes({{QStringLiteral("run_as_admin"), QStringLiteral("true")}, kCheckPassed});
        h.with_config(config)
            .with_env(QStringLiteral("KEELGATE_FAKE_ADMIN"), QStringLiteral("0"))
            .with_env(QStringLiteral("KEELGATE_FAKE_RUNAS_RESULT"), QStringLiteral("42"));
        const ProgramRun asked = h.run_to_exit();
        QVERIFY2(!asked.timed_out && asked.exit_code == 0, qPrintable(asked.describe()));
        QCOMPARE(triples(asked), (QStringList{kLoggingOn, kAskElevation, kElevationGiven}));
        QVERIFY(!QFileInfo::exists(h.data_path(kLockFile)));

        h.with_env(QStringLiteral("KEELGATE_FAKE_ADMIN"), QStringLiteral("1")).wait_for_log(QStringLiteral("^Sistema operativo"));
        QVERIFY(h.start());
        QVERIFY(h.wait_for_log_message(QRegularExpression(QStringLiteral("^Sistema operativo")), kProgramWaitMs));
        // A further start hands over to the elevated copy.
        ProgramHarness third;
        share_data_folder(third, h);
        const ProgramRun handed = third.run_to_exit();
        QVERIFY2(!handed.timed_out && handed.exit_code == 0, qPrintable(handed.describe()));
        QVERIFY(h.wait_for_log_message(QRegularExpression(QStringLiteral("^Nuovo avvio del programma")), kProgramWaitMs));
        h.send_signal(SIGTERM);
        const ProgramRun elevated = h.finish(kProgramWaitMs);
        QVERIFY2(elevated.exit_code == 0, qPrintable(elevated.describe()));
        QVERIFY(triples(elevated).contains(kStarted));
        QCOMPARE(h.shell_calls().size(), 1);
    }

    void refused_elevation_keeps_the_claim() {
        ProgramHarness h;
        h.with_config(config_bytes({{QStringLiteral("run_as_admin"), QStringLiteral("true")}, kCheckPassed}))
            .with_env(QStringLiteral("KEELGATE_FAKE_ADMIN"), QStringLiteral("0"))
            .with_env(QStringLiteral("KEELGATE_FAKE_RUNAS_RESULT"), QStringLiteral("5"));
        QVERIFY(h.start());
        QVERIFY(h.wait_for_log_message(QRegularExpression(kTrayLine), kProgramWaitMs));
        ProgramHarness second;
        share_data_folder(second, h);
        const ProgramRun handed = second.run_to_exit();
        QVERIFY2(!handed.timed_out && handed.exit_code == 0, qPrintable(handed.describe()));
        QVERIFY(h.wait_for_log_message(QRegularExpression(QStringLiteral("^Nuovo avvio del programma")), kProgramWaitMs));
        h.send_signal(SIGTERM);
        const ProgramRun run = h.finish(kProgramWaitMs);
        QVERIFY2(run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY(triples(run).contains(kElevationFailed));
        QCOMPARE(triples(run).last(), kClosed);
    }

    // ---- data files that could not be read --------------------------------------------

    void unreadable_favorites_file_is_kept_aside_once() {
        ProgramHarness h;
        const QByteArray corrupt = "[{\"name\": \"Cut short\", ";
        h.with_config(config_bytes({kCheckPassed}))
            .with_data_file(QStringLiteral("favorites.json"), corrupt)
            .wait_for_log(QStringLiteral("^File preferiti non leggibile conservato come "));
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
        const QString copy = keelgate::testing::program_data_path(h.local_appdata(), QStringLiteral("favorites.json.bad"));
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^File preferiti non leggibile \\(.+\\)$"))).size(), 1);
        QCOMPARE(run.lines(QStringLiteral("tarvello.core.favorites_manager"))
                     .filter(QStringLiteral("WARNING File preferiti non leggibile conservato come ") + copy)
                     .size(),
                 1);
        QCOMPARE(h.read_data_file(QStringLiteral("favorites.json.bad")), corrupt);

        // The next start reads the file again without a fault, and says nothing about it.
        h.wait_for_log(kTrayLine);
        const ProgramRun again = h.run();
        QVERIFY2(again.marker_seen && again.exit_code == 0, qPrintable(again.describe()));
        QVERIFY2(again.find(QRegularExpression(QStringLiteral("^File preferiti"))).isEmpty(), qPrintable(again.describe()));
        QCOMPARE(h.read_data_file(QStringLiteral("favorites.json.bad")), corrupt);
    }

    void ctrl_c_keeps_its_default_and_is_not_logged() {
        ProgramHarness h;
        QVERIFY(h.start());
        QVERIFY(h.wait_for_log_message(QRegularExpression(QStringLiteral("^Area di notifica")), kProgramWaitMs));
        h.send_signal(SIGINT);
        const ProgramRun run = h.finish(kProgramWaitMs);
        QVERIFY2(!run.timed_out && run.crashed, qPrintable(run.describe()));
        QVERIFY(run.find(QRegularExpression(QStringLiteral("Eccezione|Chiusura"))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
