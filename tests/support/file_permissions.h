#pragma once
// Permission bits that bind a test the way they bind an ordinary user, also when the tests
// run as the super-user (who reads and writes any file whatever its bits): a folder made
// read-only then refuses new files, a file without read permission refuses to be read.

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

}  // namespace keelgate::testing
