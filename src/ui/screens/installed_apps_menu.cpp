// The context menu of an application's card and the commands behind it.

#include "app/program_state.h"
#include "core/ignore_manager.h"
#include "core/logger.h"
#include "core/web_browser.h"
#include "platform/shell_launch.h"
#include "ui/common/message_box.h"
#include "ui/screens/app_details_dialog.h"
#include "ui/screens/installed_apps_screen.h"
#include "ui/screens/installed_apps_screen_internal.h"
#include "utils/text.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

namespace keelgate {

namespace {

// The menu's texts belong to the page: translated in the context "InstalledAppsScreen".
struct InstalledAppsScreenText {
    Q_DECLARE_TR_FUNCTIONS(InstalledAppsScreen)
};

// Uses the logger name of the page, so messages from the menu's commands appear under
// "ui.screens.installed_apps_screen".
Logger& log() { return get_logger(QStringLiteral("ui.screens.installed_apps_screen")); }

// Both kinds count, since Windows paths may mix them, as in "C:/Apps\x.exe".
bool is_separator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// True for exactly two characters, a letter and a colon: "C:" passes, "C:\" and "C:x" do not.
// Callers therefore strip trailing separators before asking.
bool is_drive(const QString& text) {
    return text.size() == 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter();
}

// Removes a whole run of separators, so "C:\Apps\\" becomes "C:\Apps" and "C:\" becomes "C:". A
// path made of nothing but separators becomes empty, which callers have to treat as a root.
QString without_trailing_separators(const QString& path) {
    qsizetype end = path.size();
    while (end > 0 && is_separator(path.at(end - 1))) --end;
    return path.left(end);
}

}  // namespace

namespace installed_apps_screen {

// The order of the two steps matters: encoding first turns a plus sign in the name into "%2B", so
// the "+" put in afterwards can only mean a space. "Notepad++ 8" becomes "Notepad%2B%2B+8".
QString web_search_address(const QString& name) {
    QByteArray query = QUrl::toPercentEncoding(name);
    query.replace("%20", "+");
    return QLatin1String(kWebSearchBase) + QString::fromLatin1(query);
}

// QUrl returns the scheme in lower case, so "HTTPS" passes the comparison too. A host name without
// a scheme, a "file" address, or a scheme with no host after it is refused. The menu uses this to
// enable its website entry, and open_website() asks again before opening.
bool is_web_address(const QString& address) {
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

namespace {

// The folder part of a path by Windows rules: everything before the last "\" or "/",
// without separators at its end, except that a root ("C:\", "\") keeps its separator;
// empty for a path without separator.
QString windows_dir_name(const QString& path) {
    // Ends at the index of the last separator, or at -1 when the path is empty or has none.
    qsizetype last = path.size() - 1;
    while (last >= 0 && !is_separator(path.at(last))) --last;
    if (last < 0) return QString();
    // The head keeps its trailing separator so that the root cases below can take it back. For
    // "C:\Apps\x.exe" the head is "C:\Apps\" and the stripped form "C:\Apps", which is returned as
    // it is.
    const QString head = path.left(last + 1);
    const QString stripped = without_trailing_separators(head);
    if (stripped.isEmpty()) return head.left(1);                       // "\\x.exe": the root
    if (is_drive(stripped)) return stripped + head.at(stripped.size());  // "C:\\x.exe": the drive root
    return stripped;
}

}  // namespace

std::optional<QString> extract_exe_dir_from_command_string(const std::optional<QString>& raw) {
    if (!raw || raw->isEmpty()) return std::nullopt;
    const QString line = text::strip(*raw);
    QString program;
    if (line.startsWith(QLatin1Char('"'))) {
        // The search starts at 1 because position 0 is the opening quote. Without a closing quote
        // the rest of the line counts as the program.
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        program = close < 0 ? line.mid(1) : line.mid(1, close - 1);
    } else {
        program = line;
        // An unquoted path may contain spaces, so the cut is made only where a space is followed
        // by "/" or "-". The second search sees what the first one left, so the earlier of the two
        // wins: "C:\Apps\x.exe -q /S" shrinks to "C:\Apps\x.exe -q" and then to "C:\Apps\x.exe".
        qsizetype cut = program.indexOf(QLatin1String(" /"));
        if (cut >= 0) program.truncate(cut);
        cut = program.indexOf(QLatin1String(" -"));
        if (cut >= 0) program.truncate(cut);
        program = text::strip(program);
    }
    const QString folder = windows_dir_name(program);
    // A bare program name has no folder: "MsiExec.exe /X{1}" is cut to "MsiExec.exe", which
    // contains no separator, so the result is nothing.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

// Compares only the last part of the path, ignoring case and trailing separators.
// "C:\Windows\System32\" is reduced to "system32" and matches, whereas "C:\Windows\Temp" is
// reduced to "temp" and does not.
bool looks_like_system_directory(const QString& path) {
    QString name = without_trailing_separators(path.toLower());
    qsizetype last = name.size() - 1;
    while (last >= 0 && !is_separator(name.at(last))) --last;
    name = name.mid(last + 1);
    // Without a separator a drive prefix may still be attached to the name: "c:windows" is
    // compared as "windows", and a bare "c:" becomes empty and matches nothing.
    if (last < 0 && name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter()) name = name.mid(2);
    return name == QLatin1String("system32") || name == QLatin1String("syswow64") || name == QLatin1String("windows");
}

// Tries the recorded install location, then the icon's folder, then the uninstaller's folder, and
// returns the first that is an existing directory and not a system one. A candidate that fails any
// check gives way to the next; nothing is returned when all three fail.
std::optional<QString> resolve_install_folder(const MergedApp& app) {
    const std::optional<QString> candidates[] = {
        app.install_location,
        app.icon_path && !app.icon_path->isEmpty() ? std::optional<QString>(windows_dir_name(*app.icon_path))
                                                   : std::nullopt,
        extract_exe_dir_from_command_string(app.uninstall_string),
    };
    for (const std::optional<QString>& candidate : candidates) {
        // A path without a folder part arrives here as an empty string rather than as no value, so
        // both are skipped. An empty path must not reach the directory check.
        if (!candidate || candidate->isEmpty()) continue;
        if (!QFileInfo(*candidate).isDir()) continue;
        // Icons and uninstallers often lie in a shared Windows directory:
        // "C:\Windows\System32\msiexec.exe" would lead to System32, which says nothing about where
        // the application is installed.
        if (looks_like_system_directory(*candidate)) continue;
        return candidate;
    }
    return std::nullopt;
}

// Drops trailing separators except at a root. "C:\" has to keep its own, because on Windows "C:"
// alone means the current directory of that drive.
QString file_manager_folder(const QString& folder) {
    const QString stripped = without_trailing_separators(folder);
    if (stripped.isEmpty() || is_drive(stripped)) return folder;
    return stripped;
}

}  // namespace installed_apps_screen

using namespace installed_apps_screen;

// Null has two meanings here: the key is unknown, or it is "website" for an application that has
// no website address.
QAction* InstalledAppsScreen::ContextMenu::action(const QString& key) const {
    for (const auto& [name, action] : action_map)
        if (name == key) return action;
    return nullptr;
}

// Builds the menu and a list pairing each entry with a key. The keys are what run_menu_command()
// compares, so a key changed here must change there too. The page is the menu's parent, but
// show_context_menu_for_app() deletes the menu after use, so that menus do not pile up on the
// page.
InstalledAppsScreen::ContextMenu InstalledAppsScreen::build_context_menu(const MergedApp& app) {
    ContextMenu result;
    auto* menu = new QMenu(this);
    result.menu = menu;
    // Records the pair and hands the action back, so that setEnabled() can be chained to the same
    // call.
    const auto add = [&result](const char* key, QAction* action) {
        result.action_map.append({QLatin1String(key), action});
        return action;
    };

    // Read once, so the update and uninstall entries agree with each other. They are not refreshed
    // while the menu is open; an operation that starts meanwhile has to be caught when the command
    // runs.
    const bool action_in_progress = is_action_in_progress();
    const bool can_update = app.has_update_available() && !action_in_progress;
    add("update_silent", menu->addAction(InstalledAppsScreenText::tr("Update (silent)")))
        ->setEnabled(can_update);
    add("update_interactive", menu->addAction(InstalledAppsScreenText::tr("Update (interactive)")))
        ->setEnabled(can_update);
    menu->addSeparator();
    add("uninstall_silent", menu->addAction(InstalledAppsScreenText::tr("Uninstall (silent)")))
        ->setEnabled(!action_in_progress);
    add("uninstall_interactive",
        menu->addAction(InstalledAppsScreenText::tr("Uninstall (interactive)")))
        ->setEnabled(!action_in_progress);
    menu->addSeparator();

    QMenu* copy = menu->addMenu(InstalledAppsScreenText::tr("Copy"));
    add("copy_name", copy->addAction(InstalledAppsScreenText::tr("Name")));
    add("copy_publisher", copy->addAction(InstalledAppsScreenText::tr("Developer")));
    add("copy_name_version", copy->addAction(InstalledAppsScreenText::tr("Name + Version")));
    add("copy_full", copy->addAction(InstalledAppsScreenText::tr("Developer + Name + Version")));
    menu->addSeparator();

    // Looks at the disk each time the menu is built, so the entry is enabled only if a usable
    // folder exists at that moment.
    add("open_location", menu->addAction(InstalledAppsScreenText::tr("Open install location")))
        ->setEnabled(resolve_install_folder(app).has_value());
    if (app.website_url && !app.website_url->isEmpty()) {
        // Only a web address is handed to the browser.
        add("website", menu->addAction(InstalledAppsScreenText::tr("Go to website")))
            ->setEnabled(is_web_address(*app.website_url));
    } else {
        // The menu shows no entry in this case, but the key stays in the list with a null action.
        // Code that walks the list must allow for that.
        add("website", nullptr);
    }
    menu->addSeparator();

    QMenu* ignore = menu->addMenu(InstalledAppsScreenText::tr("Ignore"));
    // Ignoring a single version needs a version to ignore, so the entry is disabled when no
    // available version is known. The entries below it concern the whole application and are not
    // limited in this way.
    add("ignore_version", ignore->addAction(InstalledAppsScreenText::tr("Ignore this version only")))
        ->setEnabled(app.available_version && !app.available_version->isEmpty());
    ignore->addSeparator();
    add("ignore_forever", ignore->addAction(InstalledAppsScreenText::tr("Ignore forever")));
    add("ignore_week", ignore->addAction(InstalledAppsScreenText::tr("Ignore for 1 week")));
    add("ignore_month", ignore->addAction(InstalledAppsScreenText::tr("Ignore for 1 month")));
    add("ignore_3months", ignore->addAction(InstalledAppsScreenText::tr("Ignore for 3 months")));
    add("ignore_6months", ignore->addAction(InstalledAppsScreenText::tr("Ignore for 6 months")));
    add("ignore_year", ignore->addAction(InstalledAppsScreenText::tr("Ignore for 1 year")));
    menu->addSeparator();

    add("search_online", menu->addAction(InstalledAppsScreenText::tr("Search online")));
    menu->addSeparator();
    add("details", menu->addAction(InstalledAppsScreenText::tr("Details")));
    return result;
}

// Shows the menu, waits for a choice and runs the matching command. exec() runs an event loop of
// its own, in which the page can be destroyed together with its child menu; the two guarded
// pointers make that noticeable afterwards.
void InstalledAppsScreen::show_context_menu_for_app(const MergedAppPtr& app, const QPoint& global_pos) {
    const QPointer<InstalledAppsScreen> self(this);
    const ContextMenu context_menu = build_context_menu(*app);
    const QPointer<QMenu> menu = context_menu.menu;
    QAction* chosen = menu->exec(global_pos);
    // With the page gone, no member may be touched any more, so this check comes before everything
    // else.
    if (!self || !menu) return;
    QString key;
    // Null when the menu was closed without a choice. The test also keeps a null choice from
    // matching the null action stored for a missing website.
    if (chosen) {
        for (const auto& [name, action] : context_menu.action_map) {
            if (action == chosen) {
                key = name;
                break;
            }
        }
    }
    // The menu is done with before any command opens a box or dialog of its own.
    delete menu.data();
    if (!key.isEmpty()) run_menu_command(app, key);
}

void InstalledAppsScreen::run_menu_command(const MergedAppPtr& app, const QString& key) {
    // Periods are fixed numbers of days, not calendar months: one month is 30 days, three are 90
    // and six are 180. The keys must equal those given in build_context_menu().
    static const QList<std::pair<QString, int>> kIgnoreDays = {
        {QStringLiteral("ignore_week"), 7},     {QStringLiteral("ignore_month"), 30},
        {QStringLiteral("ignore_3months"), 90}, {QStringLiteral("ignore_6months"), 180},
        {QStringLiteral("ignore_year"), 365},
    };
    const QString blank = QStringLiteral(" ");
    // A rule that could not be written changes nothing: the box says why, and the
    // application stays as it is shown.
    const auto rule_saved = [this](const std::optional<QString>& error) {
        // True lets the caller go on and change the list. The rule is thus always written before
        // the badge or the application is removed.
        if (!error) return true;
        show_message_box(this, QMessageBox::Warning, InstalledAppsScreenText::tr("Ignore"),
                         text::fill_placeholders(InstalledAppsScreenText::tr("The ignore rules could not be saved:\n{0}"), {*error}));
        return false;
    };
    if (key == QLatin1String("update_silent")) {
        get_program_state()->start_update(app, true);
    } else if (key == QLatin1String("update_interactive")) {
        get_program_state()->start_update(app, false);
    } else if (key == QLatin1String("uninstall_silent")) {
        confirm_uninstall(app, true);
    } else if (key == QLatin1String("uninstall_interactive")) {
        confirm_uninstall(app, false);
    } else if (key == QLatin1String("copy_name")) {
        copy_to_clipboard(app->name);
    } else if (key == QLatin1String("copy_publisher")) {
        copy_to_clipboard(app->display_publisher());
    } else if (key == QLatin1String("copy_name_version")) {
        copy_to_clipboard(app->name + blank + app->display_version());
    } else if (key == QLatin1String("copy_full")) {
        copy_to_clipboard(app->display_publisher() + blank + app->name + blank + app->display_version());
    } else if (key == QLatin1String("open_location")) {
        open_install_location(*app);
    } else if (key == QLatin1String("website")) {
        open_website(*app);
    } else if (key == QLatin1String("ignore_version")) {
        // Only the update disappears here and the application stays in the list; the other ignore
        // commands take the whole application out.
        if (rule_saved(ignore_this_version(*app))) remove_update_badge(app);
    } else if (key == QLatin1String("ignore_forever")) {
        if (rule_saved(ignore_forever(*app))) remove_app_from_view(app);
    } else if (key == QLatin1String("search_online")) {
        search_online(*app);
    } else if (key == QLatin1String("details")) {
        show_details(app);
    } else {
        // The remaining ignore keys differ only in their number of days, so they share one path. A
        // key found nowhere does nothing.
        for (const auto& [name, days] : kIgnoreDays) {
            if (key == name) {
                if (rule_saved(ignore_for_days(*app, days))) remove_app_from_view(app);
                return;
            }
        }
    }
}

void InstalledAppsScreen::confirm_uninstall(const MergedAppPtr& app, bool silent) {
    // Asked again although the menu disables its entry, since an operation may have started while
    // the menu was open. No question is shown then.
    if (is_action_in_progress()) return;
    const QPointer<InstalledAppsScreen> self(this);
    // A question about removing something: "No" is the default and has the focus, so a
    // second Return does not uninstall.
    const QMessageBox::StandardButton answer = show_message_box(
        this, QMessageBox::Question, InstalledAppsScreenText::tr("Uninstall"),
        text::fill_placeholders(InstalledAppsScreenText::tr("Are you sure you want to uninstall {0}?"),
                                {app->name}),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The page may have been destroyed while the question was open. Closing the box without "Yes"
    // also ends here.
    if (!self || answer != QMessageBox::Yes) return;
    // Refused by the program state when another operation started while the question was open.
    get_program_state()->start_uninstall(app, silent);
}

// The program state changes the one list for every page, and the queue of "Update All".
void InstalledAppsScreen::remove_update_badge(const MergedAppPtr& app) { get_program_state()->drop_update(app); }

void InstalledAppsScreen::remove_app_from_view(const MergedAppPtr& app) { get_program_state()->drop_app(app); }

void InstalledAppsScreen::open_install_location(const MergedApp& app) {
    // Resolved anew instead of being remembered from the menu, so a folder removed in the meantime
    // is passed over or replaced by the next candidate.
    const std::optional<QString> folder = resolve_install_folder(app);
    if (!folder) return;
    const platform::LaunchResult launched =
        platform::open_in_file_manager(file_manager_folder(*folder).toStdU16String());
    if (!launched.ok)
        log().warning("Impossibile aprire la cartella di installazione: %s", QString::fromStdU16String(launched.error));
}

void InstalledAppsScreen::open_website(const MergedApp& app) {
    if (!app.website_url || app.website_url->isEmpty()) return;
    // Repeats the menu's test, so that this method hands only http and https addresses to the
    // browser whoever calls it.
    if (!is_web_address(*app.website_url)) return;
    if (const std::optional<QString> error = open_web_page(*app.website_url))
        log().warning("Impossibile aprire il browser per il sito web: %s", *error);
}

void InstalledAppsScreen::copy_to_clipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void InstalledAppsScreen::search_online(const MergedApp& app) {
    if (const std::optional<QString> error = open_web_page(web_search_address(app.name)))
        log().warning("Impossibile aprire il browser per la ricerca online: %s", *error);
}

void InstalledAppsScreen::show_details(const MergedAppPtr& app) {
    // The dialog is a child of the page, so it is deleted with the page if that happens during
    // exec(). The guarded pointer is then null and the deleteLater() below is skipped.
    const QPointer<AppDetailsDialog> dialog = new AppDetailsDialog(*app, this);
    dialog->exec();
    // A fetch still running when the dialog closes is dropped with it.
    if (dialog) dialog->deleteLater();
}

}  // namespace keelgate
