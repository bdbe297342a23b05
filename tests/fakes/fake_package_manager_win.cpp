// The fake "winget" and "choco" of the tests run on Windows: the same protocol as
// tests/fakes/fake_package_manager.py (which the stand-in's tests start), as a small
// Windows program, because a Windows program starts programs, not scripts.
//
// Copied as winget.exe and choco.exe; the name it was started as is the tool. Each call
// appends its arguments as one JSON array per line (the tool name first) to
// KEELGATE_FAKE_TOOL_LOG, its start and end to KEELGATE_FAKE_TOOL_TIMES, and answers from
// the longest "<tool>_<arg1>_<arg2>..." fixture in KEELGATE_FAKE_TOOL_FIXTURES:
// <name>.gate (wait while it exists), .sleep (seconds), .txt (standard output, bytes as they
// are), .err (standard error), .exit (the exit code, decimal or 0x hex: Windows keeps all 32
// bits), .spawn (seconds a child of the fake sleeps), .flood and .errflood (bytes written to
// standard output or error again and again without end). Without a fixture it prints nothing and
// exits with 0. Windows only: an existing <name>.window gets what the fake was told about its
// window when it started: "1 <show state>" when the show-window flag was set, "0" otherwise.

#include "fake_win_text.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using keelgate::fakes::command_line_arguments;
using keelgate::fakes::environment;
using keelgate::fakes::utf8;

std::string json_string(const std::wstring& text) {
    std::string out = "\"";
    for (const unsigned char c : utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string json_argv(const std::vector<std::wstring>& argv) {
    std::string out = "[";
    for (std::size_t i = 0; i < argv.size(); ++i) out += (i ? ", " : "") + json_string(argv[i]);
    return out + "]";
}

void append_line(const std::wstring& path, const std::string& line) {
    if (path.empty()) return;
    if (std::FILE* file = _wfopen(path.c_str(), L"ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

// Seconds since 1970, with the fraction.
double now() {
    FILETIME time;
    GetSystemTimePreciseAsFileTime(&time);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<double>(ticks - 116444736000000000ULL) / 1e7;
}

void record_time(const std::string& fields) {
    char pid[32];
    std::snprintf(pid, sizeof pid, "%lu", GetCurrentProcessId());
    append_line(environment(L"KEELGATE_FAKE_TOOL_TIMES"), "{" + fields + ", \"pid\": " + pid + "}");
}

std::string time_text(double t) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", t);
    return text;
}

bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::optional<std::string> read(const std::wstring& path) {
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

void write_pid(const std::wstring& path, DWORD pid) {
    if (std::FILE* file = _wfopen(path.c_str(), L"wb")) {
        std::fprintf(file, "%lu", pid);
        std::fclose(file);
    }
}

std::wstring safe(const std::wstring& arg) {
    std::wstring out;
    for (const wchar_t c : arg) {
        const bool keep = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
                          c == L'+' || c == L'-';
        out += keep ? c : L'_';
    }
    return out;
}

std::optional<std::wstring> fixture_base(const std::wstring& folder, const std::wstring& tool,
                                         const std::vector<std::wstring>& args) {
    std::vector<std::wstring> names;
    for (std::size_t n = args.size(); n > 0; --n) {
        std::wstring name = tool;
        for (std::size_t i = 0; i < n; ++i) name += L"_" + safe(args[i]);
        names.push_back(name);
    }
    names.push_back(tool);
    for (const std::wstring& name : names) {
        if (name.size() > 200) continue;
        const std::wstring base = folder + L"\\" + name;
        for (const wchar_t* ext : {L".txt", L".err", L".exit", L".sleep", L".gate", L".window", L".flood", L".errflood"})
            if (exists(base + ext)) return base;
    }
    return std::nullopt;
}

double seconds(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

int answer(const std::wstring& tool, const std::vector<std::wstring>& args) {
    const std::wstring folder = environment(L"KEELGATE_FAKE_TOOL_FIXTURES");
    if (folder.empty()) return 0;
    const std::optional<std::wstring> found = fixture_base(folder, tool, args);
    if (!found) return 0;
    const std::wstring& base = *found;

    if (const auto spawn = read(base + L".spawn"); spawn && seconds(*spawn) > 0) {
        // The child is this program again, told by its environment to sleep and end.
        SetEnvironmentVariableW(L"KEELGATE_FAKE_SLEEP_CHILD", std::to_wstring(seconds(*spawn)).c_str());
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        std::wstring command = L"\"" + std::wstring(self) + L"\"";
        if (CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
            write_pid(base + L".spawn.pid", child.dwProcessId);
            CloseHandle(child.hThread);
            CloseHandle(child.hProcess);
        }
        SetEnvironmentVariableW(L"KEELGATE_FAKE_SLEEP_CHILD", nullptr);
    }

    if (exists(base + L".window")) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        if (std::FILE* file = _wfopen((base + L".window").c_str(), L"wb")) {
            if (startup.dwFlags & STARTF_USESHOWWINDOW) {
                std::fprintf(file, "1 %u", static_cast<unsigned>(startup.wShowWindow));
            } else {
                std::fprintf(file, "0");
            }
            std::fclose(file);
        }
    }

    if (exists(base + L".gate")) {
        write_pid(base + L".gate.pid", GetCurrentProcessId());
        const ULONGLONG deadline = GetTickCount64() + 600000;
        while (exists(base + L".gate") && GetTickCount64() < deadline) Sleep(20);
    }

    if (const auto delay = read(base + L".sleep"); delay && seconds(*delay) > 0) {
        write_pid(base + L".sleep.pid", GetCurrentProcessId());
        Sleep(static_cast<DWORD>(seconds(*delay) * 1000));
    }

    if (const auto out = read(base + L".txt")) {
        std::fwrite(out->data(), 1, out->size(), stdout);
        std::fflush(stdout);
    }
    if (const auto err = read(base + L".err")) {
        std::fwrite(err->data(), 1, err->size(), stderr);
        std::fflush(stderr);
    }
    for (const auto& [ext, handle] : {std::pair{L".flood", STD_OUTPUT_HANDLE}, std::pair{L".errflood", STD_ERROR_HANDLE}}) {
        const auto unit = read(base + ext);
        if (!unit || unit->empty()) continue;
        std::string block;
        // Blocks of 64 KiB, straight to the pipe. Under Wine a write into a pipe that the
        // reader empties more slowly now and then fails although the reader is still there;
        // only a pipe that stays refused for ten seconds counts as closed.
        while (block.size() < (1u << 16)) block += *unit;
        std::fflush(stdout);
        std::fflush(stderr);
        const HANDLE pipe = GetStdHandle(handle);
        ULONGLONG refused_since = 0;
        for (;;) {
            DWORD written = 0;
            if (WriteFile(pipe, block.data(), static_cast<DWORD>(block.size()), &written, nullptr)) {
                refused_since = 0;
                continue;
            }
            const ULONGLONG now = GetTickCount64();
            if (refused_since == 0) refused_since = now;
            if (now - refused_since > 10000) break;
            Sleep(10);
        }
        return 1;
    }
    if (const auto code = read(base + L".exit")) return static_cast<int>(std::strtoul(code->c_str(), nullptr, 0));
    return 0;
}

}  // namespace

int main() {
    if (const std::wstring sleep_child = environment(L"KEELGATE_FAKE_SLEEP_CHILD"); !sleep_child.empty()) {
        Sleep(static_cast<DWORD>(std::wcstod(sleep_child.c_str(), nullptr) * 1000));
        return 0;
    }
    // Bytes as they are: in text mode the C run-time would turn a prepared CR LF into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);

    const std::vector<std::wstring> args = command_line_arguments(1);

    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring tool(self, length);
    tool = tool.substr(tool.find_last_of(L"\\/") + 1);
    if (tool.size() > 4 && _wcsicmp(tool.c_str() + tool.size() - 4, L".exe") == 0) tool.resize(tool.size() - 4);

    std::vector<std::wstring> argv{tool};
    argv.insert(argv.end(), args.begin(), args.end());
    record_time("\"argv\": " + json_argv(argv) + ", \"start\": " + time_text(now()));
    append_line(environment(L"KEELGATE_FAKE_TOOL_LOG"), json_argv(argv));
    const int code = answer(tool, args);
    record_time("\"end\": " + time_text(now()));
    return code;
}
