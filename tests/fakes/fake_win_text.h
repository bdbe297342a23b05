#pragma once
// Text helpers shared by the fake Windows programs of the tests (fake_package_manager_win.cpp,
// fake_powershell_win.cpp): UTF-8 of a wide string, a variable of the environment, and the
// command line's arguments.

#include <windows.h>

#include <shellapi.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace keelgate::fakes {

inline std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// The variable's value; empty when it is not set.
inline std::wstring environment(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value ? value : L"";
}

// The arguments of the command line as the system splits it, from the one at `first` on
// (0: the program as the command line names it).
inline std::vector<std::wstring> command_line_arguments(int first = 0) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> out;
    for (int i = first; arguments && i < count; ++i) out.emplace_back(arguments[i]);
    LocalFree(arguments);
    return out;
}

}  // namespace keelgate::fakes
