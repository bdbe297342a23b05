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

#include <QString>

#include <mutex>
#include <optional>
#include <utility>

namespace keelgate {

// The rebuilt search path; on trouble logs and returns the current one.
QString get_fresh_path();
// Writes the rebuilt search path into the process environment when it is non-empty and
// differs from the current value.
void refresh_process_path();

namespace windows_path {

enum class PathFlavour { Windows, Posix };
// The flavour of the running system.
PathFlavour native_flavour();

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
