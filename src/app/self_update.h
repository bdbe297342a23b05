#pragma once
// The program's update of itself, an operation of the program state beside the package
// operations: the check of the update feed, the download of the installer and its start.
// It belongs to no page, so a card built at any moment (a language change rebuilds the
// dashboard) shows the check or the download under way, or the installer ready.
// Its rules:
// - One check or download at a time: asking again while one runs joins it.
// - The installer starts only while no package operation runs or shows its outcome (the
//   program state is not busy), and the program then ends through its usual way out, so
//   no package operation starts after it.
// - The installer is downloaded into a private folder of the temporary folder; when the
//   program ends without having started it, it is removed. A download cut short (an
//   error, the end of the program) leaves nothing behind.
// - Once quitting has begun, nothing new starts.
// GUI thread only.

#include "core/app_update_checker.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace keelgate {

class SelfUpdate : public QObject {
    Q_OBJECT
public:
    enum class Stage { Idle, Checking, UpToDate, CheckFailed, UpdateAvailable, Downloading, Downloaded };
    // What went wrong at the last step, when the stage stayed or went back.
    enum class Setback { None, DownloadFailed, InstallerNotStarted };

    // The program's one self-update, made on first use; it lives as long as the process.
    static SelfUpdate* instance();

    // A self-update of its own (the program uses instance()). Its downloaded installer, if
    // not started, is removed when it is destroyed or the event loop ends.
    explicit SelfUpdate(QObject* parent = nullptr);
    ~SelfUpdate() override;

    Stage stage() const { return stage_; }
    Setback setback() const { return setback_; }
    // The newer version the last check found (from UpdateAvailable on).
    const std::optional<RemoteVersion>& latest() const { return latest_; }
    // Whether start_installer() may start it now: downloaded, not started yet, no package
    // operation under way or showing its outcome, and the program not quitting.
    bool may_start_installer() const;

    // Each returns false, doing nothing, when its step does not follow from the stage or
    // once quitting has begun.
    // Checks the update feed (Idle, UpToDate, CheckFailed); joins a check that runs.
    bool start_check();
    // Downloads the installer of the version found (UpdateAvailable); joins a download
    // that runs.
    bool start_download();
    // Starts the downloaded installer and ends the program. False when it may not start
    // now, or could not start (setback InstallerNotStarted; the file stays for a retry).
    bool start_installer();

Q_SIGNALS:
    // The stage, the setback or whether the installer may start changed.
    void changed();

private:
    struct Handoff;

    void set_stage(Stage stage, Setback setback = Setback::None);
    void on_check_ended(const std::optional<RemoteVersion>& remote);
    void on_download_ended(const std::optional<QString>& path);
    // The end of the program (or of this object): an installer not started is removed.
    void end();

    Stage stage_ = Stage::Idle;
    Setback setback_ = Setback::None;
    std::optional<RemoteVersion> latest_;
    bool installer_started_ = false;
    // Shared with the running download, which may end after this object stopped waiting.
    std::shared_ptr<Handoff> handoff_;
};

inline SelfUpdate* get_self_update() { return SelfUpdate::instance(); }

}  // namespace keelgate
