// The file chores of the data files: atomic writes, JSON reads, the folders' set-up.

#include "utils/file_io.h"
#include "utils/file_io_internal.h"

#include "platform/file_system.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cerrno>

namespace keelgate::file_io {

std::filesystem::path fs_path(const QString& path) { return platform::fs_path(path.toStdU16String()); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString error_code_text(const std::error_code& ec, const QString& path, const QString& second_path) {
    QString text = ec.category() == std::generic_category()
                       ? os_error_text(ec.value())
                       : QStringLiteral("[WinError %1] %2").arg(ec.value()).arg(QString::fromLocal8Bit(ec.message().c_str()));
    if (!path.isEmpty()) text += QStringLiteral(": '%1'").arg(path);
    if (!second_path.isEmpty()) text += QStringLiteral(" -> '%1'").arg(second_path);
    return text;
}

QString file_error_text(const QFileDevice& file, const QString& path, int errno_value, Wording wording) {
    if (errno_value && wording != Wording::Qt) return os_error_text(errno_value, native(path));
    if (wording == Wording::SystemOrBareQt) return file.errorString();
    return QStringLiteral("%1: '%2'").arg(file.errorString(), native(path));
}

namespace {

// Called before each new try of a replace (tests).
std::function<void(int)>& replace_retry_hook() {
    static std::function<void(int)> hook;
    return hook;
}

// The text of a failed move or copy from `from` to `to`.
QString transfer_error_text(const std::error_code& ec, const QString& from, const QString& to, Wording wording) {
    if (wording == Wording::Qt)
        return QStringLiteral("%1: '%2' -> '%3'").arg(QString::fromLocal8Bit(ec.message().c_str()), native(from), native(to));
    return error_code_text(ec, native(from), native(to));
}

// A temporary file's name: the target's base name, "_", kTempRandomLength random
// characters in place of the placeholder, kTempSuffix.
constexpr qsizetype kTempRandomLength = 6;
constexpr char kTempSuffix[] = ".tmp";

// "<folder>/<base name>_XXXXXX.tmp", the folder made absolute: the pattern of a new
// temporary file beside the target (QTemporaryFile puts random letters in place of the Xs).
QString temp_pattern_for(const QString& path) {
    const QFileInfo target(path);
    return target.absolutePath() + QLatin1Char('/') + target.completeBaseName() + QLatin1Char('_') +
           QString(kTempRandomLength, QLatin1Char('X')) + QLatin1String(kTempSuffix);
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
        *error = file_error_text(file, path, errno, wording);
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
    QTemporaryFile temp(temp_pattern_for(path));
    temp.setAutoRemove(false);  // removed below, by name, only when it is still ours
    errno = 0;
    if (!temp.open()) {
        result.error = file_error_text(temp, temp.fileTemplate(), errno, options.wording);
        return result;
    }
    const QString temp_path = temp.fileName();
    result.temp_created = true;

    auto fail = [&](const QString& text) {
        result.error = text;
        temp.close();
        QFile::remove(temp_path);
        return result;
    };

    errno = 0;
    if (temp.write(bytes) != bytes.size() || !temp.flush())
        return fail(file_error_text(temp, temp_path, errno, options.wording));
    temp.close();
    if (temp.error() != QFileDevice::NoError) return fail(file_error_text(temp, temp_path, 0, options.wording));

    if (options.before_replace) {
        QString error;
        if (!options.before_replace(&error)) return fail(error);
    }

    // Another program (a virus scanner, a sync client) may hold the target for a moment,
    // and on Windows the replace then fails: it is tried again a few times, over about a
    // second, before the write gives up.
    std::error_code ec;
    std::filesystem::rename(fs_path(temp_path), fs_path(path), ec);
    for (int retry = 1; ec && retry <= kReplaceRetries; ++retry) {
        QThread::msleep(static_cast<unsigned long>(kReplaceRetryWaitsMs[retry - 1]));
        if (replace_retry_hook()) replace_retry_hook()(retry);
        ec.clear();
        std::filesystem::rename(fs_path(temp_path), fs_path(path), ec);
    }
    if (ec) return fail(transfer_error_text(ec, temp_path, path, options.wording));
    result.ok = true;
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
    const QString bad_path = bad_copy_path(path);
    std::error_code ec;
    std::filesystem::copy_file(fs_path(path), fs_path(bad_path), std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        *error = error_code_text(ec, native(path), native(bad_path));
        return false;
    }
    return true;
}

}  // namespace keelgate::file_io
