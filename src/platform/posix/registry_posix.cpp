// The Linux stand-in's registry: the `reg export` file named by KEELGATE_REGISTRY_FILE,
// or none. The file is read again when the variable names another file or the file
// changes; registries read earlier stay alive, since callers may still hold them.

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
    const Registry* registry = nullptr;
};

std::mutex g_mutex;
Loaded g_current;
std::vector<std::unique_ptr<MemoryRegistry>>* g_kept = nullptr;  // never freed: see above

}  // namespace

const Registry* system_registry() {
    const char* variable = std::getenv("KEELGATE_REGISTRY_FILE");
    if (!variable || !*variable) return nullptr;
    struct stat info {};
    if (::stat(variable, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const long long mtime_ns = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;

    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_current.registry && g_current.variable == variable && g_current.size == static_cast<long long>(info.st_size) &&
        g_current.mtime_ns == mtime_ns && g_current.inode == static_cast<long long>(info.st_ino)) {
        return g_current.registry;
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

    auto registry = std::make_unique<MemoryRegistry>();
    const RegFileResult result = load_reg_file_bytes(bytes, registry.get());
    if (!result.ok) {
        std::fprintf(stderr, "KEELGATE_REGISTRY_FILE %s: %s; the registry is empty\n", variable, result.error.c_str());
    }
    if (!g_kept) g_kept = new std::vector<std::unique_ptr<MemoryRegistry>>();
    g_current = Loaded{variable, static_cast<long long>(info.st_size), mtime_ns, static_cast<long long>(info.st_ino),
                       registry.get()};
    g_kept->push_back(std::move(registry));
    return g_current.registry;
}

}  // namespace keelgate::platform
