#pragma once
// The settings page of the main window: four cards (Language, Package Managers, Behavior,
// Ignored Items) in one scrolled column. The settings are the program state's one record
// (ui/program_state.h): every change of a control changes that field there and saves the
// record; a save that fails is reported and the control goes back. Package-manager
// installers run as the program's package operations.
// A new language is saved, applied, and announced with language_changed(), on which the
// main window rebuilds the interface (this page with it).
// GUI thread only.

#include "core/config.h"
#include "core/package_manager_installer.h"

#include <QList>
#include <QMessageBox>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;

namespace keelgate {

class ComboRow;
class IgnoredItemRow;
class PackageManagerRow;
class Card;
class ToggleRow;

class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);

    // The program's settings, as this page shows them.
    const Settings& settings() const;
    // True while a package-manager installer runs.
    bool installer_running() const;

Q_SIGNALS:
    // The interface language was changed, stored and applied.
    void language_changed();

private:
    Card* build_language_section();
    Card* build_package_managers_section();
    Card* build_behavior_section();
    Card* build_ignored_items_section();

    void on_language_changed(int index);
    void on_install_mode_changed(int index);
    void on_primary_source_changed(int index);
    void on_show_log_clicked();
    void on_clear_log_clicked();

    // A switch of the Behavior card bound to one field: saved on every change, the box
    // and the field put back when the save fails; `after` runs after a good save.
    ToggleRow* add_toggle(Card* card, const QString& text, bool Settings::*field,
                          std::function<void(bool)> after = {});
    // A source switch of a package manager's row.
    void on_source_toggled(PackageManagerRow* row, bool Settings::*field, bool checked);
    // A choice bound to one text field, saved as the switches are.
    void on_choice_changed(QComboBox* combo, QString Settings::*field);

    void refresh_package_manager_status();
    // The rows as the program state knows the package managers and their installers.
    void show_package_managers();
    void on_install_winget();
    void on_install_chocolatey();

    void render_ignored_items();

    // Changes the program's record and saves it; on failure shows a warning box and
    // returns false.
    bool save(const std::function<void(Settings&)>& change);
    // A modal box parented to this page, its texts shown as plain text. The answer, or
    // NoButton when this page went away meanwhile.
    QMessageBox::StandardButton show_box(QMessageBox::Icon icon, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         const QString& details = {});

    QComboBox* language_combo_ = nullptr;
    PackageManagerRow* winget_row_ = nullptr;
    PackageManagerRow* chocolatey_row_ = nullptr;
    ComboRow* primary_source_row_ = nullptr;
    ComboRow* install_mode_row_ = nullptr;
    ToggleRow* scan_startup_row_ = nullptr;
    ToggleRow* check_app_updates_row_ = nullptr;
    ToggleRow* run_as_admin_row_ = nullptr;
    ToggleRow* show_notifications_row_ = nullptr;
    ToggleRow* debug_logging_row_ = nullptr;
    Card* ignored_items_section_ = nullptr;
    QLabel* ignored_items_placeholder_ = nullptr;
    QList<IgnoredItemRow*> ignored_rows_;
};

}  // namespace keelgate
