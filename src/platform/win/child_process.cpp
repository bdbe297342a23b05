// The Win32 side of the command runner's children: program files, the hidden-window
// options, and the job object that holds a child and everything it starts.
// Win32 and standard C++ only.

#include "platform/child_process.h"

#include "platform/win/win32.h"

#include <tlhelp32.h>

#include <string>

namespace keelgate::platform {

namespace {

HANDLE to_handle(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }

// Lets every thread of a suspended process run (a process made with CREATE_SUSPENDED has
// one). False with the Win32 error when a thread of the process could not be resumed.
bool resume_process(std::uint32_t pid, long* error) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        *error = static_cast<long>(GetLastError());
        return false;
    }
    THREADENTRY32 entry;
    entry.dwSize = sizeof(entry);
    bool found = false;
    bool ok = true;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != pid) continue;
        found = true;
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        if (!thread || ResumeThread(thread) == static_cast<DWORD>(-1)) {
            *error = static_cast<long>(GetLastError());
            ok = false;
        }
        if (thread) CloseHandle(thread);
    }
    CloseHandle(snapshot);
    if (!found) {
        // No thread at all: the process has already ended (or never ran), nothing to resume.
        return true;
    }
    return ok;
}

}  // namespace

bool is_program_file(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string program_not_found_text(const std::u16string& program) {
    return error_text(ERROR_FILE_NOT_FOUND) + u": '" + program + u"'";
}

std::u16string program_refusal_text(const std::u16string& path) {
    // A command script is started through the command interpreter: no image to look at.
    const std::size_t dot = path.find_last_of(u'.');
    if (dot != std::u16string::npos) {
        const std::wstring ext(wide(path.substr(dot)));
        if (lstrcmpiW(ext.c_str(), L".bat") == 0 || lstrcmpiW(ext.c_str(), L".cmd") == 0) return {};
    }
    DWORD type = 0;
    SetLastError(ERROR_SUCCESS);
    if (GetBinaryTypeW(wide(path), &type)) return {};
    // A file that is no program image is what CreateProcess refuses with ERROR_BAD_EXE_FORMAT;
    // the check sets that number itself on Windows (Wine sets none).
    DWORD code = GetLastError();
    if (code == ERROR_SUCCESS) code = ERROR_BAD_EXE_FORMAT;
    return error_text(static_cast<long>(code)) + u": '" + path + u"'";
}

void apply_hidden_start_options(const HiddenStartOptions& options, unsigned long* creation_flags,
                                void* startup_record) {
    auto* startup_info = static_cast<STARTUPINFOW*>(startup_record);
    *creation_flags |= options.creation_flags;
    if (options.has_startup_info && startup_info) {
        startup_info->dwFlags |= options.startup_flags;
        startup_info->wShowWindow = options.show_window;
    }
}

ProcessTree::~ProcessTree() {
    if (job_) CloseHandle(to_handle(job_));
}

std::uint32_t ProcessTree::creation_flags() { return CREATE_SUSPENDED; }

void ProcessTree::enter_in_child() {}

bool ProcessTree::adopt(std::uint32_t pid, std::u16string* error) {
    pid_ = pid;
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, pid);
    if (job && process && AssignProcessToJobObject(job, process)) {
        job_ = reinterpret_cast<std::uintptr_t>(job);
    } else if (job) {
        CloseHandle(job);
    }
    // Whether or not the job could be joined, the child must run now.
    long code = 0;
    const bool resumed = resume_process(pid, &code);
    if (!resumed) {
        if (error) *error = error_text(code);
        if (process) TerminateProcess(process, 1);
    }
    if (process) CloseHandle(process);
    return resumed;
}

void ProcessTree::kill() {
    if (job_) {
        TerminateJobObject(to_handle(job_), 1);
    } else if (pid_) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, pid_);
        if (process) {
            TerminateProcess(process, 1);
            CloseHandle(process);
        }
    }
}

}  // namespace keelgate::platform
