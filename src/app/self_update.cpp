// The self-update: the check and the download as background jobs of their own, one at a
// time, the downloaded installer kept until it starts or the program ends, and its start.

#include "app/self_update.h"

#include "app/program_state.h"
#include "app/workers.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace keelgate {

// The downloaded installer between the download's job and the self-update. The job hands
// the file over as it ends; when the self-update has ended first (the program is ending
// and no longer takes results), the job removes the file itself.
struct SelfUpdate::Handoff {
    QMutex mutex;
    bool ended = false;
    // The installer handed over, not removed yet.
    std::optional<QString> path;
};

namespace {

// The installer replaces this program: the program ends the way it ends on any request to
// stop (quitting has begun, so nothing new starts; then the event loop ends).
void end_program_for_installer() {
    get_program_state()->begin_quit();
    QCoreApplication::quit();
}

}  // namespace

SelfUpdate* SelfUpdate::instance() {
    // Never destroyed: its jobs belong to the job keeper; its installer goes when the event
    // loop ends.
    static SelfUpdate* const update = new SelfUpdate;
    return update;
}

SelfUpdate::SelfUpdate(QObject* parent) : QObject(parent), handoff_(std::make_shared<Handoff>()) {
    // Whether the installer may start follows the package operations.
    connect(get_program_state(), &ProgramState::operations_changed, this, &SelfUpdate::changed);
    if (QCoreApplication::instance()) connect(qApp, &QCoreApplication::aboutToQuit, this, &SelfUpdate::end);
}

SelfUpdate::~SelfUpdate() { end(); }

void SelfUpdate::set_stage(Stage stage, Setback setback) {
    stage_ = stage;
    setback_ = setback;
    Q_EMIT changed();
}

bool SelfUpdate::may_start_installer() const {
    if (stage_ != Stage::Downloaded || installer_started_) return false;
    const ProgramState* state = get_program_state();
    return !state->is_busy() && !state->is_quitting();
}

// ---- the check ------------------------------------------------------------------------

bool SelfUpdate::start_check() {
    if (stage_ == Stage::Checking) return true;
    if (get_program_state()->is_quitting()) return false;
    if (stage_ != Stage::Idle && stage_ != Stage::UpToDate && stage_ != Stage::CheckFailed) return false;
    set_stage(Stage::Checking);
    // An absent answer and a failed job (already logged there) read the same.
    run_in_background(
        this, [] { return fetch_remote_version(); },
        [this](const std::optional<RemoteVersion>& remote) { on_check_ended(remote); },
        [this](const QString&) { on_check_ended(std::nullopt); });
    return true;
}

void SelfUpdate::on_check_ended(const std::optional<RemoteVersion>& remote) {
    if (!remote) {
        set_stage(Stage::CheckFailed);
    } else if (is_update_available(*remote)) {
        latest_ = remote;
        set_stage(Stage::UpdateAvailable);
    } else {
        set_stage(Stage::UpToDate);
    }
}

// ---- the download ---------------------------------------------------------------------

bool SelfUpdate::start_download() {
    if (stage_ == Stage::Downloading) return true;
    if (get_program_state()->is_quitting()) return false;
    if (stage_ != Stage::UpdateAvailable || !latest_) return false;
    set_stage(Stage::Downloading);
    // The version the check found: the download takes the installer it announces (its
    // digest, when given) without reading the feed again.
    run_in_background(
        this,
        [handoff = handoff_, published = *latest_]() -> std::optional<QString> {
            std::optional<QString> path = download_installer(published);
            if (!path) return std::nullopt;
            const QMutexLocker lock(&handoff->mutex);
            if (handoff->ended) {
                // Nobody will start or remove it any more.
                remove_downloaded_installer(*path);
                return std::nullopt;
            }
            handoff->path = path;
            return path;
        },
        [this](const std::optional<QString>& path) { on_download_ended(path); },
        [this](const QString&) { on_download_ended(std::nullopt); });
    return true;
}

void SelfUpdate::on_download_ended(const std::optional<QString>& path) {
    if (path) {
        set_stage(Stage::Downloaded);
    } else {
        set_stage(Stage::UpdateAvailable, Setback::DownloadFailed);
    }
}

// ---- the installer --------------------------------------------------------------------

bool SelfUpdate::start_installer() {
    if (!may_start_installer()) return false;
    std::optional<QString> path;
    {
        const QMutexLocker lock(&handoff_->mutex);
        path = handoff_->path;
    }
    if (!path) return false;
    // The file is checked once more before it starts (its signature): a refused file is
    // not started, and stays for another try.
    if (!run_silent_install(*path)) {
        set_stage(Stage::Downloaded, Setback::InstallerNotStarted);
        return false;
    }
    installer_started_ = true;
    Q_EMIT changed();
    end_program_for_installer();
    return true;
}

// ---- the end --------------------------------------------------------------------------

void SelfUpdate::end() {
    std::optional<QString> unused;
    {
        const QMutexLocker lock(&handoff_->mutex);
        handoff_->ended = true;
        unused = std::exchange(handoff_->path, std::nullopt);
    }
    // A started installer runs from its file: that one stays.
    if (unused && !installer_started_) remove_downloaded_installer(*unused);
}

}  // namespace keelgate
