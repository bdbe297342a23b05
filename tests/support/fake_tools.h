#pragma once
// The fake "winget" and "choco" of the test harness (tests/fakes/fake_package_manager.py)
// put in front of this test process's own search path, for tests that run the real
// command code in process against them. While a FakeTools lives:
//   PATH                         starts with its bin/ folder
//   KEELGATE_FAKE_TOOL_LOG       its tool_calls.log (tool_calls() reads it)
//   KEELGATE_FAKE_TOOL_TIMES     its tool_times.log (timed_tool_calls() reads it)
//   KEELGATE_FAKE_TOOL_FIXTURES  its fixtures/ folder (with_tool_output() and the like)
//   KEELGATE_FAKE_BROWSER_LOG    its browser.log: the fake "xdg-open" records there
//   KEELGATE_TEST_EXIT_CODE_DIR  its exit_codes/ folder, unless told otherwise: the
//                                fakes' full exit codes (3010, 0x8A150109), which a test
//                                build's runner reads beside the 8-bit POSIX status
// and the working folder is put back as it was when it ends.
//
//   auto fakes = std::make_unique<FakeTools>();
//   fakes->with_tool_output("winget", "list", bytes);
//   ... run the real code ...
//   QCOMPARE(fakes->tool_calls(), ...);

#include "support/program_harness.h"

#include <QByteArray>
#include <QString>

namespace keelgate::testing {

class FakeTools : public ProgramHarness {
public:
    enum class ExitCodes {
        Full,     // the fakes' full codes reach the runner
        LowByte,  // only the 8-bit POSIX status, as on a real POSIX system
    };

    explicit FakeTools(ExitCodes exit_codes = ExitCodes::Full);
    ~FakeTools();
    FakeTools(const FakeTools&) = delete;
    FakeTools& operator=(const FakeTools&) = delete;

    // The harness itself; kept for callers that write fakes.harness().x or (*fakes)->x.
    ProgramHarness& harness() { return *this; }
    ProgramHarness* operator->() { return this; }

    // The search path the tools were put in front of.
    const QByteArray& saved_path() const { return saved_path_; }

    // The fake, installed as another program file (a registered uninstaller); its tool
    // name is the file name without ".exe".
    bool install_fake_as(const QString& path) const;

private:
    QByteArray saved_path_;
    QString saved_cwd_;
};

}  // namespace keelgate::testing
