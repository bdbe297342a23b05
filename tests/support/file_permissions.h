#pragma once
// Permission bits that bind a test the way they bind an ordinary user, also when the tests
// run as the super-user (who reads and writes any file whatever its bits): a folder made
// read-only then refuses new files, a file without read permission refuses to be read.
// And the ways Windows refuses the same: a file another program holds open.

#include <QFileDevice>
#include <QString>

#include <memory>

namespace keelgate::testing {

// For the object's lifetime the calling thread gives up the super-user's power over
// permission bits (on Linux: CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH leave its effective
// capabilities; they come back at the end). Nothing changes for an ordinary user.
class PermissionBitsBind {
public:
    PermissionBitsBind();
    ~PermissionBitsBind();
    PermissionBitsBind(const PermissionBitsBind&) = delete;
    PermissionBitsBind& operator=(const PermissionBitsBind&) = delete;

    // False when the power could not be given up (the bits then bind nobody running as
    // the super-user): the test should skip.
    bool ok() const { return ok_; }

private:
    bool ok_ = true;
    bool changed_ = false;
};

// Run in a child process between fork and exec (QProcess::setChildProcessModifier): the
// program started then never holds that power, whoever starts it. Async-signal-safe.
void drop_permission_override_for_exec();

// For the object's lifetime a data file can be read but a save of it fails, whoever runs
// the test. Where permission bits bind (Linux), the file's folder takes no new file: the
// save's temporary file cannot be made. On Windows, where a folder's read-only mark stops
// no new file, another program holds the file open for reading, sharing reading only (as
// a virus scanner or a sync client does): the temporary file is written, and moving it
// over the file is refused. The file must exist.
class SavesRefused {
public:
    explicit SavesRefused(const QString& path);
    ~SavesRefused();
    SavesRefused(const SavesRefused&) = delete;
    SavesRefused& operator=(const SavesRefused&) = delete;

    // False when the refusal could not be set up: the test should skip.
    bool ok() const { return ok_; }

    // How the refused save's error text begins, in the system's usual form:
    // "[Errno 13] Permission denied: '" (the temporary file), on Windows
    // "[WinError 5] Access is denied: '" (the move over the file), in windows_error_text()'s words.
    static QString error_start();

private:
    QString folder_;
    QFileDevice::Permissions open_;
    std::unique_ptr<PermissionBitsBind> bits_;
    void* handle_ = nullptr;
    bool ok_ = false;
};

// Another program holding the file open without sharing it (Windows): for the object's
// lifetime the file can be neither read nor replaced. Elsewhere the file is made
// unreadable by its permission bits (with PermissionBitsBind). ok() false when neither binds.
class FileLocked {
public:
    explicit FileLocked(const QString& path);
    ~FileLocked();
    FileLocked(const FileLocked&) = delete;
    FileLocked& operator=(const FileLocked&) = delete;

    bool ok() const { return ok_; }

private:
    QString path_;
    std::unique_ptr<PermissionBitsBind> bits_;
    void* handle_ = nullptr;
    bool ok_ = false;
};

}  // namespace keelgate::testing
