#pragma once
// The program's logging: a tree of named loggers under "tarvello", one rotating file
// "app.log" (CR LF, 1 MiB, 5 copies) plus standard output. Messages are printf-style
// ("%s", "%d", "%%"); arguments are shown in plain text: true/false as "True"/"False",
// an empty optional as "None".

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <type_traits>

namespace keelgate {

enum class LogLevel { Debug = 10, Info = 20, Warning = 30, Error = 40, Critical = 50 };

// The plain text form of one log argument.
inline QString log_arg(const QString& s) { return s; }
inline QString log_arg(const char* s) { return QString::fromUtf8(s); }
inline QString log_arg(const std::string& s) { return QString::fromStdString(s); }
inline QString log_arg(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
QString log_arg(T n) { return QString::number(n); }
// No log line shows a floating-point number; refused rather than turned into a bool.
template <class T>
    requires std::is_floating_point_v<T>
QString log_arg(T) = delete;
template <class T>
QString log_arg(const std::optional<T>& v) { return v ? log_arg(*v) : QStringLiteral("None"); }
QString log_arg(const QStringList& list);  // ['a', 'b'], each item quoted and escaped
QString log_arg(const std::exception& e);  // the error's own message text
// A text quoted and escaped as one item of log_arg(QStringList) ('a b', 'x\n'): for
// outside text that may hold line breaks or control characters.
QString log_quoted(const QString& s);

class Logger {
public:
    explicit Logger(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }

    bool is_enabled_for(LogLevel level) const;

    template <class... A> void debug(const char* fmt, const A&... a) const { log(LogLevel::Debug, fmt, a...); }
    template <class... A> void info(const char* fmt, const A&... a) const { log(LogLevel::Info, fmt, a...); }
    template <class... A> void warning(const char* fmt, const A&... a) const { log(LogLevel::Warning, fmt, a...); }
    template <class... A> void error(const char* fmt, const A&... a) const { log(LogLevel::Error, fmt, a...); }
    template <class... A> void critical(const char* fmt, const A&... a) const { log(LogLevel::Critical, fmt, a...); }

    // The level test comes first: a record below the level formats nothing.
    template <class... A>
    void log(LogLevel level, const char* fmt, const A&... a) const {
        if (!is_enabled_for(level)) return;
        emit_record(level, fmt, QStringList{log_arg(a)...});
    }

    // A record whose message is followed, from the next line on, by an error report.
    void log_with_report(LogLevel level, const char* fmt, const QStringList& args, const QString& report) const;

private:
    void emit_record(LogLevel level, const char* fmt, const QStringList& args, const QString& report = {}) const;
    QString name_;
};

// "tarvello." + module_name; the same object for the same name, for the process's life.
Logger& get_logger(const QString& module_name);
// A logger by its full name ("tarvello", "tarvello.config").
Logger& get_named_logger(const QString& full_name);

// Sets the level; on the first complete call attaches the file and standard output
// and logs the set-up line. Throws OsError when the log folder or file cannot be made.
Logger& setup_logging(bool debug = false);
void set_debug_logging(bool enabled);
QString get_log_file_path();
// Empties app.log in place and logs "Log cancellato dall'utente". Returns whether the
// file was emptied; throws OsError when it cannot be opened again.
bool clear_log_file();

namespace logger {
inline constexpr qint64 kMaxBytes = 1048576;
inline constexpr int kBackupCount = 5;
// printf-style filling: %s and %d take the next argument, %% is one percent sign.
QString format_message(const char* fmt, const QStringList& args);
}  // namespace logger

}  // namespace keelgate
