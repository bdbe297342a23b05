// The tests' small file and environment chores.

#include "support/test_files.h"

#include "utils/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace keelgate::testing {

QByteArray fixture_bytes(const QString& relative_path) {
    QFile file(QStringLiteral(KEELGATE_TEST_DATA_DIR "/") + relative_path);
    // qFatal ends the process, so a caller never has to tell a missing fixture from an empty one.
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(relative_path));
    return file.readAll();
}

QString fixture_text(const QString& relative_path) { return text::decode_console_output(fixture_bytes(relative_path)); }

QByteArray read_file(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return f.readAll();
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // The chain stops at the first step that fails, and a short write counts as a failure.
    // Flushing here brings out an error of the buffered write while it can still be reported.
    const bool written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
    // qFail records the failure but does not leave the test function, so the caller still has to
    // look at the result.
    if (!written)
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, f.errorString())), __FILE__, __LINE__);
    return written;
}

void remove_matching(const QString& folder, const QStringList& patterns) {
    const QDir dir(folder);
    // The names are listed in full before the first removal, so deleting does not disturb the
    // loop.
    for (const QString& name : dir.entryList(patterns, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isDir()) QDir(path).removeRecursively();
        else QFile::remove(path);
    }
}

ScopedEnv::ScopedEnv(const char* name) : name_(name) {
    // qgetenv gives an empty value for an unset variable too; asking first keeps "set but empty"
    // apart from "not set".
    if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<QByteArray>& value) : ScopedEnv(name) {
    if (value) qputenv(name, *value);
    else qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (saved_) qputenv(name_.constData(), *saved_);
    else qunsetenv(name_.constData());
}

ScopedWorkingFolder::ScopedWorkingFolder() : saved_(QDir::currentPath()) {}

ScopedWorkingFolder::~ScopedWorkingFolder() { QDir::setCurrent(saved_); }

// dir_ is declared before env_: the folder exists when its path is read here, and LOCALAPPDATA is
// restored before the folder is removed.
TempLocalAppData::TempLocalAppData() : env_("LOCALAPPDATA", QFile::encodeName(dir_.path())) {}

}  // namespace keelgate::testing
