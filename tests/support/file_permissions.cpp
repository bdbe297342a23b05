// Giving up, for a while or for a child program, the super-user's power over permission
// bits (see file_permissions.h).

#include "support/file_permissions.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace keelgate::testing {

#ifdef Q_OS_LINUX
namespace {

constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool read_caps(__user_cap_header_struct* header, __user_cap_data_struct* data) {
    header->version = _LINUX_CAPABILITY_VERSION_3;
    header->pid = 0;  // the calling thread
    return syscall(SYS_capget, header, data) == 0;
}

}  // namespace

PermissionBitsBind::PermissionBitsBind() {
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!read_caps(&header, data)) {
        ok_ = false;
        return;
    }
    if ((data[0].effective & kOverrides) == 0) return;  // an ordinary user
    data[0].effective &= ~kOverrides;
    ok_ = syscall(SYS_capset, &header, data) == 0;
    changed_ = ok_;
}

PermissionBitsBind::~PermissionBitsBind() {
    if (!changed_) return;
    __user_cap_header_struct header{};
    __user_cap_data_struct data[2]{};
    if (!read_caps(&header, data)) return;
    data[0].effective |= kOverrides & data[0].permitted;
    syscall(SYS_capset, &header, data);
}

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

}  // namespace keelgate::testing
