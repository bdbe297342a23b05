// Files and the environment through the wide calls of the Windows C run-time.

#include "platform/file_system.h"

#include "platform/win/win32.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace keelgate::platform {

std::filesystem::path fs_path(const std::u16string& path) {
    return std::filesystem::path(std::wstring(wide(path), path.size()));
}

int folder_read_errno() { return EACCES; }

std::FILE* open_file(const std::u16string& path, bool append) { return _wfopen(wide(path), append ? L"ab" : L"wb"); }

std::FILE* open_file_for_reading(const std::u16string& path) { return _wfopen(wide(path), L"rb"); }

std::error_code replace_file(const std::u16string& from, const std::u16string& to) {
    if (MoveFileExW(wide(from), wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    return {static_cast<int>(GetLastError()), std::system_category()};
}

int remove_file(const std::u16string& path) { return _wremove(wide(path)); }

int rename_file(const std::u16string& from, const std::u16string& to) { return _wrename(wide(from), wide(to)); }

void set_environment_variable(const std::u16string& name, const std::u16string& value) {
    _wputenv_s(wide(name), wide(value));
}

}  // namespace keelgate::platform
