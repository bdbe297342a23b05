// The Win32 launch layer (platform/shell_launch.h), run for real: a Windows console
// program built with the mingw-w64 cross compiler and run under Wine. It starts copies
// of itself as the children it launches:
//
//   win_shell_launch_test.exe                    runs the checks
//   win_shell_launch_test.exe --exit N           ends with exit code N
//   win_shell_launch_test.exe --echo FILE ARGS…  writes how its command line was split
//
// Prints one line per check and exits with 1 when any check failed. Plain C++ and Win32.

#include "platform/win/win_check.h"
#include "platform/platform.h"
#include "platform/shell_launch.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace keelgate::platform;

namespace {

using win_check::check;

std::string narrow(const std::u16string& s) {
    std::string out;
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

std::u16string own_path() {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), n);
}

std::u16string temp_file(const std::u16string& name) {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), n) + name;
}

// The arguments after "--echo FILE", one per line, as CommandLineToArgvW split them.
int echo_mode() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) return 3;
    std::ofstream out(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) {
        for (const wchar_t* p = argv[i]; *p; ++p) out << (*p < 0x80 ? static_cast<char>(*p) : '?');
        out << '\n';
    }
    LocalFree(argv);
    return 0;
}

std::string read_all(const std::u16string& path) {
    std::ifstream in(reinterpret_cast<const wchar_t*>(path.c_str()), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void command_line_round_trip() {
    const std::vector<std::u16string> args = {u"plain", u"two words", u"", u"say \"hi\"", u"C:\\My Dir\\",
                                              u"a\\\\\"b", u"tab\there", u"-ExecutionPolicy"};
    const std::u16string record = temp_file(u"keelgate_echo.txt");
    DeleteFileW(reinterpret_cast<const wchar_t*>(record.c_str()));
    std::vector<std::u16string> argv = {own_path(), u"--echo", record};
    argv.insert(argv.end(), args.begin(), args.end());

    ChildStart start = start_in_new_console(argv);
    check(start.ok && start.child.pid != 0 && start.child.handle != 0, "a child starts in a console of its own",
          narrow(start.error));
    if (!start.ok) return;
    const ChildExit exit = wait_for_child(start.child);
    check(exit.ok && exit.exit_code == 0, "the child is waited for", std::to_string(exit.exit_code) + " " + narrow(exit.error));
    check(start.child.handle == 0, "the handle is released after the wait");
    std::string expected;
    for (const auto& a : args) expected += narrow(a) + "\n";
    const std::string got = read_all(record);
    check(got == expected, "every argument arrives as it was given", "\n---- got\n" + got + "---- expected\n" + expected);
}

void exit_codes() {
    ChildStart start = start_in_new_console({own_path(), u"--exit", u"7"});
    check(start.ok, "a child with exit code 7 starts", narrow(start.error));
    if (start.ok) {
        const ChildExit exit = wait_for_child(start.child);
        check(exit.ok && exit.exit_code == 7, "its exit code is 7", std::to_string(exit.exit_code));
    }
    ChildStart missing = start_in_new_console({u"Z:\\no\\such\\powershell.exe", u"-NoProfile"});
    check(!missing.ok && narrow(missing.error).rfind("[WinError ", 0) == 0, "a missing program is an error",
          narrow(missing.error));
    ChildStart bare = start_in_new_console({u"no-such-program-keelgate.exe"});
    check(!bare.ok, "a bare name that is nowhere on the search path is an error", narrow(bare.error));
}

void elevated_launch() {
    // Wine shows no consent prompt: "runas" starts the program, which is waited for.
    const ElevatedRun run = run_elevated_and_wait(own_path(), u"--exit 5");
    check(run.status == ElevatedRun::Status::Ran && run.exit_code == 5, "an elevated child is waited for, exit code 5",
          "status " + std::to_string(static_cast<int>(run.status)) + " code " + std::to_string(run.exit_code) +
              " error " + std::to_string(run.error_code));
    const ElevatedRun missing = run_elevated_and_wait(u"Z:\\no\\such\\program.exe", u"");
    check(missing.status == ElevatedRun::Status::LaunchFailed && missing.error_code != 0,
          "a failed elevated launch reports the Win32 error (" + std::to_string(missing.error_code) + ")");
}

void signatures() {
    const SignatureCheck own = verify_file_signature(own_path());
    check(!own.trusted && own.code != 0 && !own.error.empty(), "an unsigned program is refused: " + narrow(own.error));
    const SignatureCheck missing = verify_file_signature(u"Z:\\no\\such\\installer.exe");
    check(!missing.trusted, "a missing file is refused: " + narrow(missing.error));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--exit") return std::atoi(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "--echo") return echo_mode();

    command_line_round_trip();
    exit_codes();
    elevated_launch();
    signatures();
    std::printf("%d passed, %d failed\n", win_check::passed, win_check::failed);
    return win_check::failed == 0 ? 0 : 1;
}
