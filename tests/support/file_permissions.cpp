// Giving up, for a while or for a child program, the super-user's power over permission
// bits (see file_permissions.h).

#include "support/file_permissions.h"

#include "support/native_forms.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace keelgate::testing {

#ifdef Q_OS_LINUX
namespace {

// Makes reads and saves fail on demand, by permission bits or, on Windows, by an open handle that
// limits sharing. SavesRefused and FileLocked each pair their change with a PermissionBitsBind
// where bits are used, and their destructors undo it. Linux capabilities belong to a thread, so an
// object must be made, used and destroyed on the same one.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// capset replaces whole sets, so callers read the current ones first and change only the bits they
// mean to.
bool read_caps(__user_cap_header_struct* header, __user_cap_data_struct* data) {
    header->version = _LINUX_CAPABILITY_VERSION_3;
    header->pid = 0;  // the calling thread
    return syscall(SYS_capget, header, data) == 0;
}

}  // namespace

PermissionBitsBind::PermissionBitsBind() {
    __user_cap_header_struct header{};
    // Version 3 spreads the capabilities over two 32-bit elements. The two used here are numbers 1
    // and 2, so the mask is 0x6 and only data[0] matters.
    __user_cap_data_struct data[2]{};
    if (!read_caps(&header, data)) {
        ok_ = false;
        return;
    }
    if ((data[0].effective & kOverrides) == 0) return;  // an ordinary user
    data[0].effective &= ~kOverrides;
    ok_ = syscall(SYS_capset, &header, data) == 0;
    // Stays false for an ordinary user or after a failed call, so the destructor never raises
    // anything this object did not lower.
    changed_ = ok_;
}

PermissionBitsBind::~PermissionBitsBind() {
    if (!changed_) return;
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!read_caps(&header, data)) return;
    // The kernel refuses an effective capability that is not permitted, and would then reject the
    // whole call.
    data[0].effective |= kOverrides & data[0].permitted;
    syscall(SYS_capset, &header, data);
}

// Lowering the effective set is not enough here, because exec works out a super-user's sets anew
// from the bounding set. The drop cannot be undone, so call it only in the child.
void drop_permission_override_for_exec() {
    // Out of the bounding set, they are not given to the program that exec starts.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}
#else
PermissionBitsBind::PermissionBitsBind() = default;
PermissionBitsBind::~PermissionBitsBind() = default;
void drop_permission_override_for_exec() {}
#endif

namespace {

#ifdef Q_OS_WIN
// The file opened for reading as another program opens it, sharing `share` only.
void* hold_open(const QString& path, DWORD share) {
    HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(QString(path).utf16()), GENERIC_READ, share, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, not null; turning it into null lets
    // callers and let_go test for one value.
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

void let_go(void* handle) {
    if (handle) CloseHandle(static_cast<HANDLE>(handle));
}
#endif

}  // namespace

SavesRefused::SavesRefused(const QString& path) : folder_(QFileInfo(path).absolutePath()) {
#ifdef Q_OS_WIN
    handle_ = hold_open(path, FILE_SHARE_READ);
    ok_ = handle_ != nullptr;
#else
    // Read before the change, as the destructor needs the folder's first bits.
    open_ = QFile::permissions(folder_);
    bits_ = std::make_unique<PermissionBitsBind>();
    ok_ = bits_->ok() && QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
#endif
}

SavesRefused::~SavesRefused() {
#ifdef Q_OS_WIN
    let_go(handle_);
#else
    // bits_ is still alive here. That does no harm: changing a mode depends on owning the folder,
    // not on the capabilities given up.
    QFile::setPermissions(folder_, open_);
#endif
}

QString SavesRefused::error_start() {
#ifdef Q_OS_WIN
    return windows_error_text(ERROR_ACCESS_DENIED) + QStringLiteral(": '");
#else
    return QStringLiteral("[Errno 13] Permission denied: '");
#endif
}

FileLocked::FileLocked(const QString& path) : path_(path) {
#ifdef Q_OS_WIN
    handle_ = hold_open(path, 0);
    ok_ = handle_ != nullptr;
#else
    ok_ = QFile::setPermissions(path_, QFileDevice::Permissions());
    bits_ = std::make_unique<PermissionBitsBind>();
    ok_ = ok_ && bits_->ok();
#endif
}

FileLocked::~FileLocked() {
#ifdef Q_OS_WIN
    let_go(handle_);
#else
    // The file ends up readable and writable by its owner, whatever bits it had before.
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

}  // namespace keelgate::testing
