#pragma once
// Reads back what a test made the program log: the records written to app.log after
// the watch was started, as "LEVEL message" texts of one logger.

#include "core/logger.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace keelgate::testing {

class LogWatch {
public:
    // `logger` is the full logger name, e.g. "tarvello.core.i18n".
    explicit LogWatch(QString logger) : logger_(std::move(logger)) {
        QFile file(get_log_file_path());
        start_ = file.exists() ? file.size() : 0;
    }

    // "INFO Lingua applicata: 'it' (2 translator installati)", one per record, in order.
    QStringList lines() const {
        QFile file(get_log_file_path());
        if (!file.open(QIODevice::ReadOnly)) return {};
        if (file.size() < start_) return {};  // rotated meanwhile
        file.seek(start_);
        const QString text = QString::fromUtf8(file.readAll());
        QStringList result;
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QStringLiteral(" | "));
            if (parts.size() < 4 || parts.at(2) != logger_) continue;
            result.append(parts.at(1).trimmed() + QLatin1Char(' ') + parts.mid(3).join(QStringLiteral(" | ")));
        }
        return result;
    }

private:
    QString logger_;
    qint64 start_ = 0;
};

}  // namespace keelgate::testing
