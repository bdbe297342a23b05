// The Win32 platform layer, run for real: a Windows console program, built with the
// mingw-w64 cross compiler and run under Wine by scripts/windows_test.sh, that answers the
// shared registry cases (registry.reg imported into Wine's registry beforehand) and
// checks the process, shell and operating-system services.
//
//   win_platform_test.exe CASES_FILE "two words" "quote\"inside"
//
// The two arguments after the cases file are checked by the command-line test.
// Prints one line per check and exits with 1 when any check failed. Plain C++ and
// Win32 only, like the layer itself.

#include "platform/win/win_check.h"
#include "platform/platform.h"
#include "platform/registry_cases.h"
#include "platform/win/win32.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace keelgate::platform;
namespace cases = keelgate::registry_cases;

namespace {

using win_check::check;

// The detail carries both strings on lines of their own, but win_check::check prints it only when
// the comparison fails, so a passing case stays on one line.
void check_equal(const std::string& got, const std::string& expected, const std::string& what) {
    check(got == expected, what, "\n         got      " + got + "\n         expected " + expected);
}

std::string show(const std::u16string& s) { return "\"" + cases::escape(s) + "\""; }

// Only the letters A to Z are folded, by adding 32, so "CMD.EXE" matches "cmd.exe" while letters
// outside ASCII must match exactly. An empty tail matches everything.
bool ends_with_ignoring_case(const std::u16string& s, const std::u16string& tail) {
    // Keeps the unsigned subtraction in the loop from wrapping around when the tail is the longer
    // string.
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        char16_t a = s[s.size() - tail.size() + i];
        char16_t b = tail[i];
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 32);
        if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 32);
        if (a != b) return false;
    }
    return true;
}

void registry_cases(const char* path) {
    // Binary mode hands the parser the bytes as they are in the file, without the line-end
    // translation of Windows text mode.
    std::ifstream in(path, std::ios::binary);
    check(static_cast<bool>(in), std::string("the cases file can be read: ") + path);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const std::vector<cases::Case> list = cases::parse_cases(text.str(), &errors);
    // Each parse error counts as a failed check, yet the cases that did parse are still run below.
    for (const auto& e : errors) check(false, "case file " + e);
    // Without a lower bound, a list that came out empty or nearly so would run through the loop
    // below and look like a pass.
    check(list.size() > 50, "the cases file holds the cases (" + std::to_string(list.size()) + ")");
    const std::shared_ptr<const Registry> registry = system_registry();
    check(registry != nullptr, "system_registry() exists");
    if (!registry) return;
    for (const auto& c : list) check_equal(cases::run_case(*registry, c), c.expected, "registry " + cases::describe(c));
}

// The "Path" values that the search-path rebuild reads, written here first.
void path_values() {
    const std::u16string machine_key = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
    const std::u16string user_key = u"Environment";
    // Holds the registry object for the whole function, since the reference below does not keep it
    // alive.
    const std::shared_ptr<const Registry> held = system_registry();
    const Registry& registry = *held;

    std::unique_ptr<RegistryKey> key;
    // Kept until the end: its text is the base of the test value, and its type and bytes are what
    // the last step writes back.
    RegValue original;
    long rc = registry.open_key(RegRoot::LocalMachine, machine_key, RegView::Default, &key);
    check(rc == ERR_SUCCESS, "machine Environment key opens", std::to_string(rc));
    // Nothing has been written at this point, so leaving here keeps the registry as it was.
    if (rc != ERR_SUCCESS) return;
    rc = key->query_value(u"Path", &original);
    check(rc == ERR_SUCCESS && !original.text.empty(), "machine Path has a value", std::to_string(rc));
    key.reset();

    // The test entries are appended, so those already on the machine Path stay in place. One entry
    // has a space and the other a %ProgramFiles% reference, which would show up changed if reading
    // expanded it.
    const std::u16string machine_path = original.text + u";C:\\Keelgate Tools\\bin;%ProgramFiles%\\Keelgate";
    rc = RegSetKeyValueW(HKEY_LOCAL_MACHINE, wide(machine_key), L"Path", REG_EXPAND_SZ, wide(machine_path),
                         static_cast<DWORD>((machine_path.size() + 1) * 2));
    check(rc == ERROR_SUCCESS, "machine Path written", std::to_string(rc));
    const std::u16string user_path = u"%USERPROFILE%\\Keelgate\\bin;C:\\Tools";
    // The size is in bytes and includes the terminating null: this text has 35 characters, so (35
    // + 1) * 2 gives 72.
    rc = RegSetKeyValueW(HKEY_CURRENT_USER, wide(user_key), L"Path", REG_EXPAND_SZ, wide(user_path),
                         static_cast<DWORD>((user_path.size() + 1) * 2));
    check(rc == ERROR_SUCCESS, "user Path written", std::to_string(rc));

    RegValue v;
    rc = registry.open_key(RegRoot::LocalMachine, machine_key, RegView::Default, &key);
    // The query runs only when the key has opened; otherwise rc keeps the error of open_key and
    // the key pointer is not touched.
    rc = rc == ERR_SUCCESS ? key->query_value(u"Path", &v) : rc;
    // Equality with the written text asks for two things: the % references arrive literally, and
    // the terminating null counted in the written size is not part of the text.
    check(rc == ERR_SUCCESS && v.type == REG_TYPE_EXPAND_SZ && v.text == machine_path,
          "machine Path read back unexpanded", std::to_string(rc) + " " + show(v.text));
    key.reset();
    rc = registry.open_key(RegRoot::CurrentUser, user_key, RegView::Default, &key);
    // Lower case on purpose: registry value names ignore case, so this must find the value written
    // as "Path".
    rc = rc == ERR_SUCCESS ? key->query_value(u"path", &v) : rc;
    check(rc == ERR_SUCCESS && v.type == REG_TYPE_EXPAND_SZ && v.text == user_path, "user Path read back unexpanded",
          std::to_string(rc) + " " + show(v.text));
    key.reset();

    // A user without a Path of its own: the value is missing, the key is there.
    rc = RegDeleteKeyValueW(HKEY_CURRENT_USER, wide(user_key), L"Path");
    check(rc == ERROR_SUCCESS, "user Path removed", std::to_string(rc));
    rc = registry.open_key(RegRoot::CurrentUser, user_key, RegView::Default, &key);
    check(rc == ERR_SUCCESS, "user Environment key still opens", std::to_string(rc));
    if (rc == ERR_SUCCESS) {
        rc = key->query_value(u"Path", &v);
        // The key was opened just above, so this error can only be about the value, which is the
        // case to tell apart from a missing key.
        check(rc == ERR_FILE_NOT_FOUND, "missing user Path gives ERROR_FILE_NOT_FOUND", std::to_string(rc));
    }
    key.reset();

    // Puts the first value back from its raw bytes and its own type, so the byte count is passed
    // as it is, with no terminator added.
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, wide(machine_key), L"Path", original.type, original.bytes.data(),
                    static_cast<DWORD>(original.bytes.size()));
}

void process_and_system() {
    const AdminCheck admin = is_user_an_admin();
    // Only the call itself has to succeed. Whether the account is an administrator depends on the
    // environment, so the answer is just shown in the line.
    check(admin.ok, "IsUserAnAdmin can be called (answer: " + std::string(admin.is_admin ? "admin" : "not admin") + ")",
          cases::escape(admin.error));

    const std::u16string own = program_file_path();
    // The length is tested first so that the characters at 1 and 2 exist. The path must be in
    // drive form, such as C:\, and the program must be run under its built name.
    check(own.size() > 3 && own[1] == u':' && own[2] == u'\\' && ends_with_ignoring_case(own, u"\\win_platform_test.exe"),
          "program_file_path is this program: " + show(own));
    const auto image = process_image_path(GetCurrentProcessId());
    check(image.has_value() && *image == own, "process_image_path of our own id is the program file",
          image ? show(*image) : "absent");
    check(!process_image_path(0xFFFFFFF0u).has_value(), "process_image_path of no process is absent");
    // Another process, while it runs.
    {
        wchar_t system_dir[MAX_PATH];
        GetSystemDirectoryW(system_dir, MAX_PATH);
        // The quotes keep a system directory with spaces in one piece. The string is a modifiable
        // one because CreateProcessW may write into the command line it is given.
        std::wstring command = L"\"" + std::wstring(system_dir) + L"\\cmd.exe\" /c exit 0";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        // Left running, this child would exit at once and could be gone before the lookup. Made
        // suspended, it is sure to exist while its path is asked for.
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                           nullptr, nullptr, &si, &pi)) {
            const auto running = process_image_path(pi.dwProcessId);
            // The child has to be resumed before the wait, or it would never reach its exit and
            // the wait would use up its 30 seconds.
            ResumeThread(pi.hThread);
            WaitForSingleObject(pi.hProcess, 30000);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
            check(running.has_value() && ends_with_ignoring_case(*running, u"\\cmd.exe"),
                  "process_image_path of a child process", running ? show(*running) : "absent");
        } else {
            check(false, "cmd.exe starts", std::to_string(GetLastError()));
        }
    }

    const std::vector<std::u16string> args = command_line_arguments();
    // The run has four arguments counting the program's name, so a size of 3 shows that the name
    // is left out. Element 0 is then the cases file, which is not compared.
    check(args.size() == 3 && args[1] == u"two words" && args[2] == u"quote\"inside",
          "command_line_arguments gives the arguments after the program's name",
          std::to_string(args.size()) + (args.size() > 1 ? " " + show(args[1]) : "") + (args.size() > 2 ? " " + show(args[2]) : ""));

    const OsDescription os = os_description();
    // Accepts exactly three groups of digits: "10.0.19045" ends with parts at 3 and digit true.
    // "10.0" stops at two parts, "10..1" fails at the second dot, and "10.0." ends without a
    // digit.
    auto digits_dot_digits = [](const std::u16string& s) {
        int parts = 1;
        bool digit = false;
        for (char16_t c : s) {
            if (c >= u'0' && c <= u'9') digit = true;
            else if (c == u'.' && digit) { ++parts; digit = false; }
            else return false;
        }
        return digit && parts == 3;
    };
    const std::string described =
        show(os.system) + " " + show(os.release) + " " + show(os.version) + " " + show(os.machine);
    check(os.system == u"Windows", "os_description names Windows: " + described);
    check(digits_dot_digits(os.version), "os_description version is major.minor.build: " + described);
    check(!os.release.empty(), "os_description has a release name: " + described);
    check(os.machine == u"AMD64", "os_description architecture is AMD64 under 64-bit Wine: " + described);

    const std::u16string e2 = error_text(2);
    // The prefix is 13 characters long, so a size above 14 asks for a message of at least two.
    // System messages usually end in a full stop and a line break, and the tests on the last
    // character require both to be trimmed.
    check(e2.rfind(u"[WinError 2] ", 0) == 0 && e2.size() > 14 && e2.back() != u'.' && e2.back() > u' ',
          "error_text(2) in the usual form: " + show(e2));
    check(error_text(5).rfind(u"[WinError 5] ", 0) == 0, "error_text(5): " + show(error_text(5)));

    check(oem_code_page() != 0, "oem_code_page: " + std::to_string(oem_code_page()));
    // ASCII reads the same in the usual OEM code pages, so the result does not depend on which one
    // is active.
    check(decode_oem_text("Keelgate 123") == u"Keelgate 123", "decode_oem_text of ASCII");
}

// A console tool started with the hidden-window options, its output captured.
void hidden_start() {
    const HiddenStartOptions o = hidden_start_options();
    check(o.creation_flags == CREATE_NO_WINDOW && o.has_startup_info && o.startup_flags == STARTF_USESHOWWINDOW &&
              o.show_window == SW_HIDE,
          "hidden_start_options: CREATE_NO_WINDOW, STARTF_USESHOWWINDOW, SW_HIDE");

    // TRUE makes both pipe ends inheritable, which the child needs for its output handles.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &sa, 0)) {
        check(false, "pipe for the child's output", std::to_string(GetLastError()));
        return;
    }
    // Takes the reading end out of inheritance again, so that the child gets only the writing end.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (o.has_startup_info) {
        si.dwFlags = o.startup_flags;
        si.wShowWindow = o.show_window;
    }
    // Added with OR to keep the show-window flag from the options. Without this flag the three
    // standard handles below would be ignored.
    si.dwFlags |= STARTF_USESTDHANDLES;
    si.hStdOutput = write_end;
    si.hStdError = write_end;
    si.hStdInput = nullptr;
    wchar_t system_dir[MAX_PATH];
    GetSystemDirectoryW(system_dir, MAX_PATH);
    // The & separates two commands for cmd.exe: the echo gives output to capture, then exit 3 sets
    // a code that can be told from plain success.
    std::wstring command = L"\"" + std::wstring(system_dir) + L"\\cmd.exe\" /c echo keelgate hidden child& exit 3";
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, o.creation_flags, nullptr,
                                        nullptr, &si, &pi);
    // Our copy of the writing end must go before the read loop: the pipe reports its end only when
    // no writer is left, so ReadFile would otherwise block for good.
    CloseHandle(write_end);
    check(started != FALSE, "cmd /c exit 3 starts with the hidden options", std::to_string(GetLastError()));
    if (!started) {
        CloseHandle(read_end);
        return;
    }
    // The output is read to its end before waiting for the process. The other way round, a child
    // that fills the pipe would wait for a reader while we wait for it.
    std::string output;
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
    CloseHandle(read_end);
    const DWORD waited = WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The wait result is tested along with the code, because a process that is still running also
    // yields a code, STILL_ACTIVE.
    check(waited == WAIT_OBJECT_0 && code == 3, "the hidden child's exit code is 3", std::to_string(code));
    check(output.find("keelgate hidden child") != std::string::npos, "the hidden child's output is captured",
          "\"" + output + "\"");
}

// An address that no program is registered for: the shell refuses it and says why.
void browser_refusal() {
    const BrowserLaunch launch = open_in_browser(u"keelgate-no-such-scheme:nothing");
    // Only the start of the error text is fixed; the number and the message are left open and
    // shown in the line.
    check(!launch.ok && launch.error.rfind(u"[WinError ", 0) == 0,
          "open_in_browser refuses an address no program takes: " + show(launch.error));
}

}  // namespace

// Only the operating-system description, against the release and version Wine was told
// to report: win_platform_test.exe --os RELEASE VERSION_PREFIX
int os_only(const std::string& release, const std::string& version_prefix) {
    const OsDescription os = os_description();
    // Widens character by character, which is right for the plain ASCII of release names and
    // versions.
    const std::u16string want_release(release.begin(), release.end());
    const std::u16string want_version(version_prefix.begin(), version_prefix.end());
    // The release must match in full, the version only from its start: a prefix of "10.0" accepts
    // "10.0.19045".
    check(os.release == want_release && os.version.rfind(want_version, 0) == 0 && os.system == u"Windows",
          "os_description " + show(os.system) + " " + show(os.release) + " " + show(os.version) + " is release " +
              release + ", version " + version_prefix + "*");
    return win_check::failed == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    // An ordinary run also has an argc of 4, so the text of the first argument is what tells the
    // two modes apart.
    if (argc == 4 && std::string(argv[1]) == "--os") return os_only(argv[2], argv[3]);
    if (argc < 2) {
        std::fprintf(stderr, "usage: win_platform_test.exe CASES_FILE \"two words\" \"quote\\\"inside\"\n");
        // Code 2 keeps wrong usage apart from a failed check, which gives 1.
        return 2;
    }
    // The shared cases come first, while the registry is still as it was imported; path_values
    // then changes the Path values.
    registry_cases(argv[1]);
    path_values();
    process_and_system();
    hidden_start();
    browser_refusal();
    std::printf("Win32 layer under Wine: %d checks passed, %d failed\n", win_check::passed, win_check::failed);
    return win_check::failed == 0 ? 0 : 1;
}
