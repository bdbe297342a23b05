// Starts a program with some variables of its environment set, and ends with its exit
// code: how scripts/wine_run_test.sh gives a test program under Wine the folders CTest
// chose for it (LOCALAPPDATA, TEMP, ...), which Wine sets from its own registry whatever
// the Linux environment says.
//   with_environment.exe NAME=VALUE... -- PROGRAM [ARGUMENT...]
// The part after " -- " is handed to CreateProcess as it was written.

#include <windows.h>

#include <cwchar>
#include <string>

int main() {
    const std::wstring line = GetCommandLineW();
    const std::size_t separator = line.find(L" -- ");
    if (separator == std::wstring::npos) return 125;

    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(line.c_str(), &count);
    for (int i = 1; i < count && std::wcscmp(arguments[i], L"--") != 0; ++i) {
        const std::wstring assignment = arguments[i];
        const std::size_t equals = assignment.find(L'=');
        if (equals == std::wstring::npos) return 125;
        SetEnvironmentVariableW(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str());
    }
    LocalFree(arguments);

    std::wstring command = line.substr(separator + 4);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child)) return 126;
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return static_cast<int>(code);
}
