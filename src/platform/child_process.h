#pragma once
// Child processes of the command runner: what counts as a program file, how a missing or
// refused one is worded, the hidden-window options handed to a start, and the process
// tree that a time limit ends whole.
//
// Standard C++ only in this header (no Qt): the Windows side compiles without Qt.

#include "platform/platform.h"

#include <cstdint>
#include <string>

namespace keelgate::platform {

// A file that can be run as a program: on Windows any existing file (the extension says
// what it is), on the stand-in a regular file with execute permission.
bool is_program_file(const std::u16string& path);

// The system's words for a program that is not there: "[WinError 2] The system cannot find
// the file specified: '<program>'" on Windows, "[Errno 2] No such file or directory:
// '<program>'" on the stand-in.
std::u16string program_not_found_text(const std::u16string& program);

// Why a program file cannot be run, when the system can tell without starting it (the
// stand-in: no execute permission; Windows: no program image, "[WinError 193] ..."); empty
// when it cannot.
std::u16string program_refusal_text(const std::u16string& path);

#ifdef _WIN32
// Hands the hidden-start options to a CreateProcessW call that is about to be made: the
// creation flags are added, and the start-up record (a STARTUPINFOW, as the process-start
// modifier hands it over; kept opaque here so that this header needs no Windows header)
// gets the show-window flag and state.
void apply_hidden_start_options(const HiddenStartOptions& options, unsigned long* creation_flags,
                                void* startup_info);
#endif

// A started child together with every process it starts, so that a time-out can end them
// all. On Windows the child is made suspended (creation_flags()), put into a job object by
// adopt() and only then let run: a grandchild started in its first instant is in the job
// as well. On the stand-in the child makes a process group of its own (enter_in_child())
// and the group is signalled. The job has no kill-on-close: a process meant to outlive the
// command (a relaunched program) is left alone when the command ends normally.
class ProcessTree {
public:
    ProcessTree() = default;
    ~ProcessTree();
    ProcessTree(const ProcessTree&) = delete;
    ProcessTree& operator=(const ProcessTree&) = delete;

    // The creation flags every child of a tree starts with: CREATE_SUSPENDED on Windows,
    // 0 on the stand-in.
    static std::uint32_t creation_flags();

    // Run in the child between fork and exec on the stand-in (async-signal-safe); the
    // Windows side does nothing here.
    static void enter_in_child();

    // Takes the started child into the tree and lets it run. False, with the reason, when
    // the child could not be let run: it has then been ended. A job that cannot be made or
    // joined only costs the tree kill (kill() then ends nothing but what the caller ends).
    bool adopt(std::uint32_t pid, std::u16string* error);

    // Ends every process of the tree.
    void kill();

private:
    std::uintptr_t job_ = 0;  // the job object's handle (Windows)
    std::uint32_t pid_ = 0;
};

}  // namespace keelgate::platform
