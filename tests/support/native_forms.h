#pragma once
// What the program's texts look like on the system the tests run on: paths it joins with
// the system's separator ("\" on Windows), the system's own wording of an error, and a few
// facts of the Windows session (Wine, the administrators group) that the real checks
// are compared with.

#include "platform/platform.h"
#include "support/test_files.h"

#include <QDir>
#include <QString>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace keelgate::testing {

// The program's data folder "<LOCALAPPDATA>/Tarvello/Keelgate" (and below it: `tail`)
// as the program names it.
inline QString program_data_path(const QString& local_appdata, const QString& tail = QString()) {
    const QString data = program_path(local_appdata, QStringLiteral("Tarvello/Keelgate"));
    return tail.isEmpty() ? data : program_path(data, tail);
}

// The system's words for "the file does not exist" where the program reports an error
// number of its own platform: "[Errno 2] ..." on Linux, "[WinError 2] ..." on Windows.
inline QString missing_file_text() {
#ifdef Q_OS_WIN
    return QString::fromStdU16String(platform::error_text(2));
#else
    return QStringLiteral("[Errno 2] No such file or directory");
#endif
}

// The error of a folder that cannot be made because a file lies where one of its
// parents should be: Windows reports such a path as one that is not there.
inline QString path_through_a_file_text() {
#ifdef Q_OS_WIN
    return QStringLiteral("[Errno 2] No such file or directory");
#else
    return QStringLiteral("[Errno 20] Not a directory");
#endif
}

#ifdef Q_OS_WIN
// True under Wine, whose ntdll has functions of its own.
inline bool running_under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Whether the process's token holds the administrators group enabled: the answer the
// shell's administrator check must give.
inline bool token_is_administrator() {
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &administrators))
        return false;
    BOOL member = FALSE;
    if (!CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
    FreeSid(administrators);
    return member != FALSE;
}
#endif

}  // namespace keelgate::testing
