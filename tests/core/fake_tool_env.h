#pragma once
// The fake "winget" and "choco" of the test harness put in front of this test process's
// own search path, for tests that run the real command code against them; and a reader
// of the log records written since the last look.

#include "core/logger.h"
#include "support/program_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>

namespace keelgate::testing {

class FakeTools {
public:
    FakeTools() : harness_(std::make_unique<ProgramHarness>()) {
        saved_path_ = qgetenv("PATH");
        saved_cwd_ = QDir::currentPath();
        QDir(harness_->root()).mkpath(QStringLiteral("exit_codes"));
        qputenv("PATH", (harness_->bin_dir() + QLatin1Char(':') + QString::fromLocal8Bit(saved_path_)).toLocal8Bit());
        qputenv("KEELGATE_FAKE_TOOL_LOG", QDir(harness_->root()).filePath(QStringLiteral("tool_calls.log")).toLocal8Bit());
        qputenv("KEELGATE_FAKE_TOOL_FIXTURES", harness_->fixtures_dir().toLocal8Bit());
        // Full exit codes (3010, 0x8A150109) travel beside the 8-bit POSIX status.
        qputenv("KEELGATE_TEST_EXIT_CODE_DIR", QDir(harness_->root()).filePath(QStringLiteral("exit_codes")).toLocal8Bit());
    }
    ~FakeTools() {
        qputenv("PATH", saved_path_);
        QDir::setCurrent(saved_cwd_);
        qunsetenv("KEELGATE_FAKE_TOOL_LOG");
        qunsetenv("KEELGATE_FAKE_TOOL_FIXTURES");
        qunsetenv("KEELGATE_TEST_EXIT_CODE_DIR");
    }
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;

    ProgramHarness& harness() { return *harness_; }
    ProgramHarness* operator->() { return harness_.get(); }

    // The fake, installed as another program file (a registered uninstaller); its
    // tool name is the file name without ".exe".
    bool install_fake_as(const QString& path) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString fake = QDir(QStringLiteral(KEELGATE_TEST_FAKES_DIR)).filePath(QStringLiteral("fake_package_manager.py"));
        QFile::remove(path);
        return QFile::copy(fake, path) &&
               QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    std::unique_ptr<ProgramHarness> harness_;
    QByteArray saved_path_;
    QString saved_cwd_;
};

// "LEVEL message" of the records one logger wrote since the previous call.
class LogTail {
public:
    explicit LogTail(QString logger) : logger_(std::move(logger)) { offset_ = QFileInfo(get_log_file_path()).size(); }
    QStringList lines() {
        QFile file(get_log_file_path());
        if (!file.open(QIODevice::ReadOnly)) return {};
        file.seek(offset_);
        const QByteArray bytes = file.readAll();
        offset_ += bytes.size();
        QStringList out;
        for (const LogRecord& r : parse_log(bytes))
            if (r.logger == logger_) out.append(r.level + QLatin1Char(' ') + r.message);
        return out;
    }

private:
    QString logger_;
    qint64 offset_ = 0;
};

// Whether a process still runs (a zombie waiting for its parent does not).
inline bool process_alive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype paren = line.lastIndexOf(')');
    return paren > 0 && paren + 2 < line.size() && line.at(paren + 2) != 'Z' && line.at(paren + 2) != 'X';
}

}  // namespace keelgate::testing
