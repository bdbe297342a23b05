#pragma once
// The result of the latest finished scan, shared with every screen on the GUI thread,
// and its two small files in the data folder: "last_scan.json" (when the last scan
// finished) and "installed_index.json" (the name signatures it found, which the package
// search reads). The list and its records are handed on as they are, never copied.

#include "core/scanning/models.h"

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace keelgate {

class ScanState : public QObject {
    Q_OBJECT
public:
    ScanState();

    // The stored list itself.
    const MergedAppList& apps() const { return apps_; }
    // Local time at which the last finished scan was stored; absent before any.
    const std::optional<QDateTime>& last_scan() const { return last_scan_; }
    bool has_data() const { return !apps_.isEmpty(); }

    // A finished scan: stores the list and the time, writes both files, emits
    // apps_changed then scan_completed.
    void set_apps(const keelgate::MergedAppList& apps);
    // A locally changed list: stores it and emits apps_changed only.
    void update_apps_in_place(const keelgate::MergedAppList& apps);
    // The list changed between scans, in place, by an ignore rule the user just made, each
    // followed by apps_changed when the list holds the record: its available version
    // cleared, or the record taken out. A list that a scan has put in its place meanwhile
    // stays as the scan found it (the rule applies from the next scan on).
    void clear_available_version(const keelgate::MergedAppPtr& app);
    void remove_app(const keelgate::MergedAppPtr& app);

Q_SIGNALS:
    void apps_changed(const keelgate::MergedAppList& apps);
    void scan_completed(const keelgate::MergedAppList& apps);

private:
    MergedAppList apps_;
    std::optional<QDateTime> last_scan_;
};

// The single instance, created on the first call (on the GUI thread).
ScanState* get_scan_state();

// The signatures in "installed_index.json", read afresh on every call.
QSet<QString> load_installed_signatures();

}  // namespace keelgate

// The list crosses threads (a scan's result, queued signals), so the meta-type system
// knows it by name.
Q_DECLARE_METATYPE(keelgate::MergedAppPtr)
Q_DECLARE_METATYPE(keelgate::MergedAppList)
