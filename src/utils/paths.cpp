// The program's folders: the base folder, portable mode, the data folder and the temporary
// folders of our own.

#include "utils/paths.h"
#include "utils/paths_internal.h"

#include "platform/platform.h"
#include "utils/errors.h"
#include "utils/file_io.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace keelgate {

namespace {

// "/", and the system's own separator ("\\" on Windows).
bool is_separator(QChar c) { return c == u'/' || c == QDir::separator(); }

// Joins two path pieces with the platform's separator, adding none when the first
// already ends with one; the first piece is otherwise kept as it is.
QString join(const QString& head, const QString& tail) {
    if (head.isEmpty()) return tail;
    if (is_separator(head.back())) return head + tail;
    return head + QDir::separator() + tail;
}

// The last piece of a path split off: ("/a/b", "c") for "/a/b/c"; the head keeps a
// root of separators only ("/" for "/a").
std::pair<QString, QString> split(const QString& path) {
    qsizetype i = path.size();
    while (i > 0 && !is_separator(path.at(i - 1))) --i;
    QString head = path.left(i);
    const QString tail = path.mid(i);
    qsizetype end = head.size();
    while (end > 0 && is_separator(head.at(end - 1))) --end;
    if (end > 0 && !(end == 2 && head.at(1) == u':')) head.truncate(end);
    return {head, tail};
}

// Creates a folder with all its missing parents; an existing folder is no error.
// A parent that is missing is made first, one level at a time, so a failure names
// the folder that could not be made.
void make_dirs(const QString& path) {
    auto [head, tail] = split(path);
    if (tail.isEmpty()) std::tie(head, tail) = split(head);
    if (!head.isEmpty() && !tail.isEmpty() && !QFileInfo::exists(head)) {
        try {
            make_dirs(head);
        } catch (const OsError&) {
            // A parent that someone else made in between is fine.
            if (!QFileInfo::exists(head)) throw;
        }
        if (tail == QStringLiteral(".")) return;
    }
    std::error_code ec;
    std::filesystem::create_directory(file_io::fs_path(path), ec);
    if (ec && !QFileInfo(path).isDir()) throw OsError(file_io::error_code_text(ec, path));
}

// Absolute, with symbolic links resolved; a path that cannot be resolved stays absolute.
QString resolved(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QString folder_of(const QString& file_path) {
    return QDir::toNativeSeparators(QFileInfo(resolved(file_path)).absolutePath());
}

QString program_file() { return QStringView(platform::program_file_path()).toString(); }

}  // namespace

namespace paths {

QString local_appdata() {
    const QString value = qEnvironmentVariable("LOCALAPPDATA");
    if (!value.isEmpty()) return value;
    return join(join(QDir::toNativeSeparators(QDir::homePath()), QStringLiteral(".local")), QStringLiteral("share"));
}

QString app_base_dir() { return folder_of(program_file()); }

}  // namespace paths

QString app_display_name() { return QString::fromUtf8(APP_NAME); }

QString program_dir() { return folder_of(program_file()); }

QString program_logo_path() { return QDir(program_dir()).filePath(QStringLiteral("resources/icons/logo.png")); }

std::optional<QTemporaryDir> make_private_temp_folder(const QString& prefix, QString* error) {
    const auto refuse = [error](const QString& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    const QString temp = QDir::tempPath();
    if (temp.isEmpty()) return refuse(QStringLiteral("No usable temporary folder"));
    if (!QDir::isAbsolutePath(temp) || !QFileInfo(temp).isDir())
        return refuse(QStringLiteral("No usable temporary folder: '%1'").arg(QDir::toNativeSeparators(temp)));
    const QString template_path = QDir(temp).filePath(prefix + QStringLiteral("XXXXXX"));
    QTemporaryDir folder(template_path);
    if (!folder.isValid())
        return refuse(QStringLiteral("%1: '%2'").arg(folder.errorString(), QDir::toNativeSeparators(template_path)));
    return folder;
}

bool is_portable_mode() {
    return QFileInfo(join(paths::app_base_dir(), QString::fromLatin1(paths::kPortableFolderName))).isDir();
}

QString get_app_data_dir() {
    QString dir;
    if (is_portable_mode()) {
        dir = join(paths::app_base_dir(), QString::fromLatin1(paths::kPortableFolderName));
    } else {
        dir = join(join(paths::local_appdata(), QString::fromUtf8(APP_AUTHOR)), QStringLiteral("Keelgate"));
    }
    make_dirs(dir);
    return dir;
}

QString get_log_dir() {
    const QString dir = join(get_app_data_dir(), QStringLiteral("logs"));
    make_dirs(dir);
    return dir;
}

QString get_config_path() { return join(get_app_data_dir(), QStringLiteral("config.json")); }

QString get_cache_dir() {
    const QString dir = join(get_app_data_dir(), QStringLiteral("cache"));
    make_dirs(dir);
    return dir;
}

}  // namespace keelgate
