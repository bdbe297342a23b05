// What the start tells the user on the screen, read through the accessibility bus as a
// screen reader reads it: the box of a start that cannot go on (a file where the data
// folder belongs), and the boxes over the main window about a settings file and a
// favourites file that could not be read, once each, naming the copy kept of them; in
// English and in German.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/gui_steps.h"
#include "support/native_forms.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTranslator>

using keelgate::testing::Accessible;
using keelgate::testing::box_text;
using keelgate::testing::dismiss_box;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::ProgramRun;
using keelgate::testing::verify_clean_exit;
using keelgate::testing::wait_for_box;

namespace {

// The program in a language: the system's (the settings say "auto" or cannot be read).
void speak(GuiProgram& program, const QString& code) {
    const QString locale = code == QLatin1String("de") ? QStringLiteral("de_DE.UTF-8") : QStringLiteral("C.UTF-8");
    program.with_env(QStringLiteral("LC_ALL"), locale).with_env(QStringLiteral("LANG"), locale);
}

// A text of the start as the program shows it in `code`.
QString shown(const QString& code, const char* source) {
    QTranslator catalogue;
    if (code != QLatin1String("en") && !keelgate::testing::load_catalogue(catalogue, code)) return QString::fromUtf8(source);
    return keelgate::testing::shown_text(catalogue, "Startup", source);
}

QString filled(QString text, const QStringList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) text.replace(QStringLiteral("{%1}").arg(i), values.at(i));
    return text;
}

}  // namespace

class TestStartupGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void start_that_cannot_go_on_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("de") << QStringLiteral("de");
    }
    void start_that_cannot_go_on() {
        QFETCH(QString, code);
        GuiProgram program;
        speak(program, code);
        // A file where the data folder's parent belongs.
        const QString blocker = QDir(program.root()).filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        program.with_env(QStringLiteral("LOCALAPPDATA"), blocker);
        QVERIFY(program.start());

        const Accessible box = wait_for_box(program, shown(code, "Start-up failed"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        const QString reason = QStringLiteral("%1: '%2'").arg(keelgate::testing::path_through_a_file_text(),
                                                              keelgate::testing::program_path(blocker, QStringLiteral("Tarvello")));
        const QString expected = filled(shown(code, "{0} could not start:\n{1}"), {QStringLiteral("Tarvello Keelgate"), reason});
        QVERIFY2(box_text(box).contains(expected), qPrintable(box_text(box)));
        QVERIFY(program.save_screenshot(QStringLiteral("gui_startup_failure_") + code, box));

        QVERIFY(dismiss_box(program, box));
        const ProgramRun run = program.finish(kGuiTimeoutMs);
        QVERIFY2(!run.timed_out && !run.crashed && run.exit_code == 1, qPrintable(run.describe()));
        QVERIFY(run.log_bytes.isEmpty());
    }

    void unreadable_data_files_are_told_once_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("de") << QStringLiteral("de");
    }
    void unreadable_data_files_are_told_once() {
        QFETCH(QString, code);
        GuiProgram program;
        speak(program, code);
        const QByteArray settings = "{\r\n  \"theme\": \"dark\",\r\n";  // cut short
        const QByteArray favorites = "[{\"name\": \"Cut short\", ";
        program.with_config(settings).with_data_file(QStringLiteral("favorites.json"), favorites);
        QVERIFY(program.start());
        QVERIFY2(program.main_window().is_valid(), qPrintable(program.failure()));

        // One box for each file, over the window, naming the copy in the system's form.
        const struct {
            const char* title;
            const char* text;
            QString copy;
            QString shot;
        } boxes[] = {
            {"Settings file unreadable",
             "The settings file could not be read, so the default settings are used. Its content was kept as:\n{0}",
             keelgate::testing::program_data_path(program.local_appdata(), QStringLiteral("config.json.bad")),
             QStringLiteral("gui_startup_settings_unreadable_") + code},
            {"Favorites file unreadable",
             "The favorites file could not be read, so the list of favorites is empty. Its content was kept as:\n{0}",
             keelgate::testing::program_data_path(program.local_appdata(), QStringLiteral("favorites.json.bad")),
             QStringLiteral("gui_startup_favorites_unreadable_") + code},
        };
        QStringList seen;
        for (int i = 0; i < 2; ++i) {
            // The favourites are read in the background: either box may come first.
            Accessible box;
            QVERIFY2(program.wait_until(
                         [&] {
                             for (const auto& b : boxes) {
                                 if (seen.contains(QString::fromUtf8(b.title))) continue;
                                 const Accessible found = program.application().find(
                                     {.role = QStringLiteral("alert message"), .name = shown(code, b.title)});
                                 if (found.is_valid()) return true;
                             }
                             return false;
                         },
                         QStringLiteral("a box about an unreadable file")),
                     qPrintable(program.failure()));
            for (const auto& b : boxes) {
                if (seen.contains(QString::fromUtf8(b.title))) continue;
                box = program.application().find({.role = QStringLiteral("alert message"), .name = shown(code, b.title)});
                if (!box.is_valid()) continue;
                QVERIFY2(box_text(box).contains(filled(shown(code, b.text), {b.copy})), qPrintable(box_text(box)));
                QVERIFY(program.save_screenshot(b.shot, box));
                seen << QString::fromUtf8(b.title);
                break;
            }
            QVERIFY(box.is_valid());
            QVERIFY(dismiss_box(program, box));
        }
        QCOMPARE(program.read_data_file(QStringLiteral("config.json.bad")), settings);
        QCOMPARE(program.read_data_file(QStringLiteral("favorites.json.bad")), favorites);
        QVERIFY(program.close_main_window());
        ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        // The reasons are in the log.
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^Config non leggibile o corrotto \\(.+\\), uso i default$"))).size(), 1);
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^File preferiti non leggibile \\(.+\\)$"))).size(), 1);

        // The next start has nothing to tell: the window, and no box over it once the
        // start-up check (made to run again) has spoken; the log, which has a line for
        // each file kept aside, has none.
        program.with_config(keelgate::testing::settings_file({}));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.wait_until(
                     [&] {
                         return program.read_data_file(QStringLiteral("logs/app.log")).count("Controllo dipendenze all'avvio") >= 2;
                     },
                     QStringLiteral("the start-up check of the second start")),
                 qPrintable(program.failure()));
        QVERIFY(!program.application().find({.role = QStringLiteral("alert message")}).is_valid());
        QVERIFY(program.close_main_window());
        run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        QVERIFY(run.find(QRegularExpression(QStringLiteral("non leggibile"))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStartupGui)
#include "tst_startup_gui.moc"
