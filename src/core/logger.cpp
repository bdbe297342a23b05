// The program's loggers, the rotating "app.log" and the copy on standard output.

#include "core/logger.h"

#include "platform/file_system.h"
#include "utils/errors.h"
#include "utils/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace keelgate {

namespace {

constexpr int level_value(LogLevel level) { return static_cast<int>(level); }

QString level_name(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return QStringLiteral("DEBUG");
    case LogLevel::Info: return QStringLiteral("INFO");
    case LogLevel::Warning: return QStringLiteral("WARNING");
    case LogLevel::Error: return QStringLiteral("ERROR");
    case LogLevel::Critical: return QStringLiteral("CRITICAL");
    }
    return QStringLiteral("Level %1").arg(level_value(level));
}

std::FILE* open_file(const QString& path, bool append) { return platform::open_file(path.toStdU16String(), append); }

int remove_file(const QString& path) { return platform::remove_file(path.toStdU16String()); }

int rename_file(const QString& from, const QString& to) {
    return platform::rename_file(from.toStdU16String(), to.toStdU16String());
}

// A note about a record that could not be handled. It goes to the standard error
// stream and never to the code that logged.
void note(const QString& text) {
    const QByteArray bytes = QStringLiteral("--- Logging error ---\n%1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// "app.log" with its numbered copies. Every record is written through at once, lines
// end with CR LF, and the file is rotated before a record that would bring it to the
// size limit.
class RotatingFile {
public:
    explicit RotatingFile(QString path) : path_(std::move(path)) {}
    ~RotatingFile() { close(); }
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    const QString& path() const { return path_; }

    // Opens the file for appending; the error text when it cannot be opened.
    std::optional<QString> open() {
        close();
        errno = 0;
        fp_ = open_file(path_, true);
        if (!fp_) return os_error_text(errno, path_);
        return std::nullopt;
    }

    void close() {
        if (fp_) std::fclose(fp_);
        fp_ = nullptr;
    }

    // Writes one record (its text without the final line break). The error text when
    // the record could not be written.
    std::optional<QString> write(const QString& record) {
        QString text = record;
        text.replace(u'\n', QStringLiteral("\r\n"));
        const QByteArray bytes = text.toUtf8() + "\r\n";
        if (!fp_) {
            if (auto error = open()) return error;
        }
        if (std::fseek(fp_, 0, SEEK_END) != 0) return os_error_text(errno, path_);
        const long size = std::ftell(fp_);
        if (size < 0) return os_error_text(errno, path_);
        // An empty file is never rotated: a record too large for one file is written
        // alone instead of pushing a copy out.
        if (size > 0 && size + bytes.size() >= logger::kMaxBytes) {
            if (auto error = rotate()) {
                // Another program may hold the file or a copy for a while (on Windows the
                // rename then fails): the record goes on the end of the current file, and
                // the next record tries the rotation again. Noted once per failing spell.
                if (!rotation_failing_) note(QStringLiteral("Rotation of %1 failed, writing on: %2").arg(path_, *error));
                rotation_failing_ = true;
                if (!fp_) {
                    if (auto open_error = open()) return open_error;
                }
                if (std::fseek(fp_, 0, SEEK_END) != 0) return os_error_text(errno, path_);
            } else {
                rotation_failing_ = false;
            }
        }
        errno = 0;
        const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), fp_);
        const bool flushed = std::fflush(fp_) == 0;
        if (written != static_cast<size_t>(bytes.size()) || !flushed) {
            const int code = errno;
            std::clearerr(fp_);
            return os_error_text(code, path_);
        }
        return std::nullopt;
    }

private:
    QString copy_path(int number) const { return path_ + QLatin1Char('.') + QString::number(number); }

    std::optional<QString> rotate() {
        close();
        for (int i = logger::kBackupCount - 1; i >= 1; --i) {
            const QString source = copy_path(i);
            const QString target = copy_path(i + 1);
            if (!QFileInfo::exists(source)) continue;
            if (QFileInfo::exists(target) && remove_file(target) != 0) return os_error_text(errno, target);
            if (rename_file(source, target) != 0) return os_error_text(errno, source);
        }
        const QString first = copy_path(1);
        if (QFileInfo::exists(first) && remove_file(first) != 0) return os_error_text(errno, first);
        if (QFileInfo::exists(path_) && rename_file(path_, first) != 0) return os_error_text(errno, path_);
        return open();
    }

    QString path_;
    std::FILE* fp_ = nullptr;
    bool rotation_failing_ = false;
};

struct LoggingState {
    std::mutex registry_mutex;
    std::map<QString, std::unique_ptr<Logger>> loggers;  // guarded by registry_mutex

    // The level of "tarvello"; before set-up the tree's effective level is WARNING.
    std::atomic<int> level{level_value(LogLevel::Warning)};

    std::mutex output_mutex;  // serialises every write, set-up and clearing
    bool configured = false;
    // The records shown before set-up (WARNING and above), in the file's format, written
    // to the file once set-up opens it: what the start-up found before the log existed
    // (an unreadable settings file) is in the log too. Bounded: a process that never sets
    // up logging keeps no more than kMaxEarlyRecords.
    QStringList early;
    qsizetype early_dropped = 0;
    std::unique_ptr<RotatingFile> file;
    bool to_stdout = false;
};

// Never destroyed: loggers are held by reference for the whole life of the process,
// also by code that runs while static objects are torn down.
LoggingState& state() {
    static LoggingState* const instance = new LoggingState;
    return *instance;
}

constexpr qsizetype kMaxEarlyRecords = 200;

// One record as the file and the standard output show it (without the line break).
QString record_line(const QDateTime& made, LogLevel level, const QString& name, const QString& message) {
    return made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" | ") +
           level_name(level).leftJustified(8) + QStringLiteral(" | ") + name + QStringLiteral(" | ") + message;
}

const QString& root_name() {
    static const QString name = QStringLiteral("tarvello");
    return name;
}

// The printf-style filling; `problem` tells about placeholders that do not match the
// arguments (the text is still filled as far as it goes).
QString fill(const char* fmt, const QStringList& args, QString* problem) {
    const QString text = QString::fromUtf8(fmt ? fmt : "");
    QString out;
    out.reserve(text.size());
    qsizetype next = 0;
    qsizetype missing = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar kind = text.at(i + 1);
        if (kind == u'%') {
            out += u'%';
            ++i;
        } else if (kind == u's' || kind == u'd') {
            if (next < args.size()) {
                out += args.at(next++);
            } else {
                out += c;
                out += kind;
                ++missing;
            }
            ++i;
        } else {
            out += c;
        }
    }
    if (problem) {
        if (missing > 0)
            *problem = QStringLiteral("not enough arguments for format string (%1 missing)").arg(missing);
        else if (next < args.size())
            *problem = QStringLiteral("not all arguments converted during string formatting (%1 left over)").arg(args.size() - next);
    }
    return out;
}

void write_bytes(std::FILE* stream, const QByteArray& bytes, const char* what) {
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    if (std::fflush(stream) != 0 || written != static_cast<size_t>(bytes.size())) {
        const int code = errno;
        std::clearerr(stream);
        if (stream != stderr) note(QStringLiteral("Cannot write to %1: %2").arg(QString::fromLatin1(what), os_error_text(code)));
    }
}

}  // namespace

// ---- plain text of arguments ---------------------------------------------------

namespace {
bool printable(char32_t c) {
    if (c == U' ') return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
        return false;
    default:
        return true;
    }
}

// A list item as log lines show it: in single quotes unless the text holds a single
// quote and no double quote; backslash escapes for the quote, controls and unprintables.
QString quoted(const QString& s) {
    const bool use_double = s.contains(u'\'') && !s.contains(u'"');
    const char16_t quote = use_double ? u'"' : u'\'';
    QString out(QChar{quote});
    for (char32_t c : s.toUcs4()) {
        if (c == quote || c == U'\\') {
            out += u'\\';
            out += QChar(static_cast<char16_t>(c));
        } else if (c == U'\t') {
            out += QStringLiteral("\\t");
        } else if (c == U'\n') {
            out += QStringLiteral("\\n");
        } else if (c == U'\r') {
            out += QStringLiteral("\\r");
        } else if (c < 0x20 || c == 0x7f) {
            out += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
        } else if (c < 0x7f) {
            out += QChar(static_cast<char16_t>(c));
        } else if (!printable(c)) {
            if (c <= 0xff)
                out += QStringLiteral("\\x%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0'));
            else if (c <= 0xffff)
                out += QStringLiteral("\\u%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\U%1").arg(static_cast<uint>(c), 8, 16, QLatin1Char('0'));
        } else {
            out += QString::fromUcs4(&c, 1);
        }
    }
    out += QChar(quote);
    return out;
}
}  // namespace

QString log_arg(const QStringList& list) {
    QStringList items;
    items.reserve(list.size());
    for (const QString& item : list) items.append(quoted(item));
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString log_quoted(const QString& s) { return quoted(s); }

QString log_arg(const std::exception& e) {
    if (const auto* os_error = dynamic_cast<const OsError*>(&e)) return os_error->message();
    return QString::fromUtf8(e.what());
}

// ---- loggers -------------------------------------------------------------------

bool Logger::is_enabled_for(LogLevel level) const {
    return level_value(level) >= state().level.load(std::memory_order_relaxed);
}

void Logger::log_with_report(LogLevel level, const char* fmt, const QStringList& args, const QString& report) const {
    if (!is_enabled_for(level)) return;
    emit_record(level, fmt, args, report);
}

void Logger::emit_record(LogLevel level, const char* fmt, const QStringList& args, const QString& report) const {
    try {
        const QDateTime made = QDateTime::currentDateTime();
        QString problem;
        QString message = fill(fmt, args, &problem);
        if (!report.isEmpty()) {
            if (!message.endsWith(u'\n')) message += u'\n';
            message += report;
        }

        LoggingState& s = state();
        const std::lock_guard lock(s.output_mutex);
        if (!problem.isEmpty())
            note(QStringLiteral("%1\nLogger: %2\nMessage: %3\nArguments: %4")
                     .arg(problem, name_, QString::fromUtf8(fmt ? fmt : ""), log_arg(args)));
        if (!s.configured) {
            // Nothing is set up yet: only WARNING and above are shown, as the bare
            // message on the standard error stream.
            // The record is kept for the file that set-up will open.
            if (level_value(level) >= level_value(LogLevel::Warning)) {
                write_bytes(stderr, (message + u'\n').toUtf8(), "the standard error stream");
                if (s.early.size() < kMaxEarlyRecords)
                    s.early.append(record_line(made, level, name_, message));
                else
                    ++s.early_dropped;
            }
            return;
        }
        const QString line = record_line(made, level, name_, message);
        if (s.file) {
            if (const auto error = s.file->write(line))
                note(QStringLiteral("A record for %1 could not be written: %2").arg(name_, *error));
        }
        if (s.to_stdout) write_bytes(stdout, (line + u'\n').toUtf8(), "the standard output");
    } catch (const std::exception& e) {
        note(QStringLiteral("A record for %1 was lost: %2").arg(name_, QString::fromUtf8(e.what())));
    } catch (...) {
        note(QStringLiteral("A record for %1 was lost.").arg(name_));
    }
}

Logger& get_named_logger(const QString& full_name) {
    LoggingState& s = state();
    const std::lock_guard lock(s.registry_mutex);
    auto& slot = s.loggers[full_name];
    if (!slot) slot = std::make_unique<Logger>(full_name);
    return *slot;
}

Logger& get_logger(const QString& module_name) {
    return get_named_logger(root_name() + QLatin1Char('.') + module_name);
}

// ---- set-up and the log controls -----------------------------------------------

namespace logger {
namespace {

// "app.log" in the log folder.
QString log_file_path() { return get_log_dir() + QDir::separator() + QStringLiteral("app.log"); }

}  // namespace
}  // namespace logger

Logger& setup_logging(bool debug) {
    LoggingState& s = state();
    Logger& root = get_named_logger(root_name());
    s.level.store(level_value(debug ? LogLevel::Debug : LogLevel::Info), std::memory_order_relaxed);
    {
        const std::lock_guard lock(s.output_mutex);
        if (s.configured) return root;
    }
    auto file = std::make_unique<RotatingFile>(logger::log_file_path());
    if (const auto error = file->open()) throw OsError(*error);
    {
        const std::lock_guard lock(s.output_mutex);
        // The records shown before the file existed come first, as they were made (they
        // were on the standard error stream already).
        if (s.early_dropped > 0) {
            s.early.append(record_line(QDateTime::currentDateTime(), LogLevel::Warning, root_name(),
                                       QStringLiteral("%1 messaggi precedenti all'avvio del log non riportati")
                                           .arg(s.early_dropped)));
        }
        for (const QString& line : std::as_const(s.early)) {
            if (const auto error = file->write(line)) note(QStringLiteral("An early record could not be written: %1").arg(*error));
        }
        s.early.clear();
        s.early_dropped = 0;
        s.file = std::move(file);
        s.to_stdout = true;
        s.configured = true;
    }
    root.info("Logging inizializzato (debug=%s)", debug);
    return root;
}

void set_debug_logging(bool enabled) { setup_logging(enabled); }

QString get_log_file_path() { return logger::log_file_path(); }

bool clear_log_file() {
    LoggingState& s = state();
    bool emptied = false;
    {
        const std::lock_guard lock(s.output_mutex);
        if (s.file) {
            s.file->close();
            if (std::FILE* fp = open_file(s.file->path(), false)) {
                emptied = std::fclose(fp) == 0;
            }
            if (const auto error = s.file->open()) throw OsError(*error);
        }
    }
    get_named_logger(root_name()).info("Log cancellato dall'utente");
    return emptied;
}

namespace logger {

QString format_message(const char* fmt, const QStringList& args) { return fill(fmt, args, nullptr); }

}  // namespace logger

}  // namespace keelgate
