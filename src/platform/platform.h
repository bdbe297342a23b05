#pragma once
// The operating-system services the program needs from Windows, behind one small
// interface. src/platform/win implements it with the Win32 API; src/platform/posix is
// the stand-in that lets the program build, run and be tested on Linux.
//
// Standard C++ only in this header (no Qt): the Windows side compiles without Qt.
// Text is UTF-16, as Windows keeps it. Error codes are Win32 error numbers
// (0 = success, 2 = not found, 5 = access denied, 259 = no more items, ...).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keelgate::platform {

// ---- registry (read only) -------------------------------------------------

enum class RegRoot { LocalMachine, CurrentUser };

// Which view of the registry a key is opened in: the process's own (no flag),
// or KEY_WOW64_64KEY / KEY_WOW64_32KEY.
enum class RegView { Default, View64, View32 };

enum RegType : std::uint32_t {
    REG_TYPE_NONE = 0,
    REG_TYPE_SZ = 1,
    REG_TYPE_EXPAND_SZ = 2,
    REG_TYPE_BINARY = 3,
    REG_TYPE_DWORD = 4,
    REG_TYPE_DWORD_BIG_ENDIAN = 5,
    REG_TYPE_LINK = 6,
    REG_TYPE_MULTI_SZ = 7,
    REG_TYPE_QWORD = 11,
};

enum : long {
    ERR_SUCCESS = 0,
    ERR_FILE_NOT_FOUND = 2,
    ERR_ACCESS_DENIED = 5,
    ERR_INVALID_HANDLE = 6,
    ERR_MORE_DATA = 234,
    ERR_NO_MORE_ITEMS = 259,
    ERR_CALL_NOT_IMPLEMENTED = 120,
    ERR_CANCELLED = 1223,
};

// A value as read, with its type. Texts of REG_SZ / REG_EXPAND_SZ are as stored
// (no expansion) without the terminating null; MULTI_SZ gives its strings.
struct RegValue {
    std::uint32_t type = REG_TYPE_NONE;
    std::u16string text;                  // REG_SZ, REG_EXPAND_SZ, REG_LINK
    std::vector<std::u16string> strings;  // REG_MULTI_SZ
    std::uint64_t number = 0;             // REG_DWORD, REG_DWORD_BIG_ENDIAN, REG_QWORD
    std::vector<std::uint8_t> bytes;      // the raw data, for every type
};

class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    // Subkey / value by index, in the registry's own order; ERR_NO_MORE_ITEMS past the end.
    virtual long enum_key(std::uint32_t index, std::u16string* name) const = 0;
    // How many subkeys the key has now: as many as enum_key lists, unless keys come or go.
    virtual long count_subkeys(std::uint32_t* count) const = 0;
    virtual long enum_value(std::uint32_t index, std::u16string* name, RegValue* value) const = 0;
    // Value by name (letter case ignored, as Windows does); "" is the default value.
    virtual long query_value(const std::u16string& name, RegValue* value) const = 0;
    // Every value in the registry's order, each handed to `visit` as it is read: its name,
    // its type and its raw data, undecoded (decode_reg_value reads them as enum_value
    // would), all valid during the call only. Goes up to the end of the list or the first
    // failure: ERR_SUCCESS at the end, else what failed. Reads a whole key without a copy
    // per value.
    using ValueVisitor = std::function<void(std::u16string_view name, std::uint32_t type, std::span<const std::uint8_t> data)>;
    virtual long visit_values(const ValueVisitor& visit) const = 0;
    // Opens a key below this one for reading, `path` relative to it, in the view this key
    // was opened in. Closed when the pointer goes; this key may be closed before it.
    virtual long open_subkey(const std::u16string& path, std::unique_ptr<RegistryKey>* key) const = 0;
};

class Registry {
public:
    virtual ~Registry() = default;
    // Opens a key for reading (KEY_READ plus the view's flag). Closed when the pointer goes.
    virtual long open_key(RegRoot root, const std::u16string& path, RegView view,
                          std::unique_ptr<RegistryKey>* key) const = 0;
};

// The registry of this machine, or nullptr when the platform has none (Linux without
// KEELGATE_REGISTRY_FILE). Windows has one object for the whole process; the stand-in's
// registry, read from its file, is shared while someone holds it and freed when the last
// holder releases it. Hold it for as long as a piece of work reads it.
std::shared_ptr<const Registry> system_registry();

// The operating system's text for an error number, in the usual form
// "[WinError 5] Access is denied" (Windows wording where the stand-in has it).
std::u16string error_text(long code);

// ---- the running process --------------------------------------------------

// Full path of the running program file (GetModuleFileNameW, /proc/self/exe).
std::u16string program_file_path();

// Full path of another process's executable (OpenProcess with
// PROCESS_QUERY_LIMITED_INFORMATION + QueryFullProcessImageNameW); the handle is always
// closed. Absent when the process cannot be opened or queried.
std::optional<std::u16string> process_image_path(std::uint32_t pid);

// The command-line arguments that followed the program's name, as the process got them.
std::vector<std::u16string> command_line_arguments();

// Lets another process of the user bring its window to the front (AllowSetForegroundWindow):
// Windows lets only the process the user is working with raise a window, so a copy of the
// program that hands over to a running one grants it that first. False when refused; the
// stand-in has no such rule: true.
bool allow_foreground_window(std::uint32_t pid);

// ---- shell and elevation --------------------------------------------------

struct AdminCheck {
    bool ok = false;       // false: the check itself could not be made
    bool is_admin = false;
    std::u16string error;  // when !ok
};
// IsUserAnAdmin.
AdminCheck is_user_an_admin();

struct ShellResult {
    bool ok = false;       // false: the call could not be made
    std::intptr_t code = 0;  // the shell's result (> 32 means started)
    std::u16string error;    // when !ok
};
// ShellExecuteW(NULL, verb, file, parameters, NULL, SW_SHOWNORMAL).
ShellResult shell_execute(const std::u16string& verb, const std::u16string& file,
                          const std::u16string& parameters);

struct BrowserLaunch {
    bool ok = false;       // the opening program (or the one that hands it on) started
    std::u16string error;  // when !ok: why not
};
// The shell's default action "open" on a web address or a file, not waited for: a web
// address goes to the user's default browser, a file (a full path) to the program the user
// associated with its type. ShellExecuteW with the verb "open" on Windows. The stand-in
// starts "xdg-open" with the address or path, looked up on the search path, as the Linux
// desktop does.
BrowserLaunch open_in_browser(const std::u16string& url);

// ---- console text ---------------------------------------------------------

// The OEM code page, in which console programs write by default (GetOEMCP);
// 65001 (UTF-8) on the stand-in.
std::uint32_t oem_code_page();

// Bytes in the OEM code page as text (MultiByteToWideChar with CP_OEMCP); the stand-in
// reads them as UTF-8, each undecodable byte as U+FFFD.
std::u16string decode_oem_text(const std::string& bytes);

// ---- operating-system description ----------------------------------------

struct OsDescription {
    std::u16string system;   // "Windows", "Linux", ...
    std::u16string release;  // "10", "11", kernel release, ...
    std::u16string version;  // major.minor.build
    std::u16string machine;  // "AMD64", "ARM64", "x86_64", ...
};
OsDescription os_description();

// ---- child processes ------------------------------------------------------

// The options that start a console tool without a console window and with its window
// hidden: CREATE_NO_WINDOW, and STARTF_USESHOWWINDOW with SW_HIDE.
struct HiddenStartOptions {
    std::uint32_t creation_flags = 0;      // CREATE_NO_WINDOW (0x08000000) on Windows
    bool has_startup_info = false;         // a STARTUPINFO is to be passed
    std::uint32_t startup_flags = 0;       // STARTF_USESHOWWINDOW (0x1)
    std::uint16_t show_window = 0;         // SW_HIDE (0)
};
HiddenStartOptions hidden_start_options();

}  // namespace keelgate::platform
