// What happens between the pages of the built program, used on an X display as a user
// uses it, against fake "winget" and "choco" that record when each call began and ended
// (and that wait at a gate until the test lets them answer): one package operation at a
// time across every page, a page built during an operation showing it, every outcome box
// shown, one scan at a time with the rescan after an operation, settings changed from two
// places kept, failed writes shown and files that could not be read left alone, a long
// favourites list, and the end of the program while a box is open.

#include "support/data_layouts.h"
#include "support/gui_program.h"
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
#include <QTranslator>

#include <csignal>
#include <optional>

using keelgate::testing::Accessible;
using keelgate::testing::AccessibleQuery;
using keelgate::testing::calls_of_kind;
using keelgate::testing::describe_calls;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::kScanCalls;
using keelgate::testing::overlapping_package_operations;
using keelgate::testing::ProgramRun;
using keelgate::testing::TimedToolCall;
using keelgate::testing::verify_clean_exit;

namespace {

const QString W = QStringLiteral("winget");
const QString C = QStringLiteral("choco");
const QString kInstalledData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps");
const QString kCounts = QStringLiteral("5 applications found | 3 to update");
const QString kCheckLine = QStringLiteral("^Controllo dipendenze all'avvio");

QByteArray config(QList<std::pair<QByteArray, QByteArray>> changes = {}) {
    changes.append(std::pair<QByteArray, QByteArray>("startup_dependency_check_passed", "true"));
    return keelgate::testing::settings_file(changes);
}

AccessibleQuery shown_label(const QString& name) {
    return {.role = QStringLiteral("label"), .name = name, .showing = true};
}

AccessibleQuery shown_button(const QString& name) {
    return {.role = QStringLiteral("push button"), .name = name, .showing = true};
}

// Opens a page through the sidebar; its title once shown.
Accessible open_page(GuiProgram& program, const QString& sidebar_label, const QString& title) {
    const Accessible window = program.main_window();
    const Accessible nav = program.wait_for({.role = QStringLiteral("check box"), .name = sidebar_label}, window);
    if (!nav.is_valid() || !program.click(nav)) return {};
    return program.wait_for(shown_label(title), window);
}

// The shown "Update" buttons of the installed applications page; of one application's
// card when `app` is given (each carries its application's name as its description).
QList<Accessible> update_buttons(const Accessible& window, const QString& app = {},
                                 const QString& text = QStringLiteral("Update")) {
    QList<Accessible> out;
    for (const Accessible& button : window.find_all(shown_button(text))) {
        if (app.isEmpty() || button.description() == app) out << button;
    }
    return out;
}

// Waits for a fake call that `matches`, and gives it.
std::optional<TimedToolCall> wait_for_call(GuiProgram& program, const std::function<bool(const TimedToolCall&)>& matches,
                                           const QString& what) {
    std::optional<TimedToolCall> found;
    program.wait_until(
        [&] {
            for (const TimedToolCall& call : program.timed_tool_calls()) {
                if (matches(call)) {
                    found = call;
                    return true;
                }
            }
            return false;
        },
        what);
    return found;
}

// A call of `kind` that has begun and not ended: one waiting at its gate.
std::optional<TimedToolCall> wait_for_running(GuiProgram& program, const QString& kind, const QString& tool = W) {
    return wait_for_call(
        program, [&](const TimedToolCall& c) { return c.kind() == kind && c.argv.value(0) == tool && !c.end; },
        QStringLiteral("a running %1 %2 call").arg(tool, kind));
}

// A winget list that began after `moment` and has ended: a scan's list after it.
std::optional<TimedToolCall> wait_for_list_after(GuiProgram& program, double moment) {
    return wait_for_call(
        program,
        [&](const TimedToolCall& c) { return c.kind() == QLatin1String("list") && c.argv.value(0) == W && c.start >= moment && c.end; },
        QStringLiteral("a winget list begun after %1").arg(moment, 0, 'f', 3));
}

// Waits until no fake call runs any more.
bool wait_for_quiet_tools(GuiProgram& program) {
    return program.wait_until([&] { return program.running_tool_calls().isEmpty(); }, QStringLiteral("every tool call ended"));
}

// A message box of the program (role "alert message", named by its title), once shown.
Accessible wait_for_box(GuiProgram& program, const QString& title) {
    return program.wait_for({.role = QStringLiteral("alert message"), .name = title, .showing = true});
}

// The text of a message box: its labels' names, joined.
QString box_text(const Accessible& box) {
    QStringList texts;
    for (const Accessible& label : box.find_all({.role = QStringLiteral("label")})) texts << label.name();
    return texts.join(QLatin1Char('\n'));
}

// Closes a message box with its (first) button and waits until it is gone.
bool dismiss(GuiProgram& program, const Accessible& box) {
    const Accessible ok = box.find({.role = QStringLiteral("push button")});
    return ok.press() && program.wait_until([&] { return !box.exists() || !box.is_showing(); }, QStringLiteral("the box closed"));
}

// An object of a popup that the program shows (a context menu, one of its submenus, the
// list of a combo box), once shown: popups hang below no window, so they are found
// through the objects the program reported as shown.
Accessible wait_for_in_popup(GuiProgram& program, const AccessibleQuery& query) {
    Accessible found;
    const Accessible app = program.application();
    AccessibleQuery visible = query;
    visible.showing = true;
    program.wait_until(
        [&] {
            const QList<Accessible> shown = program.bus().shown_objects(app.service());
            for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
                if (it->matches(visible)) {
                    found = *it;
                    return true;
                }
                found = it->find(visible);
                if (found.is_valid()) return true;
            }
            return false;
        },
        QStringLiteral("a popup's ") + visible.describe());
    return found;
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

// The program's compiled catalogue of one language, as it lies beside the program.
bool load_catalogue(QTranslator& catalogue, const QString& code) {
    const QString folder =
        QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/resources/translations");
    return catalogue.load(QDir(folder).filePath(QStringLiteral("tarvello_%1.qm").arg(code)));
}

// A text as the program shows it in the catalogue's language (the source text where the
// catalogue has none).
QString shown_text(const QTranslator& catalogue, const char* context, const char* source) {
    const QString text = catalogue.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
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

// A registry export with `keys` keys of filler below one key of its own: the start-up
// check's look-up reads it all before it can answer.
QByteArray filler_registry(int keys) {
    QByteArray out = "Windows Registry Editor Version 5.00\r\n\r\n";
    out.reserve(keys * 90);
    for (int i = 0; i < keys; ++i) {
        const QByteArray n = QByteArray::number(i);
        out += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\KeelgateFiller\\Key" + n + "]\r\n\"Value\"=\"filler value " + n +
               "\"\r\n\r\n";
    }
    return out;
}

}  // namespace

class TestProgramStateGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // While an update runs, the search page (built meanwhile) offers no "Install" and the
    // settings page no package-manager installer; a click on a card's "Install" starts
    // nothing. Once the update has ended an install runs, after it, and while it runs the
    // installed applications page offers no update.
    void an_update_holds_every_other_operation() {
        GuiProgram program;
        program.with_config(config({{"scan_on_startup", "true"}}))
            .with_tool_fixtures(kInstalledData)
            .without_tool(C)  // the settings page then offers Chocolatey's installer
            .with_tool_gate(W, QStringLiteral("upgrade"))
            .with_tool_gate(W, QStringLiteral("install"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("4 applications found | 2 to update")), window).is_valid(),
                 qPrintable(program.failure()));

        const QList<Accessible> update = update_buttons(window, QStringLiteral("Foo App"));
        QVERIFY2(update.size() == 1 && update.first().press(), qPrintable(window.tree()));
        const std::optional<TimedToolCall> upgrade = wait_for_running(program, QStringLiteral("upgrade"));
        QVERIFY2(upgrade, qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Installing...")), window).is_valid(), qPrintable(program.failure()));
        for (const Accessible& button : update_buttons(window))
            QVERIFY2(!button.is_enabled(), qPrintable(button.description() + QStringLiteral(": \"Update\" enabled during an update")));

        // The search page, first shown now: every card's "Install" is disabled.
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible browsers = program.wait_for({.role = QStringLiteral("check box"), .name = QStringLiteral("Browsers")}, window);
        QVERIFY2(program.click(browsers), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("13 recommended applications in this category.")), window).is_valid(),
                 qPrintable(program.failure()));
        const QList<Accessible> installs = window.find_all(shown_button(QStringLiteral("Install")));
        QVERIFY2(!installs.isEmpty(), qPrintable(window.tree()));
        qsizetype enabled = 0;
        for (const Accessible& button : installs) enabled += button.is_enabled() ? 1 : 0;
        // A click as a user clicks, disabled or not.
        QVERIFY(program.click(installs.first()));

        // The settings page: Chocolatey's installer is disabled too.
        QVERIFY2(open_page(program, QStringLiteral("Settings"), QStringLiteral("Settings")).is_valid(), qPrintable(program.failure()));
        Accessible choco_installer;
        for (const Accessible& button : window.find_all(shown_button(QStringLiteral("Install"))))
            if (button.description() == QLatin1String("Chocolatey")) choco_installer = button;
        QVERIFY2(choco_installer.is_valid(), qPrintable(window.tree()));
        const bool installer_enabled = choco_installer.is_enabled();

        // The update ends; its rescan follows.
        program.open_tool_gate(W, QStringLiteral("upgrade"));
        const std::optional<TimedToolCall> ended =
            wait_for_call(program, [&](const TimedToolCall& c) { return c.pid == upgrade->pid && c.end; }, QStringLiteral("the upgrade's end"));
        QVERIFY2(ended, qPrintable(program.failure()));
        const double upgrade_end = *ended->end;
        QVERIFY2(wait_for_list_after(program, upgrade_end), qPrintable(program.failure()));
        QVERIFY2(overlapping_package_operations(program.timed_tool_calls()).isEmpty(),
                 qPrintable(overlapping_package_operations(program.timed_tool_calls())));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        QVERIFY2(enabled == 0, qPrintable(QStringLiteral("%1 of %2 cards offered \"Install\" during an update").arg(enabled).arg(installs.size())));
        QVERIFY2(!installer_enabled, "Chocolatey's installer enabled during an update");

        // Now an install is taken, and runs after the update; while it runs, the installed
        // applications page offers no update.
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        Accessible install;
        QVERIFY2(program.wait_until(
                     [&] {
                         install = window.find(shown_button(QStringLiteral("Install")));
                         return install.is_valid() && install.is_enabled();
                     },
                     QStringLiteral("an enabled \"Install\" after the update")),
                 qPrintable(program.failure()));
        QVERIFY(install.press());
        QVERIFY2(wait_for_running(program, QStringLiteral("install")), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("4 applications found | 2 to update")), window).is_valid(),
                 qPrintable(program.failure()));
        QStringList offered;
        for (const Accessible& button : update_buttons(window)) {
            if (!button.is_enabled()) continue;
            offered << button.description();
            button.press();
        }
        const Accessible update_all = window.find(shown_button(QStringLiteral("Update All")));
        if (update_all.is_valid() && update_all.is_enabled()) offered << QStringLiteral("Update All");
        program.open_tool_gate(W, QStringLiteral("install"));
        QVERIFY2(wait_for_call(program, [](const TimedToolCall& c) { return c.kind() == QLatin1String("install") && c.end; },
                               QStringLiteral("the install's end"))
                     .has_value(),
                 qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        QVERIFY2(offered.isEmpty(), qPrintable(QStringLiteral("offered during an install: ") + offered.join(QStringLiteral(", "))));
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Installed")), window).is_valid(), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QVERIFY2(overlapping_package_operations(calls).isEmpty(), qPrintable(overlapping_package_operations(calls)));
        const QList<TimedToolCall> done = calls_of_kind(calls, QStringLiteral("install"));
        QVERIFY2(done.size() == 1 && done.first().start >= upgrade_end, qPrintable(describe_calls(calls)));
        QCOMPARE(calls_of_kind(calls, QStringLiteral("upgrade")).size(), 1);
    }

    // A language change rebuilds every page while an update runs: the new installed
    // applications page shows it running and takes no second update of it, and the
    // update's failure box appears in the new language when it ends.
    void language_change_during_an_update() {
        QTranslator italian;
        QVERIFY(load_catalogue(italian, QStringLiteral("it")));
        GuiProgram program;
        program.with_config(config())
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("upgrade"))
            .with_tool_exit(W, QStringLiteral("upgrade"), 1)
            .with_tool_output(W, QStringLiteral("upgrade"), "Installer failed with exit code: 1603\r\n");
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Scan now")), window).press());
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
        const QList<Accessible> update = update_buttons(window, QStringLiteral("Foo App"));
        QVERIFY2(update.size() == 1 && update.first().press(), qPrintable(window.tree()));
        const std::optional<TimedToolCall> upgrade = wait_for_running(program, QStringLiteral("upgrade"));
        QVERIFY2(upgrade, qPrintable(program.failure()));

        // Italian, picked from the settings page's list of languages.
        QVERIFY2(open_page(program, QStringLiteral("Settings"), QStringLiteral("Settings")).is_valid(), qPrintable(program.failure()));
        const Accessible combo = program.wait_for(
            {.role = QStringLiteral("combo box"), .name = QStringLiteral("Auto (system language)"), .showing = true}, window);
        QVERIFY2(program.click(combo), qPrintable(program.failure()));
        const Accessible italiano = wait_for_in_popup(program, {.role = QStringLiteral("list item"), .name = QStringLiteral("Italiano")});
        QVERIFY2(program.click(italiano), qPrintable(program.failure()));
        QVERIFY2(program.wait_until([&] { return program.read_data_file(QStringLiteral("config.json")).contains("\"language\": \"it\""); },
                                    QStringLiteral("the language saved")),
                 qPrintable(program.failure()));

        // The rebuilt page, in Italian: the card runs, no "Update" is offered.
        const QString page_title = shown_text(italian, "InstalledAppsScreen", "Installed Apps");
        QVERIFY2(open_page(program, shown_text(italian, "Sidebar", "Installed Apps"), page_title).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(shown_text(italian, "AppCard", "Installing...")), window).is_valid(),
                 qPrintable(program.failure()));
        const QString update_text = shown_text(italian, "AppCard", "Update");
        QStringList offered;
        for (const Accessible& button : update_buttons(window, {}, update_text)) {
            if (!button.is_enabled()) continue;
            offered << button.description();
            // The same update again, as a user would try it.
            if (button.description() == QLatin1String("Foo App")) button.press();
        }
        const Accessible update_all = window.find(shown_button(shown_text(italian, "InstalledAppsScreen", "Update All")));
        const bool update_all_offered = update_all.is_valid() && update_all.is_enabled();

        // The update fails: its box, in Italian.
        program.open_tool_gate(W, QStringLiteral("upgrade"));
        const Accessible box = wait_for_box(program, shown_text(italian, "InstalledAppsScreen", "Update failed"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QVERIFY2(box_text(box).contains(QStringLiteral("\"Foo App\"")) && box_text(box).contains(QStringLiteral("1603")),
                 qPrintable(box_text(box)));
        QVERIFY2(dismiss(program, box), qPrintable(program.failure()));
        const std::optional<TimedToolCall> ended =
            wait_for_call(program, [&](const TimedToolCall& c) { return c.pid == upgrade->pid && c.end; }, QStringLiteral("the upgrade's end"));
        QVERIFY2(ended, qPrintable(program.failure()));
        QVERIFY2(wait_for_list_after(program, *ended->end), qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QVERIFY2(calls_of_kind(calls, QStringLiteral("upgrade")).size() == 1, qPrintable(describe_calls(calls)));
        QVERIFY2(offered.isEmpty(), qPrintable(QStringLiteral("\"Update\" offered during the update on: ") + offered.join(", ")));
        QVERIFY2(!update_all_offered, "\"Update All\" offered during the update");
    }

    // A failed install whose card went away (the list drawn again) still says so.
    void failed_install_after_the_list_was_redrawn_data() {
        QTest::addColumn<QString>("redraw");
        QTest::newRow("another category") << QStringLiteral("chip");
        QTest::newRow("a search") << QStringLiteral("search");
    }
    void failed_install_after_the_list_was_redrawn() {
        QFETCH(QString, redraw);
        GuiProgram program;
        program.with_config(config())
            .with_tool_gate(W, QStringLiteral("install"))
            .with_tool_exit(W, QStringLiteral("install"), 1)
            .with_tool_output(W, QStringLiteral("install"), "Installer failed with exit code: 1618\r\n")
            .with_tool_output(W, QStringLiteral("search vlc"), keelgate::testing::fixture_bytes(QStringLiteral("operations/winget_search_en.txt")))
            .with_tool_output(C, QStringLiteral("search vlc"), "vlc|3.0.21\n");
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.click(program.wait_for({.role = QStringLiteral("check box"), .name = QStringLiteral("Browsers")}, window)));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("13 recommended applications in this category.")), window).is_valid(),
                 qPrintable(program.failure()));
        const Accessible install = window.find(shown_button(QStringLiteral("Install")));
        QVERIFY2(install.press(), qPrintable(window.tree()));
        QVERIFY2(wait_for_running(program, QStringLiteral("install")), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Installing...")), window).is_valid(), qPrintable(program.failure()));

        if (redraw == QLatin1String("chip")) {
            QVERIFY(program.click(window.find({.role = QStringLiteral("check box"), .name = QStringLiteral("Graphics & Design")})));
            QVERIFY2(program.wait_for(shown_label(QStringLiteral("12 recommended applications in this category.")), window).is_valid(),
                     qPrintable(program.failure()));
        } else {
            QVERIFY(program.click(program.wait_for({.role = QStringLiteral("text"), .showing = true}, window)));
            QVERIFY(program.type(QStringLiteral("vlc")));
            QVERIFY(program.key({QStringLiteral("Return")}));
            QVERIFY2(program.wait_for(shown_label(QStringLiteral("7 results found.")), window).is_valid(), qPrintable(program.failure()));
        }

        program.open_tool_gate(W, QStringLiteral("install"));
        const Accessible box = wait_for_box(program, QStringLiteral("Install failed"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QVERIFY2(box_text(box).contains(QStringLiteral("The installation could not be completed for")) &&
                     box_text(box).contains(QStringLiteral("1618")),
                 qPrintable(box_text(box)));
        QVERIFY2(dismiss(program, box), qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        QCOMPARE(calls_of_kind(program.timed_tool_calls(), QStringLiteral("install")).size(), 1);
    }

    // An update taken while a scan runs is followed by a scan whose list is taken after
    // the update ended.
    void update_during_a_scan_is_followed_by_a_rescan() {
        GuiProgram program;
        program.with_config(config())
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("list"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible scan = program.wait_for(shown_button(QStringLiteral("Scan now")), window);
        QVERIFY(scan.press());
        QVERIFY2(wait_for_running(program, QStringLiteral("list")), qPrintable(program.failure()));
        program.open_tool_gate(W, QStringLiteral("list"));
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));

        // A second scan, held at its list; the update meanwhile.
        program.close_tool_gate(W, QStringLiteral("list"));
        QVERIFY2(program.wait_until([&] { return program.wait_for(shown_button(QStringLiteral("Scan now")), window).is_enabled(); },
                                    QStringLiteral("\"Scan now\" enabled")),
                 qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Scan now")), window).press());
        const std::optional<TimedToolCall> held = wait_for_running(program, QStringLiteral("list"));
        QVERIFY2(held, qPrintable(program.failure()));
        const QList<Accessible> update = update_buttons(window, QStringLiteral("Foo App"));
        QVERIFY2(update.size() == 1 && update.first().is_enabled() && update.first().press(), qPrintable(window.tree()));
        program.open_tool_gate(W, QStringLiteral("list"));
        const std::optional<TimedToolCall> upgrade = wait_for_call(
            program, [](const TimedToolCall& c) { return c.kind() == QLatin1String("upgrade") && c.end; }, QStringLiteral("the upgrade"));
        QVERIFY2(upgrade, qPrintable(program.failure()));
        QVERIFY2(wait_for_list_after(program, *upgrade->end), qPrintable(program.failure() + QLatin1Char('\n') +
                                                                          describe_calls(program.timed_tool_calls())));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        QVERIFY2(overlapping_package_operations(program.timed_tool_calls()).isEmpty(),
                 qPrintable(overlapping_package_operations(program.timed_tool_calls())));
    }

    // "Scan now" on the installed applications page while the dashboard's scan runs joins
    // that scan: one winget list, and both pages show its result.
    void scan_now_on_two_pages_runs_one_scan() {
        GuiProgram program;
        program.with_config(config())
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("list"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Scan now")), window).press());
        QVERIFY2(wait_for_running(program, QStringLiteral("list")), qPrintable(program.failure()));

        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        // Its button may read "Scanning..." already; pressed when it is offered.
        const Accessible second = window.find(shown_button(QStringLiteral("Scan now")));
        if (second.is_valid() && second.is_enabled()) QVERIFY(second.press());
        program.open_tool_gate(W, QStringLiteral("list"));

        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.wait_until(
                     [&] {
                         const Accessible b = window.find(shown_button(QStringLiteral("Scan now")));
                         return b.is_valid() && b.is_enabled();
                     },
                     QStringLiteral("the page's scan ended")),
                 qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Dashboard"), QStringLiteral("Dashboard")).is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Overview updated.")), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QVERIFY2(calls_of_kind(calls, QStringLiteral("list"), W).size() == 1, qPrintable(describe_calls(calls)));
        QCOMPARE(program.tool_calls(), kScanCalls);
    }

    // The start-up check for the package managers saves what it found while the user
    // changes a setting: both are kept, and a later change keeps the check's too.
    void startup_check_and_a_settings_change_both_kept() {
        // The check reads the registry before it answers; a large one holds it long
        // enough for the user to open the settings first. Larger each time the check was
        // quicker than that.
        bool raced = false;
        for (int keys = 50000; keys <= 1600000 && !raced; keys *= 4) {
            GuiProgram program;
            const QString registry = QDir(program.root()).filePath(QStringLiteral("registry.reg"));
            QVERIFY(keelgate::testing::write_file(registry, filler_registry(keys)));
            program.with_registry_file(registry).with_config(keelgate::testing::settings_file());
            QVERIFY(program.start());
            const Accessible window = program.main_window();
            QVERIFY2(window.is_valid(), qPrintable(program.failure()));
            const Accessible nav = program.wait_for({.role = QStringLiteral("check box"), .name = QStringLiteral("Settings")}, window);
            const bool check_done = logged(program, kCheckLine);
            QVERIFY(program.click(nav));
            if (check_done) {
                qInfo("the check ended before the settings were opened (%d registry keys); again with more", keys);
                QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
                verify_clean_exit(program.finish(kGuiTimeoutMs));
                continue;
            }
            raced = true;
            QVERIFY2(program.wait_for(shown_label(QStringLiteral("Settings")), window).is_valid(), qPrintable(program.failure()));
            const Accessible scan_on_start = program.wait_for(
                {.role = QStringLiteral("check box"), .name = QStringLiteral("Scan for updates on startup"), .checked = false}, window);
            QVERIFY2(scan_on_start.is_valid(), qPrintable(program.failure()));
            QVERIFY(scan_on_start.do_action(QStringLiteral("Toggle")));
            QVERIFY2(program.wait_until(
                         [&] { return program.read_data_file(QStringLiteral("config.json")).contains("\"scan_on_startup\": true"); },
                         QStringLiteral("the change saved")),
                     qPrintable(program.failure()));
            QVERIFY2(program.wait_for_log_message(QRegularExpression(kCheckLine), kGuiTimeoutMs), "the check's line");
            QCOMPARE(setting(program.read_data_file(QStringLiteral("config.json")), "scan_on_startup"), QStringLiteral("true"));
            QCOMPARE(setting(program.read_data_file(QStringLiteral("config.json")), "startup_dependency_check_passed"),
                     QStringLiteral("true"));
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
            QCOMPARE(saved,
                     keelgate::testing::settings_file({{"scan_on_startup", "true"},
                                                       {"show_notifications", "false"},
                                                       {"startup_dependency_check_passed", "true"}}));
        }
        if (!raced) QSKIP("the start-up check always ended before the settings page could be opened");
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
        QVERIFY2(dismiss(program, box), qPrintable(program.failure()));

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
        // The file name field has the focus.
        QVERIFY(program.type(big));
        QVERIFY(program.key({QStringLiteral("Return")}));
        const Accessible box = wait_for_box(program, QStringLiteral("Import Favorites"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QVERIFY2(box_text(box).startsWith(QStringLiteral("Could not import favorites: ")), qPrintable(box_text(box)));
        QVERIFY2(dismiss(program, box), qPrintable(program.failure()));

        QVERIFY(program.click(window.find({.role = QStringLiteral("check box"), .name = QStringLiteral("Favorites")})));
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
        QVERIFY(program.click(program.wait_for({.role = QStringLiteral("check box"), .name = QStringLiteral("Favorites")}, window)));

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

    // The end of the program (SIGTERM) while an Update All item's box is open starts no
    // further update and no scan.
    void termination_with_a_box_open_during_update_all_data() {
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("title");
        QTest::newRow("update failed") << 1 << QStringLiteral("Update failed");
        QTest::newRow("restart required") << 3010 << QStringLiteral("Restart required");
    }
    void termination_with_a_box_open_during_update_all() {
        QFETCH(int, exit_code);
        QFETCH(QString, title);
        GuiProgram program;
        program.with_config(config({{"scan_on_startup", "true"}}))
            .with_tool_fixtures(kInstalledData)
            .with_tool_exit(W, QStringLiteral("upgrade"), exit_code)
            .with_tool_exit(C, QStringLiteral("upgrade"), exit_code);
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Update All")), window).press());
        QVERIFY2(wait_for_box(program, title).is_valid(), qPrintable(program.failure()));

        program.send_signal(SIGTERM);
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        // Whatever the program started before it ended has recorded its call by now.
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        const QList<QStringList> calls = program.tool_calls();
        QVERIFY2(calls.size() == kScanCalls.size() + 1 && calls.mid(0, kScanCalls.size()) == kScanCalls &&
                     calls.last().value(1) == QLatin1String("upgrade"),
                 qPrintable(describe_calls(program.timed_tool_calls())));
    }

    // A settings file that cannot be read is left as it is, through the start-up (and
    // its check of the package managers, which saves when both are found) and a scan.
    void unreadable_settings_file_is_left_alone() {
        GuiProgram program;
        const QByteArray settings =
            keelgate::testing::settings_file({{"show_notifications", "false"}, {"startup_dependency_check_passed", "true"}});
        program.with_config(settings)
            .with_tool_fixtures(QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/dashboard"))
            .with_file_permissions_enforced();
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

        QCOMPARE(QFileInfo(path).permissions(), QFileDevice::Permissions());
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(program.read_data_file(QStringLiteral("config.json")), settings);
        QCOMPARE(data_files(program, QStringLiteral("*.tmp")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestProgramStateGui)
#include "tst_program_state_gui.moc"
