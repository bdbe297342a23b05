// The fake "winget" and "choco" put in front of the test process's search path.

#include "support/fake_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace keelgate::testing {

// Redirects this process's environment to the harness's folders, so that tools started afterwards
// are the fakes and write their logs there. The constructor saves the search path and working
// folder before changing anything, and the destructor puts both back. The environment belongs to
// the whole process and the other variables are unset, not restored, so lifetimes should not
// overlap.
FakeTools::FakeTools(ExitCodes exit_codes) : saved_path_(qgetenv("PATH")), saved_cwd_(QDir::currentPath()) {
    qputenv("PATH", (bin_dir() + QDir::listSeparator() + QString::fromLocal8Bit(saved_path_)).toLocal8Bit());
    qputenv("KEELGATE_FAKE_TOOL_LOG", QDir(root()).filePath(QStringLiteral("tool_calls.log")).toLocal8Bit());
    qputenv("KEELGATE_FAKE_TOOL_TIMES", QDir(root()).filePath(QStringLiteral("tool_times.log")).toLocal8Bit());
    qputenv("KEELGATE_FAKE_TOOL_FIXTURES", fixtures_dir().toLocal8Bit());
    qputenv("KEELGATE_FAKE_BROWSER_LOG", browser_log_path().toLocal8Bit());
    // A POSIX status keeps only the low byte: 3010 (0xBC2) would arrive as 194 (0xC2). The folder
    // carries the full number past that limit.
    if (exit_codes == ExitCodes::Full) {
        QDir(root()).mkpath(QStringLiteral("exit_codes"));
        qputenv("KEELGATE_TEST_EXIT_CODE_DIR", QDir(root()).filePath(QStringLiteral("exit_codes")).toLocal8Bit());
    }
}

FakeTools::~FakeTools() {
    qputenv("PATH", saved_path_);
    QDir::setCurrent(saved_cwd_);
    qunsetenv("KEELGATE_FAKE_TOOL_LOG");
    qunsetenv("KEELGATE_FAKE_TOOL_TIMES");
    qunsetenv("KEELGATE_FAKE_TOOL_FIXTURES");
    qunsetenv("KEELGATE_FAKE_BROWSER_LOG");
    qunsetenv("KEELGATE_TEST_EXIT_CODE_DIR");
}

bool FakeTools::install_fake_as(const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
#ifdef Q_OS_WIN
    const QString fake = QStringLiteral(KEELGATE_FAKE_TOOL_EXE);
#else
    const QString fake = QDir(QStringLiteral(KEELGATE_TEST_FAKES_DIR)).filePath(QStringLiteral("fake_package_manager.py"));
#endif
    // QFile::copy does not overwrite, so an earlier file at this path has to go first.
    QFile::remove(path);
    return QFile::copy(fake, path) &&
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace keelgate::testing
