// Files and the environment on the stand-in: names as the file system's bytes (UTF-8).

#include "platform/file_system.h"

#include <QFile>
#include <QString>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace keelgate::platform {

namespace {

QByteArray native(const std::u16string& path) { return QFile::encodeName(QString::fromStdU16String(path)); }

// Must be read straight after the failing call, because any later C library call may overwrite
// errno.
std::error_code last_error() { return {errno, std::generic_category()}; }

// Opens `path` with `flags`, fsyncs it and closes it.
std::error_code open_and_sync(const std::u16string& path, int flags) {
    // O_CLOEXEC keeps the descriptor out of a program that another thread starts between the open
    // and the close.
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return last_error();
    std::error_code ec;
    // The failure is stored before close() runs, since close() can set errno itself and hide why
    // the sync failed.
    if (::fsync(fd) != 0) ec = last_error();
    ::close(fd);
    return ec;
}

}  // namespace

std::filesystem::path fs_path(const std::u16string& path) { return std::filesystem::path(native(path).toStdString()); }

int folder_read_errno() { return EISDIR; }

std::FILE* open_file(const std::u16string& path, bool append) {
    return std::fopen(native(path).constData(), append ? "ab" : "wb");
}

std::FILE* open_file_for_reading(const std::u16string& path) { return std::fopen(native(path).constData(), "rb"); }

// A rename cannot cross file systems: with `from` and `to` on different mounts it fails and
// nothing is copied, so a temporary file belongs in the target's own folder.
std::error_code replace_file(const std::u16string& from, const std::u16string& to) {
    std::error_code ec;
    std::filesystem::rename(fs_path(from), fs_path(to), ec);
    return ec;
}

// Opening read-only is enough for fsync and never creates the file: a missing path comes back as
// ENOENT.
std::error_code flush_file(const std::u16string& path) { return open_and_sync(path, O_RDONLY); }

// O_DIRECTORY makes the open fail with ENOTDIR when the path names something other than a folder.
std::error_code flush_folder(const std::u16string& path) { return open_and_sync(path, O_RDONLY | O_DIRECTORY); }

int remove_file(const std::u16string& path) { return std::remove(native(path).constData()); }

int rename_file(const std::u16string& from, const std::u16string& to) {
    return std::rename(native(from).constData(), native(to).constData());
}

void set_environment_variable(const std::u16string& name, const std::u16string& value) {
    qputenv(QString::fromStdU16String(name).toLocal8Bit().constData(), QString::fromStdU16String(value).toLocal8Bit());
}

}  // namespace keelgate::platform
