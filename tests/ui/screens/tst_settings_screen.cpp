// The settings page in process, against real files in a data folder of its own and the
// fake package managers and PowerShell on the search path: what each control writes,
// failed saves, the log controls, the package-manager rows and installers, the ignored
// items, the language change through the main window, and a screenshot.

#include "app/program_state.h"
#include "app/workers.h"
#include "core/config.h"
#include "core/i18n.h"
#include "core/i18n_internal.h"
#include "core/ignore_manager.h"
#include "core/logger.h"
#include "support/data_layouts.h"
#include "support/fake_tools.h"
#include "support/file_permissions.h"
#include "support/log_reading.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/common/icons.h"
#include "ui/main_window.h"
#include "ui/outcome_presenter.h"
#include "ui/screens/settings_rows.h"
#include "ui/screens/settings_screen.h"
#include "ui/sidebar.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <memory>
#include <optional>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// Upper limit in milliseconds, two minutes, for waits on work done in other processes or threads.
// The QTRY macros poll and go on as soon as their condition holds, so a large value costs time
// only when a case fails.
constexpr int kLongWaitMs = 120000;

// Name of the logger whose records are read in the cases where a save fails or the log's opener is
// missing.
const QString kScreenLogger = QStringLiteral("tarvello.ui.screens.settings_screen");

// LOCALAPPDATA is read on each call, so the same name leads to another path once a case has
// changed the variable. An empty name gives the folder itself, which init() uses to create it.
QString data_file(const QString& name) {
    return QDir(qEnvironmentVariable("LOCALAPPDATA")).filePath(QStringLiteral("Tarvello/Keelgate/") + name);
}
QString config_path() { return data_file(QStringLiteral("config.json")); }

// A file replaced by renaming a new one over it gets another inode even when the bytes are the
// same, so comparing inodes shows a rewrite that comparing contents would miss. The result is 0
// when the path cannot be looked up.
ino_t inode_of(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A message box as it came up, and the button pressed on it.
struct SeenBox {
    QString title;
    QString text;
    // The text behind the box's details button, empty for a box that has none. The WinGet question
    // carries its whole script here.
    QString details;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Kept only to be compared with the page's address. The widget is not owned and may be gone by
    // the time the record is read.
    QWidget* parent = nullptr;
    // Error texts and item names go into these boxes, and with plain text nothing in them is taken
    // for markup.
    Qt::TextFormat format = Qt::AutoText;
};

// Answers every modal message box while it lives, as the user would: with `answer` when
// the box has that button, else OK, else by closing it; records each box.
class BoxAnswerer {
public:
    // A modal box runs an event loop of its own inside the call that opened it, and this timer
    // goes on firing there every 10 ms. So a test can click a button, have the box answered while
    // click() is still running, and read the record on the next line. The object must exist before
    // the box comes up, otherwise nothing ends that loop.
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The cast gives null when no modal widget is up and also when it is something other
            // than a message box, so other dialogs are left alone.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box may still be the active one at the next tick, and this keeps it from being
            // recorded and pressed twice. The QPointer becomes null once the box is destroyed, so
            // a later box at the same address still counts as a new one.
            if (!box || box == last_) return;
            last_ = box;
            // Recorded before any button is pressed, because pressing may close and destroy the
            // box. Zero-width spaces (U+200B) are taken out of a copy of the text so that cases
            // can compare it with the plain wording.
            boxes << SeenBox{box->windowTitle(), QString(box->text()).remove(QChar(0x200B)), box->detailedText(), box->icon(),
                             box->standardButtons(), box->parentWidget(), box->textFormat()};
            // button() gives null when the box has no such button. With Yes as the answer, a
            // question offering Yes and No gets Yes, while a later warning that offers only OK
            // falls through to OK.
            QAbstractButton* button = box->button(answer_);
            if (!button) button = box->button(QMessageBox::Ok);
            if (button) button->click();
            else box->reject();
        });
        timer_.start();
    }
    // In the order the boxes came up: for an installer, index 0 is the question and index 1 the
    // outcome. A reference to an entry holds only while no further box is added.
    QList<SeenBox> boxes;

private:
    QMessageBox::StandardButton answer_;
    // The connection's function captures `this`. As a member the timer ends with the object, so
    // the function is not called on a destroyed one.
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

// Searches all levels below `root`, hidden widgets included, and returns the first match or null.
// Cases use the null to find out whether a control is a check box or a combo, by asking for both
// types under the same name.
template <class W>
W* named(QWidget* root, const QString& accessible_name) {
    for (W* widget : root->findChildren<W*>()) {
        if (widget->accessibleName() == accessible_name) return widget;
    }
    return nullptr;
}

// Every "Remove" button has the same text, so the description, which holds the item's name, picks
// the row. An empty description accepts any button with the text. The result is null when nothing
// matches, and callers that click it directly count on the button being there.
QPushButton* button_with_text(QWidget* root, const QString& text, const QString& description = {}) {
    for (QPushButton* button : root->findChildren<QPushButton*>()) {
        if (button->text() == text && (description.isEmpty() || button->accessibleDescription() == description)) return button;
    }
    return nullptr;
}

// Picks the next entry of a combo with the keyboard, as a user would.
void choose(QComboBox* combo, int index) {
    // The two loops below end only when the combo reaches `index`, so it must be an entry the
    // combo has and the choice must stick. Where a save fails and the old entry comes back, press
    // the key once instead, as the failed-save case does.
    combo->setFocus();
    while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}

// The position follows the order in which the rows were added to the page: 0 is WinGet, 1 is
// Chocolatey. Any other position gives null.
PackageManagerRow* manager_row(QWidget* screen, int which) { return screen->findChildren<PackageManagerRow*>().value(which); }

// What a package manager's row shows: "Detected", "Install" or both missing, and its box.
QString row_state(PackageManagerRow* row) {
    // Visibility is asked relative to the row, so the result is right even when the page was never
    // shown, as in most of the cases that use it. The parts come in a fixed order: label, button,
    // tick, whether the box can be used. A running installer gives "Installing... (disabled),
    // unchecked, disabled".
    QStringList parts;
    for (QLabel* label : row->findChildren<QLabel*>()) {
        // A row has other labels too. The object name keeps the text to the status label.
        if (label->objectName() == QLatin1String("screenPlaceholder") && label->isVisibleTo(row)) parts << label->text();
    }
    for (QPushButton* button : row->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(row)) parts << button->text() + (button->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    parts << (row->checkbox->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    parts << (row->checkbox->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
    return parts.join(QStringLiteral(", "));
}

// The ignored-items rows shown: "name | description".
QStringList ignored_rows(QWidget* screen) {
    // A row given up with deleteLater() stays a child of the page until its deletion is carried
    // out, so call settle() after a removal and before reading the list. The first label of a row
    // is the item's name, the second its description.
    QStringList rows;
    for (IgnoredItemRow* row : screen->findChildren<IgnoredItemRow*>()) {
        const QList<QLabel*> labels = row->findChildren<QLabel*>();
        rows << labels.value(0)->text() + QStringLiteral(" | ") + labels.value(1)->text();
    }
    return rows;
}

// The whole text must match. Hidden labels are found as well, so callers that care ask for
// visibility themselves.
QLabel* label_with_text(QWidget* root, const QString& text) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

// processEvents() does not carry out deletions that were requested outside a running event loop,
// so these are sent by name first. The second call then handles what is left, such as layout and
// repainting, without the deleted widgets.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// QFile::copy() does not overwrite, so an earlier file has to go first. The permissions are set
// explicitly because the script can be started only with its executable bit on. False means the
// copy or the permissions failed.
bool install_fake_powershell(const QString& folder) {
    const QString target = QDir(folder).filePath(QStringLiteral("powershell.exe"));
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(KEELGATE_TEST_FAKES_DIR "/fake_powershell.sh"), target)) return false;
    return QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

// The package managers looked up again (in the background, as the page asks for it) and
// the answer shown.
void look_up_package_managers() {
    // The spy has to stand before the request, and wait() counts only signals that arrive while it
    // is waiting, so the answer must come through the event loop. A failed QVERIFY here leaves
    // only this helper: the calling case is marked as failed but runs on.
    QSignalSpy done(get_program_state(), &ProgramState::package_managers_changed);
    get_program_state()->refresh_package_managers();
    QVERIFY(done.wait(120000));
}

// "Refresh status" clicked, and its look-up awaited.
void click_refresh_status(QWidget* screen) {
    // The spy is set up before the click, so the answer to this click cannot be missed. A case
    // that calls this can compare the rows directly afterwards.
    QSignalSpy done(get_program_state(), &ProgramState::package_managers_changed);
    button_with_text(screen, QStringLiteral("Refresh status"))->click();
    QVERIFY(done.wait(120000));
}

// Most cases take the same path: write the files, hand the loaded settings to the program state,
// build the page, wait for the package-manager look-up, work a control, then compare the file, the
// log and the boxes. The settings must be loaded before the page is built, since the page starts
// from them. Logger, style sheet, language and program state are shared by the whole process, so
// init() and cleanup() put them back around each case.
class TestSettingsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> fakes_;
    // Stands for the data folder of one case. data_file() leads into it as long as LOCALAPPDATA is
    // not changed again.
    std::unique_ptr<TempLocalAppData> data_;
    // Holds what a case needs besides the program's data: call records, gate files and a temporary
    // folder of its own.
    std::unique_ptr<QTemporaryDir> scratch_;
    // Remembered once, because asking get_log_file_path() again inside a case would follow that
    // case's data folder and not the place the logger writes to.
    QString log_path_;
    // The data folder of the test run, where the logger writes; each case has its own.
    std::optional<QByteArray> logging_data_dir_;

private Q_SLOTS:
    void initTestCase() {
        // An unset variable is kept apart from an empty one, so that a case can bring back either
        // state. This has to be read before init() gives the first case a folder of its own.
        logging_data_dir_ = qEnvironmentVariableIsSet("LOCALAPPDATA") ? std::optional(qgetenv("LOCALAPPDATA")) : std::nullopt;
        setup_logging(false);
        log_path_ = get_log_file_path();
        // The outcome boxes, as the program shows them.
        get_outcome_presenter();
        // The font is looked for beside the built program, so the program's resources must be in
        // place before this test can run.
        QVERIFY(load_icon_font(QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() +
                               QStringLiteral("/resources/fonts/fa-solid-900.ttf")));
        qApp->setStyleSheet(build_stylesheet());
    }

    // cleanup() has already emptied the three pointers, so the previous case's objects are gone
    // before new ones are made. Assignment alone would build the new object first and destroy the
    // old one after it.
    void init() {
        fakes_ = std::make_unique<FakeTools>(FakeTools::ExitCodes::LowByte);
        data_ = std::make_unique<TempLocalAppData>();
        scratch_ = std::make_unique<QTemporaryDir>();
        // Must come after the data folder object exists, since the path is taken from the
        // environment. Cases can then write their files without creating the folder.
        QVERIFY(QDir().mkpath(data_file(QString())));
        // The program's settings as a start in this data folder reads them.
        get_program_state()->set_loaded_settings(load_settings());
    }

    // Runs after failed cases too, so whatever a case left switched on ends here. Pending
    // deletions are carried out first, while the folders and fake tools still exist. The folders
    // then go in the reverse order of their creation.
    void cleanup() {
        settle();
        // The debug level and the language belong to the process and not to a page, so without
        // these resets one case would change the log lines and texts that the next one compares.
        set_debug_logging(false);
        switch_language(qApp, QStringLiteral("en"));
        i18n::set_translations_dir_override(QString());
        scratch_.reset();
        data_.reset();
        fakes_.reset();
    }

    // ---- settings file -------------------------------------------------------

    void opening_the_page_writes_nothing() {
        // Hand-written: a key the program does not know, and values no control offers.
        const QByteArray written = settings_file({{"language", "\"xx\""},
                                                  {"primary_source", "\"registry\""},
                                                  {"installation_mode", "\"wizard\""},
                                                  {"source_chocolatey", "false"}},
                                                 "\"legacy_option\": 1");
        // Written by the test itself, so the later comparison is against exact bytes: even a save
        // that only dropped the unknown key would show up.
        QVERIFY(write_file(config_path(), written));
        get_program_state()->set_loaded_settings(load_settings());
        const ino_t inode = inode_of(config_path());

        SettingsScreen screen;
        look_up_package_managers();
        QCOMPARE(read_file(config_path()), written);
        // Equal bytes alone would also allow the file to have been replaced by an identical one.
        // The unchanged inode rules that out.
        QCOMPARE(inode_of(config_path()), inode);
        // Nothing else may appear beside the settings file either, such as a temporary file from a
        // save.
        QCOMPARE(QDir(data_file(QString())).entryList(QDir::Files), QStringList{"config.json"});

        QComboBox* language = named<QComboBox>(&screen, QStringLiteral("Interface language"));
        QVERIFY(language);
        // The stored language "xx" matches no entry, so the combo shows its first one. In the same
        // way the unknown mode "wizard" shows as Silent and the unknown source "registry" as
        // WinGet.
        QCOMPARE(language->currentText(), QStringLiteral("Auto (system language)"));
        // Both lists run over the same entries, so equal positions belong together: position 1
        // pairs "中文" with "zh_CN". The code is what is stored, the text is what the user sees.
        QStringList items, codes;
        for (int i = 0; i < language->count(); ++i) {
            items << language->itemText(i);
            codes << language->itemData(i).toString();
        }
        QCOMPARE(items, (QStringList{"Auto (system language)", "中文", "English", "Français", "Deutsch", "Bahasa Indonesia",
                                     "Italiano", "日本語", "한국어", "Português (Brasil)", "Русский", "Español",
                                     "Español (Latinoamérica)", "Svenska", "Türkçe"}));
        QCOMPARE(codes, (QStringList{"auto", "zh_CN", "en", "fr", "de", "id", "it", "ja", "ko", "pt_BR", "ru", "es",
                                     "es_419", "sv", "tr"}));
        QCOMPARE(named<QComboBox>(&screen, QStringLiteral("Installation mode"))->currentText(), QStringLiteral("Silent"));
        QCOMPARE(named<QComboBox>(&screen, QStringLiteral("Primary source"))->currentText(), QStringLiteral("WinGet"));
        QVERIFY(!manager_row(&screen, 1)->checkbox->isChecked());
        // The fallback entry is for display only. The page's record keeps the stored code, so a
        // later save of another control writes "xx" back instead of "auto".
        QCOMPARE(screen.settings().language, QStringLiteral("xx"));
    }

    // `control` is the accessible name, `key` the name in the file. `value` is raw JSON, which is
    // why the text values bring their own quotes. Each value differs from the one the control
    // starts with, so a click or a step to the second entry has to change the file.
    void each_control_saves_the_whole_file_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("scan on startup") << "Scan for updates on startup" << QByteArray("scan_on_startup") << QByteArray("true");
        QTest::newRow("self-update check") << "Check for new versions of Tarvello Keelgate on startup"
                                           << QByteArray("check_app_updates_on_startup") << QByteArray("true");
        QTest::newRow("run as admin") << "Always run with administrator privileges" << QByteArray("run_as_admin") << QByteArray("true");
        QTest::newRow("notifications") << "Show notifications" << QByteArray("show_notifications") << QByteArray("false");
        QTest::newRow("debug logging") << "Enable debug logging" << QByteArray("debug_logging") << QByteArray("true");
        QTest::newRow("WinGet source") << "WinGet" << QByteArray("source_winget") << QByteArray("false");
        QTest::newRow("Chocolatey source") << "Chocolatey" << QByteArray("source_chocolatey") << QByteArray("false");
        QTest::newRow("installation mode") << "Installation mode" << QByteArray("installation_mode") << QByteArray("\"interactive\"");
        QTest::newRow("primary source") << "Primary source" << QByteArray("primary_source") << QByteArray("\"chocolatey\"");
    }

    void each_control_saves_the_whole_file() {
        QFETCH(QString, control);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        // Fields without a control, and a language no entry offers, are written back as loaded.
        QVERIFY(write_file(config_path(), settings_file({{"theme", "\"light\""}, {"language", "\"pt\""},
                                                         {"startup_dependency_check_passed", "true"},
                                                         {"schema_version", "7"}})));
        get_program_state()->set_loaded_settings(load_settings());
        SettingsScreen screen;
        look_up_package_managers();
        screen.show();
        // A null result means the control is not a check box, and it is then looked up as a combo.
        // For both combos the wanted value is entry 1, one key press from the start.
        if (auto* box = named<QCheckBox>(&screen, control)) {
            box->click();
        } else {
            QComboBox* combo = named<QComboBox>(&screen, control);
            QVERIFY(combo);
            choose(combo, 1);
        }
        // The whole file is compared, so a save that lost the light theme, the language "pt" or
        // the schema version 7 fails here even when the changed key is right.
        QCOMPARE(read_file(config_path()), settings_file({{"theme", "\"light\""}, {"language", "\"pt\""},
                                                          {key, value},
                                                          {"startup_dependency_check_passed", "true"},
                                                          {"schema_version", "7"}}));
        // Choosing the entry already shown saves nothing more.
        if (auto* combo = named<QComboBox>(&screen, control)) {
            // With the file gone, any save would create it again, so its absence afterwards proves
            // that nothing was written.
            QVERIFY(QFile::remove(config_path()));
            combo->setCurrentIndex(1);
            QVERIFY(!QFile::exists(config_path()));
        }
    }

    void debug_switch_changes_the_log_level_at_once() {
        SettingsScreen screen;
        look_up_package_managers();
        const LogWatch log(QStringLiteral("tarvello.config"), log_path_);
        QCheckBox* debug = named<QCheckBox>(&screen, QStringLiteral("Enable debug logging"));
        QCheckBox* notifications = named<QCheckBox>(&screen, QStringLiteral("Show notifications"));
        debug->click();          // saved at INFO level: no DEBUG line yet
        notifications->click();  // now at DEBUG
        debug->click();          // saved while still at DEBUG, then back to INFO
        notifications->click();  // at INFO again
        // Four saves leave only two DEBUG lines, because the level changes after the save that
        // stores it. The first click is saved at INFO, the second and third at DEBUG, the fourth
        // at INFO again.
        QCOMPARE(log.lines(), (QStringList{"DEBUG Config salvato correttamente", "DEBUG Config salvato correttamente"}));
        // Each switch was clicked twice, so both stored values are back where they started.
        QCOMPARE(load_settings().debug_logging, false);
        QCOMPARE(load_settings().show_notifications, true);
    }

    // The rows cover the kinds of control that react differently: a plain switch, the switch that
    // also changes the log level, a source box in a manager's row, a plain choice, and the choice
    // that also changes the language.
    void failed_save_puts_the_control_back_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("switch") << "Show notifications";
        QTest::newRow("debug switch") << "Enable debug logging";
        QTest::newRow("source box") << "Chocolatey";
        QTest::newRow("choice") << "Installation mode";
        QTest::newRow("language") << "Interface language";
    }

    void failed_save_puts_the_control_back() {
        QFETCH(QString, control);
        SettingsScreen screen;
        look_up_package_managers();
        screen.show();
        // A copy, not a reference, so it still holds the old values when the page's own record is
        // compared with it later.
        const Settings before = screen.settings();
        QSignalSpy language_changed(&screen, &SettingsScreen::language_changed);
        // config.json is a folder: the file cannot be replaced.
        QVERIFY(QDir().mkpath(config_path()));
        // The file inside shows afterwards that the failed save did not clear the folder away to
        // make room.
        QVERIFY(write_file(config_path() + QStringLiteral("/keep.txt"), "precious"));
        const LogWatch log(kScreenLogger, log_path_);
        BoxAnswerer answerer;
        QCheckBox* box = named<QCheckBox>(&screen, control);
        QComboBox* combo = named<QComboBox>(&screen, control);
        const bool was_checked = box && box->isChecked();
        if (box) {
            box->click();
        } else {
            QVERIFY(combo);
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Down);  // one step; the failed save puts it back
        }
        QCOMPARE(answerer.boxes.size(), 1);
        // The reference stays valid because the save at the end succeeds and brings up no further
        // box.
        const SeenBox& seen = answerer.boxes[0];
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.title, QStringLiteral("Settings"));
        // Error 21 is "Is a directory" on Linux. Only the start is compared, since the rest of the
        // message may hold paths that differ from run to run.
        QVERIFY2(seen.text.startsWith(QStringLiteral("The settings could not be saved:\n[Errno 21]")), qPrintable(seen.text));
        QCOMPARE(seen.parent, static_cast<QWidget*>(&screen));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines()[0].startsWith(QStringLiteral("WARNING Impostazioni non salvate: [Errno 21]")), qPrintable(log.lines()[0]));
        // The control and the page's record show the stored state again; nothing else happened.
        if (box) QCOMPARE(box->isChecked(), was_checked);
        // Both combos used here start at entry 0, so 0 means the key press was undone.
        if (combo) QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(screen.settings(), before);
        QCOMPARE(language_changed.count(), 0);
        // Matters for the language row: the new language must not be loaded when it could not be
        // stored. The next check does the same for the debug row and the log level.
        QVERIFY(i18n::loaded_translators().empty());
        QVERIFY(!get_named_logger(QStringLiteral("tarvello")).is_enabled_for(LogLevel::Debug));
        QCOMPARE(read_file(config_path() + QStringLiteral("/keep.txt")), QByteArray("precious"));
        // A later good save stores only what the user now sees.
        QVERIFY(QDir(config_path()).removeRecursively());
        named<QCheckBox>(&screen, QStringLiteral("Always run with administrator privileges"))->click();
        // Only the switch clicked last may differ. Had the page kept the refused value in its
        // record, this save would have written it along with the new one.
        Settings expected = before;
        expected.run_as_admin = true;
        QCOMPARE(load_settings(), expected);
    }

    // ---- the wheel -----------------------------------------------------------

    void wheel_changes_a_combo_only_with_focus() {
        // Scrolling the page with the pointer over a combo must not change a setting by accident.
        // The same wheel event is sent twice, first without and then with focus on the combo, and
        // only the second may count.
        SettingsScreen screen;
        look_up_package_managers();
        screen.resize(900, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QComboBox* mode = named<QComboBox>(&screen, QStringLiteral("Installation mode"));
        const auto wheel_down = [mode] {
            // An angle of -120 is one notch towards the user, which moves a combo one entry down.
            // The event goes straight to the combo, so the pointer's real position plays no part.
            QWheelEvent event(QPointF(5, 5), mode->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(mode, &event);
        };
        screen.setFocus();
        wheel_down();
        QCOMPARE(mode->currentIndex(), 0);
        QVERIFY(!QFile::exists(config_path()));
        // The wheel must not bring focus by itself either, or a second notch would change the
        // value.
        QVERIFY(!mode->hasFocus());
        mode->setFocus();
        wheel_down();
        QCOMPARE(mode->currentIndex(), 1);
        QCOMPARE(load_settings().installation_mode, QStringLiteral("interactive"));
    }

    // ---- log buttons -----------------------------------------------------------

    void clear_log_empties_the_file() {
        // Makes sure the file has something in it, so that the clearing has an effect to show.
        get_logger(QStringLiteral("test")).info("una riga prima");
        SettingsScreen screen;
        look_up_package_managers();
        BoxAnswerer answerer;
        button_with_text(&screen, QStringLiteral("Clear Log"))->click();
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(answerer.boxes[0].title, QStringLiteral("Clear Log"));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Log cleared."));
        const QList<LogRecord> records = parse_log(read_file(log_path_));
        // The one record left is the note that the log was cleared, written after the emptying.
        // The line from the start of the case is gone.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].message, QStringLiteral("Log cancellato dall'utente"));
    }

    // The page looks for the log in the data folder of the moment, while the logger goes on
    // writing where it was set up: these cases give the page that folder again, so that the
    // file it looks at is the one being written.

    void show_log_opens_the_log_file() {
        const ScopedEnv logging_folder("LOCALAPPDATA", logging_data_dir_);
        // Checks that the page will look at the very file the logger writes. Otherwise the case
        // could pass or fail for the wrong reason.
        QCOMPARE(get_log_file_path(), log_path_);
        get_logger(QStringLiteral("test")).info("una riga da leggere");
        QVERIFY(QFileInfo(log_path_).size() > 0);
        SettingsScreen screen;
        look_up_package_managers();
        BoxAnswerer answerer;
        button_with_text(&screen, QStringLiteral("Show Log"))->click();
        QCOMPARE(answerer.boxes.size(), 0);
        // The file itself, as a path, not its folder nor a URL.
        QTRY_COMPARE_WITH_TIMEOUT(fakes_->browser_calls(), QStringList{log_path_}, kLongWaitMs);
    }

    void show_log_without_an_opener() {
        const ScopedEnv logging_folder("LOCALAPPDATA", logging_data_dir_);
        fakes_->without_tool(QStringLiteral("xdg-open"));
        SettingsScreen screen;
        look_up_package_managers();
        const LogWatch log(kScreenLogger, log_path_);
        BoxAnswerer answerer;
        button_with_text(&screen, QStringLiteral("Show Log"))->click();
        // The cause, with the missing program's name, goes to the log. The box compared below
        // shows a plain sentence without it.
        QCOMPARE(log.lines(), QStringList{QStringLiteral(
                                  "WARNING Impossibile aprire il file di log: [Errno 2] No such file or directory: 'xdg-open'")});
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(answerer.boxes[0].title, QStringLiteral("Show Log"));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("Could not open the log file."));
        QCOMPARE(answerer.boxes[0].parent, static_cast<QWidget*>(&screen));
    }

    void show_log_without_a_file() {
        const ScopedEnv logging_folder("LOCALAPPDATA", logging_data_dir_);
        QVERIFY(QFile::remove(log_path_));
        SettingsScreen screen;
        look_up_package_managers();
        BoxAnswerer answerer;
        button_with_text(&screen, QStringLiteral("Show Log"))->click();
        // Done before the comparisons, because a failed one returns at once and would leave the
        // following cases without a log file. Its own result is kept and checked last for the same
        // reason.
        const bool restored = clear_log_file();  // the log file comes back for the cases after this one
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(answerer.boxes[0].title, QStringLiteral("Show Log"));
        QCOMPARE(answerer.boxes[0].text, QStringLiteral("The log file does not exist yet."));
        QCOMPARE(answerer.boxes[0].parent, static_cast<QWidget*>(&screen));
        QVERIFY(restored);
    }

    // ---- package managers ------------------------------------------------------

    void package_manager_rows_data() {
        // `missing` lists tools taken off the search path, and the last two columns hold the text
        // row_state() must give. "WinGet missing" has its source switched on in the file, yet the
        // row must show it unchecked and disabled.
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<bool>("source_winget");
        QTest::addColumn<QString>("winget");
        QTest::addColumn<QString>("chocolatey");
        QTest::newRow("both found") << QStringList{} << true << "Detected, checked, enabled" << "Detected, checked, enabled";
        QTest::newRow("found, switched off") << QStringList{} << false << "Detected, unchecked, enabled"
                                             << "Detected, checked, enabled";
        QTest::newRow("WinGet missing") << QStringList{"winget"} << true << "Install, unchecked, disabled"
                                        << "Detected, checked, enabled";
        QTest::newRow("both missing") << QStringList{"winget", "choco"} << true << "Install, unchecked, disabled"
                                      << "Install, unchecked, disabled";
    }

    void package_manager_rows() {
        QFETCH(QStringList, missing);
        QFETCH(bool, source_winget);
        QFETCH(QString, winget);
        QFETCH(QString, chocolatey);
        for (const QString& tool : missing) fakes_->without_tool(tool);
        const QByteArray file = settings_file({{"source_winget", source_winget ? "true" : "false"}});
        QVERIFY(write_file(config_path(), file));
        get_program_state()->set_loaded_settings(load_settings());
        SettingsScreen screen;
        look_up_package_managers();
        QCOMPARE(row_state(manager_row(&screen, 0)), winget);
        QCOMPARE(row_state(manager_row(&screen, 1)), chocolatey);
        // The icon is drawn only for a found manager.
        QCOMPARE(manager_row(&screen, 0)->findChildren<QLabel*>().value(1)->isVisibleTo(manager_row(&screen, 0)),
                 !missing.contains(QStringLiteral("winget")));
        // A missing manager's box is unchecked for display only. The file must still hold the
        // user's choice.
        QCOMPARE(read_file(config_path()), file);
        QVERIFY(fakes_->tool_calls().isEmpty());  // only looked up
    }

    void refresh_status_never_saves() {
        SettingsScreen screen;
        look_up_package_managers();
        QVERIFY(!QFile::exists(config_path()));
        fakes_->without_tool(QStringLiteral("choco"));
        // Listens to the row's own signal. A refresh changes the tick from code, and if that
        // counted as a user's toggle the page would store it.
        QSignalSpy toggled(manager_row(&screen, 1), &PackageManagerRow::toggled);
        click_refresh_status(&screen);
        QCOMPARE(row_state(manager_row(&screen, 1)), QStringLiteral("Install, unchecked, disabled"));
        QCOMPARE(toggled.count(), 0);
        QVERIFY(!QFile::exists(config_path()));
        // The row now shows unchecked while the record still says true. That is how the tick can
        // come back once the tool is found again.
        QCOMPARE(screen.settings().source_chocolatey, true);
        // A disabled box cannot be switched; found again, it shows the stored setting.
        manager_row(&screen, 1)->checkbox->click();
        QVERIFY(!QFile::exists(config_path()));
        // Puts choco back on the search path, so the next look-up finds it.
        QVERIFY(fakes_->install_fake_as(QDir(fakes_->bin_dir()).filePath(QStringLiteral("choco"))));
        click_refresh_status(&screen);
        QCOMPARE(row_state(manager_row(&screen, 1)), QStringLiteral("Detected, checked, enabled"));
        QVERIFY(!QFile::exists(config_path()));
    }

    void winget_installer_outcomes_data() {
        // `setup` is a keyword that the case compares as text to arrange the surroundings.
        // `message` is the start of the outcome box: empty means no such box may appear, and a
        // line break at its end means that more text has to follow.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        const QString not_detected = QStringLiteral(
            "The installation has finished, but WinGet was not detected. Try signing out of Windows and back in, then "
            "click \"Refresh status\".");
        const QString not_started = QStringLiteral(
            "Could not start the installation. This feature requires Windows; if you're on Windows, the UAC prompt may "
            "have been declined.");
        QTest::newRow("completed, still missing") << "exit 0" << not_detected;
        QTest::newRow("failed") << "exit 1" << not_detected;
        QTest::newRow("completed and found") << "found" << QString();
        // The look-up after the installer fails: the box says so, with the error's text.
        QTest::newRow("look-up fails") << "lookup error"
                                       << QStringLiteral("The installation has finished, but Tarvello Keelgate could not check "
                                                         "whether WinGet is now installed. Click \"Refresh status\" to check "
                                                         "again.\n\nregistry unreadable");
        QTest::newRow("no PowerShell") << "no powershell" << not_started;
        // The error's own text follows the warning.
        QTest::newRow("no work folder") << "no temp" << not_started + QStringLiteral("\n\n");
    }

    void winget_installer_outcomes() {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        fakes_->without_tool(QStringLiteral("winget"));
        const QString record = scratch_->filePath(QStringLiteral("record"));
        QVERIFY(QDir().mkpath(record));
        const ScopedEnv ps_dir("KEELGATE_FAKE_PS_DIR", record.toLocal8Bit());
        const ScopedEnv ps_exit("KEELGATE_FAKE_PS_EXIT", setup == QLatin1String("exit 1") ? QByteArray("1") : QByteArray("0"));
        // Names a folder that is not there, so no PowerShell can be found below it and only the
        // one on the search path is left.
        const ScopedEnv system_root("SystemRoot", scratch_->filePath(QStringLiteral("NoWindows")).toLocal8Bit());
        const QString temp = scratch_->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temp));
        // A plain file stands where the temporary folder should be, so no work folder can be
        // created inside it. Unlike removed permissions, this also holds for a process with full
        // rights.
        if (setup == QLatin1String("no temp")) {
            QVERIFY(QDir(temp).removeRecursively());
            QVERIFY(write_file(temp, "a file where the temporary folder should be"));
        }
        const ScopedEnv tmpdir("TMPDIR", temp.toLocal8Bit());
        // Also sets the executable bit. The "found" case below replaces only the contents of this
        // file and relies on that bit.
        if (setup != QLatin1String("no powershell")) QVERIFY(install_fake_powershell(fakes_->bin_dir()));
        if (setup == QLatin1String("found")) {
            // The "script" puts winget in place before it ends.
            QVERIFY(write_file(QDir(fakes_->bin_dir()).filePath(QStringLiteral("powershell.exe")),
                               "#!/bin/sh\ncp \"" + QFile::encodeName(QStringLiteral(KEELGATE_TEST_FAKES_DIR "/fake_package_manager.py")) +
                                   "\" \"" + QFile::encodeName(fakes_->bin_dir()) + "/winget\"\nexit 0\n"));
        }

        SettingsScreen screen;
        look_up_package_managers();
        PackageManagerRow* row = manager_row(&screen, 0);
        // From here on, every look-up of the package managers fails.
        const ScopedEnv lookup_error("KEELGATE_TEST_MANAGER_LOOKUP_ERROR",
                                     setup == QLatin1String("lookup error") ? std::optional<QByteArray>("registry unreadable")
                                                                            : std::nullopt);
        const LogWatch state_log(QStringLiteral("tarvello.ui.program_state"), log_path_);
        // Yes accepts the question that starts the installer. The outcome boxes are then closed
        // with OK.
        BoxAnswerer answerer(QMessageBox::Yes);
        button_with_text(row, QStringLiteral("Install"))->click();
        // click() comes back once the question is answered, while the installer is still to
        // finish, so exactly one box has been seen here.
        QCOMPARE(answerer.boxes.size(), 1);
        const SeenBox& question = answerer.boxes[0];
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.title, QStringLiteral("Install WinGet"));
        QVERIFY(question.text.endsWith(QStringLiteral("The full script is shown in the details.\n\nContinue?")));
        // The user agrees to a script, so the details must show the one the program holds, word
        // for word.
        QCOMPARE(question.details, QString::fromUtf8(WINGET_INSTALL_SCRIPT));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        // Compared before the event loop runs again, so the row must have changed within the click
        // itself.
        QCOMPARE(row_state(row), QStringLiteral("Installing... (disabled), unchecked, disabled"));
        QVERIFY(screen.installer_running());

        QTRY_VERIFY_WITH_TIMEOUT(!screen.installer_running(), kLongWaitMs);
        if (message.isEmpty()) {
            QCOMPARE(answerer.boxes.size(), 1);
            QCOMPARE(row_state(row), QStringLiteral("Detected, checked, enabled"));
        } else {
            // The box may come a little after the page stops reporting a running installer, hence
            // a second wait instead of a direct comparison.
            QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 2, kLongWaitMs);
            QCOMPARE(answerer.boxes[1].icon, QMessageBox::Warning);
            QCOMPARE(answerer.boxes[1].title, QStringLiteral("Install WinGet"));
            QVERIFY2(answerer.boxes[1].text.startsWith(message), qPrintable(answerer.boxes[1].text));
            // Applies to the row whose expected text ends in two line breaks: the error's own
            // words must stand after them, though the words themselves are not fixed.
            if (message.endsWith(QLatin1Char('\n'))) QVERIFY(answerer.boxes[1].text.size() > message.size());
            QCOMPARE(row_state(row), QStringLiteral("Install, unchecked, disabled"));
        }
        QCOMPARE(state_log.lines().filter(QStringLiteral("dopo la sua installazione")),
                 setup == QLatin1String("lookup error")
                     ? QStringList{QStringLiteral("WARNING Impossibile verificare WinGet dopo la sua installazione: registry unreadable")}
                     : QStringList());
        // Only these two setups run the fake script that records its arguments and a copy of the
        // file it was given.
        if (setup.startsWith(QLatin1String("exit"))) {
            const QStringList argv = QString::fromUtf8(read_file(record + QStringLiteral("/argv.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Takes entries 1 to 4 and leaves out entry 0. The path after "-File" is not compared,
            // as it lies in a temporary folder.
            QCOMPARE(argv.mid(1, 4), (QStringList{"-NoProfile", "-ExecutionPolicy", "Bypass", "-File"}));
            // Windows PowerShell reads a script without a byte order mark in the system's code
            // page, which would garble characters outside ASCII. The next check asks for Windows
            // line endings.
            QVERIFY(read_file(record + QStringLiteral("/script_copy.ps1")).startsWith("\xEF\xBB\xBF"));
            QVERIFY(read_file(record + QStringLiteral("/script_copy.ps1")).contains("\r\n"));
            // The work folder with the script must be gone once the installer has ended, also when
            // it ended with code 1.
            QVERIFY(QDir(temp).entryList({QStringLiteral("tarvello_winget_*")}, QDir::Dirs).isEmpty());
        }
        // Holds for every setup: finding WinGet after the installation ticks the box but is no
        // change made by the user, so nothing is saved.
        QVERIFY(!QFile::exists(config_path()));
    }

    void chocolatey_installer_through_the_elevation_stand_in() {
        fakes_->without_tool(QStringLiteral("choco"));
        const QString shell_log = scratch_->filePath(QStringLiteral("shell.log"));
        const ScopedEnv log_env("KEELGATE_FAKE_SHELL_LOG", shell_log.toLocal8Bit());
        const ScopedEnv result("KEELGATE_FAKE_ELEVATED_RESULT", QByteArray("declined"));
        SettingsScreen screen;
        look_up_package_managers();
        PackageManagerRow* row = manager_row(&screen, 1);
        BoxAnswerer answerer(QMessageBox::Yes);
        button_with_text(row, QStringLiteral("Install"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 2, kLongWaitMs);
        QCOMPARE(answerer.boxes[0].title, QStringLiteral("Install Chocolatey"));
        QCOMPARE(answerer.boxes[0].icon, QMessageBox::Question);
        QCOMPARE(answerer.boxes[0].text,
                 QStringLiteral("This will run Chocolatey's official installation command in an elevated PowerShell "
                                "session (Windows will ask for administrator approval):\n\n") +
                     QString::fromUtf8(CHOCOLATEY_INSTALL_COMMAND) + QStringLiteral("\n\nContinue?"));
        QCOMPARE(answerer.boxes[1].title, QStringLiteral("Install Chocolatey"));
        QVERIFY(answerer.boxes[1].text.startsWith(QStringLiteral("Could not start the installation.")));
        const QStringList calls = QString::fromUtf8(read_file(shell_log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(calls.size(), 1);
        QVERIFY2(calls[0].startsWith(QStringLiteral("runas\t")), qPrintable(calls[0]));
        QVERIFY(calls[0].endsWith(QStringLiteral("\t-NoProfile -ExecutionPolicy Bypass -Command \"") +
                                  QString::fromUtf8(CHOCOLATEY_INSTALL_COMMAND) + QStringLiteral("\"")));
        QCOMPARE(row_state(row), QStringLiteral("Install, unchecked, disabled"));
    }

    void second_installer_not_offered_while_one_runs() {
        fakes_->without_tool(QStringLiteral("winget"));
        fakes_->without_tool(QStringLiteral("choco"));
        const QString record = scratch_->filePath(QStringLiteral("record"));
        QVERIFY(QDir().mkpath(record));
        const ScopedEnv ps_dir("KEELGATE_FAKE_PS_DIR", record.toLocal8Bit());
        const ScopedEnv system_root("SystemRoot", scratch_->filePath(QStringLiteral("NoWindows")).toLocal8Bit());
        const QString shell_log = scratch_->filePath(QStringLiteral("shell.log"));
        const ScopedEnv log_env("KEELGATE_FAKE_SHELL_LOG", shell_log.toLocal8Bit());
        // PowerShell waits until the test lets it end.
        const QString gate = scratch_->filePath(QStringLiteral("gate"));
        // The script looks every 0.05 s for the gate file and ends only when it is there. So the
        // test decides how long the installer runs and does not depend on timing.
        QVERIFY(write_file(QDir(fakes_->bin_dir()).filePath(QStringLiteral("powershell.exe")),
                           "#!/bin/sh\nwhile [ ! -e \"" + QFile::encodeName(gate) + "\" ]; do sleep 0.05; done\nexit 0\n"));
        QVERIFY(QFile::setPermissions(QDir(fakes_->bin_dir()).filePath(QStringLiteral("powershell.exe")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        SettingsScreen screen;
        look_up_package_managers();
        BoxAnswerer answerer(QMessageBox::Yes);
        button_with_text(manager_row(&screen, 0), QStringLiteral("Install"))->click();
        QVERIFY(screen.installer_running());
        // One package operation at a time: the other row's installer is not offered.
        QPushButton* chocolatey_install = button_with_text(manager_row(&screen, 1), QStringLiteral("Install"));
        QVERIFY(!chocolatey_install->isEnabled());
        // click() on a disabled button does nothing, so the count of boxes stays at the one
        // question for WinGet. The missing shell log below confirms that no second installer was
        // started.
        chocolatey_install->click();
        QCOMPARE(answerer.boxes.size(), 1);
        QCOMPARE(row_state(manager_row(&screen, 1)), QStringLiteral("Install (disabled), unchecked, disabled"));
        QVERIFY(!QFile::exists(shell_log));
        QVERIFY(write_file(gate, "go"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen.installer_running(), kLongWaitMs);
        // The second box belongs to WinGet's outcome, since the refused click on the other row
        // brought up none.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 2, kLongWaitMs);
        QVERIFY(answerer.boxes[1].text.startsWith(QStringLiteral("The installation has finished, but WinGet")));
        QTRY_VERIFY(chocolatey_install->isEnabled());
    }

    void installer_outcome_outlives_its_page() {
        fakes_->without_tool(QStringLiteral("winget"));
        const ScopedEnv system_root("SystemRoot", scratch_->filePath(QStringLiteral("NoWindows")).toLocal8Bit());
        const QString gate = scratch_->filePath(QStringLiteral("gate"));
        const QString ended = scratch_->filePath(QStringLiteral("ended"));
        const QString powershell = QDir(fakes_->bin_dir()).filePath(QStringLiteral("powershell.exe"));
        QVERIFY(write_file(powershell, "#!/bin/sh\nwhile [ ! -e \"" + QFile::encodeName(gate) + "\" ]; do sleep 0.05; done\n: > \"" +
                                           QFile::encodeName(ended) + "\"\nexit 0\n"));
        QVERIFY(QFile::setPermissions(powershell, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // The number is taken as found instead of assumed to be 0, as the keeper is shared by the
        // whole process.
        const int jobs_before = JobKeeper::instance()->running_jobs();
        {
            // Created with new so that it can be destroyed in the middle of the run. The block
            // also ends the first answerer, which leaves every later box to the second one.
            auto* screen = new SettingsScreen;
            BoxAnswerer answerer(QMessageBox::Yes);
            button_with_text(manager_row(screen, 0), QStringLiteral("Install"))->click();
            QVERIFY(screen->installer_running());
            delete screen;  // as a language change does
        }
        // In place before the gate opens, so the outcome cannot come up without something to
        // answer it.
        BoxAnswerer late;
        QVERIFY(write_file(gate, "go"));
        // The installer is the program's: its outcome is still shown, once.
        QTRY_COMPARE_WITH_TIMEOUT(late.boxes.size(), 1, kLongWaitMs);
        QVERIFY(late.boxes[0].text.startsWith(QStringLiteral("The installation has finished, but WinGet")));
        // The state and the job must both be finished before the case ends, because cleanup() then
        // removes the folders and tools they use.
        QTRY_VERIFY_WITH_TIMEOUT(!get_program_state()->is_busy(), kLongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), jobs_before, kLongWaitMs);
        // The installer has seen the gate before the test's folder (and the gate) goes.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ended), kLongWaitMs);
        settle();
        // Asked again after the remaining events have run, so that a second, delayed box would be
        // noticed.
        QCOMPARE(late.boxes.size(), 1);
    }

    // ---- ignored items ---------------------------------------------------------

    void ignored_items_are_listed_and_removed() {
        // The six rules cover how a description is chosen: a version, no end, an end date, an
        // unreadable date, an unknown kind and an empty name. The file is deliberately out of
        // order, while the page lists by name without regard to case.
        QVERIFY(write_file(data_file(QStringLiteral("ignored_apps.json")),
                           ignore_rules_file({ignore_rule("zeta", "version", "\"2.1\"", "Zeta <b>Tool</b>"),
                                              ignore_rule("alpha", "duration", "null", "alpha app"),
                                              ignore_rule("beta", "duration", "\"2030-01-15T23:30:00+00:00\"", "Beta"),
                                              ignore_rule("gamma", "duration", "\"soon\"", "Gamma"),
                                              ignore_rule("delta", "snooze", "null", "Delta"),
                                              ignore_rule("nameless", "duration", "\"2030-06-01T12:00:00Z\"", "")})));
        SettingsScreen screen;
        look_up_package_managers();
        // Rome, the tests' time zone, is past midnight already when the rule ends.
        const QString jan16 = QLocale().toString(QDate(2030, 1, 16), QLocale::ShortFormat);
        // Noon UTC on 1 June is 14:00 in Rome, still the same day, so this date does not shift as
        // the other one does.
        const QString jun1 = QLocale().toString(QDate(2030, 6, 1), QLocale::ShortFormat);
        // "soon" is no date, so Gamma is just "Ignored". The rule with the empty name shows its
        // identifier, and the one of kind "snooze" gets no row.
        QCOMPARE(ignored_rows(&screen), (QStringList{"alpha app | Ignored forever", "Beta | Ignored until " + jan16,
                                                     "Gamma | Ignored", "nameless | Ignored until " + jun1,
                                                     "Zeta <b>Tool</b> | Version 2.1 ignored"}));
        // Row 4 is the Zeta item. Its name contains tags, which must be shown as typed.
        QCOMPARE(screen.findChildren<IgnoredItemRow*>().value(4)->findChildren<QLabel*>().value(0)->textFormat(), Qt::PlainText);
        QVERIFY(!label_with_text(&screen, QStringLiteral("No ignored items."))->isVisibleTo(&screen));

        // The rule file keeps the other rules in their order (an entry of an unknown kind is
        // no rule, and the rewrite drops it).
        QSignalSpy changed(get_ignore_state(), &IgnoreState::changed);
        button_with_text(&screen, QStringLiteral("Remove"), QStringLiteral("Beta"))->click();
        // Checked without running events: the signal comes during the click, once for one removal.
        QCOMPARE(changed.count(), 1);
        settle();
        QCOMPARE(ignored_rows(&screen), (QStringList{"alpha app | Ignored forever", "Gamma | Ignored",
                                                     "nameless | Ignored until " + jun1, "Zeta <b>Tool</b> | Version 2.1 ignored"}));
        // The rewrite also fills in the empty name with "nameless", so the file now holds what the
        // page showed.
        QCOMPARE(read_file(data_file(QStringLiteral("ignored_apps.json"))),
                 ignore_rules_file({ignore_rule("zeta", "version", "\"2.1\"", "Zeta <b>Tool</b>"),
                                    ignore_rule("alpha", "duration", "null", "alpha app"),
                                    ignore_rule("gamma", "duration", "\"soon\"", "Gamma"),
                                    ignore_rule("nameless", "duration", "\"2030-06-01T12:00:00Z\"", "nameless")}));
        // Each removal is settled before the next search, so the lookup works on a list without
        // the row just removed.
        for (const QString& name : {QStringLiteral("alpha app"), QStringLiteral("Gamma"), QStringLiteral("nameless"),
                                    QStringLiteral("Zeta <b>Tool</b>")}) {
            button_with_text(&screen, QStringLiteral("Remove"), name)->click();
            settle();
        }
        QVERIFY(ignored_rows(&screen).isEmpty());
        QVERIFY(label_with_text(&screen, QStringLiteral("No ignored items."))->isVisibleTo(&screen));
    }

    void a_removal_that_cannot_be_saved_keeps_the_row() {
        const QByteArray rules = ignore_rules_file({ignore_rule("alpha", "duration", "null", "alpha app"),
                                                    ignore_rule("beta", "duration", "null", "Beta")});
        QVERIFY(write_file(data_file(QStringLiteral("ignored_apps.json")), rules));
        SettingsScreen screen;
        // The data folder takes no new file: the rules can be read, not rewritten.
        const PermissionBitsBind bits;
        // A process with root rights passes over permission bits. The save would then succeed and
        // the case would fail for no fault of the page, so it is skipped.
        if (!bits.ok()) QSKIP("the permission bits cannot be made to bind this process");
        const QString folder = data_file(QString());
        const QFileDevice::Permissions open = QFile::permissions(folder);
        // Reading and entering the folder stay allowed, creating files in it does not. The page
        // was built beforehand, so its list is already there.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Runs on each way out, failed checks included. Without it the folder would stay closed to
        // the removal of its files in cleanup().
        const auto reopen = qScopeGuard([&] { QFile::setPermissions(folder, open); });
        QSignalSpy changed(get_ignore_state(), &IgnoreState::changed);
        BoxAnswerer answerer;
        button_with_text(&screen, QStringLiteral("Remove"), QStringLiteral("Beta"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.boxes.size(), 1, kLongWaitMs);

        const SeenBox& box = answerer.boxes[0];
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Ignored Items"));
        // Error 13 is what creating a file in the closed folder gives. The path after it is left
        // out of the comparison.
        QVERIFY2(box.text.startsWith(QStringLiteral("The ignore rules could not be saved:\n[Errno 13] Permission denied: ")),
                 qPrintable(box.text));
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.parent, static_cast<QWidget*>(&screen));
        // Other parts listen to this signal to follow the rules, so it must not be sent for a
        // removal that was not stored.
        QCOMPARE(changed.count(), 0);
        settle();
        QCOMPARE(ignored_rows(&screen), (QStringList{"alpha app | Ignored forever", "Beta | Ignored forever"}));
        QCOMPARE(read_file(data_file(QStringLiteral("ignored_apps.json"))), rules);
    }

    void a_scan_dropping_a_stale_rule_redraws_the_list() {
        QVERIFY(write_file(data_file(QStringLiteral("ignored_apps.json")),
                           ignore_rules_file({ignore_rule("oldtool", "duration", "\"2001-01-01T00:00:00+00:00\"", "Old Tool"),
                                              ignore_rule("other", "duration", "null", "Other")})));
        SettingsScreen screen;
        look_up_package_managers();
        // Opening the page does not drop rules: the one that ended in 2001 is still listed until a
        // scan applies the rules.
        QCOMPARE(ignored_rows(&screen).size(), 2);
        auto app = std::make_shared<MergedApp>(MergedApp::named(QStringLiteral("Old Tool")));
        // Runs in a thread of its own, as the rules may be applied away from the interface. The
        // app is captured as a shared pointer by value, which keeps it alive while the thread uses
        // it.
        QThread* scan = QThread::create([app] { apply_ignore_rules(MergedAppList{app}); });
        scan->start();
        // This wait blocks the main thread without running its events, so a redraw asked for by
        // the other thread can happen only in the polling below.
        QVERIFY(scan->wait(kLongWaitMs));
        delete scan;
        QTRY_COMPARE_WITH_TIMEOUT(ignored_rows(&screen), QStringList{"Other | Ignored forever"}, kLongWaitMs);
    }

    // ---- language --------------------------------------------------------------

    void language_change_rebuilds_on_the_settings_page() {
        i18n::set_translations_dir_override(QStringLiteral(KEELGATE_TEST_TRANSLATIONS_DIR));
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString title = window.windowTitle();
        // The pointer turns null by itself when the page is destroyed, which is how the case sees
        // that the old page really went.
        QPointer<SettingsScreen> old_page = qobject_cast<SettingsScreen*>(window.screen(QStringLiteral("settings")));
        Q_EMIT window.sidebar()->navigation_requested(QStringLiteral("settings"));
        QComboBox* language = named<QComboBox>(old_page, QStringLiteral("Interface language"));
        language->setFocus();
        // The entry is looked up by its code, so the case does not depend on the order of the
        // list.
        language->setCurrentIndex(language->findData(QStringLiteral("it")));
        // Stored before the new page was built.
        QCOMPARE(load_settings().language, QStringLiteral("it"));
        // The old page is deleted through a deferred event, so it is gone only after this.
        settle();
        QVERIFY(old_page.isNull());
        // Taken from the stack again, because the former page no longer exists and the new one
        // must be the page on show.
        auto* page = qobject_cast<SettingsScreen*>(window.stack()->currentWidget());
        QVERIFY(page);
        QCOMPARE(window.current_screen_key(), QStringLiteral("settings"));
        QCOMPARE(window.windowTitle(), title);
        QVERIFY(label_with_text(page, QStringLiteral("Impostazioni")));
        QVERIFY(named<QCheckBox>(page, QStringLiteral("Mostra notifiche")));
        // This combo is still found under its English name, whereas the check box above is found
        // under its Italian one.
        QCOMPARE(named<QComboBox>(page, QStringLiteral("Interface language"))->currentText(), QStringLiteral("Italiano"));
        QCOMPARE(named<QComboBox>(page, QStringLiteral("Interface language"))->itemText(0),
                 QStringLiteral("Automatica (lingua di sistema)"));
    }

    void language_without_a_catalogue_warns() {
        // An empty folder, so no catalogue can be found for any language.
        i18n::set_translations_dir_override(scratch_->path());
        SettingsScreen screen;
        look_up_package_managers();
        QSignalSpy changed(&screen, &SettingsScreen::language_changed);
        const LogWatch log(QStringLiteral("tarvello.core.i18n"), log_path_);
        QComboBox* language = named<QComboBox>(&screen, QStringLiteral("Interface language"));
        language->setCurrentIndex(language->findData(QStringLiteral("sv")));
        // The choice counts as made although its texts are missing: the signal is sent, the log
        // gets a warning, and the code is stored.
        QCOMPARE(changed.count(), 1);
        QVERIFY2(log.lines().contains(QStringLiteral("WARNING File di traduzione mancante (tarvello_sv.qm)")), qPrintable(log.lines().join("\n")));
        QCOMPARE(load_settings().language, QStringLiteral("sv"));
    }

    // ---- look ------------------------------------------------------------------

    void screenshot() {
        QVERIFY(write_file(data_file(QStringLiteral("ignored_apps.json")),
                           ignore_rules_file({ignore_rule("zeta", "version", "\"2.1\"", "Zeta Tool"),
                                              ignore_rule("alpha", "duration", "null", "Alpha App")})));
        // With Chocolatey missing, its row shows the Install button, so the picture has both kinds
        // of row.
        fakes_->without_tool(QStringLiteral("choco"));
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A real click on the sidebar's entry, so the entry is also drawn as the selected one.
        QTest::mouseClick(window.sidebar()->button(QStringLiteral("settings")), Qt::LeftButton);
        auto* page = qobject_cast<SettingsScreen*>(window.stack()->currentWidget());
        QVERIFY(page);
        settle();
        const QImage top = save_screenshot(&window, QStringLiteral("settings_screen"));
        QVERIFY(!top.isNull());
        // The page background, the card background and the accent of the Install button.
        QCOMPARE(pixel_color(top, QPoint(1190, 40)), QColor(COLORS["bg_primary"]));
        auto* scroll = page->findChild<QScrollArea*>();
        QVERIFY(scroll);
        // The maximum depends on the laid-out height of the page, so the settle() above must come
        // first. The one below lets the scrolled page arrange itself before the second picture.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        QVERIFY(!save_screenshot(&window, QStringLiteral("settings_screen_bottom")).isNull());
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
