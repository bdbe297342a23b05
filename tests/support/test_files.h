#pragma once
// Small chores of the tests around files and the environment: whole files read and
// written, a family of files cleared from a folder, an environment variable changed for
// a while, and a data folder of one's own.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace keelgate::testing {

// The whole content of a file; "<unreadable>" when it cannot be read, so that a missing
// file never passes for an expected empty one.
QByteArray read_file(const QString& path);

// A recorded fixture under tests/data (path relative to it); a missing one stops the
// test program. The text form is decoded as console output is (UTF-8, line ends to LF).
QByteArray fixture_bytes(const QString& relative_path);
QString fixture_text(const QString& relative_path);

// Creates or replaces the file with exactly these bytes. A failure counts as a failure of
// the running test (naming the path) and gives false.
bool write_file(const QString& path, const QByteArray& bytes);

// Removes the files and folders (with all they hold) in `folder` whose names match one of
// the wildcard `patterns` ("favorites*"), hidden ones included.
void remove_matching(const QString& folder, const QStringList& patterns);

// Gives an environment variable another value (or, with std::nullopt, removes it) for the
// object's lifetime; the earlier value, or its absence, comes back at the end. Made with
// the name alone, it leaves the variable as it is for the test to change.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name);
    ScopedEnv(const char* name, const std::optional<QByteArray>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // The value the variable had before (absent when it was not set).
    const std::optional<QByteArray>& saved() const { return saved_; }

private:
    QByteArray name_;
    std::optional<QByteArray> saved_;
};

// Puts the working folder back as it was when the object goes. A folder that is some
// process's working folder cannot be removed on Windows: declare the guard after the
// temporary folders a test makes its working folder, so that it goes first.
class ScopedWorkingFolder {
public:
    ScopedWorkingFolder();
    ~ScopedWorkingFolder();
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
    QString saved_;
};

// A data folder of one's own: a new temporary folder that LOCALAPPDATA names for the
// object's lifetime (the data folder is then <path>/Tarvello/Keelgate); the folder goes
// and LOCALAPPDATA gets its earlier value back at the end.
class TempLocalAppData {
public:
    TempLocalAppData();

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    ScopedEnv env_;
};

}  // namespace keelgate::testing
