// What every file of the Win32 platform layer shares: <windows.h> without the rarely
// used parts, and the conversions between our UTF-16 strings and the wide strings of the
// Win32 calls (the same code units on Windows: wchar_t is 16 bits wide there).
// Win32 and standard C++ only.

#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <cwchar>
#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows keeps text as UTF-16");

namespace keelgate::platform {

// The string as a Win32 call takes it; valid while the string lives unchanged.
inline const wchar_t* wide(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

// The first n characters of a wide string a Win32 call returned.
inline std::u16string text16(const wchar_t* s, std::size_t n) {
    return std::u16string(reinterpret_cast<const char16_t*>(s), n);
}

// A wide string up to its terminating null; empty for a null pointer.
inline std::u16string text16(const wchar_t* s) { return s ? text16(s, std::wcslen(s)) : std::u16string(); }

// Narrow text of the run-time or our own (numbers, exception messages), byte by byte.
inline std::u16string ascii16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (const char c : s) out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

}  // namespace keelgate::platform
