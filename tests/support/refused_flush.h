#pragma once
// A disk that refuses to take a file's content, for the tests of what a failed flush does:
// on Linux the kernel is made to answer fsync and fdatasync with EIO, as it does when the
// disk fails to write the data. Header only; Linux only (elsewhere the call says so).

#include <QString>

#include <functional>

#ifdef Q_OS_LINUX
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <thread>
#endif

namespace keelgate::testing {

#ifdef Q_OS_LINUX
#if defined(__x86_64__)
inline constexpr __u32 kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr __u32 kAuditArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr __u32 kAuditArch = 0;
#endif

// Runs `work` on a thread of its own on which every fsync and fdatasync fails with EIO.
// The refusal is a seccomp filter of that thread alone, and ends with it. Returns an empty
// text when `work` ran, else why it could not (then it did not run).
inline QString run_with_flushes_refused(const std::function<void()>& work) {
    if (kAuditArch == 0) return QStringLiteral("no seccomp filter for this processor");
    QString why;
    std::thread thread([&] {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 1, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fdatasync, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        // No new privileges: what an unprivileged thread must promise before it may filter.
        if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
            why = QStringLiteral("seccomp refused: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        work();
    });
    thread.join();
    return why;
}
#else
inline QString run_with_flushes_refused(const std::function<void()>&) {
    return QStringLiteral("a refused flush is played by a seccomp filter of Linux");
}
#endif

}  // namespace keelgate::testing
