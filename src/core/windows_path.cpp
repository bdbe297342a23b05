// The process search path rebuilt from the registry's machine and user values.

#include "core/windows_path.h"
#include "core/windows_path_internal.h"

#include "core/logger.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/reg_value.h"
#include "utils/text.h"

#include <QProcessEnvironment>
#include <QSet>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace keelgate {

namespace {

// Builds a search path by joining the registry's machine and user values, the current PATH and the
// WindowsApps folder, in that order. Each value is split into segments and its %NAME% references
// are expanded; then a lexically normalised key decides which segments are duplicates, while the
// text kept is the segment as first met. The rebuild takes its flavour, registry and environment
// lookup as arguments, so it touches no process state beyond the log. The public entry points
// supply the live ones and hold one recursive lock from reading PATH until they finish.
Logger& log() { return get_logger(QStringLiteral("core.windows_path")); }

const char16_t kMachineKey[] = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
const char16_t kUserKey[] = u"Environment";
const char16_t kPathValue[] = u"Path";

// A failure of the rebuild that is not an error of the registry read itself.
class RebuildError : public std::runtime_error {
public:
    // Stored as UTF-8, which rebuild_path decodes again with fromUtf8, so accented letters reach
    // the log intact.
    explicit RebuildError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A "Path" value as text. A value that is not text is refused unless it is empty
// (then it adds nothing, like an empty string).
std::optional<QString> value_text(const platform::RegValue& value) {
    switch (value.type) {
    case platform::REG_TYPE_SZ:
    case platform::REG_TYPE_EXPAND_SZ: return QStringView(value.text).toString();  // unit for unit: no byte-order mark
    case platform::REG_TYPE_DWORD:
    case platform::REG_TYPE_DWORD_BIG_ENDIAN:
    case platform::REG_TYPE_QWORD:
        // A number 0 counts as empty and adds nothing, while a number 5 leaves the switch and
        // reaches the throw below.
        if (value.number == 0) return std::nullopt;
        break;
    case platform::REG_TYPE_MULTI_SZ:
        if (value.strings.empty()) return std::nullopt;
        break;
    default:
        if (value.bytes.empty()) return std::nullopt;
        break;
    }
    throw RebuildError(QStringLiteral("il valore 'Path' non è un testo (%1)").arg(QString::fromStdString(platform::reg_type_name(value.type))));
}

// Reads one "Path" value. Returns the registry's error number (0 on success).
long read_path_value(const platform::Registry& registry, platform::RegRoot root, const char16_t* key_path,
                     std::optional<QString>* text) {
    std::unique_ptr<platform::RegistryKey> key;
    // A registry error comes back as a code and costs the caller only this one value. A value of
    // the wrong type throws out of value_text instead, which abandons the whole rebuild.
    long rc = registry.open_key(root, key_path, platform::RegView::Default, &key);
    if (rc != platform::ERR_SUCCESS) return rc;
    // Success without a key is reported as an error, so the query below never meets a null
    // pointer.
    if (!key) return platform::ERR_INVALID_HANDLE;
    platform::RegValue value;
    rc = key->query_value(kPathValue, &value);
    key.reset();  // closed before the value is looked at
    if (rc != platform::ERR_SUCCESS) return rc;
    *text = value_text(value);
    return platform::ERR_SUCCESS;
}

QString error_text(long code) { return QString::fromStdU16String(platform::error_text(code)); }

bool is_windows_separator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// Drive or UNC share at the start of a path whose separators are all backslashes:
// "C:", "\\server\share", or nothing.
std::pair<QString, QString> split_drive(const QString& p) {
    if (p.size() >= 2) {
        // Exactly two leading backslashes start a share: "\\server\share\dir" splits into
        // "\\server\share" and "\dir". With three or more, the text is treated as an ordinary
        // rooted path.
        if (p.startsWith(QLatin1String("\\\\")) && (p.size() < 3 || p.at(2) != QLatin1Char('\\'))) {
            const qsizetype index = p.indexOf(QLatin1Char('\\'), 2);
            // A server without a share, such as "\\server", or with an empty share name has no
            // prefix, so all of it is the rest.
            if (index == -1) return {QString(), p};
            qsizetype index2 = p.indexOf(QLatin1Char('\\'), index + 1);
            if (index2 == index + 1) return {QString(), p};
            if (index2 == -1) index2 = p.size();
            return {p.left(index2), p.mid(index2)};
        }
        // The root backslash is not part of the drive: "C:\x" gives "C:" and "\x", while "C:x",
        // relative to that drive's folder, gives "C:" and "x".
        if (p.at(1) == QLatin1Char(':')) return {p.left(2), p.mid(2)};
    }
    return {QString(), p};
}

QString normalise_windows(const QString& path) {
    // Device and extended-length paths are taken literally, so their slashes and dots must not be
    // rewritten.
    if (path.startsWith(QLatin1String("\\\\.\\")) || path.startsWith(QLatin1String("\\\\?\\"))) return path;
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    auto [prefix, rest] = split_drive(p);
    // The root moves into the prefix as one backslash however many were written. The ".." handling
    // below tells a rooted path by that ending.
    if (rest.startsWith(QLatin1Char('\\'))) {
        prefix += QLatin1Char('\\');
        qsizetype i = 0;
        while (i < rest.size() && rest.at(i) == QLatin1Char('\\')) ++i;
        rest = rest.mid(i);
    }
    QStringList comps = rest.split(QLatin1Char('\\'));
    qsizetype i = 0;
    while (i < comps.size()) {
        const QString& c = comps.at(i);
        if (c.isEmpty() || c == QLatin1String(".")) {
            comps.removeAt(i);
        } else if (c == QLatin1String("..")) {
            // A ".." cancels the name before it, and the index steps back to the item that slid
            // into place. In "C:\a\..\b" the list a, .., b becomes b with the index at 0, giving
            // "C:\b".
            if (i > 0 && comps.at(i - 1) != QLatin1String("..")) {
                comps.removeAt(i);
                comps.removeAt(i - 1);
                // Needed because two items left the list at or before this position; without it
                // the next component would be skipped.
                --i;
            } else if (i == 0 && prefix.endsWith(QLatin1Char('\\'))) {
                // Nothing lies above a root, so "C:\..\x" becomes "C:\x". Without a root, as in
                // "..\x", the ".." has meaning and is kept.
                comps.removeAt(i);
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    if (prefix.isEmpty() && comps.isEmpty()) comps.append(QStringLiteral("."));
    return prefix + comps.join(QLatin1Char('\\'));
}

QString normalise_posix(const QString& path) {
    if (path.isEmpty()) return QStringLiteral(".");
    int initial_slashes = path.startsWith(QLatin1Char('/')) ? 1 : 0;
    // POSIX lets exactly two leading slashes have a meaning of their own, so "//a" and "/a" keep
    // different keys, while "///a" equals "/a".
    if (initial_slashes && path.startsWith(QLatin1String("//")) && !path.startsWith(QLatin1String("///"))) {
        initial_slashes = 2;
    }
    QStringList comps;
    for (const QString& comp : path.split(QLatin1Char('/'))) {
        if (comp.isEmpty() || comp == QLatin1String(".")) continue;
        // A ".." is kept when a relative path has nothing left to cancel or when it follows
        // another "..". Thus "a/../../b" gives "../b", while "/../b" meets neither branch for its
        // ".." and gives "/b".
        if (comp != QLatin1String("..") || (!initial_slashes && comps.isEmpty()) ||
            (!comps.isEmpty() && comps.last() == QLatin1String(".."))) {
            comps.append(comp);
        } else if (!comps.isEmpty()) {
            comps.removeLast();
        }
    }
    QString result = QString(initial_slashes, QLatin1Char('/')) + comps.join(QLatin1Char('/'));
    return result.isEmpty() ? QStringLiteral(".") : result;
}

}  // namespace

namespace windows_path {

PathFlavour native_flavour() {
#ifdef Q_OS_WIN
    return PathFlavour::Windows;
#else
    return PathFlavour::Posix;
#endif
}

namespace {

QChar list_separator(PathFlavour flavour) {  // ";" or ":"
    return flavour == PathFlavour::Windows ? QLatin1Char(';') : QLatin1Char(':');
}

QChar dir_separator(PathFlavour flavour) {  // "\" or "/"
    return flavour == PathFlavour::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

// The process environment at the moment of the call, matched as lookup_in matches.
EnvLookup process_environment() {
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QList<std::pair<QString, QString>> variables;
    for (const QString& key : env.keys()) variables.append({key, env.value(key)});
    return lookup_in(variables);
}

}  // namespace

EnvLookup lookup_in(const QList<std::pair<QString, QString>>& variables) {
    // The list is captured by value, so the lookup stays usable after the caller's list is gone.
    return [variables](const QString& name) -> std::optional<QString> {
        // Two full passes, so an exact match wins even when a name differing only in case comes
        // earlier in the list.
        for (const auto& [key, value] : variables) {
            if (key == name) return value;
        }
        for (const auto& [key, value] : variables) {
            if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
        }
        return std::nullopt;
    };
}

std::optional<QString> windows_apps_dir(PathFlavour flavour, const EnvLookup& env) {
    const std::optional<QString> base = env(QStringLiteral("LOCALAPPDATA"));
    if (!base || base->isEmpty()) return std::nullopt;
    const QChar sep = dir_separator(flavour);
    QString result = *base;
    // Reading the last character relies on the empty check above. With the Windows flavour either
    // slash counts, so "D:/data/" gets no second separator.
    const bool ends_with_separator = flavour == PathFlavour::Windows ? is_windows_separator(result.back())
                                                                     : result.back() == QLatin1Char('/');
    // A bare drive ("D:") takes the name right after it, as Windows joins paths.
    const bool bare_drive = flavour == PathFlavour::Windows && result.size() == 2 && result.at(1) == QLatin1Char(':');
    if (!ends_with_separator && !bare_drive) result += sep;
    result += QStringLiteral("Microsoft") + sep + QStringLiteral("WindowsApps");
    return result;
}

std::optional<QString> windows_apps_dir() { return windows_apps_dir(native_flavour(), process_environment()); }

QString expand_references(const QString& text, const EnvLookup& env) {
    if (!text.contains(QLatin1Char('%'))) return text;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            result += c;
            ++i;
            continue;
        }
        // Tested before the search for a partner, otherwise "%%" would read as a reference with an
        // empty name. A closing "%" is consumed with its name, so "%A%%B%" still yields both
        // values.
        if (i + 1 < n && text.at(i + 1) == QLatin1Char('%')) {
            result += QLatin1Char('%');
            i += 2;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('%'), i + 1);
        if (close < 0) {
            result += text.mid(i);  // no partner: the rest stays as written
            break;
        }
        const QString name = text.mid(i + 1, close - i - 1);
        const std::optional<QString> value = env(name);
        // The inserted value is not scanned again: a "%X%" inside it stays as it is, and a value
        // that refers to itself cannot loop.
        result += value ? *value : QLatin1Char('%') + name + QLatin1Char('%');
        i = close + 1;
    }
    return result;
}

QStringList split_and_expand(const QString& raw_path, PathFlavour flavour, const EnvLookup& env) {
    QStringList segments;
    for (const QString& piece : raw_path.split(list_separator(flavour))) {
        // Quotes are removed before expansion, so any that come from a variable's value stay. The
        // split came earlier still, so a separator inside such a value does not start a new
        // segment here.
        const QString expanded = expand_references(text::strip_quotes(text::strip(piece)), env);
        if (!expanded.isEmpty()) segments.append(expanded);
    }
    return segments;
}

QString segment_key(const QString& segment, PathFlavour flavour) {
    // The key serves comparison only: "C:/Tools/" and "c:\tools" both give "c:\tools".
    if (flavour == PathFlavour::Windows) return text::lower(normalise_windows(segment));
    return normalise_posix(segment);
}

QStringList merge_unique(const QList<QStringList>& lists, PathFlavour flavour) {
    QStringList result;
    QSet<QString> seen;
    for (const QStringList& list : lists) {
        for (const QString& segment : list) {
            const QString key = segment_key(segment, flavour);
            // The first occurrence wins, which keeps the precedence of the earlier lists, since
            // the order of folders decides which tool is found.
            if (seen.contains(key)) continue;
            seen.insert(key);
            result.append(segment);
        }
    }
    return result;
}

QStringList merge_unique(const QList<QStringList>& lists) { return merge_unique(lists, native_flavour()); }

QString rebuild_path(const platform::Registry* registry, const QString& current, PathFlavour flavour,
                      const EnvLookup& env) {
    try {
        QStringList from_registry;
        if (!registry) {
            log().debug("Registro non disponibile su questo sistema: PATH ricostruito dal solo valore corrente");
        } else {
            std::optional<QString> machine;
            // A nonzero code skips the machine value alone; the user value and the current path
            // are still merged.
            if (const long rc = read_path_value(*registry, platform::RegRoot::LocalMachine, kMachineKey, &machine)) {
                log().warning("Impossibile leggere il PATH di sistema dal registro: %s", error_text(rc));
            } else if (machine && !machine->isEmpty()) {
                from_registry += split_and_expand(*machine, flavour, env);
            }
            std::optional<QString> user;
            if (const long rc = read_path_value(*registry, platform::RegRoot::CurrentUser, kUserKey, &user)) {
                log().debug("Nessun PATH utente nel registro (normale): %s", error_text(rc));
            } else if (user && !user->isEmpty()) {
                from_registry += split_and_expand(*user, flavour, env);
            }
        }
        QStringList windows_apps;
        if (const std::optional<QString> folder = windows_apps_dir(flavour, env)) windows_apps.append(*folder);
        // Keeping the current value preserves folders that only this process has. Machine
        // "C:\A;C:\B", user "C:\b" and current "C:\A;C:\C" merge to "C:\A;C:\B;C:\C", followed by
        // the WindowsApps folder if there is one.
        const QStringList merged =
            merge_unique({from_registry, split_and_expand(current, flavour, env), windows_apps}, flavour);
        return merged.join(list_separator(flavour));
    } catch (const std::exception& e) {
        log().warning("Impossibile ricostruire il PATH aggiornato dal registro: %s", QString::fromUtf8(e.what()));
        // The current text goes back untouched, not even de-duplicated, so refresh_process_path
        // finds no difference and writes nothing.
        return current;
    }
}

std::recursive_mutex& path_mutex() {
    // Recursive because the functions below lock it and then call read_path or write_path, which
    // lock it again on the same thread.
    static std::recursive_mutex mutex;
    return mutex;
}

std::optional<QString> read_path() {
    std::lock_guard<std::recursive_mutex> lock(path_mutex());
    // Unset and empty are told apart, because qEnvironmentVariable alone gives an empty text for
    // both.
    if (!qEnvironmentVariableIsSet("PATH")) return std::nullopt;
    return qEnvironmentVariable("PATH");
}

void write_path(const QString& value) {
    std::lock_guard<std::recursive_mutex> lock(path_mutex());
    platform::set_environment_variable(u"PATH", value.toStdU16String());
}

}  // namespace windows_path

QString get_fresh_path() {
    using namespace windows_path;
    std::lock_guard<std::recursive_mutex> lock(path_mutex());
    const QString current = read_path().value_or(QString());
    const std::shared_ptr<const platform::Registry> registry = platform::system_registry();
    return rebuild_path(registry.get(), current, native_flavour(), process_environment());
}

void refresh_process_path() {
    using namespace windows_path;
    // Held across reading, rebuilding and writing, so a change made by another holder of the lock
    // cannot fall in between and be overwritten.
    std::lock_guard<std::recursive_mutex> lock(path_mutex());
    const std::optional<QString> current = read_path();
    const std::shared_ptr<const platform::Registry> registry = platform::system_registry();
    const QString fresh = rebuild_path(registry.get(), current.value_or(QString()), native_flavour(), process_environment());
    // An empty result never replaces PATH. An unset PATH is created as soon as the rebuild finds
    // any folder, and an equal text is not written again.
    if (!fresh.isEmpty() && (!current || fresh != *current)) write_path(fresh);
}

}  // namespace keelgate
