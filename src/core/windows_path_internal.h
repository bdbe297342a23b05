#pragma once
// Helpers of the search-path rebuild shared with its tests only.

#include "core/windows_path.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace keelgate {

namespace platform {
class Registry;
}

namespace windows_path {

// The value of an environment variable, or absent when it is not set.
using EnvLookup = std::function<std::optional<QString>(const QString& name)>;
// A lookup over fixed variables: an exact name first, then one that differs only in case.
EnvLookup lookup_in(const QList<std::pair<QString, QString>>& variables);

// LOCALAPPDATA joined with "Microsoft" and "WindowsApps"; absent when LOCALAPPDATA is
// unset or empty.
std::optional<QString> windows_apps_dir();
std::optional<QString> windows_apps_dir(PathFlavour flavour, const EnvLookup& env);

// %NAME% references replaced from the environment.
QString expand_references(const QString& text, const EnvLookup& env);
// One search-path text cut into segments: split at the separator, each piece trimmed,
// stripped of double quotes at both ends and expanded; empty results are dropped,
// duplicates are kept.
QStringList split_and_expand(const QString& raw_path, PathFlavour flavour, const EnvLookup& env);
// The identity of a segment for de-duplication: the path normalised lexically (and, on
// Windows, "/" as "\" and lower case). Nothing is looked up on disk.
QString segment_key(const QString& segment, PathFlavour flavour);
// The lists in order, each segment kept as written the first time its key is met.
QStringList merge_unique(const QList<QStringList>& lists);
QStringList merge_unique(const QList<QStringList>& lists, PathFlavour flavour);

// The rebuild itself: the machine and user "Path" values of `registry` (nullptr: the
// system has no registry, and only the current value is cleaned), then `current`, then
// the WindowsApps folder. On failure logs and returns `current`.
QString rebuild_path(const platform::Registry* registry, const QString& current, PathFlavour flavour,
                      const EnvLookup& env);

}  // namespace windows_path

}  // namespace keelgate
