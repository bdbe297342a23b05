// The Linux stand-in's registry: the `reg export` file named by KEELGATE_REGISTRY_FILE,
// or none. A registry read from the file is shared by everyone who asked for it while
// it is held, and freed when the last holder releases it; the next call reads the file again.
// It is read again as well when the variable names another file or the file changes.

#include "platform/platform.h"
#include "platform/posix/reg_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace keelgate::platform {

namespace {

struct Loaded {
    std::string variable;
    long long size = -1;
    long long mtime_ns = -1;
    long long inode = -1;
    std::weak_ptr<const Registry> registry;
};

std::mutex g_mutex;
Loaded g_current;

}  // namespace

std::shared_ptr<const Registry> system_registry() {
    const char* variable = std::getenv("KEELGATE_REGISTRY_FILE");
    if (!variable || !*variable) return nullptr;
    struct stat info {};
    if (::stat(variable, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const long long mtime_ns = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;

    // Held while the file is read, so that two callers at once read it only once.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_current.variable == variable && g_current.size == static_cast<long long>(info.st_size) &&
        g_current.mtime_ns == mtime_ns && g_current.inode == static_cast<long long>(info.st_ino)) {
        if (std::shared_ptr<const Registry> held = g_current.registry.lock()) return held;
    }
    std::FILE* in = std::fopen(variable, "rb");
    if (!in) return nullptr;
    // Read in large blocks, to the end even if the file grew since the look above.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
        const std::size_t got = std::fread(bytes.data() + filled, 1, bytes.size() - filled, in);
        filled += got;
        if (got == 0) break;
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return nullptr;
    bytes.resize(filled);

    auto registry = std::make_shared<MemoryRegistry>();
    const RegFileResult result = load_reg_file_bytes(bytes, registry.get());
    if (!result.ok) {
        std::fprintf(stderr, "KEELGATE_REGISTRY_FILE %s: %s; the registry is empty\n", variable, result.error.c_str());
    }
    g_current = Loaded{variable, static_cast<long long>(info.st_size), mtime_ns, static_cast<long long>(info.st_ino),
                       registry};
    return registry;
}

}  // namespace keelgate::platform
