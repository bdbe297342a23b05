// The file chores of the data files: atomic writes, JSON reads, the folders' set-up.

#include "utils/file_io.h"
#include "utils/file_io_internal.h"

#include "platform/file_system.h"
#include "platform/platform.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace keelgate::file_io {

std::filesystem::path fs_path(const QString& path) { return platform::fs_path(path.toStdU16String()); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString error_code_text(const std::error_code& ec, const QString& path, const QString& second_path) {
    QString text = ec.category() == std::generic_category() ? os_error_text(ec.value())
                                                            : QString::fromStdU16String(platform::error_text(ec.value()));
    if (!path.isEmpty()) text += QStringLiteral(": '%1'").arg(path);
    if (!second_path.isEmpty()) text += QStringLiteral(" -> '%1'").arg(second_path);
    return text;
}

QString file_error_text(const QFileDevice& file, const QString& path, int errno_value, Wording wording) {
    if (errno_value && wording != Wording::Qt) return os_error_text(errno_value, native(path));
    if (wording == Wording::SystemOrBareQt) return file.errorString();
    // On Windows Qt hands on the system's sentence ("The system cannot find the file
    // specified."): the path follows it after a colon, so its full stop goes.
    QString text = file.errorString();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return QStringLiteral("%1: '%2'").arg(text, native(path));
}

namespace {

// Called before each new try of a replace (tests).
std::function<void(int)>& replace_retry_hook() {
    static std::function<void(int)> hook;
    return hook;
}

// The text of a failed system call on `path` (a flush), or from `path` to `to` (a move or
// a copy).
QString system_error_text(const std::error_code& ec, Wording wording, const QString& path, const QString& to = {}) {
    if (wording == Wording::Qt) {
        QString message = QString::fromLocal8Bit(ec.message().c_str());
        if (ec.category() != std::generic_category()) {
            // "[WinError 32] The process cannot access the file ...": the message alone.
            message = QString::fromStdU16String(platform::error_text(ec.value()));
            message = message.mid(message.indexOf(QLatin1String("] ")) + 2);
        }
        QString text = QStringLiteral("%1: '%2'").arg(message, native(path));
        if (!to.isEmpty()) text += QStringLiteral(" -> '%1'").arg(native(to));
        return text;
    }
    return error_code_text(ec, native(path), to.isEmpty() ? QString() : native(to));
}

// A temporary file's name: the target's base name, "_", kTempRandomLength random
// characters in place of the placeholder, kTempSuffix.
constexpr qsizetype kTempRandomLength = 6;
constexpr char kTempSuffix[] = ".tmp";

// The pattern of a new temporary file beside the target: the folder made absolute, the base
// name, an underscore, six X and ".tmp" (QTemporaryFile puts random letters in place of the X).
QString temp_pattern_for(const QString& path) {
    const QFileInfo target(path);
    return target.absolutePath() + QLatin1Char('/') + target.completeBaseName() + QLatin1Char('_') +
           QString(kTempRandomLength, QLatin1Char('X')) + QLatin1String(kTempSuffix);
}

// The errno with which the C run-time refuses to open `path` for reading; 0 when it opens.
int reading_errno(const QString& path) {
    errno = 0;
    std::FILE* file = platform::open_file_for_reading(path.toStdU16String());
    if (!file) return errno;
    std::fclose(file);
    return 0;
}

}  // namespace

std::optional<QByteArray> read_all(const QString& path, QString* error, Wording wording) {
    if (wording != Wording::Qt && QFileInfo(path).isDir()) {
        // Qt refuses a folder before the system is asked; report it as the system would.
        *error = os_error_text(platform::folder_read_errno(), native(path));
        return std::nullopt;
    }
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        int errno_value = errno;
        // Qt opens files through the Win32 calls on Windows, which leave errno alone: the
        // C run-time's own open says which errno the refusal is ("[Errno 2] ...").
        if (!errno_value && wording != Wording::Qt) errno_value = reading_errno(path);
        *error = file_error_text(file, path, errno_value, wording);
        return std::nullopt;
    }
    errno = 0;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file_error_text(file, path, errno, wording);
        return std::nullopt;
    }
    return bytes;
}

std::optional<json::Value> read_json(const QString& path, QString* error, Wording wording) {
    const std::optional<QByteArray> bytes = read_all(path, error, wording);
    if (!bytes) return std::nullopt;
    return json::parse(*bytes, error);
}

JsonFile read_json_file(const QString& path, Wording wording) {
    JsonFile result;
    if (!QFileInfo::exists(path)) return result;
    result.exists = true;
    result.value = read_json(path, &result.error, wording);
    return result;
}

WriteResult write_atomically(const QString& path, const QByteArray& bytes, const WriteOptions& options) {
    WriteResult result;
    QString temp_path;
    {
        QTemporaryFile temp(temp_pattern_for(path));
        temp.setAutoRemove(false);  // removed below, by name, only when it is still ours
        errno = 0;
        if (!temp.open()) {
            result.error = file_error_text(temp, temp.fileTemplate(), errno, options.wording);
            return result;
        }
        temp_path = temp.fileName();
        result.temp_created = true;
        errno = 0;
        if (temp.write(bytes) != bytes.size() || !temp.flush()) {
            result.error = file_error_text(temp, temp_path, errno, options.wording);
        } else {
            temp.close();
            if (temp.error() != QFileDevice::NoError) result.error = file_error_text(temp, temp_path, 0, options.wording);
        }
        // Leaving this block destroys the object, which lets go of the file: on Windows a
        // temporary file keeps its handle after close(), and a file that is still open
        // can be neither moved nor removed.
    }

    auto fail = [&](const QString& text) {
        result.error = text;
        platform::remove_file(temp_path.toStdU16String());
        return result;
    };
    if (!result.error.isEmpty()) return fail(result.error);

    // The content goes to the disk before the file takes the target's place: otherwise
    // a power cut soon after the move could leave an empty or zero-filled file where the
    // old one was.
    if (const std::error_code ec = platform::flush_file(temp_path.toStdU16String()))
        return fail(system_error_text(ec, options.wording, temp_path));

    if (options.before_replace) {
        QString error;
        if (!options.before_replace(&error)) return fail(error);
    }

    // Another program (a virus scanner, a sync client) may hold the target for a moment,
    // and on Windows the replace then fails: it is tried again a few times, over about a
    // second, before the write gives up.
    const std::u16string from = temp_path.toStdU16String();
    const std::u16string to = path.toStdU16String();
    std::error_code ec = platform::replace_file(from, to);
    for (int retry = 1; ec && retry <= kReplaceRetries; ++retry) {
        QThread::msleep(static_cast<unsigned long>(kReplaceRetryWaitsMs[retry - 1]));
        if (replace_retry_hook()) replace_retry_hook()(retry);
        ec = platform::replace_file(from, to);
    }
    if (ec) return fail(system_error_text(ec, options.wording, temp_path, path));
    result.ok = true;
    // The new name in the folder's list goes to the disk as well. The new file is in place
    // by now, whole, whatever happens next: a failure here fails no write (some file
    // systems cannot flush a folder at all).
    platform::flush_folder(QFileInfo(path).absolutePath().toStdU16String());
    return result;
}

void set_replace_retry_hook(std::function<void(int retry)> hook) { replace_retry_hook() = std::move(hook); }

bool is_temp_file_of(const QString& file_name, const QString& target_name) {
    const QString prefix = QFileInfo(target_name).completeBaseName() + QLatin1Char('_');
    const QLatin1String suffix(kTempSuffix);
    if (file_name.size() != prefix.size() + kTempRandomLength + suffix.size()) return false;
    if (!file_name.startsWith(prefix) || !file_name.endsWith(suffix)) return false;
    for (const QChar c : QStringView(file_name).mid(prefix.size(), kTempRandomLength)) {
        const char16_t u = c.unicode();
        const bool letter_or_digit = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!letter_or_digit) return false;
    }
    return true;
}

QStringList remove_leftover_temp_files(const QString& folder, const QStringList& target_names, QStringList* failed) {
    QStringList removed;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name)) {
        const bool ours = std::any_of(target_names.cbegin(), target_names.cend(),
                                      [&](const QString& target) { return is_temp_file_of(name, target); });
        if (!ours) continue;
        QFile file(dir.filePath(name));
        if (file.remove()) {
            removed.append(name);
        } else if (failed) {
            failed->append(QStringLiteral("%1: %2").arg(name, file.errorString()));
        }
    }
    return removed;
}

QString bad_copy_path(const QString& path) { return path + QStringLiteral(".bad"); }

bool keep_bad_copy(const QString& path, QString* error) {
    // Copied through the C run-time's streams, which replace an older copy on every system
    // (the standard library's copy_file refuses to on Windows) and report errno.
    const QString bad_path = bad_copy_path(path);
    const auto failed = [&] {
        const int code = errno ? errno : EIO;
        *error = error_code_text(std::error_code(code, std::generic_category()), native(path), native(bad_path));
        return false;
    };
    const auto close = [](std::FILE* file) { return file ? std::fclose(file) : 0; };
    errno = 0;
    std::unique_ptr<std::FILE, decltype(close)> in(platform::open_file_for_reading(path.toStdU16String()), close);
    if (!in) return failed();
    std::unique_ptr<std::FILE, decltype(close)> out(platform::open_file(bad_path.toStdU16String(), false), close);
    if (!out) return failed();
    char buffer[64 * 1024];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get())) {
        if (std::fwrite(buffer, 1, n, out.get()) != n) return failed();
    }
    if (std::ferror(in.get())) return failed();
    if (close(out.release()) != 0) return failed();
    // On the disk before the file it keeps is replaced.
    if (const std::error_code ec = platform::flush_file(bad_path.toStdU16String())) {
        *error = error_code_text(ec, native(path), native(bad_path));
        return false;
    }
    return true;
}

}  // namespace keelgate::file_io
