#pragma once
// The program's start-up, from reading the settings to the end of the event loop: what
// main() runs, and what the start-up benchmark runs with a hook on the first frame.

#include <functional>

namespace keelgate {

class MainWindow;

struct StartupHooks {
    // Called once, right after the main window was asked to show.
    std::function<void(MainWindow&)> on_window_shown;
    // Called once, from the event loop, when the main window has painted its first frame
    // (before the start-up check for the package managers begins).
    std::function<void(MainWindow&)> on_first_frame;
    // Called once, from the event loop, when the start-up check for the package managers
    // has ended and its outcome has been applied.
    std::function<void(MainWindow&)> on_startup_check_ended;
};

// Runs the whole program and returns its exit code. Call once, from main(), on the
// thread that main() runs on.
int run_program(int& argc, char** argv, const StartupHooks& hooks = {});

}  // namespace keelgate
