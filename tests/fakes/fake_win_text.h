#pragma once
// Text helpers shared by the fake Windows programs of the tests (fake_package_manager_win.cpp,
// fake_powershell_win.cpp): UTF-8 of a wide string, and a variable of the environment.

#include <windows.h>

#include <cstdlib>
#include <string>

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

}  // namespace keelgate::fakes
