// Reads back the records that app.log gained after a given moment.

#include "support/log_reading.h"

#include "core/logger.h"

#include <QFile>
#include <QFileInfo>

namespace keelgate::testing {

namespace {

// Turns the part of a log file after a byte offset into records and "LEVEL message" lines. Both
// classes note the file's size when made; the watch keeps that offset, while the tail moves it
// forward with each read, so that its next call starts where the last one ended.
QString log_path_or_default(const QString& path) { return path.isEmpty() ? get_log_file_path() : path; }

// The bytes after `offset`, and where the file ended.
QByteArray read_from(const QString& path, qint64 offset, qint64* end = nullptr) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < offset) return {};
    file.seek(offset);
    const QByteArray bytes = file.readAll();
    // Set only after a successful read, so a failed one leaves the caller's offset where it was.
    if (end) *end = offset + bytes.size();
    return bytes;
}

}  // namespace

QList<LogRecord> read_log_records(const QString& path, qint64 offset) { return parse_log(read_from(path, offset)); }

QStringList level_and_message(const QList<LogRecord>& records, const QString& logger) {
    QStringList out;
    for (const LogRecord& r : records) {
        if (logger.isEmpty() || r.logger == logger) out.append(r.level + QLatin1Char(' ') + r.message);
    }
    return out;
}

// `path_` must be declared before `start_`, whose initializer uses it. A log that does not exist
// yet has size 0, so everything written later counts.
LogWatch::LogWatch(QString logger, QString path)
    : logger_(std::move(logger)), path_(log_path_or_default(path)), start_(QFileInfo(path_).size()) {}

QList<LogRecord> LogWatch::records() const {
    QList<LogRecord> out;
    for (const LogRecord& r : read_log_records(path_, start_)) {
        if (logger_.isEmpty() || r.logger == logger_) out.append(r);
    }
    return out;
}

QStringList LogWatch::lines() const { return level_and_message(records(), {}); }

LogTail::LogTail(QString logger, QString path)
    : logger_(std::move(logger)), path_(log_path_or_default(path)), offset_(QFileInfo(path_).size()) {}

// The offset goes in by value and comes back through the pointer.
QStringList LogTail::lines() { return level_and_message(parse_log(read_from(path_, offset_, &offset_)), logger_); }

}  // namespace keelgate::testing
