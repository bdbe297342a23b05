#pragma once
// The program's one state, outside every page: the settings in memory, the running scan,
// the running package-manager operation with the queue of "Update All", what the last
// look-up found of the package managers, and what the last scan found installed.
//
// The state decides and says what happened through its signals; it shows nothing. The
// outcome boxes and the balloons of the operations and scans are the presenter's
// (ui/outcome_presenter.h), so the state runs without a single widget.
//
// Pages are views of it: they read it when they are built and follow its signals, so a
// page built at any moment (a language change rebuilds them all) shows what runs, and
// nothing that runs belongs to a page. Its rules:
// - One package-manager operation at a time, program-wide: updates, uninstalls, installs
//   from the package search and the package-manager installers. A request made while one
//   runs (or while its outcome box is open, or while "Update All" has items left) is
//   refused. Every operation's outcome box appears, whatever became of the page that
//   asked for it.
// - One scan at a time: "Scan now" while a scan runs joins it. An update or uninstall is
//   always followed by a scan that starts after it ended; a scan that was already running
//   then is not published, the new one is.
// - An application that the user hides or whose update is ignored leaves the queue of
//   "Update All" as well as the list.
// - The list of the last scan is the state's alone: pages read it and follow
//   apps_changed().
// - Once quitting has begun, nothing new starts: every way out of the program (the tray's
//   "Exit", the main window's close, the end of the session, SIGTERM, the installer of a
//   newer version of the program) calls begin_quit() first.
// GUI thread only.

#include "core/app_actions.h"
#include "core/config.h"
#include "core/package_manager_installer.h"
#include "core/scan_state.h"
#include "core/scanning/models.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace keelgate {

class FavoritesState;
class ThreadRunner;

// One package-manager operation: what runs, and for whom.
struct PackageOperation {
    enum class Kind { Update, Uninstall, Install, ManagerInstall };
    Kind kind = Kind::Update;
    // The application's, package's or package manager's name, as shown.
    QString name;
    // Update and uninstall: the application's name key (the name signature of its name,
    // MergedApp::signature), which finds its card.
    QString name_key;
    // Install: the package identifier.
    QString package_id;
    // Update: one item of "Update All".
    bool queued = false;
};

// How an operation ended, as the state judged it.
struct OperationOutcome {
    // Update, uninstall and install: the tool's result. A package manager's installer: the
    // package manager is found now.
    bool success = false;
    bool reboot_required = false;
    // The failure's text as it came (may be empty); for a package manager's installer that
    // could not be prepared, why.
    QString message;
    // A package manager's installer: false when it never started (refused, declined, or
    // not prepared).
    bool installer_started = true;
    // A package manager's installer: present when the package managers could not be looked
    // up after it (with the error's text, which may be empty); `success` is then false.
    std::optional<QString> lookup_error;
};

class ProgramState : public QObject {
    Q_OBJECT
public:
    // The single instance, made on first use from the settings file.
    static ProgramState* instance();

    // ---- settings ---------------------------------------------------------------
    const Settings& settings() const { return settings_; }
    // Replaces the record in memory without saving (start-up: the record it has loaded;
    // `file_unread`: the settings file was there but could not be read, so the record
    // holds the defaults).
    void set_loaded_settings(const Settings& settings, bool file_unread = false);
    // Applies `change` to the record and saves it whole. On success the record in memory
    // is the saved one; on failure nothing changed and the failure's text is returned, for
    // the caller to log and show.
    std::optional<QString> change_settings(const std::function<void(Settings&)>& change);

    // ---- scans ------------------------------------------------------------------
    bool is_scanning() const { return !scan_runner_.isNull() || scan_pending_; }
    // A page's "Scan now": starts the full scan, or joins the one running. False once
    // quitting has begun.
    bool start_scan();
    // The tray's "Scan now": also refused while a package operation is under way.
    bool start_scan_unless_busy();

    // ---- package operations -----------------------------------------------------
    // An operation runs, its outcome is being shown, or "Update All" has items left.
    bool is_busy() const { return busy_; }
    bool is_update_all_running() const { return update_all_active_; }
    // Update or Uninstall while that runs for an application of this name key.
    std::optional<PackageOperation::Kind> active_action_kind_for(const QString& name_key) const;
    // Whether the package of `package_id` is being installed from the package search.
    bool is_installing(const QString& package_id) const;
    // Whether a package-manager installer of this name ("WinGet", "Chocolatey") runs.
    bool is_installing_manager(const QString& name) const;

    // Each returns false, doing nothing, while busy or once quitting has begun.
    // One update, then a scan.
    bool start_update(const MergedAppPtr& app, bool silent);
    // One uninstall, then a scan.
    bool start_uninstall(const MergedAppPtr& app, bool silent);
    // Every application of `apps` updated in turn, then one scan.
    bool start_update_all(const MergedAppList& apps);
    // One package from the package search; no scan follows.
    bool start_install(const QString& name, const QString& package_id, const QString& source, bool silent);
    // A package manager's own installer ("WinGet" or "Chocolatey"); the package managers
    // are looked up again when it has ended.
    bool start_manager_install(const QString& name, std::function<InstallOutcome()> installer);

    // ---- package managers -------------------------------------------------------
    // Whether the last look-up found them; both false before the first has ended.
    bool package_managers_known() const { return managers_known_; }
    bool winget_found() const { return winget_found_; }
    bool chocolatey_found() const { return chocolatey_found_; }
    // Looks both up again in the background (the look-up rebuilds the search path from
    // the registry); package_managers_changed() when done. Joins a look-up that runs.
    void refresh_package_managers();

    // ---- what is installed ------------------------------------------------------
    // Whether an application of this name was found by the last scan (or the index it
    // left), or the package was installed from the package search since.
    bool is_installed(const QString& name, const QString& package_id) const;
    // Reads "installed_index.json" in the background, unless a scan has ended already
    // (what it found is known then).
    void load_installed_index();

    // ---- the list of the last scan -------------------------------------------------
    // The state owns the list the last finished scan found, shared with every page (the
    // list and its records are handed on as they are, never copied), and the local time
    // at which it was stored: read from "last_scan.json" when the state is made, absent
    // before any scan. A finished scan's list is stored, then apps_changed() and
    // scan_completed() follow, and both files ("last_scan.json", "installed_index.json",
    // core/scan_state.h) are written in the background by one writer at a time, which
    // always ends with the latest scan's.
    const MergedAppList& apps() const { return apps_; }
    const std::optional<QDateTime>& last_scan() const { return last_scan_; }
    bool has_data() const { return !apps_.isEmpty(); }
    // These change the list in place, for every page at once (apps_changed() when the list
    // holds the record), and take the application out of the queue of "Update All"
    // (matched by name signature, like the busy card: the queue may hold the record of an
    // earlier list). A list that a scan has put in its place meanwhile stays as the scan
    // found it (the rule applies from the next scan on). The ignore rule is saved by the
    // caller first; the files are not written again.
    // "Ignore this version only": the application stays, without its update.
    void drop_update(const MergedAppPtr& app);
    // Hidden for a time or for ever: the application leaves the list.
    void drop_app(const MergedAppPtr& app);

    // ---- favourites -------------------------------------------------------------
    // The favourites in memory (ui/favorites_state.h), read once at the start.
    FavoritesState* favorites() const { return favorites_; }

    // ---- the end --------------------------------------------------------------
    // Quitting has begun: no scan, operation, queued update or rescan starts any more,
    // whatever box is open when it is called. The one entry point of every way out; once,
    // quitting_begun() follows, on which the application ends the event loop (closing any
    // box and the main window on its next turn). Calling it again does nothing.
    void begin_quit();
    bool is_quitting() const { return quitting_; }

Q_SIGNALS:
    // A scan started or ended (is_scanning() tells which).
    void scan_running_changed();
    // The list changed: a scan's list was stored, or it was changed in place.
    void apps_changed(const keelgate::MergedAppList& apps);
    // A scan ended and its list is the one shown now (the "Scan completed" balloon is due);
    // follows its apps_changed().
    void scan_completed(const keelgate::MergedAppList& apps);
    // The scan ended in an error, with its text.
    void scan_failed(const QString& message);
    // An operation started, its work ended, the busy state ended, or the queue changed:
    // once for each. The end of the work is said on the next turn of the event loop, so
    // it comes while the outcome is shown in a modal box; when no box holds it, the end
    // of the busy state (or the next queued update) that follows at once says both.
    void operations_changed();
    // An update or uninstall has begun (not emitted for an install from the package search
    // or a package manager's installer).
    void operation_started(const keelgate::PackageOperation& operation);
    // "Update All" has begun with `count` queued updates.
    void update_all_started(int count);
    // An operation has ended. Its follow-up (the next queued update, the rescan, the end of
    // the busy state) comes once every receiver has returned: a receiver may show the
    // outcome in a modal box, and nothing new starts while it is open.
    void operation_ended(const keelgate::PackageOperation& operation, const keelgate::OperationOutcome& outcome);
    void quitting_begun();
    void package_managers_changed();
    void installed_changed();

private:
    friend struct ProgramStateTestPeer;
    struct ScanFilesQueue;

    ProgramState();

    bool may_start_operation() const { return !busy_ && !quitting_; }
    void launch_scan();
    void on_scan_ended(const std::optional<MergedAppList>& apps, const QString& error);
    void set_installed_signatures(QSet<QString> signatures);
    // A finished scan's list: stored with the time, the files handed to the writer,
    // apps_changed() then scan_completed().
    void publish_scan(const MergedAppList& apps);
    // The list changed between scans: stored, apps_changed() only.
    void replace_apps(const MergedAppList& apps);
    // The scan's files are being written or wait to be.
    bool scan_files_pending() const;
    static void write_scan_files(ScanFilesQueue& queue);

    // The follow-up once an operation's outcome has been shown.
    enum class Then { Scan, NextInQueue, Nothing };
    void run_app_action(const MergedAppPtr& app, PackageOperation::Kind kind, bool silent, Then then);
    void on_app_action_ended(const ActionResult& result, PackageOperation operation, Then then);
    void process_update_queue();
    // The operation's work has ended; operations_changed() on the next turn of the event
    // loop, unless something said it first.
    void work_ended();
    void end_operation();
    void announce_operations();
    void rescan_after_action();
    void drop_from_queue(const MergedAppPtr& app);

    Settings settings_;
    // The record holds the defaults because the file could not be read: it is read again
    // before a change is saved, so that the user's file never gets the defaults.
    bool settings_unread_ = false;

    QPointer<ThreadRunner> scan_runner_;
    // A scan is to start once the running one has ended; that one's list is not published.
    bool scan_pending_ = false;

    bool busy_ = false;
    std::optional<PackageOperation> current_;
    bool update_all_active_ = false;
    // The end of the work is still to be said (see work_ended()).
    bool work_end_unannounced_ = false;
    MergedAppList update_queue_;

    QPointer<ThreadRunner> managers_runner_;
    bool managers_known_ = false;
    bool winget_found_ = false;
    bool chocolatey_found_ = false;

    MergedAppList apps_;
    std::optional<QDateTime> last_scan_;
    std::shared_ptr<ScanFilesQueue> scan_files_;

    QSet<QString> installed_signatures_;
    QSet<QString> installed_since_scan_;
    bool scan_published_ = false;

    bool quitting_ = false;

    FavoritesState* favorites_ = nullptr;
};

inline ProgramState* get_program_state() { return ProgramState::instance(); }

}  // namespace keelgate

Q_DECLARE_METATYPE(keelgate::PackageOperation)
Q_DECLARE_METATYPE(keelgate::OperationOutcome)
