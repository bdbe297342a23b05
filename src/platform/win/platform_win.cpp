// The process, shell and operating-system services of Windows.

#include "platform/platform.h"
#include "platform/windows_release.h"
#include "platform/win/win32.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace keelgate::platform {

namespace {

// A function of a system library, looked up when first needed. Null when it cannot be
// reached; GetLastError() then tells why.
template <typename F>
F system_function(const wchar_t* library, const char* name) {
    // A library already loaded is used as it is, without taking a reference.
    HMODULE module = GetModuleHandleW(library);
    // The search is limited to the system folder, so a library of the same name elsewhere is not
    // picked up. The module is not released, which keeps the returned function pointer valid.
    if (!module) module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    FARPROC proc = GetProcAddress(module, name);
    if (!proc) return nullptr;
    // The step through a plain function pointer type keeps compilers from warning about a cast
    // between unlike function types.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

}  // namespace

std::u16string error_text(long code) {
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in message, hence
    // the odd cast; LocalFree below releases it. IGNORE_INSERTS leaves placeholders such as %1
    // alone, as no arguments are supplied for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&message), 0,
        nullptr);
    std::u16string text = ascii16("[WinError " + std::to_string(code) + "] ");
    if (length > 0 && message) {
        std::u16string body = text16(message, length);
        // The message ends with a full stop and a line break: the usual form drops both.
        while (!body.empty() && (body.back() <= u' ' || body.back() == u'.')) body.pop_back();
        text += body;
    } else {
        // Used when the system has no text for the code: 99999 would give "[WinError 99999]
        // Windows Error 0x1869f". The longest result, with eight hex digits, fits the buffer.
        char hex[32];
        std::snprintf(hex, sizeof hex, "Windows Error 0x%lx", static_cast<unsigned long>(code));
        text += ascii16(hex);
    }
    if (message) LocalFree(message);
    return text;
}

std::u16string program_file_path() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // count proves the path complete.
        if (n < buffer.size()) return text16(buffer.data(), n);
        // Doubling from 260 passes this limit at 66560; if even that is too small, the result is
        // empty.
        if (buffer.size() >= 65536) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<std::u16string> process_image_path(std::uint32_t pid) {
    // The limited query right is enough for the image path and is granted for more processes than
    // the full one.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return std::nullopt;
    std::vector<wchar_t> buffer(32768);
    // Goes in as the buffer's capacity and comes back as the path's length without the null.
    DWORD size = static_cast<DWORD>(buffer.size());
    const BOOL ok = QueryFullProcessImageNameW(process, 0, buffer.data(), &size);
    CloseHandle(process);
    if (!ok) return std::nullopt;
    return text16(buffer.data(), size);
}

std::vector<std::u16string> command_line_arguments() {
    std::vector<std::u16string> result;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return result;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < count; ++i) result.push_back(text16(arguments[i]));
    // The array and its strings are one block, so a single call frees them all.
    LocalFree(arguments);
    return result;
}

bool allow_foreground_window(std::uint32_t pid) { return AllowSetForegroundWindow(static_cast<DWORD>(pid)) != FALSE; }

AdminCheck is_user_an_admin() {
    AdminCheck check;
    using IsUserAnAdminFn = BOOL(WINAPI*)();
    const auto function = system_function<IsUserAnAdminFn>(L"shell32.dll", "IsUserAnAdmin");
    if (!function) {
        // Relies on system_function making no further call after the one that failed, so the last
        // error is still that one's.
        check.error = error_text(static_cast<long>(GetLastError()));
        return check;
    }
    // ok means only that the question could be asked; a caller must look at it before reading
    // is_admin as a "no".
    check.ok = true;
    check.is_admin = function() != FALSE;
    return check;
}

ShellResult shell_execute(const std::u16string& verb, const std::u16string& file, const std::u16string& parameters) {
    ShellResult result;
    using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    const auto function = system_function<ShellExecuteFn>(L"shell32.dll", "ShellExecuteW");
    if (!function) {
        result.error = error_text(static_cast<long>(GetLastError()));
        return result;
    }
    const HINSTANCE code = function(nullptr, wide(verb), wide(file), wide(parameters), nullptr, SW_SHOWNORMAL);
    // ok says the shell was called, not that anything started. The shell's answer is in code,
    // where values above 32 mean success.
    result.ok = true;
    result.code = reinterpret_cast<std::intptr_t>(code);
    return result;
}

BrowserLaunch open_in_browser(const std::u16string& url) {
    BrowserLaunch launch;
    using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    const auto function = system_function<ShellExecuteFn>(L"shell32.dll", "ShellExecuteW");
    if (!function) {
        launch.error = error_text(static_cast<long>(GetLastError()));
        return launch;
    }
    // Cleared first so that an error left by an earlier call is not mistaken for the shell's.
    SetLastError(ERROR_SUCCESS);
    const auto code = reinterpret_cast<std::intptr_t>(function(nullptr, L"open", wide(url), nullptr, nullptr, SW_SHOWNORMAL));
    if (code > 32) {
        launch.ok = true;
        return launch;
    }
    // The shell's small result numbers mostly are Win32 error numbers; the last error,
    // when the shell set one, says it best. SE_ERR_NOASSOC (31): no program for the address.
    long error = static_cast<long>(GetLastError());
    // Without a last error, result 2 is reported as Win32 error 2, while 31 is translated first
    // because as a Win32 number it means something else.
    if (error == ERROR_SUCCESS) error = code == 31 ? static_cast<long>(ERROR_NO_ASSOCIATION) : static_cast<long>(code);
    launch.error = error_text(error);
    return launch;
}

OsDescription os_description() {
    OsDescription description;
    description.system = u"Windows";

    // GetVersionEx answers what the manifest lets it; ntdll tells the truth.
    RTL_OSVERSIONINFOEXW info{};
    // The structure's size must be set before the call, as the system uses it to tell which form
    // it was given.
    info.dwOSVersionInfoSize = sizeof info;
    using RtlGetVersionFn = LONG(WINAPI*)(RTL_OSVERSIONINFOEXW*);
    const auto rtl_get_version = system_function<RtlGetVersionFn>(L"ntdll.dll", "RtlGetVersion");
    // RtlGetVersion returns 0 for success. If it fails or is not found, version and release are
    // left unset and the machine is still filled in.
    if (rtl_get_version && rtl_get_version(&info) == 0) {
        description.version = ascii16(std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) +
                                      "." + std::to_string(info.dwBuildNumber));
        // A product type of 0 means the field was not filled in and counts as a workstation;
        // domain controllers count as servers.
        const bool server = info.wProductType != 0 && info.wProductType != VER_NT_WORKSTATION;
        description.release =
            ascii16(windows_release_name(info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, server));
    }

    SYSTEM_INFO system{};
    // The native call describes the real system to a 32-bit program too: on 64-bit x64 Windows it
    // gives AMD64, where GetSystemInfo would give x86.
    GetNativeSystemInfo(&system);
    switch (system.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: description.machine = u"AMD64"; break;
    case PROCESSOR_ARCHITECTURE_ARM64: description.machine = u"ARM64"; break;
    case PROCESSOR_ARCHITECTURE_INTEL: description.machine = u"x86"; break;
    case PROCESSOR_ARCHITECTURE_ARM: description.machine = u"ARM"; break;
    case PROCESSOR_ARCHITECTURE_IA64: description.machine = u"IA64"; break;
    default: break;
    }
    return description;
}

std::uint32_t oem_code_page() { return GetOEMCP(); }

std::u16string decode_oem_text(const std::string& bytes) {
    // The conversion takes its size as an int, so longer input gives an empty text, as does empty
    // input, for which the call would fail.
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return {};
    const int size = static_cast<int>(bytes.size());
    // The first call only counts the units needed; the second fills a buffer of that size. As the
    // byte count is explicit, no null is added.
    const int n = MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(n));
    const int written = MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), size, buffer.data(), n);
    return text16(buffer.data(), static_cast<std::size_t>(written > 0 ? written : 0));
}

HiddenStartOptions hidden_start_options() {
    HiddenStartOptions options;
    // This flag keeps a console program from getting a console window. The show setting below
    // serves programs with windows of their own, and Windows reads it only when
    // STARTF_USESHOWWINDOW is set.
    options.creation_flags = CREATE_NO_WINDOW;
    options.has_startup_info = true;
    options.startup_flags = STARTF_USESHOWWINDOW;
    options.show_window = SW_HIDE;
    return options;
}

}  // namespace keelgate::platform
