// The program state: the settings record and its saving, the scan and the operations one at
// a time with their outcomes, the package managers' look-up, the installed signatures and
// the changes of the scan's list between scans.

#include "app/program_state.h"

#include "app/favorites_state.h"
#include "app/workers.h"
#include "core/exception_hooks.h"
#include "core/logger.h"
#include "core/scanning/chocolatey_scanner.h"
#include "core/scanning/merge_engine.h"
#include "core/scanning/pipeline.h"
#include "core/scanning/winget_scanner.h"
#include "platform/platform.h"
#include "utils/errors.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace keelgate {

namespace {

Logger& log() { return get_logger(QStringLiteral("ui.program_state")); }

ProgramState* g_instance = nullptr;

// The install of one package from the package search, never throwing: an unexpected
// failure is logged and becomes a failed result carrying its text.
ActionResult run_install(const QString& package_id, const QString& source, bool silent) {
    try {
        return install_new_package(package_id, source, silent);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        get_logger(QStringLiteral("ui.screens.search_apps_screen"))
            .log_with_report(LogLevel::Error, "Errore imprevisto durante l'installazione di %s", {package_id},
                             exception_report(error));
        return ActionResult{.success = false, .message = exception_message(error), .reboot_required = false};
    }
}

struct ManagersFound {
    bool winget = false;
    bool chocolatey = false;
};

ManagersFound look_up_package_managers() {
#ifdef KEELGATE_TEST_BUILD
    // Test builds only: a look-up that fails, as one that runs out of memory would.
    if (const QString failure = qEnvironmentVariable("KEELGATE_TEST_MANAGER_LOOKUP_ERROR"); !failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    // Test builds only: a look-up held while the file named here exists (ten minutes at
    // most), so that a test decides when it ends.
    if (const QString gate = qEnvironmentVariable("KEELGATE_TEST_MANAGER_LOOKUP_GATE"); !gate.isEmpty()) {
        QDeadlineTimer deadline(10 * 60 * 1000);
        while (QFileInfo::exists(gate) && !deadline.hasExpired()) QThread::msleep(20);
    }
#endif
    // Each look-up rebuilds the search path from the registry: held for both, it is read once.
    const std::shared_ptr<const platform::Registry> registry = platform::system_registry();
    ManagersFound found;
    found.winget = is_winget_available();
    found.chocolatey = is_chocolatey_available();
    return found;
}

}  // namespace

// What the writer of the scan's files is to write next, handed over from the GUI thread:
// only the latest scan's, which replaces one not yet written. The writer job runs while
// `writing` is set and ends only once it found nothing waiting, so at most one runs and
// the last write is always the latest scan's.
struct ProgramState::ScanFilesQueue {
    struct Files {
        QDateTime time;
        // Read there for the records' names and signatures, which nothing changes.
        MergedAppList apps;
    };
    QMutex mutex;
    std::optional<Files> waiting;
    bool writing = false;
};

// The writer's loop, on its job's thread.
void ProgramState::write_scan_files(ScanFilesQueue& queue) {
    for (;;) {
        std::optional<ScanFilesQueue::Files> files;
        {
            QMutexLocker lock(&queue.mutex);
            if (!queue.waiting) {
                queue.writing = false;
                return;
            }
            files = std::exchange(queue.waiting, std::nullopt);
        }
        // Each logs its own failure; anything unforeseen is logged here, and the loop goes
        // on, so that the writer always ends by clearing `writing`.
        try {
            scan_state::save_persisted_last_scan(files->time);
        } catch (...) {
            log().warning("Impossibile salvare la data dell'ultima scansione: %s", exception_message(std::current_exception()));
        }
        try {
            scan_state::save_installed_index(files->apps);
        } catch (...) {
            log().warning("Impossibile salvare l'indice delle app installate: %s", exception_message(std::current_exception()));
        }
    }
}

ProgramState* ProgramState::instance() {
    // Never destroyed: its jobs belong to the job keeper, which outlives every owner.
    if (!g_instance) g_instance = new ProgramState();
    return g_instance;
}

ProgramState::ProgramState()
    : QObject(nullptr), scan_files_(std::make_shared<ScanFilesQueue>()), favorites_(new FavoritesState(this)) {
    qRegisterMetaType<keelgate::MergedAppPtr>("keelgate::MergedAppPtr");
    qRegisterMetaType<keelgate::MergedAppList>("keelgate::MergedAppList");
    qRegisterMetaType<keelgate::MergedAppList>("MergedAppList");
    qRegisterMetaType<keelgate::PackageOperation>("keelgate::PackageOperation");
    qRegisterMetaType<keelgate::OperationOutcome>("keelgate::OperationOutcome");
    try {
        SettingsFileState file = SettingsFileState::Absent;
        settings_ = load_settings(&file);
        settings_unread_ = file == SettingsFileState::Unreadable;
    } catch (const std::exception& error) {
        log().warning("Impossibile leggere le impostazioni, uso i valori di default: %s", error);
    }
    // The time of the last scan as the previous run left it.
    last_scan_ = scan_state::load_persisted_last_scan();
}

// ---- settings -----------------------------------------------------------------------

void ProgramState::set_loaded_settings(const Settings& settings, bool file_unread) {
    settings_ = settings;
    settings_unread_ = file_unread;
}

std::optional<QString> ProgramState::change_settings(const std::function<void(Settings&)>& change) {
    if (settings_unread_) {
        // The file may be readable by now (a lock released): the change goes onto what
        // it holds. While it stays unreadable, the save below refuses.
        try {
            SettingsFileState file = SettingsFileState::Unreadable;
            const Settings stored = load_settings(&file);
            if (file != SettingsFileState::Unreadable) {
                settings_ = stored;
                settings_unread_ = false;
            }
        } catch (...) {
            return exception_message(std::current_exception());
        }
    }
    Settings changed = settings_;
    change(changed);
    try {
        save_settings(changed);
    } catch (...) {
        return exception_message(std::current_exception());
    }
    settings_ = changed;
    return std::nullopt;
}

// ---- scans --------------------------------------------------------------------------

bool ProgramState::start_scan() {
    if (quitting_) return false;
    if (is_scanning()) return true;
    launch_scan();
    return true;
}

bool ProgramState::start_scan_unless_busy() {
    if (busy_) return false;
    return start_scan();
}

void ProgramState::launch_scan() {
    scan_pending_ = false;
    scan_runner_ = run_in_background(
        this, [settings = settings_] { return run_full_scan(settings); },
        [this](MergedAppList apps) { on_scan_ended(std::move(apps), QString()); },
        [this](const QString& message) { on_scan_ended(std::nullopt, message); });
    Q_EMIT scan_running_changed();
}

void ProgramState::on_scan_ended(const std::optional<MergedAppList>& apps, const QString& error) {
    scan_runner_ = nullptr;
    if (scan_pending_) {
        // An update or uninstall ended while this scan ran: its list may be from before.
        if (!quitting_) {
            launch_scan();
            return;
        }
        scan_pending_ = false;
    }
    Q_EMIT scan_running_changed();
    if (apps) {
        publish_scan(*apps);
    } else {
        Q_EMIT scan_failed(error);
    }
}

void ProgramState::rescan_after_action() {
    if (quitting_) return;
    if (scan_runner_) {
        scan_pending_ = true;
        return;
    }
    launch_scan();
}

// ---- the list of the last scan --------------------------------------------------------

void ProgramState::publish_scan(const MergedAppList& apps) {
    // The same list throughout, even when a receiver stores another one meanwhile.
    const MergedAppList list = apps;
    apps_ = list;
    last_scan_ = QDateTime::currentDateTime();
    bool start = false;
    {
        QMutexLocker lock(&scan_files_->mutex);
        scan_files_->waiting = ScanFilesQueue::Files{.time = *last_scan_, .apps = list};
        start = !std::exchange(scan_files_->writing, true);
    }
    // Nothing comes back: a failed write is logged by the writer.
    if (start) run_in_background(this, [queue = scan_files_] { write_scan_files(*queue); }, [] {}, [](const QString&) {});
    Q_EMIT apps_changed(list);

    // What the scan found is what is installed.
    QSet<QString> signatures;
    signatures.reserve(list.size());
    for (const MergedAppPtr& app : list) {
        if (app) signatures.insert(app->signature);
    }
    scan_published_ = true;
    // Packages installed from the search are marked until the next scan, which knows.
    installed_since_scan_.clear();
    set_installed_signatures(std::move(signatures));
    Q_EMIT scan_completed(list);
}

void ProgramState::replace_apps(const MergedAppList& apps) {
    const MergedAppList list = apps;
    apps_ = list;
    Q_EMIT apps_changed(list);
}

bool ProgramState::scan_files_pending() const {
    QMutexLocker lock(&scan_files_->mutex);
    return scan_files_->writing;
}

// ---- what is installed --------------------------------------------------------------

void ProgramState::set_installed_signatures(QSet<QString> signatures) {
    installed_signatures_ = std::move(signatures);
    Q_EMIT installed_changed();
}

void ProgramState::load_installed_index() {
    if (scan_published_) return;
    run_in_background(
        this, [] { return load_installed_signatures(); },
        [this](QSet<QString> signatures) {
            // A scan that ended meanwhile knows better.
            if (!scan_published_) set_installed_signatures(std::move(signatures));
        },
        [](const QString&) {});
}

bool ProgramState::is_installed(const QString& name, const QString& package_id) const {
    if (!package_id.isEmpty() && installed_since_scan_.contains(package_id)) return true;
    if (name.isEmpty() || installed_signatures_.isEmpty()) return false;
    const QString signature = name_signature(name);
    return !signature.isEmpty() && installed_signatures_.contains(signature);
}

// ---- package managers ---------------------------------------------------------------

void ProgramState::refresh_package_managers() {
    if (managers_runner_) return;
    managers_runner_ = run_in_background(
        this, [] { return look_up_package_managers(); },
        [this](ManagersFound found) {
            managers_runner_ = nullptr;
            managers_known_ = true;
            winget_found_ = found.winget;
            chocolatey_found_ = found.chocolatey;
            Q_EMIT package_managers_changed();
        },
        [this](const QString&) {
            managers_runner_ = nullptr;
            managers_known_ = true;
            Q_EMIT package_managers_changed();
        });
}

// ---- package operations -------------------------------------------------------------

std::optional<PackageOperation::Kind> ProgramState::active_action_kind_for(const QString& name_key) const {
    if (!current_ || current_->name_key != name_key) return std::nullopt;
    if (current_->kind == PackageOperation::Kind::Update || current_->kind == PackageOperation::Kind::Uninstall) return current_->kind;
    return std::nullopt;
}

bool ProgramState::is_installing(const QString& package_id) const {
    return current_ && current_->kind == PackageOperation::Kind::Install && current_->package_id == package_id;
}

bool ProgramState::is_installing_manager(const QString& name) const {
    return current_ && current_->kind == PackageOperation::Kind::ManagerInstall && current_->name == name;
}

void ProgramState::announce_operations() {
    work_end_unannounced_ = false;
    Q_EMIT operations_changed();
}

void ProgramState::work_ended() {
    current_.reset();
    // Said on the next turn of the event loop: while a receiver of operation_ended shows
    // the outcome in a modal box, its loop turns and the cards show their applications at
    // rest; when nobody does, the follow-up (the end of the busy state, the next queued
    // update) says it first, once.
    if (work_end_unannounced_) return;
    work_end_unannounced_ = true;
    QTimer::singleShot(0, this, [this] {
        if (work_end_unannounced_) announce_operations();
    });
}

void ProgramState::end_operation() {
    busy_ = false;
    current_.reset();
    announce_operations();
}

bool ProgramState::start_update(const MergedAppPtr& app, bool silent) {
    if (!app || !may_start_operation()) return false;
    run_app_action(app, PackageOperation::Kind::Update, silent, Then::Scan);
    return true;
}

bool ProgramState::start_uninstall(const MergedAppPtr& app, bool silent) {
    if (!app || !may_start_operation()) return false;
    run_app_action(app, PackageOperation::Kind::Uninstall, silent, Then::Scan);
    return true;
}

bool ProgramState::start_update_all(const MergedAppList& apps) {
    if (!may_start_operation()) return false;
    MergedAppList queue;
    for (const MergedAppPtr& app : apps)
        if (app && app->has_update_available()) queue.append(app);
    if (queue.isEmpty()) return false;
    update_queue_ = queue;
    update_all_active_ = true;
    busy_ = true;
    Q_EMIT update_all_started(static_cast<int>(queue.size()));
    process_update_queue();
    return true;
}

void ProgramState::process_update_queue() {
    if (update_queue_.isEmpty() || quitting_) {
        update_queue_.clear();
        update_all_active_ = false;
        end_operation();
        rescan_after_action();
        return;
    }
    const MergedAppPtr next = update_queue_.takeFirst();
    // Read for every item: a change of the mode during the run applies to the rest.
    const bool silent = settings_.installation_mode == QLatin1String("silent");
    run_app_action(next, PackageOperation::Kind::Update, silent, Then::NextInQueue);
}

void ProgramState::run_app_action(const MergedAppPtr& app, PackageOperation::Kind kind, bool silent, Then then) {
    busy_ = true;
    current_ = PackageOperation{.kind = kind,
                                .name = app->name,
                                .name_key = app->signature,
                                .package_id = {},
                                .queued = then == Then::NextInQueue};
    announce_operations();

    // The worker reads a copy: the record may change meanwhile ("Ignore this version only").
    const MergedApp record = *app;
    const QString primary_source = settings_.primary_source;
    const PackageOperation operation = *current_;
    const bool update = kind == PackageOperation::Kind::Update;
    run_in_background(
        this,
        [record, update, silent, primary_source] {
            return update ? update_app(record, silent, primary_source) : uninstall_app(record, silent, primary_source);
        },
        [this, operation, then](const ActionResult& result) { on_app_action_ended(result, operation, then); },
        [this, operation, then](const QString& message) {
            on_app_action_ended(ActionResult{.success = false, .message = message}, operation, then);
        });
    Q_EMIT operation_started(operation);
}

void ProgramState::on_app_action_ended(const ActionResult& result, PackageOperation operation, Then then) {
    // The card shows its application at rest while the outcome is shown; nothing new
    // starts until the follow-up below.
    work_ended();

    if (!result.success)
        get_logger(QStringLiteral("ui.screens.installed_apps_screen")).warning("Azione non riuscita: %s", result.message);
    Q_EMIT operation_ended(operation, OperationOutcome{.success = result.success,
                                                       .reboot_required = result.reboot_required,
                                                       .message = result.message,
                                                       .installer_started = true});

    if (then == Then::NextInQueue) {
        process_update_queue();
        return;
    }
    end_operation();
    if (then == Then::Scan) rescan_after_action();
}

bool ProgramState::start_install(const QString& name, const QString& package_id, const QString& source, bool silent) {
    if (package_id.isEmpty() || !may_start_operation()) return false;
    busy_ = true;
    current_ = PackageOperation{.kind = PackageOperation::Kind::Install, .name = name, .name_key = {}, .package_id = package_id};
    announce_operations();

    const PackageOperation operation = *current_;
    const auto ended = [this, operation](const ActionResult& result) {
        work_ended();
        if (result.success) installed_since_scan_.insert(operation.package_id);
        if (result.success) Q_EMIT installed_changed();
        Q_EMIT operation_ended(operation, OperationOutcome{.success = result.success,
                                                           .reboot_required = result.reboot_required,
                                                           .message = result.message,
                                                           .installer_started = true});
        end_operation();
    };
    run_in_background(
        this, [package_id, source, silent] { return run_install(package_id, source, silent); }, ended,
        [ended](const QString& message) { ended(ActionResult{.success = false, .message = message}); });
    return true;
}

bool ProgramState::start_manager_install(const QString& name, std::function<InstallOutcome()> installer) {
    if (!installer || !may_start_operation()) return false;
    busy_ = true;
    current_ = PackageOperation{.kind = PackageOperation::Kind::ManagerInstall, .name = name, .name_key = {}, .package_id = {}};
    announce_operations();

    const PackageOperation operation = *current_;
    // `error`: the installer could not even be prepared (its work folder, for one).
    const auto ended = [this, operation](InstallOutcome outcome, const std::optional<QString>& error) {
        // Looked up again before the outcome is judged: the installer may have worked. The
        // installer counts as running until the rows can show what was found.
        managers_runner_ = run_in_background(
            this, [] { return look_up_package_managers(); },
            [this, operation, outcome, error](ManagersFound now) {
                managers_runner_ = nullptr;
                managers_known_ = true;
                winget_found_ = now.winget;
                chocolatey_found_ = now.chocolatey;
                work_ended();
                Q_EMIT package_managers_changed();
                Q_EMIT operation_ended(
                    operation,
                    OperationOutcome{.success = operation.name == QLatin1String("WinGet") ? now.winget : now.chocolatey,
                                     .reboot_required = false,
                                     .message = error.value_or(QString()),
                                     .installer_started = !error && outcome != InstallOutcome::NOT_STARTED});
                end_operation();
            },
            [this, operation, outcome, error](const QString& message) {
                managers_runner_ = nullptr;
                log().warning("Impossibile verificare %s dopo la sua installazione: %s", operation.name, message);
                work_ended();
                Q_EMIT operation_ended(operation,
                                       OperationOutcome{.success = false,
                                                        .reboot_required = false,
                                                        .message = error.value_or(QString()),
                                                        .installer_started = !error && outcome != InstallOutcome::NOT_STARTED,
                                                        .lookup_error = message});
                end_operation();
            });
    };
    run_in_background(
        this, std::move(installer), [ended](InstallOutcome outcome) { ended(outcome, std::nullopt); },
        [ended](const QString& message) { ended(InstallOutcome::NOT_STARTED, message); });
    return true;
}

// ---- the end ------------------------------------------------------------------------

void ProgramState::begin_quit() {
    if (quitting_) return;
    quitting_ = true;
    update_queue_.clear();
    scan_pending_ = false;
    Q_EMIT quitting_begun();
}

// ---- the list of the last scan --------------------------------------------------------

void ProgramState::drop_from_queue(const MergedAppPtr& app) {
    const qsizetype before = update_queue_.size();
    update_queue_.removeIf([&app](const MergedAppPtr& queued) {
        return queued == app || (!app->signature.isEmpty() && queued->signature == app->signature);
    });
    if (update_queue_.size() != before) announce_operations();
}

void ProgramState::drop_update(const MergedAppPtr& app) {
    if (!app) return;
    drop_from_queue(app);
    app->available_version.reset();
    if (apps_.contains(app)) replace_apps(apps_);
}

void ProgramState::drop_app(const MergedAppPtr& app) {
    if (!app) return;
    drop_from_queue(app);
    if (!apps_.contains(app)) return;
    MergedAppList remaining = apps_;
    remaining.removeAll(app);
    replace_apps(remaining);
}

}  // namespace keelgate
