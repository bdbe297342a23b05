// The program's texts in the forms of the system the tests run on (see native_forms.h).

#include "support/native_forms.h"

#include <QDir>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace keelgate::testing {

// Gives the tests the texts they expect from the program, chosen at compile time for Windows or
// the other platform. Paths are joined from a head kept as given and a relative part in native
// separators. Error texts build on one another: the missing-file text supplies both the bare
// description and the missing-program text, and on Windows it comes from the table of system
// errors, whose wording depends on a check for Wine made at run time.
QString program_path(const QString& head, const QString& relative) {
    const bool separated = head.isEmpty() || head.endsWith(QLatin1Char('/')) || head.endsWith(QDir::separator());
    return head + (separated ? QString() : QString(QDir::separator())) + QDir::toNativeSeparators(relative);
}

QString program_data_path(const QString& local_appdata, const QString& tail) {
    const QString data = program_path(local_appdata, QStringLiteral("Tarvello/Keelgate"));
    // An empty tail must not reach program_path(), which would leave a separator at the end of the
    // folder.
    return tail.isEmpty() ? data : program_path(data, tail);
}

const char* temp_folder_variable() {
#ifdef Q_OS_WIN
    return "TMP";
#else
    return "TMPDIR";
#endif
}

bool running_under_wine() {
#ifdef Q_OS_WIN
    // Wine's ntdll has functions of its own.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // The export exists in Wine's ntdll alone, so finding its address is the answer.
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

bool token_is_administrator() {
#ifdef Q_OS_WIN
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &administrators))
        return false;
    BOOL member = FALSE;
    // The null token stands for the caller's own. A failed check counts as not being a member.
    if (!CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
    // A SID from AllocateAndInitializeSid is released with FreeSid.
    FreeSid(administrators);
    return member != FALSE;
#else
    return false;
#endif
}

QString windows_error_text(unsigned code) {
    struct Words {
        unsigned code;
        const char* windows;
        const char* wine;
    };
    static const Words kWords[] = {
        {2, "The system cannot find the file specified", "File not found"},
        {3, "The system cannot find the path specified", "Path not found"},
        {5, "Access is denied", "Access denied"},
        {193, "%1 is not a valid Win32 application", "Bad EXE format for %1"},
    };
    for (const Words& words : kWords) {
        // The code is filled in before the words. For 193 the words contain a "%1" of their own,
        // which stays as it is because no further arg() follows.
        if (words.code == code)
            return QStringLiteral("[WinError %1] %2").arg(code).arg(QString::fromLatin1(running_under_wine() ? words.wine : words.windows));
    }
    return QStringLiteral("[WinError %1] (no words known to the tests)").arg(code);
}

QString missing_file_text() {
#ifdef Q_OS_WIN
    return windows_error_text(2);  // ERROR_FILE_NOT_FOUND
#else
    return QStringLiteral("[Errno 2] No such file or directory");
#endif
}

QString missing_file_description() {
    const QString text = missing_file_text();
    // In "[Errno 2] No such file or directory" the "] " is at index 8, so the text from index 10
    // on remains.
    return text.mid(text.indexOf(QLatin1String("] ")) + 2);
}

// Both values go into one arg() call, so a percent sign in the first is not taken for a
// placeholder.
QString missing_program_text(const QString& program) { return QStringLiteral("%1: '%2'").arg(missing_file_text(), program); }

QString path_through_a_file_text() {
#ifdef Q_OS_WIN
    return QStringLiteral("[Errno 2] No such file or directory");
#else
    return QStringLiteral("[Errno 20] Not a directory");
#endif
}

QString folder_read_error() {
#ifdef Q_OS_WIN
    return QStringLiteral("[Errno 13] Permission denied");
#else
    return QStringLiteral("[Errno 21] Is a directory");
#endif
}

QString folder_replace_error() {
#ifdef Q_OS_WIN
    return windows_error_text(5);  // ERROR_ACCESS_DENIED
#else
    return QStringLiteral("[Errno 21] Is a directory");
#endif
}

}  // namespace keelgate::testing
