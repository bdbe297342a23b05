// The tests' small file and environment chores.

#include "support/test_files.h"

#include "platform/platform.h"
#include "utils/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace keelgate::testing {

QByteArray fixture_bytes(const QString& relative_path) {
    QFile file(QStringLiteral(KEELGATE_TEST_DATA_DIR "/") + relative_path);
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
    const bool written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
    if (!written)
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1: %2").arg(path, f.errorString())), __FILE__, __LINE__);
    return written;
}

void remove_matching(const QString& folder, const QStringList& patterns) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(patterns, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isDir()) QDir(path).removeRecursively();
        else QFile::remove(path);
    }
}

QString program_path(const QString& head, const QString& relative) {
    const QString tail = QDir::toNativeSeparators(relative);
    if (head.isEmpty() || head.endsWith(QLatin1Char('/')) || head.endsWith(QDir::separator())) return head + tail;
    return head + QDir::separator() + tail;
}

QString folder_read_error() {
#ifdef Q_OS_WIN
    return QStringLiteral("[Errno 13] Permission denied");
#else
    return QStringLiteral("[Errno 21] Is a directory");
#endif
}

QString folder_replace_error() {
#ifdef Q_OS_WIN
    return QString::fromStdU16String(platform::error_text(5));  // ERROR_ACCESS_DENIED
#else
    return QStringLiteral("[Errno 21] Is a directory");
#endif
}

const char* temp_folder_variable() {
#ifdef Q_OS_WIN
    return "TMP";
#else
    return "TMPDIR";
#endif
}

QString missing_file_description() {
#ifdef Q_OS_WIN
    const QString text = QString::fromStdU16String(platform::error_text(2));  // ERROR_FILE_NOT_FOUND
    return text.mid(text.indexOf(QLatin1String("] ")) + 2);
#else
    return QStringLiteral("No such file or directory");
#endif
}

ScopedEnv::ScopedEnv(const char* name) : name_(name) {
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

QString native_join(const QString& folder, const QString& relative) {
    const bool separated = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator());
    return folder + (separated ? QString() : QString(QDir::separator())) + QDir::toNativeSeparators(relative);
}

ScopedWorkingFolder::ScopedWorkingFolder() : saved_(QDir::currentPath()) {}

ScopedWorkingFolder::~ScopedWorkingFolder() { QDir::setCurrent(saved_); }

TempLocalAppData::TempLocalAppData() : env_("LOCALAPPDATA", QFile::encodeName(dir_.path())) {}

}  // namespace keelgate::testing
