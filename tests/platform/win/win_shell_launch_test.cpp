// The Win32 launch layer (platform/shell_launch.h), run for real: a Windows console
// program built with the mingw-w64 cross compiler and run under Wine. It starts copies
// of itself as the children it launches:
//
//   win_shell_launch_test.exe                    runs the checks
//   win_shell_launch_test.exe --exit N           ends with exit code N
//   win_shell_launch_test.exe --echo FILE ARGS…  writes how its command line was split
//   win_shell_launch_test.exe --tree FILE        writes whether it ran inside a job from its
//                                                first instruction, starts a grandchild that
//                                                sleeps, writes its process id, and sleeps
//   win_shell_launch_test.exe --sleep            sleeps until it is ended
//
// Prints one line per check and exits with 1 when any check failed. Plain C++ and Win32.

#include "platform/win/win_check.h"
#include "platform/child_process.h"
#include "platform/platform.h"
#include "platform/shell_launch.h"
#include "platform/win/win32.h"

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
    return text16(buffer, n);
}

std::u16string temp_file(const std::u16string& name) {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    return text16(buffer, n) + name;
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

// A child of the process-tree checks: "job N" (N = 1 when the process was in a job before it
// ran a single instruction of its own), then "grandchild PID" once that is started.
int tree_mode() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) return 3;
    BOOL in_job = FALSE;
    IsProcessInJob(GetCurrentProcess(), nullptr, &in_job);
    std::ofstream out(argv[2], std::ios::binary);
    out << "job " << (in_job ? 1 : 0) << "\n" << std::flush;
    std::wstring command_line = L"\"" + std::wstring(argv[0]) + L"\" --sleep";
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof(process));
    if (!CreateProcessW(argv[0], command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return 4;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    out << "grandchild " << process.dwProcessId << "\n" << std::flush;
    out.close();
    LocalFree(argv);
    Sleep(INFINITE);
    return 0;
}

std::string read_all(const std::u16string& path) {
    std::ifstream in(wide(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void command_line_round_trip() {
    const std::vector<std::u16string> args = {u"plain", u"two words", u"", u"say \"hi\"", u"C:\\My Dir\\",
                                              u"a\\\\\"b", u"tab\there", u"-ExecutionPolicy"};
    const std::u16string record = temp_file(u"keelgate_echo.txt");
    DeleteFileW(wide(record));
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
    // The test runs in its own folder: a search would find this very program there.
    ChildStart here = start_in_new_console({u"win_shell_launch_test.exe", u"--exit", u"9"});
    check(!here.ok, "a bare name is not looked for, not even in the current folder", narrow(here.error));
    if (here.ok) wait_for_child(here.child);
    ChildStart relative = start_in_new_console({u".\\win_shell_launch_test.exe", u"--exit", u"9"});
    check(!relative.ok, "nor is a relative path", narrow(relative.error));
    if (relative.ok) wait_for_child(relative.child);
}

void elevated_launch() {
    // Wine shows no consent prompt: "runas" starts the program, which is waited for.
    const ElevatedRun run = run_elevated_and_wait(own_path(), u"--exit 5");
    check(run.status == ElevatedRun::Status::Ran && run.exit_code == 5, "an elevated child is waited for, exit code 5",
          "status " + std::to_string(static_cast<int>(run.status)) + " code " + std::to_string(run.exit_code) +
              " error " + std::to_string(run.error_code));
    const ElevatedRun bare = run_elevated_and_wait(u"win_shell_launch_test.exe", u"--exit 5");
    check(bare.status == ElevatedRun::Status::LaunchFailed && bare.error_code == 2,
          "an elevated launch by bare name is not looked for, not even in the current folder");
    const ElevatedRun missing = run_elevated_and_wait(u"Z:\\no\\such\\program.exe", u"");
    check(missing.status == ElevatedRun::Status::LaunchFailed && missing.error_code != 0,
          "a failed elevated launch reports the Win32 error (" + std::to_string(missing.error_code) + ")");
}

// Starts a child the way the command runner does: made suspended with the tree's creation
// flags, then adopted. False when it could not be made.
bool start_in_tree(ProcessTree& tree, const std::u16string& arguments, PROCESS_INFORMATION* process) {
    std::u16string command_line = u"\"" + own_path() + u"\" " + arguments;
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof(startup));
    startup.cb = sizeof(startup);
    ZeroMemory(process, sizeof(*process));
    HiddenStartOptions hidden = hidden_start_options();
    unsigned long flags = ProcessTree::creation_flags();
    apply_hidden_start_options(hidden, &flags, &startup);
    if (!CreateProcessW(wide(own_path()), reinterpret_cast<wchar_t*>(command_line.data()),
                        nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, process))
        return false;
    // Suspending the thread once more tells how often it was suspended before: once, by
    // the creation flags, until the tree lets it run.
    const DWORD suspended = SuspendThread(process->hThread);
    ResumeThread(process->hThread);
    check(suspended == 1, "the child is made suspended", std::to_string(suspended));
    CloseHandle(process->hThread);
    std::u16string error;
    check(tree.adopt(process->dwProcessId, &error), "the child is adopted and let run", narrow(error));
    return true;
}

// Waits until `path` holds a line starting with `key`, for at most a minute (a busy machine
// may take long to start a process; nothing here races it).
std::string wait_for_line(const std::u16string& path, const std::string& key) {
    for (int i = 0; i < 1200; ++i) {
        std::istringstream lines(read_all(path));
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind(key, 0) == 0) return line.substr(key.size());
        Sleep(50);
    }
    return {};
}

void process_tree() {
    {
        ProcessTree tree;
        PROCESS_INFORMATION child;
        const bool started = start_in_tree(tree, u"--exit 7", &child);
        check(started, "a suspended child is made");
        if (started) {
            const bool ended = WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0;
            DWORD code = 0;
            GetExitCodeProcess(child.hProcess, &code);
            check(ended && code == 7, "once adopted it runs to its end, exit code 7", std::to_string(code));
            CloseHandle(child.hProcess);
        }
    }

    const std::u16string record = temp_file(u"keelgate_tree.txt");
    DeleteFileW(wide(record));
    ProcessTree tree;
    PROCESS_INFORMATION child;
    if (!start_in_tree(tree, u"--tree \"" + record + u"\"", &child)) {
        check(false, "a suspended child that starts a grandchild is made");
        return;
    }
    check(wait_for_line(record, "job ") == "1", "the child is in the job before it runs an instruction");
    const std::string grandchild_id = wait_for_line(record, "grandchild ");
    check(!grandchild_id.empty(), "the child starts a grandchild");
    HANDLE grandchild = grandchild_id.empty()
                            ? nullptr
                            : OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE,
                                          static_cast<DWORD>(std::stoul(grandchild_id)));
    BOOL grandchild_in_job = FALSE;
    if (grandchild) IsProcessInJob(grandchild, nullptr, &grandchild_in_job);
    check(grandchild && grandchild_in_job, "the grandchild is in the job too");

    tree.kill();
    check(WaitForSingleObject(child.hProcess, 60000) == WAIT_OBJECT_0, "killing the tree ends the child");
    check(grandchild && WaitForSingleObject(grandchild, 60000) == WAIT_OBJECT_0, "killing the tree ends the grandchild");
    CloseHandle(child.hProcess);
    if (grandchild) CloseHandle(grandchild);
}

void signatures() {
    const SignatureCheck own = verify_file_signature(own_path());
    check(!own.trusted && own.code != 0 && !own.error.empty(), "an unsigned program is refused: " + narrow(own.error));
    const SignatureCheck named = verify_file_signature(own_path(), u"Tarvello S.r.l.");
    check(!named.trusted && named.code == own.code, "an unsigned program is refused whoever is expected: " + narrow(named.error));
    const SignatureCheck missing = verify_file_signature(u"Z:\\no\\such\\installer.exe");
    check(!missing.trusted, "a missing file is refused: " + narrow(missing.error));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--exit") return std::atoi(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "--echo") return echo_mode();
    if (argc >= 3 && std::string(argv[1]) == "--tree") return tree_mode();
    if (argc >= 2 && std::string(argv[1]) == "--sleep") {
        Sleep(INFINITE);
        return 0;
    }

    command_line_round_trip();
    exit_codes();
    elevated_launch();
    signatures();
    process_tree();
    std::printf("%d passed, %d failed\n", win_check::passed, win_check::failed);
    return win_check::failed == 0 ? 0 : 1;
}
