#pragma once
// The file chores shared by the modules that keep data files (settings, ignore rules,
// the last scan's files, favourites) and by the data folder's set-up:
//  - the std::filesystem path of a Qt path, and a path as error texts show it;
//  - operating-system error texts in the usual "[Errno 21] Is a directory: 'a' -> 'b'" form;
//  - reading a whole file, or the JSON document in it, with the error's text;
//  - writing a file atomically: a temporary file of its own beside the target, put on the
//    disk and moved over it once complete, and removed when the write fails;
//  - keeping an unreadable file as "<name>.bad" before it is replaced;
//  - removing the temporary files that writes cut short left behind.
//
// Nothing here logs: the functions hand back the error's text and the callers word their
// own log lines and decide what a failure means.

#include "utils/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

class QFileDevice;

namespace keelgate::file_io {

// The path as std::filesystem takes it: UTF-16 on Windows, the file-name encoding of
// QFile::encodeName elsewhere.
std::filesystem::path fs_path(const QString& path);

// The path with the platform's separators ("\" on Windows), as error texts show paths.
QString native(const QString& path);

// "[Errno N] <text>" for an error of the C library's set (std::generic_category), else
// "[WinError N] <text>" (a Windows error code); followed by ": '<path>'" when `path` is
// given and " -> '<second_path>'" when `second_path` is. Paths are shown as given: pass
// native(...) where the platform's separators are wanted.
QString error_code_text(const std::error_code& ec, const QString& path = {}, const QString& second_path = {});

// How the failures of file operations are worded. The modules differ here and each keeps
// its own wording, so that their log lines and error texts stay as they are.
enum class Wording {
    // As the system reports it: "[Errno N] <text>: '<path>'" from errno (a folder read as
    // a file is refused the way the system refuses it: "[Errno 21] Is a directory", on
    // Windows "[Errno 13] Permission denied"); when the failed call left no errno, Qt's
    // description followed by ": '<path>'". A failed move or copy as error_code_text().
    System,
    // As System, but Qt's description alone (no path) when the call left no errno.
    SystemOrBareQt,
    // Qt's description followed by ": '<path>'", whatever errno says, and no check for a
    // folder before reading; a failed move as the system's message followed by
    // ": '<from>' -> '<to>'" (no "[Errno N]").
    Qt,
};

// The text of a QFile call on `path` that just failed. `errno_value` is errno as the call
// left it (set errno to 0 before the call; pass 0 for a failure that was no system call).
// `path` is shown with the platform's separators.
QString file_error_text(const QFileDevice& file, const QString& path, int errno_value, Wording wording = Wording::System);

// The whole content of the file at `path`, or absent with *error set.
std::optional<QByteArray> read_all(const QString& path, QString* error, Wording wording = Wording::System);

// The JSON document in the file at `path` (json::parse: strict UTF-8, no byte-order
// mark), or absent with *error set: the read error, or the parser's message.
std::optional<json::Value> read_json(const QString& path, QString* error, Wording wording = Wording::System);

// A data file that may not be there yet.
struct JsonFile {
    bool exists = false;
    std::optional<json::Value> value;  // absent: missing, unreadable or not JSON
    QString error;                     // set when the file is there but gave no value
};
JsonFile read_json_file(const QString& path, Wording wording = Wording::System);

struct WriteOptions {
    Wording wording = Wording::System;
    // Runs once the temporary file is complete, just before it is moved over the target
    // (for instance to keep an unreadable target as "<name>.bad"). Returning false, with
    // the text in *error, stops the write; the target is left as it was.
    std::function<bool(QString* error)> before_replace;
};

struct WriteResult {
    bool ok = false;
    // False when the temporary file could not even be made: nothing was written.
    bool temp_created = false;
    QString error;  // the failure's text when !ok
};

// Writes `bytes` to a temporary file beside `path` and moves it over `path`, so that a
// reader sees either the old file or the new one, whole. The temporary file is
// "<base name>_<six random characters>.tmp" ("config_a1B2c3.tmp" for "config.json"): a
// new file, created exclusively (never one that exists, so two writers of one target,
// in one process or in two, never share one) and readable by its owner only, like any
// new temporary file. It is closed and let go before the move (Windows moves no file that
// is still open), then put on the disk (platform::flush_file), so that a power cut after
// the move leaves the new content and never an empty or zero-filled file; after the move
// the folder's list of names is put on the disk too (platform::flush_folder; a failure
// there fails nothing: the new file is in place). When the write fails after the
// temporary file was made, it is removed: nothing is left in the folder. A failed flush
// or move is worded with the system's own error: "[WinError 32] ..." on Windows,
// "[Errno N] ..." elsewhere, followed by ": '<temporary file>'" (a flush) or
// ": '<temporary file>' -> '<target>'" (a move); the Qt wording drops the "[...] ". A move that fails is tried again
// kReplaceRetries times, after the waits of kReplaceRetryWaitsMs (about a second in all):
// another program may hold the target for a moment.
WriteResult write_atomically(const QString& path, const QByteArray& bytes, const WriteOptions& options);

// Whether `file_name` is a name that write_atomically gives the temporary file of a
// target named `target_name`: its base name, "_", six ASCII letters or digits, ".tmp"
// ("config_a1B2c3.tmp" for "config.json"; letter case as written).
bool is_temp_file_of(const QString& file_name, const QString& target_name);

// Removes from `folder` the temporary files that writes cut short (the process killed
// between the temporary file and the move) left there: the regular files whose names
// is_temp_file_of one of `target_names`, and nothing else (no folder, no symbolic link,
// no other name). Returns the names removed; a file that could not be removed is listed
// in *failed as "<name>: <reason>". Call it before anything writes those targets: a
// write under way has such a file too.
QStringList remove_leftover_temp_files(const QString& folder, const QStringList& target_names, QStringList* failed = nullptr);

inline constexpr int kReplaceRetries = 5;
inline constexpr int kReplaceRetryWaitsMs[kReplaceRetries] = {50, 100, 150, 250, 450};

// "<path>.bad": where an unreadable file is kept before it is replaced.
QString bad_copy_path(const QString& path);

// Copies the file at `path` to bad_copy_path(path), replacing an older copy, and puts the
// copy on the disk. False, with the error's text ("[Errno N] <text>: '<path>' ->
// '<path>.bad'") in *error, when it could not.
bool keep_bad_copy(const QString& path, QString* error);

}  // namespace keelgate::file_io
