#pragma once
// Rebuilds the process search path (PATH) from the machine and user values that Windows
// keeps in the registry, so a package manager installed while the program runs is found.
//
// Splitting, expansion and de-duplication are pure functions of a path flavour: Windows
// (";" between entries, backslashes, folder names compared without regard to case) or
// Posix (":" between entries, "/", exact names). The program always uses the flavour of
// the system it runs on, so it never writes a search path the system cannot read.
//
// Environment references are expanded the way Windows expands a registry value:
// only %NAME% (names matched without regard to case; an unknown name stays as written;
// "%%" is one "%"; a "%" without a partner stays with the rest). "$NAME", "${NAME}" and
// single quotes are ordinary characters of a folder name.
//
// PATH is read and written under one process-wide lock; code that looks a tool up on
// the search path takes the same lock (with_path_lock) to see one consistent value.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace keelgate {

namespace platform {
class Registry;
}

// The rebuilt search path; on trouble logs and returns the current one.
QString get_fresh_path();
// Writes the rebuilt search path into the process environment when it is non-empty and
// differs from the current value.
void refresh_process_path();

namespace windows_path {

enum class PathFlavour { Windows, Posix };
// The flavour of the running system.
PathFlavour native_flavour();
QChar _list_separator(PathFlavour flavour);  // ";" or ":"
QChar _dir_separator(PathFlavour flavour);   // "\" or "/"

// The value of an environment variable, or absent when it is not set.
using EnvLookup = std::function<std::optional<QString>(const QString& name)>;
// A lookup over fixed variables: an exact name first, then one that differs only in case.
EnvLookup _lookup_in(const QList<std::pair<QString, QString>>& variables);
// The process environment at the moment of the call, matched the same way.
EnvLookup _process_environment();

// LOCALAPPDATA joined with "Microsoft" and "WindowsApps"; absent when LOCALAPPDATA is
// unset or empty.
std::optional<QString> _windows_apps_dir();
std::optional<QString> _windows_apps_dir(PathFlavour flavour, const EnvLookup& env);

// %NAME% references replaced from the environment.
QString _expand_references(const QString& text, const EnvLookup& env);
// One search-path text cut into segments: split at the separator, each piece trimmed,
// stripped of double quotes at both ends and expanded; empty results are dropped,
// duplicates are kept.
QStringList _split_and_expand(const QString& raw_path);
QStringList _split_and_expand(const QString& raw_path, PathFlavour flavour, const EnvLookup& env);
// The identity of a segment for de-duplication: the path normalised lexically (and, on
// Windows, "/" as "\" and lower case). Nothing is looked up on disk.
QString _segment_key(const QString& segment, PathFlavour flavour);
// The lists in order, each segment kept as written the first time its key is met.
QStringList _merge_unique(const QList<QStringList>& lists);
QStringList _merge_unique(const QList<QStringList>& lists, PathFlavour flavour);

// The rebuild itself: the machine and user "Path" values of `registry` (nullptr: the
// system has no registry, and only the current value is cleaned), then `current`, then
// the WindowsApps folder. On failure logs and returns `current`.
QString _rebuild_path(const platform::Registry* registry, const QString& current, PathFlavour flavour,
                      const EnvLookup& env);

// The lock under which PATH is read and written (recursive: a holder may refresh).
std::recursive_mutex& path_mutex();
template <class F>
decltype(auto) with_path_lock(F&& f) {
    std::lock_guard<std::recursive_mutex> lock(path_mutex());
    return std::forward<F>(f)();
}
// PATH of the process environment, absent when unset; under the lock.
std::optional<QString> read_path();
// Replaces PATH in one call of the environment interface; under the lock.
void write_path(const QString& value);

}  // namespace windows_path

}  // namespace keelgate
