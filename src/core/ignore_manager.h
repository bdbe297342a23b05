#pragma once
// The user's ignore rules: ignore the offered version of an application, hide it for a
// number of days, or hide it for ever. Rules are keyed by name signature and live in
// "ignored_apps.json" in the data folder; nothing is kept in memory between calls.
//
// Every change (a writer, a removal, a scan dropping stale rules) runs under one
// process-wide lock from loading the file to saving it, and every save goes through a
// temporary file of its own, so changes made at the same moment on the GUI thread and
// on scan threads are neither lost nor interleaved. `changed()` is emitted after the
// lock is released, on the thread that made the change.

#include "core/scanning/models.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace keelgate {

struct IgnoreRule {
    QString kind;                  // "version" or "duration"
    std::optional<QString> value;  // the ignored version; the expiry; absent: for ever
    QString name;                  // display name when the rule was made

    bool operator==(const IgnoreRule&) const = default;
};

// Name key (the name signature of the application's name) to rule, in insertion order:
// a replaced rule keeps its place.
class IgnoreRuleMap {
public:
    const IgnoreRule* find(const QString& name_key) const;
    void insert(const QString& name_key, IgnoreRule rule);
    // Makes room for `count` rules in all.
    void reserve(qsizetype count);
    bool remove(const QString& name_key);
    // Removes the rules of all these name keys (those it has) at once.
    void remove_all(const QStringList& name_keys);
    bool isEmpty() const { return items_.isEmpty(); }
    qsizetype size() const { return items_.size(); }
    const QList<std::pair<QString, IgnoreRule>>& items() const { return items_; }
    bool operator==(const IgnoreRuleMap& other) const { return items_ == other.items_; }

private:
    QList<std::pair<QString, IgnoreRule>> items_;
    QHash<QString, qsizetype> index_;
};

struct IgnoredItemView {
    QString signature;
    QString name;  // the rule's name, or the signature when it has none
    QString kind;
    std::optional<QString> value;

    bool operator==(const IgnoredItemView&) const = default;
};

// The process-wide notifier of rule changes; lives on the GUI thread.
class IgnoreState : public QObject {
    Q_OBJECT
public:
    IgnoreState() = default;

Q_SIGNALS:
    void changed();
};

// What a scan knows about its own sources, for the ignore filter.
struct IgnoreScanContext {
    // Enabled package-manager sources ("winget", "chocolatey") that did not complete in
    // this scan (not run to their end, or failed): whatever version they would have
    // offered is unknown, so a "version" rule whose application now offers none is kept.
    QStringList incomplete_sources;
};

IgnoreState* get_ignore_state();

// The writers store one rule under the application's signature. Each returns nothing
// once the rule is in the file (ignore_this_version also when the application offers no
// version: nothing to ignore), else the reason the file could not be written: the
// ERROR line is logged, nothing changed, and neither the info line nor `changed()`
// follows.
[[nodiscard]] std::optional<QString> ignore_this_version(const MergedApp& app);
[[nodiscard]] std::optional<QString> ignore_forever(const MergedApp& app);
[[nodiscard]] std::optional<QString> ignore_for_days(const MergedApp& app, int days);

// Hides, clears ignored versions in place, and drops stale rules (one save, one
// `changed()`). An empty rule map returns `apps` itself.
MergedAppList apply_ignore_rules(const MergedAppList& apps, const IgnoreScanContext& context = {});

// One view per rule, sorted by lower-cased name (code points), file order among equals.
QList<IgnoredItemView> list_ignored_items();
// Removes the rule of this signature. Nothing once the file no longer holds it (also
// when it held none), else the reason the file could not be written, as for the writers.
[[nodiscard]] std::optional<QString> remove_ignored_item(const QString& signature);

namespace ignore_manager {

// A moment in UTC, to the microsecond.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

inline constexpr char kFileName[] = "ignored_apps.json";

// An ISO 8601 date or date-time: "YYYY-MM-DD" or "YYYYMMDD", then optionally "T", "t" or
// a blank and a time "HH[:MM[:SS[.f…]]]" (also without colons, "," for the point, digits
// past the sixth dropped), then optionally "Z" or an offset "±HH[:MM[:SS[.f…]]]". A value
// without offset is read as UTC. Absent when the text is no such value.
std::optional<UtcTime> parse_iso_datetime(const QString& text);

}  // namespace ignore_manager

}  // namespace keelgate
