// The settings page: its four cards, each control bound to one field of the settings
// record, the package managers' rows and installers, and the ignore rules' list.

#include "ui/screens/settings_screen.h"

#include "app/program_state.h"
#include "core/i18n.h"
#include "core/ignore_manager.h"
#include "core/logger.h"
#include "platform/platform.h"
#include "ui/common/card.h"
#include "ui/common/message_box.h"
#include "ui/screens/settings_rows.h"
#include "utils/errors.h"
#include "utils/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace keelgate {

namespace {

// The translation context of the page's texts.
struct SettingsScreenText {
    // Gives this struct a static tr() whose context is "SettingsScreen". The page's own tr() would
    // use the class name with its namespace, another context, so every text of this file goes
    // through this struct, and the string has to match the context in the translation files.
    Q_DECLARE_TR_FUNCTIONS(SettingsScreen)
};

// A function and not a global object, so that the logger is asked for at the first message and not
// while static objects are still being initialised.
Logger& log() { return get_logger(QStringLiteral("ui.screens.settings_screen")); }

// The text of an error for the log and for a box.
QString error_text(const std::exception& error) {
    // OsError carries its own QString message, so it is tried first. The pointer form of the cast
    // yields null for another type instead of throwing, and what() is then read as UTF-8.
    if (const auto* os_error = dynamic_cast<const OsError*>(&error)) return os_error->message();
    return QString::fromUtf8(error.what());
}

// The entry of `value` among the combo's data, or the first entry when none carries it.
int index_of_data(const QComboBox* combo, const QString& value) { return std::max(0, combo->findData(value)); }

// A note under a row: secondary colour, wrapped.
QLabel* note_label(const QString& text) {
    // Created without a parent: the caller has to add it to a card.
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("screenPlaceholder"));
    label->setWordWrap(true);
    return label;
}

QPushButton* plain_button(const QString& text) {
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

SettingsScreen::SettingsScreen(QWidget* parent) : QWidget(parent) {
    // The braced list is evaluated from left to right, so all four sections exist, with their
    // members set, before the rest of the constructor runs. show_package_managers() below
    // dereferences both manager rows and would crash if it ran earlier.
    lay_out_card_page(this, SettingsScreenText::tr("Settings"),
                      {build_language_section(), build_package_managers_section(), build_behavior_section(),
                       build_ignored_items_section()});

    // Rules removed by a scan arrive from its thread, queued to this page's thread.
    connect(get_ignore_state(), &IgnoreState::changed, this, &SettingsScreen::render_ignored_items);

    // The package managers as last looked up, and the installers as they run; looked up
    // in the background when nothing has asked yet.
    ProgramState* state = get_program_state();
    // Both signals lead to the same full redraw of the two rows, so it doesn't matter which of
    // them comes first or whether both come for one event.
    connect(state, &ProgramState::package_managers_changed, this, &SettingsScreen::show_package_managers);
    connect(state, &ProgramState::operations_changed, this, &SettingsScreen::show_package_managers);
    // The signals only report later changes, so the present state is drawn once by hand.
    show_package_managers();
    // Comes after the connections, so that the signal announcing the result can't be missed,
    // however soon it is emitted.
    if (!state->package_managers_known()) state->refresh_package_managers();
}

// A reference into the shared record, not a copy. A handler that needs the old value after a save
// has to copy it first, as on_language_changed() and on_choice_changed() do.
const Settings& SettingsScreen::settings() const { return get_program_state()->settings(); }

bool SettingsScreen::installer_running() const {
    const ProgramState* state = get_program_state();
    // These names are keys as well as labels: they have to equal the ones passed to
    // start_manager_install() and the names given to the rows, by which show_package_managers()
    // asks.
    return state->is_installing_manager(QStringLiteral("WinGet")) || state->is_installing_manager(QStringLiteral("Chocolatey"));
}

// ---- Language --------------------------------------------------------------

Card* SettingsScreen::build_language_section() {
    auto* card = new Card(SettingsScreenText::tr("Language"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(SettingsScreenText::tr("Interface language"));
    label->setObjectName(QStringLiteral("appCardVersion"));
    row->addWidget(label, 1);

    // This row is built by hand and not as a ComboRow; the accessible name and the buddy set below
    // tie the label to the box.
    language_combo_ = new SettingsComboBox;
    language_combo_->setAccessibleName(label->text());
    label->setBuddy(language_combo_);
    // The languages' own names, in the order of their English names; only "Auto" is translated.
    language_combo_->addItem(SettingsScreenText::tr("Auto (system language)"), QStringLiteral("auto"));
    // Each pair is the shown name and the code stored in the settings. The names need UTF-8
    // decoding; the codes are plain ASCII.
    static constexpr std::pair<const char*, const char*> kLanguages[] = {
        {"中文", "zh_CN"},
        {"English", "en"},
        {"Français", "fr"},
        {"Deutsch", "de"},
        {"Bahasa Indonesia", "id"},
        {"Italiano", "it"},
        {"日本語", "ja"},
        {"한국어", "ko"},
        {"Português (Brasil)", "pt_BR"},
        {"Русский", "ru"},
        {"Español", "es"},
        {"Español (Latinoamérica)", "es_419"},
        {"Svenska", "sv"},
        {"Türkçe", "tr"},
    };
    for (const auto& [name, code] : kLanguages) language_combo_->addItem(QString::fromUtf8(name), QString::fromLatin1(code));
    // Set before the signal is connected, so that showing the stored choice saves nothing. With
    // "auto" at 0 and "zh_CN" at 1, a stored "en" selects entry 2. A stored code that isn't listed
    // shows entry 0, "Auto", while the record keeps its value until the user picks another entry.
    language_combo_->setCurrentIndex(index_of_data(language_combo_, settings().language));
    connect(language_combo_, &QComboBox::currentIndexChanged, this, &SettingsScreen::on_language_changed);
    row->addWidget(language_combo_);
    card->add_layout(row);
    return card;
}

// The index is ignored: the language code is read from the entry's data, so the order of the list
// can change freely.
void SettingsScreen::on_language_changed(int) {
    // A copy, because settings() refers to the live record that save() is about to change.
    const QString previous = settings().language;
    const QString chosen = language_combo_->currentData().toString();
    if (!save([&chosen](Settings& settings) { settings.language = chosen; })) {
        // The interface keeps its language, so the choice goes back too.
        const QSignalBlocker blocker(language_combo_);
        // With the combo's signals blocked, going back doesn't enter this handler again and start
        // another save.
        language_combo_->setCurrentIndex(index_of_data(language_combo_, previous));
        return;
    }
    // The language is switched before it is announced, because the listener rebuilds the interface
    // and needs the new texts. The signal comes last: this page is replaced in that rebuild, so no
    // member may be used after it.
    switch_language(QApplication::instance(), chosen);
    Q_EMIT language_changed();
}

// ---- Package managers ------------------------------------------------------

Card* SettingsScreen::build_package_managers_section() {
    auto* card = new Card(SettingsScreenText::tr("Package Managers"));
    card->add_widget(note_label(SettingsScreenText::tr("Tarvello Keelgate works best when both package managers are installed on your system.")));

    // The row gets functions and not values, so each refresh() reads the availability and the
    // setting as they are at that moment.
    winget_row_ = new PackageManagerRow(
        QStringLiteral("WinGet"), [] { return get_program_state()->winget_found(); },
        [this] { return settings().source_winget; }, [this] { on_install_winget(); });
    // The row emits toggled() only for a switch by the user, not from refresh(), so redrawing the
    // availability never writes the setting.
    connect(winget_row_, &PackageManagerRow::toggled, this,
            [this](bool checked) { on_source_toggled(winget_row_, &Settings::source_winget, checked); });
    card->add_widget(winget_row_);

    chocolatey_row_ = new PackageManagerRow(
        QStringLiteral("Chocolatey"), [] { return get_program_state()->chocolatey_found(); },
        [this] { return settings().source_chocolatey; }, [this] { on_install_chocolatey(); });
    connect(chocolatey_row_, &PackageManagerRow::toggled, this,
            [this](bool checked) { on_source_toggled(chocolatey_row_, &Settings::source_chocolatey, checked); });
    card->add_widget(chocolatey_row_);

    primary_source_row_ = new ComboRow(SettingsScreenText::tr("Primary source"));
    primary_source_row_->combo->addItem(QStringLiteral("WinGet"), QStringLiteral("winget"));
    primary_source_row_->combo->addItem(QStringLiteral("Chocolatey"), QStringLiteral("chocolatey"));
    // A stored source that is neither of the two shows WinGet, the first entry. As with the
    // language, the selection precedes the connection so that building the page saves nothing.
    primary_source_row_->combo->setCurrentIndex(index_of_data(primary_source_row_->combo, settings().primary_source));
    connect(primary_source_row_->combo, &QComboBox::currentIndexChanged, this, &SettingsScreen::on_primary_source_changed);
    card->add_widget(primary_source_row_);

    auto* refresh_line = new QHBoxLayout;
    refresh_line->addStretch(1);
    auto* refresh = plain_button(SettingsScreenText::tr("Refresh status"));
    // Nothing is redrawn by the click itself; the rows follow when the program state emits
    // package_managers_changed.
    connect(refresh, &QPushButton::clicked, this, &SettingsScreen::refresh_package_manager_status);
    refresh_line->addWidget(refresh);
    card->add_layout(refresh_line);
    return card;
}

// The member pointer lets one method serve both managers: it names the field of the record that
// the row's box stands for.
void SettingsScreen::on_source_toggled(PackageManagerRow* row, bool Settings::*field, bool checked) {
    if (!save([field, checked](Settings& settings) { settings.*field = checked; })) {
        const QSignalBlocker blocker(row->checkbox);
        // The box has just changed to `checked`, so its old state is the opposite: a failed switch
        // to off (false) sets it back to true. The blocker keeps the row from reporting this as
        // another switch by the user.
        row->checkbox->setChecked(!checked);
    }
}

void SettingsScreen::on_primary_source_changed(int) {
    on_choice_changed(primary_source_row_->combo, &Settings::primary_source);
}

void SettingsScreen::refresh_package_manager_status() { get_program_state()->refresh_package_managers(); }

void SettingsScreen::show_package_managers() {
    const ProgramState* state = get_program_state();
    // Each row is asked about by its own name, while is_busy() covers every package operation. If
    // WinGet is being installed and the state is busy, its row shows "Installing..." and
    // Chocolatey's shows a disabled "Install".
    for (PackageManagerRow* row : {winget_row_, chocolatey_row_}) {
        row->refresh();
        row->set_installing(state->is_installing_manager(row->name()), !state->is_busy());
    }
}

void SettingsScreen::on_install_winget() {
    const QMessageBox::StandardButton answer = show_box(
        QMessageBox::Question, SettingsScreenText::tr("Install WinGet"),
        SettingsScreenText::tr("WinGet will be installed for the current user with a PowerShell script that uses only official "
                  "Microsoft sources (no administrator approval needed). The window closes automatically when the "
                  "installation is complete. The full script is shown in the details.\n\nContinue?"),
        QMessageBox::Yes | QMessageBox::No, QString::fromUtf8(WINGET_INSTALL_SCRIPT));
    // Anything but Yes ends here, including the NoButton that show_box() returns when the page
    // went away while the box was open. From here on no member is used, so the page need not exist
    // any more.
    if (answer != QMessageBox::Yes) return;
    // The job captures nothing, so it doesn't depend on this page, which a language change may
    // replace while the installer runs. The page follows its progress through operations_changed.
    get_program_state()->start_manager_install(QStringLiteral("WinGet"), [] { return run_winget_installer(); });
}

void SettingsScreen::on_install_chocolatey() {
    const QMessageBox::StandardButton answer = show_box(
        QMessageBox::Question, SettingsScreenText::tr("Install Chocolatey"),
        text::fill_placeholders(SettingsScreenText::tr("This will run Chocolatey's official installation command in an elevated "
                                    "PowerShell session (Windows will ask for administrator approval):\n\n{0}\n\n"
                                    "Continue?"),
                          {QString::fromUtf8(CHOCOLATEY_INSTALL_COMMAND)}),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    get_program_state()->start_manager_install(QStringLiteral("Chocolatey"), [] { return run_chocolatey_installer(); });
}

// ---- Behavior --------------------------------------------------------------

Card* SettingsScreen::build_behavior_section() {
    auto* card = new Card(SettingsScreenText::tr("Behavior"));

    install_mode_row_ = new ComboRow(SettingsScreenText::tr("Installation mode"));
    QComboBox* mode = install_mode_row_->combo;
    // The second argument is what gets stored; the first is only shown. The record therefore stays
    // the same whatever language the interface has.
    mode->addItem(SettingsScreenText::tr("Silent"), QStringLiteral("silent"));
    mode->addItem(SettingsScreenText::tr("Interactive"), QStringLiteral("interactive"));
    mode->setCurrentIndex(index_of_data(mode, settings().installation_mode));
    connect(mode, &QComboBox::currentIndexChanged, this, &SettingsScreen::on_install_mode_changed);
    card->add_widget(install_mode_row_);
    card->add_widget(note_label(SettingsScreenText::tr("Silent installs and updates without showing the installer's own screens; "
                                          "Interactive shows the program's default setup wizard.")));

    scan_startup_row_ = add_toggle(card, SettingsScreenText::tr("Scan for updates on startup"), &Settings::scan_on_startup);
    check_app_updates_row_ = add_toggle(card, SettingsScreenText::tr("Check for new versions of Tarvello Keelgate on startup"),
                                        &Settings::check_app_updates_on_startup);
    // No `after` step here: the value is only stored, and the note below tells the user when it
    // takes effect.
    run_as_admin_row_ = add_toggle(card, SettingsScreenText::tr("Always run with administrator privileges"), &Settings::run_as_admin);
    card->add_widget(note_label(SettingsScreenText::tr("Many actions (installing, updating, or removing applications) require "
                                          "administrator privileges. This takes effect the next time the app is "
                                          "started.")));
    show_notifications_row_ = add_toggle(card, SettingsScreenText::tr("Show notifications"), &Settings::show_notifications);
    // The one switch with an immediate effect: logging changes as soon as the new value is saved,
    // and stays as it was when the save fails.
    debug_logging_row_ = add_toggle(card, SettingsScreenText::tr("Enable debug logging"), &Settings::debug_logging,
                                    [](bool checked) { set_debug_logging(checked); });

    auto* log_buttons = new QHBoxLayout;
    log_buttons->setSpacing(12);
    auto* show_log = plain_button(SettingsScreenText::tr("Show Log"));
    connect(show_log, &QPushButton::clicked, this, &SettingsScreen::on_show_log_clicked);
    log_buttons->addWidget(show_log);
    auto* clear_log = plain_button(SettingsScreenText::tr("Clear Log"));
    connect(clear_log, &QPushButton::clicked, this, &SettingsScreen::on_clear_log_clicked);
    log_buttons->addWidget(clear_log);
    log_buttons->addStretch(1);
    card->add_layout(log_buttons);
    return card;
}

ToggleRow* SettingsScreen::add_toggle(Card* card, const QString& text, bool Settings::*field,
                                      std::function<void(bool)> after) {
    // The row receives its state in the constructor, before the connection below, so building the
    // page neither saves nor runs `after`.
    auto* row = new ToggleRow(text, settings().*field);
    // `after` is moved into the lambda because the connection outlives this call; `row` and
    // `field` are captured by value for the same reason. With the page as context, the connection
    // ends with the page.
    connect(row->checkbox, &QCheckBox::toggled, this, [this, row, field, after = std::move(after)](bool checked) {
        if (!save([field, checked](Settings& settings) { settings.*field = checked; })) {
            const QSignalBlocker blocker(row->checkbox);
            row->checkbox->setChecked(!checked);
            return;
        }
        // The default `after` is an empty function, and calling one would throw.
        if (after) after(checked);
    });
    card->add_widget(row);
    return row;
}

void SettingsScreen::on_install_mode_changed(int) { on_choice_changed(install_mode_row_->combo, &Settings::installation_mode); }

void SettingsScreen::on_choice_changed(QComboBox* combo, QString Settings::*field) {
    // Copied before the save, since the reference from settings() would show whatever the record
    // holds afterwards.
    const QString previous = settings().*field;
    const QString chosen = combo->currentData().toString();
    if (!save([field, &chosen](Settings& settings) { settings.*field = chosen; })) {
        const QSignalBlocker blocker(combo);
        // Goes back by value and not by index. If the previous value has no entry, the first one
        // is selected, just as when the page was built.
        combo->setCurrentIndex(index_of_data(combo, previous));
    }
}

void SettingsScreen::on_show_log_clicked() {
    const QString log_path = get_log_file_path();
    // Checked first, so that a log not written yet gets a plain notice and not the warning for a
    // failed opening.
    if (!QFileInfo::exists(log_path)) {
        show_box(QMessageBox::Information, SettingsScreenText::tr("Show Log"), SettingsScreenText::tr("The log file does not exist yet."));
        return;
    }
    // The shell's default action on the file (the opener of web addresses opens files too):
    // the program the user associated with it.
    const platform::BrowserLaunch launched = platform::open_in_browser(log_path.toStdU16String());
    if (!launched.ok) {
        // The system's reason goes to the log only; the box just says that opening failed.
        log().warning("Impossibile aprire il file di log: %s", QString::fromStdU16String(launched.error));
        show_box(QMessageBox::Warning, SettingsScreenText::tr("Show Log"), SettingsScreenText::tr("Could not open the log file."));
    }
}

void SettingsScreen::on_clear_log_clicked() {
    // Clearing can fail in two ways, by returning false or by throwing. Starting from false brings
    // both to the same warning box; the exception's text is logged as well.
    bool cleared = false;
    try {
        cleared = clear_log_file();
    } catch (const std::exception& error) {
        log().warning("Impossibile svuotare il file di log: %s", error_text(error));
    }
    if (cleared) {
        show_box(QMessageBox::Information, SettingsScreenText::tr("Clear Log"), SettingsScreenText::tr("Log cleared."));
    } else {
        show_box(QMessageBox::Warning, SettingsScreenText::tr("Clear Log"), SettingsScreenText::tr("Could not clear the log file."));
    }
}

// ---- Ignored items ---------------------------------------------------------

Card* SettingsScreen::build_ignored_items_section() {
    // Kept as a member because rows are added to this card long after it is built, at each redraw.
    ignored_items_section_ = new Card(SettingsScreenText::tr("Ignored Items"));
    // Created once and then only shown or hidden. It isn't in ignored_rows_, so a redraw doesn't
    // delete it.
    ignored_items_placeholder_ = new QLabel(SettingsScreenText::tr("No ignored items."));
    ignored_items_placeholder_->setObjectName(QStringLiteral("screenPlaceholder"));
    ignored_items_section_->add_widget(ignored_items_placeholder_);
    ignored_rows_.clear();
    // Needs the card and the placeholder, so it comes after both are set.
    render_ignored_items();
    return ignored_items_section_;
}

void SettingsScreen::render_ignored_items() {
    // The const view keeps the loop from detaching, that is copying, the shared list.
    for (IgnoredItemRow* row : std::as_const(ignored_rows_)) {
        row->hide();
        row->setParent(nullptr);
        // Deleted later and not at once: this redraw can be running inside the row's own removed()
        // signal, and the row's click handler still has to return. Hiding it and clearing its
        // parent takes it off the card right away.
        row->deleteLater();
    }
    // The old pointers must go now, or the next redraw would touch rows that have been deleted by
    // then.
    ignored_rows_.clear();
    // The list is read afresh each time, so the rows match the stored rules whoever changed them:
    // a click here or a scan.
    const QList<IgnoredItemView> items = list_ignored_items();
    ignored_items_placeholder_->setVisible(items.isEmpty());
    for (const IgnoredItemView& item : items) {
        auto* row = new IgnoredItemRow(item);
        // The key isn't needed, as the whole list is drawn again. The call is direct, so it runs
        // while the row is still emitting.
        connect(row, &IgnoredItemRow::removed, this, [this](const QString&) { render_ignored_items(); });
        // Queued: the box opens once the row's click has returned, and the row may go
        // while it is open (a scan redraws the list).
        connect(
            row, &IgnoredItemRow::remove_failed, this,
            [this](const QString&, const QString& error) {
                // A queued call holds its own copy of the error text, so the message is intact
                // even if the row has been deleted meanwhile.
                show_box(QMessageBox::Warning, SettingsScreenText::tr("Ignored Items"),
                         text::fill_placeholders(SettingsScreenText::tr("The ignore rules could not be saved:\n{0}"), {error}));
            },
            Qt::QueuedConnection);
        ignored_items_section_->add_widget(row);
        ignored_rows_.append(row);
    }
}

// ---- Saving and boxes ------------------------------------------------------

bool SettingsScreen::save(const std::function<void(Settings&)>& change) {
    const std::optional<QString> error = get_program_state()->change_settings(change);
    // An empty optional means success. An error with an empty text is still an error, because only
    // the presence of a value is tested.
    if (!error) return true;
    log().warning("Impostazioni non salvate: %s", *error);
    // The box is modal, so the calling handler puts its control back only once the user has closed
    // it. save() doesn't know which control made the change, hence the false result.
    show_box(QMessageBox::Warning, SettingsScreenText::tr("Settings"),
             text::fill_placeholders(SettingsScreenText::tr("The settings could not be saved:\n{0}"), {*error}));
    return false;
}

QMessageBox::StandardButton SettingsScreen::show_box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons buttons, const QString& details) {
    // All boxes of this page pass through here, which gives them the same parent.
    return show_message_box(this, icon, title, text, buttons, QMessageBox::NoButton, details);
}

}  // namespace keelgate
