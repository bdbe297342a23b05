// The runner of console tools: the search-path look-up, the hidden window, the time limit
// and the decoding of what the tool printed.

#include "core/subprocess_utils.h"

#include "core/windows_path.h"
#include "platform/child_process.h"
#include "utils/text.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <climits>

namespace keelgate {

namespace {

// How long a killed process tree gets to be reaped before we give up waiting for it.
constexpr int kReapAfterKillMs = 5000;

bool has_folder_part(const QString& name) {
#ifdef Q_OS_WIN
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'));
#else
    return name.contains(QLatin1Char('/'));
#endif
}

#ifdef Q_OS_WIN
QStringList executable_extensions() {
    QString raw = qEnvironmentVariable("PATHEXT");
    if (text::strip(raw).isEmpty()) raw = QStringLiteral(".COM;.EXE;.BAT;.CMD");
    QStringList out;
    for (const QString& piece : raw.split(QLatin1Char(';'))) {
        const QString ext = text::strip(piece);
        if (!ext.isEmpty()) out.append(ext);
    }
    return out;
}

QStringList candidate_names(const QString& name) {
    const QStringList exts = executable_extensions();
    for (const QString& ext : exts)
        if (name.endsWith(ext, Qt::CaseInsensitive)) return {name};
    QStringList out;
    for (const QString& ext : exts) out.append(name + ext);
    return out;
}
#else
QStringList candidate_names(const QString& name) { return {name}; }
#endif

bool is_executable_file(const QString& path) { return platform::is_program_file(path.toStdU16String()); }

QString not_found_text(const QString& program) {
    return QString::fromStdU16String(platform::program_not_found_text(program.toStdU16String()));
}

QString start_error_text(QProcess& process, const QString& path) {
    const QString refusal = QString::fromStdU16String(platform::program_refusal_text(path.toStdU16String()));
    return refusal.isEmpty() ? process.errorString() : refusal;
}

qint64 exit_code_of(const QProcess& process) {
#ifdef Q_OS_WIN
    return static_cast<qint64>(static_cast<quint32>(process.exitCode()));
#else
    // Qt gives the signal number as the code of a process ended by a signal.
    if (process.exitStatus() == QProcess::CrashExit) return -static_cast<qint64>(process.exitCode());
    return process.exitCode();
#endif
}

#ifdef KEELGATE_TEST_BUILD
// Test builds only. A POSIX exit status keeps 8 bits, too few for the codes of Windows
// tools (3010, 0x8A150109): a fake tool writes its full code into a file named after its
// process id in the folder KEELGATE_TEST_EXIT_CODE_DIR names. A file whose code does not
// end in the status seen belongs to an earlier process of the same id and is ignored.
qint64 reported_exit_code(qint64 pid, qint64 status) {
    const QString folder = qEnvironmentVariable("KEELGATE_TEST_EXIT_CODE_DIR");
    if (folder.isEmpty() || pid <= 0 || status < 0) return status;
    QFile file(QDir(folder).filePath(QString::number(pid)));
    if (!file.open(QIODevice::ReadOnly)) return status;
    bool ok = false;
    const qint64 code = file.readAll().trimmed().toLongLong(&ok);
    file.close();
    file.remove();
    return ok && code >= 0 && (code & 0xFF) == status ? code : status;
}
#endif

}  // namespace

platform::HiddenStartOptions hidden_window_start_options() { return platform::hidden_start_options(); }

void apply_hidden_start_options(QProcess& process, const platform::HiddenStartOptions& options) {
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([options](QProcess::CreateProcessArguments* args) {
        platform::apply_hidden_start_options(options, &args->flags, args->startupInfo);
    });
#else
    Q_UNUSED(process);
    Q_UNUSED(options);
#endif
}

std::optional<QString> find_executable(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    if (QDir::isAbsolutePath(name)) {
        if (is_executable_file(name)) return QDir::toNativeSeparators(QDir::cleanPath(name));
        return std::nullopt;
    }
    // A relative path would be found from the current folder: never.
    if (has_folder_part(name)) return std::nullopt;

    const QStringList names = candidate_names(name);
    // One consistent value, even while another thread rebuilds the search path.
    const QStringList entries = windows_path::read_path().value_or(QString()).split(QDir::listSeparator());
    for (const QString& entry : entries) {
        // Surrounding quotes are not part of a folder entry of PATH.
        const QString folder = text::strip_quotes(text::strip(entry));
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) continue;
        for (const QString& candidate : names) {
            const QString path = QDir(folder).filePath(candidate);
            if (is_executable_file(path)) return QDir::toNativeSeparators(QDir::cleanPath(path));
        }
    }
    return std::nullopt;
}

namespace {

QString decode_output(const QByteArray& bytes, bool oem) {
    if (!oem) return text::decode_console_output(bytes);
    const std::u16string decoded = platform::decode_oem_text(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QString out;
    const QStringView raw(decoded);  // unit for unit: a leading U+FEFF is text, no byte-order mark
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) == u'\r') {
            out.append(QChar(u'\n'));
            if (i + 1 < raw.size() && raw.at(i + 1) == u'\n') ++i;
        } else {
            out.append(raw.at(i));
        }
    }
    return out;
}

// Connections cut when it goes out of scope.
struct ScopedConnections {
    QMetaObject::Connection first;
    QMetaObject::Connection second;
    ~ScopedConnections() {
        QObject::disconnect(first);
        QObject::disconnect(second);
    }
};

// `native_command_line`, when not empty, is handed to the system as the whole command
// line (Windows); `arguments` are used otherwise.
RunResult run_process(const QString& program, const QStringList& arguments, const RunOptions& options,
                      const QString& native_command_line) {
    RunResult result;
    QString path = program;
    if (!QDir::isAbsolutePath(path)) {
        const std::optional<QString> found = find_executable(program);
        if (!found) {
            result.status = RunStatus::NotFound;
            result.error = not_found_text(program);
            return result;
        }
        path = *found;
    }
    if (!QFileInfo::exists(path)) {
        result.status = RunStatus::NotFound;
        result.error = not_found_text(path);
        return result;
    }

    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(options.merge_error_output ? QProcess::MergedChannels
                                                             : QProcess::SeparateChannels);
#ifdef Q_OS_WIN
    {
        // Every command starts without a console window; only a command whose windows a
        // person must see (an uninstaller's wizard, an interactive install) keeps them shown.
        platform::HiddenStartOptions hidden = hidden_window_start_options();
        if (!options.hide_window) {
            hidden.has_startup_info = false;
            hidden.startup_flags = 0;
        }
        std::wstring command_line = native_command_line.toStdWString();
        std::wstring application = QDir::toNativeSeparators(path).toStdWString();
        const bool native = !native_command_line.isEmpty();
        process.setCreateProcessArgumentsModifier(
            [hidden, native, command_line, application](QProcess::CreateProcessArguments* args) mutable {
                platform::apply_hidden_start_options(hidden, &args->flags, args->startupInfo);
                // Made suspended: the child joins its job before it runs (ProcessTree::adopt).
                args->flags |= platform::ProcessTree::creation_flags();
                if (native) {
                    // The module is the file found; the command line goes over as written.
                    args->applicationName = application.c_str();
                    args->arguments = command_line.data();
                }
            });
    }
#else
    Q_UNUSED(native_command_line);
    if (options.hide_window) apply_hidden_start_options(process, hidden_window_start_options());
    process.setChildProcessModifier([] { platform::ProcessTree::enter_in_child(); });
#endif

    // What the tool prints is taken out of the pipes as it comes (the waits below hand it
    // over through these signals), so that a tool printing without end is ended at the cap
    // instead of filling the memory until its time limit.
    platform::ProcessTree tree;
    QByteArray standard_output;
    QByteArray standard_error;
    bool too_large = false;
    const auto take_output = [&process, &tree, &standard_output, &standard_error, &too_large] {
        if (too_large) {
            // Ended already: what still comes is dropped.
            process.readAllStandardOutput();
            process.readAllStandardError();
            return;
        }
        standard_output += process.readAllStandardOutput();
        standard_error += process.readAllStandardError();
        if (standard_output.size() > kMaxCapturedOutputBytes || standard_error.size() > kMaxCapturedOutputBytes) {
            too_large = true;
            standard_output = QByteArray();
            standard_error = QByteArray();
            tree.kill();  // the wait then sees the process end
        }
    };
    // Let go before the buffers and the tree: a process still running when this returns is
    // ended by its destructor, which may hand over output once more.
    const ScopedConnections taking{QObject::connect(&process, &QProcess::readyReadStandardOutput, take_output),
                                   QObject::connect(&process, &QProcess::readyReadStandardError, take_output)};

    const QDeadlineTimer deadline(std::max<qint64>(0, qint64(options.timeout_seconds)) * 1000);
    process.start();
    if (!process.waitForStarted(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
        // Failing to start covers a vanished file as well as any other refusal.
        if (!QFileInfo::exists(path)) {
            result.status = RunStatus::NotFound;
            result.error = not_found_text(path);
        } else {
            result.status = RunStatus::StartError;
            result.error = start_error_text(process, path);
        }
        return result;
    }

    const qint64 pid = process.processId();
    std::u16string adopt_error;
    if (!tree.adopt(static_cast<std::uint32_t>(pid), &adopt_error)) {
        process.kill();
        process.waitForFinished(kReapAfterKillMs);
        result.status = RunStatus::StartError;
        result.error = QString::fromStdU16String(adopt_error);
        return result;
    }

    const qint64 remaining = deadline.remainingTime();
    const bool finished = remaining > 0 && process.waitForFinished(static_cast<int>(std::min<qint64>(remaining, INT_MAX)));
    if (!too_large && process.state() == QProcess::NotRunning) take_output();  // what the last wait left
    if (too_large) {
        tree.kill();
        process.kill();
        process.waitForFinished(kReapAfterKillMs);
        result.status = RunStatus::OutputTooLarge;
        result.error = QStringLiteral("output over %1 MiB, stopped").arg(kMaxCapturedOutputBytes / (1024 * 1024));
        return result;
    }
    if (!finished && process.state() != QProcess::NotRunning) {
        tree.kill();
        process.kill();
        process.waitForFinished(kReapAfterKillMs);
        result.status = RunStatus::TimedOut;
        result.error = QStringLiteral("timed out after %1 seconds").arg(options.timeout_seconds);
        return result;
    }

    result.status = RunStatus::Ok;
    result.exit_code = exit_code_of(process);
#ifdef KEELGATE_TEST_BUILD
    result.exit_code = reported_exit_code(pid, result.exit_code);
#endif
    result.output = decode_output(standard_output, options.oem_output);
    if (!options.merge_error_output) result.error_output = decode_output(standard_error, options.oem_output);
    return result;
}

}  // namespace

RunResult run_command(const QString& program, const QStringList& arguments, const RunOptions& options) {
    return run_process(program, arguments, options, {});
}

RunResult run_command_line(const QString& command_line, const RunOptions& options) {
    const QStringList parts = QProcess::splitCommand(command_line);
    if (parts.isEmpty()) {
        RunResult result;
        result.status = RunStatus::StartError;
        result.error = QStringLiteral("empty command line");
        return result;
    }
#ifdef Q_OS_WIN
    return run_process(parts.first(), {}, options, command_line);
#else
    return run_process(parts.first(), parts.mid(1), options, {});
#endif
}

}  // namespace keelgate
