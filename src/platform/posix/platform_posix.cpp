// The Linux stand-in for the process, shell and operating-system services.
// Elevation and the shell are simulated through environment variables, so tests can
// drive every road the program takes on Windows:
//   KEELGATE_FAKE_ADMIN         "1" admin, "0" not admin, "error" the check fails (unset: not admin)
//   KEELGATE_FAKE_RUNAS_RESULT  the number the shell returns, or "error" (unset: 5, refused)
//   KEELGATE_FAKE_SHELL_LOG     a file that gets one line per shell call: verb TAB file TAB parameters
// The browser is started as on a Linux desktop: "xdg-open" from the search path.

#include "platform/platform.h"
#include "platform/posix/errno_text.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace keelgate::platform {

namespace {

std::u16string from_local(const char* s) { return QString::fromLocal8Bit(s).toStdU16String(); }

// The link target of a /proc entry, or nothing when it cannot be read.
std::optional<std::u16string> read_link(const std::string& path) {
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            return QString::fromLocal8Bit(QByteArray::fromStdString(buffer)).toStdU16String();
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The error shown when a simulated shell function cannot be reached.
constexpr long kFakeUnreachable = 127;  // ERROR_PROC_NOT_FOUND

}  // namespace

std::u16string error_text(long code) {
    const char* message = nullptr;
    switch (code) {
    case 0: message = "The operation completed successfully"; break;
    case 1: message = "Incorrect function"; break;
    case 2: message = "The system cannot find the file specified"; break;
    case 3: message = "The system cannot find the path specified"; break;
    case 5: message = "Access is denied"; break;
    case 6: message = "The handle is invalid"; break;
    case 8: message = "Not enough memory resources are available to process this command"; break;
    case 13: message = "The data is invalid"; break;
    case 87: message = "The parameter is incorrect"; break;
    case 120: message = "This function is not supported on this system"; break;
    case 122: message = "The data area passed to a system call is too small"; break;
    case 126: message = "The specified module could not be found"; break;
    case 127: message = "The specified procedure could not be found"; break;
    case 161: message = "The specified path is invalid"; break;
    case 234: message = "More data is available"; break;
    case 259: message = "No more data is available"; break;
    case 740: message = "The requested operation requires elevation"; break;
    case 1223: message = "The operation was canceled by the user"; break;
    default: break;
    }
    QString text = QStringLiteral("[WinError %1] ").arg(code);
    if (message) {
        text += QString::fromLatin1(message);
    } else {
        text += QStringLiteral("Windows Error 0x%1").arg(static_cast<unsigned long>(code) & 0xFFFFFFFFul, 0, 16);
    }
    return text.toStdU16String();
}

std::u16string program_file_path() {
    return read_link("/proc/self/exe").value_or(std::u16string());
}

std::optional<std::u16string> process_image_path(std::uint32_t pid) {
    return read_link("/proc/" + std::to_string(pid) + "/exe");
}

std::vector<std::u16string> command_line_arguments() {
    std::vector<std::u16string> result;
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly)) return result;
    const QByteArray data = file.readAll();
    const QList<QByteArray> parts = data.split('\0');
    // The contents end with a null, which leaves one empty piece at the end.
    const qsizetype count = data.endsWith('\0') ? parts.size() - 1 : parts.size();
    for (qsizetype i = 1; i < count; ++i) result.push_back(QString::fromLocal8Bit(parts[i]).toStdU16String());
    return result;
}

bool allow_foreground_window(std::uint32_t) { return true; }

AdminCheck is_user_an_admin() {
    AdminCheck check;
    const QByteArray value = qgetenv("KEELGATE_FAKE_ADMIN");
    if (value == "error") {
        check.error = error_text(kFakeUnreachable);
        return check;
    }
    check.ok = true;
    check.is_admin = (value == "1");
    return check;
}

ShellResult shell_execute(const std::u16string& verb, const std::u16string& file,
                          const std::u16string& parameters) {
    const QByteArray log_path = qgetenv("KEELGATE_FAKE_SHELL_LOG");
    if (!log_path.isEmpty()) {
        QFile log(QString::fromLocal8Bit(log_path));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QString line = QString::fromStdU16String(verb) + QLatin1Char('\t') +
                                 QString::fromStdU16String(file) + QLatin1Char('\t') +
                                 QString::fromStdU16String(parameters) + QLatin1Char('\n');
            log.write(line.toUtf8());
        }
    }
    ShellResult result;
    const QByteArray value = qgetenv("KEELGATE_FAKE_RUNAS_RESULT").trimmed();
    if (value == "error") {
        result.error = error_text(kFakeUnreachable);
        return result;
    }
    result.ok = true;
    result.code = 5;  // SE_ERR_ACCESSDENIED: the consent prompt was refused
    if (!value.isEmpty()) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok) result.code = static_cast<std::intptr_t>(number);
    }
    return result;
}

BrowserLaunch open_in_browser(const std::u16string& url) {
    // A detached child: nothing waits for it and it leaves no zombie behind.
    BrowserLaunch launch;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        launch.error = errno_text(ENOENT, u"xdg-open");
        return launch;
    }
    QProcess opener;
    opener.setProgram(program);
    opener.setArguments({QString::fromStdU16String(url)});
    opener.setStandardInputFile(QProcess::nullDevice());
    if (opener.startDetached()) {
        launch.ok = true;
    } else {
        launch.error = opener.errorString().toStdU16String();
    }
    return launch;
}

OsDescription os_description() {
    OsDescription description;
    struct utsname names {};
    if (::uname(&names) != 0) return description;
    description.system = from_local(names.sysname);
    description.release = from_local(names.release);
    description.machine = from_local(names.machine);
    // "6.1.0-18-amd64" -> "6.1.0": the release's leading numbers, three of them.
    unsigned long parts[3] = {0, 0, 0};
    const char* p = names.release;
    for (int i = 0; i < 3; ++i) {
        if (*p < '0' || *p > '9') break;
        char* end = nullptr;
        parts[i] = std::strtoul(p, &end, 10);
        p = end;
        if (*p != '.') break;
        ++p;
    }
    description.version = QStringLiteral("%1.%2.%3").arg(parts[0]).arg(parts[1]).arg(parts[2]).toStdU16String();
    return description;
}

HiddenStartOptions hidden_start_options() { return {}; }

std::uint32_t oem_code_page() { return 65001; }

std::u16string decode_oem_text(const std::string& bytes) {
    std::u16string text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdU16String();
    // fromUtf8 drops a leading byte-order mark; decoding keeps it as U+FEFF, as Windows does.
    if (bytes.starts_with("\xEF\xBB\xBF")) text.insert(text.begin(), u'\uFEFF');
    return text;
}

}  // namespace keelgate::platform
