#pragma once
// Reads back what a test made the program (or this test process) log: the records that
// app.log gained after a given moment. A record is one entry "time | LEVEL | logger |
// message" (parse_log); a message of several lines stays one record.
//
//   LogTail tail(QStringLiteral("tarvello.core.scanning.winget_scanner"));
//   run_winget_scan();
//   QCOMPARE(tail.lines(), QStringList{"INFO ..."});   // and the next call: only newer lines
//
//   const LogWatch log(QStringLiteral("tarvello.core.i18n"));
//   ...
//   QCOMPARE(log.lines(), ...);                        // every call: all since the watch began

#include "support/program_harness.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace keelgate::testing {

// The records of the log file at `path` after its first `offset` bytes; none when the
// file cannot be read or is shorter (rotated meanwhile).
QList<LogRecord> read_log_records(const QString& path, qint64 offset);

// "LEVEL message" of each record of `logger` (of every record when `logger` is empty).
QStringList level_and_message(const QList<LogRecord>& records, const QString& logger);

// The records written since the watch was made; every call reads them all again.
class LogWatch {
public:
    // `logger`: the full logger name ("tarvello.core.i18n"), empty for every logger.
    // `path`: the log file, by default get_log_file_path() when the watch is made.
    explicit LogWatch(QString logger = {}, QString path = {});

    QList<LogRecord> records() const;
    // "INFO Lingua applicata: 'it' (2 translator installati)", one per record, in order.
    QStringList lines() const;

private:
    QString logger_;
    QString path_;
    qint64 start_ = 0;
};

// The records written since the previous call of lines() (the first call: since the tail
// was made).
class LogTail {
public:
    explicit LogTail(QString logger, QString path = {});

    QStringList lines();

private:
    QString logger_;
    QString path_;
    qint64 offset_ = 0;
};

}  // namespace keelgate::testing
