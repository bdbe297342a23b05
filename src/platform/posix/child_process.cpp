// The stand-in's side of the command runner's children: program files by their execute
// permission, and a process group per child, which a time-out signals whole.

#include "platform/child_process.h"

#include "platform/posix/errno_text.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace keelgate::platform {

namespace {

QByteArray native(const std::u16string& path) { return QFile::encodeName(QString::fromStdU16String(path)); }

}  // namespace

bool is_program_file(const std::u16string& path) {
    const QByteArray name = native(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::access(name.constData(), X_OK) == 0;
}

std::u16string program_not_found_text(const std::u16string& program) { return errno_text(ENOENT, program); }

std::u16string program_refusal_text(const std::u16string& path) {
    if (::access(native(path).constData(), X_OK) != 0) return errno_text(errno, path);
    return {};
}

ProcessTree::~ProcessTree() = default;

std::uint32_t ProcessTree::creation_flags() { return 0; }

void ProcessTree::enter_in_child() { ::setpgid(0, 0); }

bool ProcessTree::adopt(std::uint32_t pid, std::u16string* error) {
    (void)error;
    pid_ = pid;
    return true;
}

void ProcessTree::kill() {
    if (pid_ > 0) ::kill(-static_cast<pid_t>(pid_), SIGKILL);
}

}  // namespace keelgate::platform
