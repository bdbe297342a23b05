#pragma once
// The program's start-up, from reading the settings to the end of the event loop: what
// main() runs, and what the start-up benchmark runs with a hook on the first frame.

#include <functional>

namespace keelgate {

class MainWindow;

struct StartupHooks {
    // Called once, from the event loop, when the main window has painted its first frame
    // (before the start-up check for the package managers).
    std::function<void(MainWindow&)> on_first_frame;
};

// Runs the whole program and returns its exit code. Call once, from main(), on the
// thread that main() runs on.
int run_program(int& argc, char** argv, const StartupHooks& hooks = {});

}  // namespace keelgate
