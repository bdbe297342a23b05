// The Win32 side of the launch layer: ShellExecuteExW "runas", CreateProcessW with a
// console of its own, and WinVerifyTrust. Win32 and standard C++ only.

#include "platform/shell_launch.h"

#include "platform/platform.h"
#include "platform/win/win32.h"

#include <shellapi.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <exception>
#include <string>

namespace keelgate::platform {

namespace {

// Launches programs on Windows, waits for them and checks a file's signature. The elevated run
// starts and waits in one call, while a child with its own console comes back as a record whose
// process handle stays open until wait_for_child closes it. Both turn away a program that
// is_full_path rejects before Windows is asked. The signature check opens a WinVerifyTrust state,
// reads the signer's name from it when one is expected, and closes it before judging the status.
std::u16string hex_code(long code) {
    static const char digits[] = "0123456789ABCDEF";
    const auto value = static_cast<unsigned long>(code) & 0xFFFFFFFFul;
    std::u16string text = u"0x";
    for (int shift = 28; shift >= 0; shift -= 4) text += static_cast<char16_t>(digits[(value >> shift) & 0xF]);
    return text;
}

// A full path: a drive's root ("C:\\", "C:/") or a network share ("\\\\server"). Anything
// else would be looked for, and the current folder is among the places searched.
bool is_full_path(const std::u16string& path) {
    // The separator at index 2 tells "C:\tool.exe" from "C:tool.exe", which is relative to the
    // drive's current folder. A single leading separator, as in "\tool.exe", fails both tests
    // because it still depends on the current drive.
    const auto separator = [](char16_t c) { return c == u'\\' || c == u'/'; };
    if (path.size() >= 3 && path[1] == u':' && separator(path[2])) return true;
    return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

// A process handle kept in the portable record.
HANDLE to_handle(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }

}  // namespace

ElevatedRun run_elevated_and_wait(const std::u16string& file, const std::u16string& parameters) {
    ElevatedRun run;
    if (!is_full_path(file)) {
        run.status = ElevatedRun::Status::LaunchFailed;
        run.error_code = ERROR_FILE_NOT_FOUND;
        return run;
    }
    try {
        SHELLEXECUTEINFOW info;
        ZeroMemory(&info, sizeof(info));
        info.cbSize = sizeof(info);
        // NOCLOSEPROCESS makes the call fill hProcess, which must then be closed here. NOASYNC
        // keeps the call from returning before the launch is finished, which a thread without a
        // message loop needs.
        info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;  // 0x140
        info.hwnd = nullptr;
        info.lpVerb = L"runas";
        info.lpFile = wide(file);
        info.lpParameters = wide(parameters);
        info.lpDirectory = nullptr;
        info.nShow = SW_SHOWNORMAL;

        if (!ShellExecuteExW(&info)) {
            run.status = ElevatedRun::Status::LaunchFailed;
            // Read before any other Win32 call can overwrite it. A user who declines the elevation
            // prompt arrives here too, as ERROR_CANCELLED.
            run.error_code = static_cast<long>(GetLastError());
            return run;
        }
        // The launch can succeed without a handle, for instance when a running process takes over
        // the request. There is then no exit code to wait for, hence a status of its own.
        if (info.hProcess == nullptr) {
            run.status = ElevatedRun::Status::NoProcessHandle;
            return run;
        }
        WaitForSingleObject(info.hProcess, INFINITE);
        DWORD code = 0;
        if (!GetExitCodeProcess(info.hProcess, &code)) code = 1;
        CloseHandle(info.hProcess);
        run.status = ElevatedRun::Status::Ran;
        run.exit_code = static_cast<std::uint32_t>(code);
    } catch (const std::exception& e) {
        run = ElevatedRun{};
        run.status = ElevatedRun::Status::Error;
        run.error = ascii16(e.what());
    }
    return run;
}

// Returns without waiting for the child. On success the caller holds child.handle and must pass
// the record to wait_for_child, which closes it; the open handle keeps the exit code readable even
// after the child has ended.
ChildStart start_in_new_console(const std::vector<std::u16string>& argv) {
    ChildStart start;
    if (argv.empty()) {
        start.error = error_text(ERROR_INVALID_PARAMETER);
        return start;
    }
    if (!is_full_path(argv[0])) {
        start.error = error_text(ERROR_FILE_NOT_FOUND) + u": '" + argv[0] + u"'";
        return start;
    }
    std::u16string command_line = join_command_line(argv);
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof(process));
    // The program is the file named, never searched for; the command line buffer must be
    // writable.
    const BOOL ok = CreateProcessW(wide(argv[0]), reinterpret_cast<wchar_t*>(command_line.data()), nullptr, nullptr,
                                   FALSE, CREATE_NEW_CONSOLE | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr,
                                   &startup, &process);
    if (!ok) {
        start.error = error_text(static_cast<long>(GetLastError()));
        return start;
    }
    CloseHandle(process.hThread);
    start.ok = true;
    start.child.pid = process.dwProcessId;
    start.child.handle = reinterpret_cast<std::uintptr_t>(process.hProcess);
    return start;
}

// A true ok means that the process was started, not that the folder was shown: nothing waits for
// it, and both handles are closed at once.
LaunchResult open_in_file_manager(const std::u16string& folder) {
    LaunchResult result;
    // The shared Windows folder (%SystemRoot%), also on a terminal server.
    wchar_t windows_dir[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(windows_dir, MAX_PATH);
    // On success the length leaves out the terminating null; for a buffer too small it is the size
    // needed. A value of MAX_PATH or more therefore means that the buffer holds no usable path.
    if (length == 0 || length >= MAX_PATH) {
        result.error = error_text(static_cast<long>(GetLastError()));
        return result;
    }
    std::u16string program(reinterpret_cast<const char16_t*>(windows_dir), length);
    // Only a drive's root comes with a trailing backslash: "C:\Windows" needs one added, "C:\"
    // does not. back() relies on length 0 having been turned away above.
    if (program.back() != u'\\') program += u'\\';
    program += u"explorer.exe";
    std::u16string command_line = join_command_line({program, folder});
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof(startup));
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process;
    ZeroMemory(&process, sizeof(process));
    const BOOL ok = CreateProcessW(wide(program), reinterpret_cast<wchar_t*>(command_line.data()), nullptr, nullptr,
                                   FALSE, CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &startup, &process);
    if (!ok) {
        result.error = error_text(static_cast<long>(GetLastError()));
        return result;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.ok = true;
    return result;
}

ChildExit wait_for_child(ConsoleChild& child) {
    ChildExit result;
    HANDLE handle = to_handle(child.handle);
    if (handle == nullptr) {
        result.error = error_text(ERROR_INVALID_HANDLE);
        return result;
    }
    if (WaitForSingleObject(handle, INFINITE) == WAIT_FAILED) {
        result.error = error_text(static_cast<long>(GetLastError()));
    } else {
        DWORD code = 0;
        if (GetExitCodeProcess(handle, &code)) {
            result.ok = true;
            result.exit_code = static_cast<std::int64_t>(code);
        } else {
            result.error = error_text(static_cast<long>(GetLastError()));
        }
    }
    CloseHandle(handle);
    // Marks the record as used up: a second call finds 0 and reports ERROR_INVALID_HANDLE, instead
    // of using a handle value that Windows may have given out again.
    child.handle = 0;
    return result;
}

namespace {

// The name of the certificate that signed the file WinVerifyTrust just checked (its
// simple display name, as a rule the common name); empty when it cannot be read.
std::u16string signer_name(HANDLE state) {
    // The provider, signer and certificate belong to the WinVerifyTrust state and are not freed
    // here, so this must run between the VERIFY and CLOSE calls. The zero indexes pick the first
    // signer and the first certificate of its chain, the signer's own.
    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
    if (!provider) return {};
    CRYPT_PROVIDER_SGNR* signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
    if (!signer) return {};
    CRYPT_PROVIDER_CERT* certificate = WTHelperGetProvCertFromChain(signer, 0);
    if (!certificate || !certificate->pCert) return {};
    // This call only measures, and its count includes the null: "Example" gives 8, and the string
    // is cut to 7 at the end. A count of 1 means no name.
    const DWORD size = CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    if (size <= 1) return {};
    std::u16string name(size, u'\0');
    CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, reinterpret_cast<wchar_t*>(name.data()), size);
    name.resize(size - 1);  // the final null
    return name;
}

}  // namespace

// An empty expected_signer accepts any signature that WinVerifyTrust accepts. Otherwise the name
// must match exactly, case included, and a name that cannot be read counts as a mismatch.
SignatureCheck verify_file_signature(const std::u16string& path, const std::u16string& expected_signer) {
    SignatureCheck check;
    WINTRUST_FILE_INFO file_info;
    ZeroMemory(&file_info, sizeof(file_info));
    file_info.cbStruct = sizeof(file_info);
    file_info.pcwszFilePath = wide(path);

    WINTRUST_DATA data;
    ZeroMemory(&data, sizeof(data));
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file_info;
    data.dwStateAction = WTD_STATEACTION_VERIFY;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    // Tells WinVerifyTrust that no interactive user is present.
    HWND no_window = static_cast<HWND>(INVALID_HANDLE_VALUE);
    const LONG status = WinVerifyTrust(no_window, &action, &data);
    std::u16string signer;
    if (status == ERROR_SUCCESS && !expected_signer.empty()) signer = signer_name(data.hWVTStateData);
    // The state from VERIFY has to be released after a failed check too. The result of this second
    // call is dropped so that status keeps the verdict.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(no_window, &action, &data);

    if (status == ERROR_SUCCESS) {
        if (expected_signer.empty() || signer == expected_signer) {
            check.trusted = true;
            return check;
        }
        // Validly signed, but by someone else than the maker.
        check.code = static_cast<long>(TRUST_E_SUBJECT_NOT_TRUSTED);
        check.error = u"the file is signed by '" + signer + u"', not by '" + expected_signer + u"' (" + hex_code(check.code) + u")";
        return check;
    }
    check.code = static_cast<long>(status);
    switch (static_cast<unsigned long>(status)) {
    case static_cast<unsigned long>(TRUST_E_NOSIGNATURE):
    case static_cast<unsigned long>(TRUST_E_SUBJECT_FORM_UNKNOWN):
    case static_cast<unsigned long>(TRUST_E_PROVIDER_UNKNOWN):
        check.error = u"the file has no digital signature";
        break;
    case static_cast<unsigned long>(TRUST_E_BAD_DIGEST):
        check.error = u"the digital signature does not match the file's content";
        break;
    case static_cast<unsigned long>(TRUST_E_EXPLICIT_DISTRUST):
        check.error = u"the signature's certificate is explicitly distrusted";
        break;
    case static_cast<unsigned long>(TRUST_E_SUBJECT_NOT_TRUSTED):
    case static_cast<unsigned long>(CERT_E_UNTRUSTEDROOT):
    case static_cast<unsigned long>(CERT_E_CHAINING):
        check.error = u"the signature's certificate is not trusted";
        break;
    case static_cast<unsigned long>(CERT_E_EXPIRED):
        check.error = u"the signature's certificate has expired";
        break;
    default:
        // Trust errors are HRESULTs with the top bit set, so they are negative as a LONG and miss
        // this range. Status 2, for example, gets the system's own text and returns without the
        // hexadecimal suffix.
        if (status > 0 && status < 0x10000) {
            check.error = error_text(check.code);  // a plain Win32 error: no such file, no access, ...
            return check;
        }
        check.error = u"the digital signature is not valid";
        break;
    }
    check.error += u" (" + hex_code(check.code) + u")";
    return check;
}

}  // namespace keelgate::platform
