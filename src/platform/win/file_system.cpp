// Files and the environment through the wide calls of the Windows C run-time.

#include "platform/file_system.h"

#include "platform/win/win32.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace keelgate::platform {

// The length is handed over with the pointer, so the text is not cut at a null inside it.
std::filesystem::path fs_path(const std::u16string& path) {
    return std::filesystem::path(std::wstring(wide(path), path.size()));
}

int folder_read_errno() { return EACCES; }

// Binary mode keeps the run-time from turning line feeds into CR LF. Without append, an existing
// file is emptied on opening.
std::FILE* open_file(const std::u16string& path, bool append) { return _wfopen(wide(path), append ? L"ab" : L"wb"); }

std::FILE* open_file_for_reading(const std::u16string& path) { return _wfopen(wide(path), L"rb"); }

// Write-through makes the call return only once the move has reached the disk. Copying is not
// allowed for, so a move to another volume fails.
std::error_code replace_file(const std::u16string& from, const std::u16string& to) {
    if (MoveFileExW(wide(from), wide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
    return {static_cast<int>(GetLastError()), std::system_category()};
}

std::error_code flush_file(const std::u16string& path) {
    // FlushFileBuffers needs a handle with write access.
    const HANDLE file = CreateFileW(wide(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // OPEN_EXISTING means a missing file is an error here and is not created.
    if (file == INVALID_HANDLE_VALUE) return {static_cast<int>(GetLastError()), std::system_category()};
    std::error_code ec;
    // The error is taken before CloseHandle, which may change it.
    if (!FlushFileBuffers(file)) ec = {static_cast<int>(GetLastError()), std::system_category()};
    CloseHandle(file);
    return ec;
}

// Does nothing and reports success for every folder.
std::error_code flush_folder(const std::u16string&) { return {}; }

int remove_file(const std::u16string& path) { return _wremove(wide(path)); }

// Unlike replace_file, this fails when the target already exists.
int rename_file(const std::u16string& from, const std::u16string& to) { return _wrename(wide(from), wide(to)); }

// An empty value removes the variable.
void set_environment_variable(const std::u16string& name, const std::u16string& value) {
    _wputenv_s(wide(name), wide(value));
}

}  // namespace keelgate::platform
