#pragma once
// Time-limit tests without a race against the start of the child.
//
// A test that wants to see what a child did before its time limit ended it (a call it
// recorded, a grandchild it started) cannot know how long the child takes to get that far
// on a busy machine. run_until_started() runs the attempt with a short limit first and,
// when the child had not got far enough before it was ended, again with twice the limit,
// and so on: a slow machine makes the test take longer, never fail.
//
//   const int limit = run_until_started(2, [&](int seconds) { result = run_action_command(command, seconds); },
//                                       [&] { return QFileInfo::exists(pid_file); });

#include <functional>

namespace keelgate::testing {

// Calls attempt(limit) with limit = first_seconds, 2 * first_seconds, ... until started()
// holds after an attempt or the limit passed at most_seconds. Returns the limit of the
// last attempt (0 when none got far enough).
inline int run_until_started(int first_seconds, const std::function<void(int)>& attempt, const std::function<bool()>& started,
                             int most_seconds = 64) {
    for (int seconds = first_seconds; seconds <= most_seconds; seconds *= 2) {
        attempt(seconds);
        if (started()) return seconds;
    }
    return 0;
}

}  // namespace keelgate::testing
