// The built program's data files between its pages, used on an X display as a user uses
// it: the settings changed by the start-up check and by the settings page at once, a
// settings file it may not read, an ignore rule that cannot be written, an import above
// the size limit, a list of 10,000 favourites that leaves the window answering, the
// favourites kept in memory, and a favourites file it may not read.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/gui_steps.h"
#include "support/log_reading.h"
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <csignal>

using keelgate::testing::Accessible;
using keelgate::testing::box_text;
using keelgate::testing::dismiss_box;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::open_page;
using keelgate::testing::ProgramRun;
using keelgate::testing::shown_button;
using keelgate::testing::shown_label;
using keelgate::testing::verify_clean_exit;
using keelgate::testing::wait_for_box;
using keelgate::testing::wait_for_in_popup;

namespace {

const QString kInstalledData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps");
const QString kCounts = QStringLiteral("5 applications found | 3 to update");
const QString kCheckLine = QStringLiteral("^Controllo dipendenze all'avvio");

// The settings of a later start (the start-up check has passed), with `changes`.
QByteArray config(QList<std::pair<QByteArray, QByteArray>> changes = {}) {
    changes.append(std::pair<QByteArray, QByteArray>("startup_dependency_check_passed", "true"));
    return keelgate::testing::settings_file(changes);
}

// One member of a settings file, in its JSON form ("true"), for failure messages that
// name what differs.
QString setting(const QByteArray& file, const char* key) {
    const QJsonValue value = QJsonDocument::fromJson(file).object().value(QLatin1String(key));
    return value.isUndefined() ? QStringLiteral("(absent)") : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Whether the log holds a message matching `pattern` now.
bool logged(const GuiProgram& program, const QString& pattern) {
    const QRegularExpression expression(pattern);
    for (const keelgate::testing::LogRecord& record : keelgate::testing::read_log_records(program.log_path(), 0))
        if (expression.match(record.message).hasMatch()) return true;
    return false;
}

// The files of the data folder whose names match a wildcard ("*.tmp").
QStringList data_files(const GuiProgram& program, const QString& pattern) {
    return QDir(program.data_dir()).entryList({pattern}, QDir::Files | QDir::Hidden);
}

// A file that nobody may change while this lives, not even root (the "immutable"
// attribute); when the file system or the rights do not allow it, error() says why.
class ImmutableFile {
public:
    explicit ImmutableFile(QString path) : path_(std::move(path)) {
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), path_});
        if (!chattr.waitForFinished(30000) || chattr.exitStatus() != QProcess::NormalExit || chattr.exitCode() != 0) {
            error_ = QStringLiteral("chattr +i %1: %2%3")
                         .arg(path_, chattr.errorString(), QString::fromLocal8Bit(chattr.readAllStandardError()));
        }
    }
    ~ImmutableFile() {
        if (error_.isEmpty()) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    QString error() const { return error_; }

private:
    QString path_;
    QString error_;
};

// "favorites.json" with `count` favourites, named "Favourite 00000" and on.
QByteArray favorites_file(int count) {
    QByteArray out = "[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(5, '0');
        out += (i ? ",\r\n" : "\r\n") + QByteArray("  {\"name\": \"Favourite ") + n + "\", \"package_id\": \"Keelgate.Fav" + n +
               "\", \"source\": \"winget\", \"description\": \"\"}";
    }
    return out + "\r\n]";
}

// The package identifiers of a favourites file, in file order ("(not JSON)" when the
// file holds none).
QStringList favourite_ids(const QByteArray& file) {
    const QJsonDocument document = QJsonDocument::fromJson(file);
    if (!document.isArray()) return {QStringLiteral("(not JSON)")};
    QStringList ids;
    for (const QJsonValue& entry : document.array()) ids << entry.toObject().value(QStringLiteral("package_id")).toString();
    return ids;
}

// Right-clicks the card of `name` (its name label) and chooses `entry` in its menu.
bool choose_in_card_menu(GuiProgram& program, const Accessible& window, const QString& name, const QString& entry) {
    const Accessible label = program.wait_for(shown_label(name), window);
    if (!label.is_valid() || !program.click(label, 3)) return false;
    const Accessible item = wait_for_in_popup(program, {.role = QStringLiteral("menu item"), .name = entry});
    return item.is_valid() && program.click(item);
}

}  // namespace

class TestProgramStateFilesGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The start-up check for the package managers saves what it found while the user
    // changes a setting: both are kept, and a later change keeps the check's too.
    void startup_check_and_a_settings_change_both_kept() {
        // The check's look-up is held at a gate until the settings page has saved its change.
        GuiProgram program;
        const QString gate = QDir(program.root()).filePath(QStringLiteral("lookup.gate"));
        QVERIFY(keelgate::testing::write_file(gate, QByteArray()));
        program.with_env(QStringLiteral("KEELGATE_TEST_MANAGER_LOOKUP_GATE"), gate)
            .with_config(keelgate::testing::settings_file());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Settings"), QStringLiteral("Settings")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible scan_on_start = program.wait_for(
            {.role = QStringLiteral("check box"), .name = QStringLiteral("Scan for updates on startup"), .checked = false}, window);
        QVERIFY2(scan_on_start.is_valid(), qPrintable(program.failure()));
        QVERIFY(scan_on_start.do_action(QStringLiteral("Toggle")));
        QVERIFY2(program.wait_until(
                     [&] { return program.read_data_file(QStringLiteral("config.json")).contains("\"scan_on_startup\": true"); },
                     QStringLiteral("the change saved")),
                 qPrintable(program.failure()));
        QVERIFY(!logged(program, kCheckLine));
        QVERIFY(!program.read_data_file(QStringLiteral("config.json")).contains("\"startup_dependency_check_passed\": true"));

        // The check ends now, and saves what it found onto the changed settings.
        QVERIFY(QFile::remove(gate));
        QVERIFY2(program.wait_for_log_message(QRegularExpression(kCheckLine), kGuiTimeoutMs), "the check's line");
        QVERIFY2(program.wait_until(
                     [&] {
                         return setting(program.read_data_file(QStringLiteral("config.json")),
                                        "startup_dependency_check_passed") == QLatin1String("true");
                     },
                     QStringLiteral("the check's result saved")),
                 qPrintable(program.failure()));
        QCOMPARE(program.read_data_file(QStringLiteral("config.json")),
                 keelgate::testing::settings_file({{"scan_on_startup", "true"}, {"startup_dependency_check_passed", "true"}}));

        // A change after the check keeps what the check saved.
        const Accessible notifications = program.wait_for(
            {.role = QStringLiteral("check box"), .name = QStringLiteral("Show notifications"), .checked = true}, window);
        QVERIFY(notifications.do_action(QStringLiteral("Toggle")));
        QVERIFY2(program.wait_until(
                     [&] { return program.read_data_file(QStringLiteral("config.json")).contains("\"show_notifications\": false"); },
                     QStringLiteral("the second change saved")),
                 qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QByteArray saved = program.read_data_file(QStringLiteral("config.json"));
        QCOMPARE(setting(saved, "scan_on_startup"), QStringLiteral("true"));
        QCOMPARE(setting(saved, "show_notifications"), QStringLiteral("false"));
        QCOMPARE(setting(saved, "startup_dependency_check_passed"), QStringLiteral("true"));
        QCOMPARE(saved, keelgate::testing::settings_file({{"scan_on_startup", "true"},
                                                          {"show_notifications", "false"},
                                                          {"startup_dependency_check_passed", "true"}}));
    }

    // "Ignore forever" whose rule cannot be written says so in a box; the application
    // stays in the list, and the rule file as it was.
    void ignore_forever_with_an_unwritable_rule_file() {
        GuiProgram program;
        const QByteArray rules = keelgate::testing::ignore_rules_file(
            {keelgate::testing::ignore_rule("otherapp", "duration", "null", "Other App")});
        program.with_config(config({{"scan_on_startup", "true"}}))
            .with_tool_fixtures(kInstalledData)
            .with_data_file(QStringLiteral("ignored_apps.json"), rules);
        const ImmutableFile locked(program.data_path(QStringLiteral("ignored_apps.json")));
        if (!locked.error().isEmpty()) QSKIP(qPrintable(QStringLiteral("no unwritable file here: ") + locked.error()));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));

        const Accessible name = program.wait_for(shown_label(QStringLiteral("Alpha Editor")), window);
        QVERIFY2(program.click(name, 3), qPrintable(program.failure()));
        const Accessible ignore = wait_for_in_popup(program, {.role = QStringLiteral("menu item"), .name = QStringLiteral("Ignore")});
        QVERIFY2(program.click(ignore), qPrintable(program.failure()));
        const Accessible forever = wait_for_in_popup(program, {.role = QStringLiteral("menu item"), .name = QStringLiteral("Ignore forever")});
        QVERIFY2(program.click(forever), qPrintable(program.failure()));

        // A warning box with the reason; its title is the program's choice.
        const Accessible box = program.wait_for({.role = QStringLiteral("alert message"), .showing = true});
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        qInfo("the box: \"%s\": %s", qPrintable(box.name()), qPrintable(box_text(box)));
        QVERIFY2(dismiss_box(program, box), qPrintable(program.failure()));

        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Alpha Editor")), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(window.find(shown_label(kCounts)).is_valid(), qPrintable(window.tree()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        QVERIFY2(!run.has_message(QStringLiteral("'Alpha Editor' ignorata per sempre")), qPrintable(run.describe()));
        QCOMPARE(program.read_data_file(QStringLiteral("ignored_apps.json")), rules);
        QCOMPARE(data_files(program, QStringLiteral("*.tmp")), QStringList());
    }

    // A favourites file above the import's size limit is refused with the import's
    // warning; the favourites stay as they were.
    void import_of_a_20_mb_file_is_refused() {
        GuiProgram program;
        const QByteArray favorites = favorites_file(2);
        program.with_config(config()).with_data_file(QStringLiteral("favorites.json"), favorites);
        const QString big = QDir(program.home()).filePath(QStringLiteral("big favorites.json"));
        QVERIFY(keelgate::testing::write_file(
            big, "[{\"name\": \"Imported App\", \"package_id\": \"Imported.App\", \"source\": \"winget\", \"description\": \"\"}]" +
                     QByteArray(20 * 1024 * 1024, ' ') + "\n"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));

        QVERIFY(program.wait_for(shown_button(QStringLiteral("Import")), window).press());
        const Accessible dialog = program.wait_for({.name = QStringLiteral("Import Favorites"), .showing = true});
        QVERIFY2(dialog.is_valid(), qPrintable(program.failure()));
        // The path goes in and "Open" is pressed through the accessibility interface: a
        // key typed into the dialog waits on the accessibility bus, and when the dialog is
        // gone before the bus answers, Qt's bridge drops the waiting copy of the key event
        // without freeing it (a leak in Qt, reported at the program's exit).
        const Accessible file_name = program.wait_for({.role = QStringLiteral("text"), .showing = true}, dialog);
        QVERIFY2(file_name.is_valid(), qPrintable(program.failure()));
        QVERIFY(file_name.set_text(big));
        QVERIFY(program.wait_until([&] { return file_name.text() == big; }, QStringLiteral("the path in the file name field")));
        QVERIFY(program.wait_for({.role = QStringLiteral("push button"), .name = QStringLiteral("Open"), .showing = true}, dialog).press());
        const Accessible box = wait_for_box(program, QStringLiteral("Import Favorites"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QVERIFY2(box_text(box).startsWith(QStringLiteral("Could not import favorites: ")), qPrintable(box_text(box)));
        QVERIFY2(dismiss_box(program, box), qPrintable(program.failure()));

        QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Favorites")})));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("2 favorite applications.")), window).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        QCOMPARE(program.read_data_file(QStringLiteral("favorites.json")), favorites);
    }

    // 10,000 favourites are listed and the window keeps answering: the count, the next
    // question, a page change and the end by SIGTERM come as they come with a short list.
    void ten_thousand_favourites_keep_the_window_answering() {
        GuiProgram program;
        program.with_config(config()).with_data_file(QStringLiteral("favorites.json"), favorites_file(10000));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible status = program.wait_for(
            {.role = QStringLiteral("label"), .name_contains = QStringLiteral("Type a name and press Search"), .showing = true}, window);
        QVERIFY2(status.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Favorites")}, window)));

        // One question at a time to the status line, which a window that does not answer
        // leaves unanswered (the harness's waits would ask it for its whole tree).
        const QString count = QStringLiteral("10000 favorite applications.");
        QElapsedTimer timer;
        timer.start();
        bool shown = false;
        while (!(shown = status.name() == count) && timer.elapsed() < kGuiTimeoutMs && program.is_running()) QTest::qWait(50);
        QVERIFY2(shown, qPrintable(QStringLiteral("the window did not show \"%1\" within %2 s: it does not answer").arg(count).arg(kGuiTimeoutMs / 1000)));

        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Favourite 00000")), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Dashboard"), QStringLiteral("Dashboard")).is_valid(), qPrintable(program.failure()));
        program.send_signal(SIGTERM);
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }

    // The favourites are read once, at the start, and kept: the Favorites chip, a card's
    // menu and its "Remove from Favorites" and "Add to Favorites" work from the list in
    // memory, whatever the file holds meanwhile, and each change writes that list whole.
    void favourites_work_from_memory() {
        GuiProgram program;
        program.with_config(config()).with_data_file(QStringLiteral("favorites.json"), favorites_file(3));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible favourites_chip = program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Favorites")}, window);
        const Accessible browsers_chip = program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Browsers")}, window);
        QVERIFY(program.click(favourites_chip));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("3 favorite applications.")), window).is_valid(),
                 qPrintable(program.failure()));

        // Read: the file no longer matters to the presses below until the program writes it.
        const QString path = program.data_path(QStringLiteral("favorites.json"));
        QVERIFY(keelgate::testing::write_file(path, "[]"));
        QVERIFY(program.click(browsers_chip));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Brave")), window).is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(favourites_chip));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("3 favorite applications.")), window).is_valid(),
                 qPrintable(program.failure()));

        // The menu knows the card's favourite from memory; removing it writes the rest.
        QVERIFY2(choose_in_card_menu(program, window, QStringLiteral("Favourite 00001"), QStringLiteral("Remove from Favorites")),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("2 favorite applications.")), window).is_valid(),
                 qPrintable(program.failure()));
        const QStringList kept{QStringLiteral("Keelgate.Fav00000"), QStringLiteral("Keelgate.Fav00002")};
        QVERIFY2(program.wait_until([&] { return favourite_ids(program.read_data_file(QStringLiteral("favorites.json"))) == kept; },
                                    QStringLiteral("the two kept favourites written")),
                 qPrintable(program.failure()));

        // Added from a catalogue card: at the end of the store, shown in the list by name.
        QVERIFY(program.click(browsers_chip));
        QVERIFY2(choose_in_card_menu(program, window, QStringLiteral("Brave"), QStringLiteral("Add to Favorites")),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_until(
                     [&] {
                         return favourite_ids(program.read_data_file(QStringLiteral("favorites.json"))) ==
                                kept + QStringList{QStringLiteral("BraveSoftware.BraveBrowser")};
                     },
                     QStringLiteral("the added favourite written")),
                 qPrintable(program.failure()));
        QVERIFY(program.click(favourites_chip));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("3 favorite applications.")), window).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(choose_in_card_menu(program, window, QStringLiteral("Brave"), QStringLiteral("Remove from Favorites")),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("2 favorite applications.")), window).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        QCOMPARE(favourite_ids(program.read_data_file(QStringLiteral("favorites.json"))), kept);
        QCOMPARE(data_files(program, QStringLiteral("*.tmp")), QStringList());
    }

    // A favourites file that cannot be read is never replaced: the list reads as empty, and
    // a favourite added meanwhile is dropped with a warning; the file stays as it was.
    void unreadable_favourites_file_is_left_alone_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("no permission to read it") << false;
        QTest::newRow("a folder in its place") << true;
    }
    void unreadable_favourites_file_is_left_alone() {
        QFETCH(bool, folder);
        GuiProgram program;
        const QByteArray favorites = favorites_file(2);
        const QString path = program.data_path(QStringLiteral("favorites.json"));
        program.with_config(config());
        if (folder) {
            program.with_data_file(QStringLiteral("favorites.json/inside"), favorites);
        } else {
            program.with_data_file(QStringLiteral("favorites.json"), favorites).with_permission_bits_binding();
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        }
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.wait_for_log_message(QRegularExpression(QStringLiteral("^File preferiti non leggibile")), kGuiTimeoutMs),
                 "the warning of the unreadable file");
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.click(program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Favorites")}, window)));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("0 favorite applications.")), window).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.click(program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Browsers")}, window)));
        QVERIFY2(choose_in_card_menu(program, window, QStringLiteral("Brave"), QStringLiteral("Add to Favorites")),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for_log_message(QRegularExpression(QStringLiteral("^Modifica dei preferiti non salvata")), kGuiTimeoutMs),
                 "the warning of the dropped change");
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        QVERIFY2(!run.has_message(QStringLiteral("Aggiunta 'Brave' ai preferiti")), qPrintable(run.describe()));

        if (folder) {
            QVERIFY(QFileInfo(path).isDir());
            QCOMPARE(program.read_data_file(QStringLiteral("favorites.json/inside")), favorites);
        } else {
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(program.read_data_file(QStringLiteral("favorites.json")), favorites);
        }
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bad")));
        QCOMPARE(data_files(program, QStringLiteral("*.tmp")), QStringList());
    }

    // A settings file that cannot be read is left as it is, through the start-up (and
    // its check of the package managers, which saves when both are found) and a scan.
    void unreadable_settings_file_is_left_alone() {
        GuiProgram program;
        const QByteArray settings =
            keelgate::testing::settings_file({{"show_notifications", "false"}, {"startup_dependency_check_passed", "true"}});
        program.with_config(settings)
            .with_tool_fixtures(QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/dashboard"))
            .with_permission_bits_binding();
        const QString path = program.data_path(QStringLiteral("config.json"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        // The check has found both package managers and has tried to save that.
        QVERIFY2(program.wait_for_log_message(
                     QRegularExpression(kCheckLine + QStringLiteral("|^Impossibile salvare l'esito del controllo dipendenze")),
                     kGuiTimeoutMs),
                 "the start-up check's line");
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Scan now")), window).press());
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Overview updated.")), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));

        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(program.read_data_file(QStringLiteral("config.json")), settings);
        QCOMPARE(data_files(program, QStringLiteral("*.tmp")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestProgramStateFilesGui)
#include "tst_program_state_files_gui.moc"
