#pragma once
// What the user is shown of the program state's operations and scans: the balloons when an
// update, an uninstall or "Update All" begins and when a scan has completed, and the box of
// an outcome that needs one (a failure, a restart to finish, a package manager still not
// found after its installer).
// The program state decides; this shows. One per process, following get_program_state()
// from its first call. GUI thread only.
//
// The boxes keep the texts and translation contexts of the pages that ask for the
// operations: "InstalledAppsScreen" (updates and uninstalls), "ResultCard" (installs from
// the package search) and "SettingsScreen" (the package managers' installers). A box is
// modal: the state's follow-up (the next queued update, the rescan) waits until it is
// closed, and starts nothing once quitting has begun meanwhile.

#include "app/program_state.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace keelgate {

class OutcomePresenter : public QObject {
    Q_OBJECT
public:
    explicit OutcomePresenter(ProgramState* state);

    // The window that the boxes belong to (the main window; none in page tests).
    void set_window(QWidget* window);

private:
    void on_operation_started(const keelgate::PackageOperation& operation);
    void on_update_all_started(int count);
    void on_scan_completed(const keelgate::MergedAppList& apps);
    void on_operation_ended(const keelgate::PackageOperation& operation, const keelgate::OperationOutcome& outcome);

    QPointer<QWidget> window_;
};

// The process-wide presenter, created on the first call.
OutcomePresenter* get_outcome_presenter();

// The detail of a failure box: `message` trimmed, else `fallback`; at most 500 code
// points (never half a surrogate pair), then "…".
QString operation_failure_detail(const QString& message, const QString& fallback);

}  // namespace keelgate
