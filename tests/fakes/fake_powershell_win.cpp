// A stand-in for Windows PowerShell in the tests run on Windows, installed as
// "powershell.exe": tests/fakes/fake_powershell.sh as a Windows program. Each call writes
// its arguments, one per line, to %KEELGATE_FAKE_PS_DIR%\argv.txt (the program as the
// command line names it first), copies the file after "-File" to script_copy.ps1 and lists
// the names in that file's folder into work_folder.txt, then prints a little console
// chatter and exits with %KEELGATE_FAKE_PS_EXIT% (default 0; all 32 bits).

#include "fake_win_text.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using keelgate::fakes::command_line_arguments;
using keelgate::fakes::environment;
using keelgate::fakes::utf8;

void write_lines(const std::wstring& path, const std::vector<std::wstring>& lines) {
    if (std::FILE* file = _wfopen(path.c_str(), L"wb")) {
        for (const std::wstring& line : lines) {
            const std::string bytes = utf8(line) + "\n";
            std::fwrite(bytes.data(), 1, bytes.size(), file);
        }
        std::fclose(file);
    }
}

}  // namespace

int main() {
    const std::wstring dir = environment(L"KEELGATE_FAKE_PS_DIR");
    if (dir.empty()) return 125;

    const std::vector<std::wstring> argv = command_line_arguments();
    write_lines(dir + L"\\argv.txt", argv);

    std::wstring script;
    for (std::size_t i = 1; i + 1 < argv.size(); ++i)
        if (argv[i] == L"-File") script = argv[i + 1];
    if (!script.empty() && GetFileAttributesW(script.c_str()) != INVALID_FILE_ATTRIBUTES) {
        CopyFileW(script.c_str(), (dir + L"\\script_copy.ps1").c_str(), FALSE);
        const std::wstring folder = script.substr(0, script.find_last_of(L"\\/"));
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW entry;
        const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                names.emplace_back(entry.cFileName);
            } while (FindNextFileW(find, &entry));
            FindClose(find);
        }
        std::sort(names.begin(), names.end());
        write_lines(dir + L"\\work_folder.txt", names);
    }

    std::fputs("[1/3] Registering App Installer (WinGet) for the current user...\n", stdout);
    const std::wstring code = environment(L"KEELGATE_FAKE_PS_EXIT");
    return code.empty() ? 0 : static_cast<int>(std::wcstoul(code.c_str(), nullptr, 10));
}
