#pragma once
// The Linux stand-in's registry file: the text that `reg export` writes
// ("Windows Registry Editor Version 5.00", UTF-16LE with a BOM or UTF-8, CR LF).
// KEELGATE_REGISTRY_FILE names the file that system_registry() reads.

#include "platform/posix/memory_registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace keelgate::platform {

struct RegFileResult {
    bool ok = false;           // false: not a registry file (no header); nothing was read
    std::size_t skipped = 0;   // lines that could not be read and were left out
    std::string error;         // why, when !ok
};

// Reads the file's bytes into the registry. Keys of HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER (or HKLM, HKCU) are read; other roots and deletions
// ("[-key]", "name"=-) are left out.
RegFileResult load_reg_file_bytes(const std::vector<std::uint8_t>& bytes, MemoryRegistry* registry);

// The same for text already decoded.
RegFileResult load_reg_file_text(const std::u16string& text, MemoryRegistry* registry);

}  // namespace keelgate::platform
