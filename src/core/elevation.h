#pragma once
// Whether the process runs with administrator rights, and the elevated relaunch of
// the program through the shell's "runas" verb. Every failure is a logged warning and
// the answer false, so start-up goes on unelevated.

namespace keelgate {

// True when the process runs with administrator rights.
bool is_running_as_admin();
// True when an elevated copy of the program, with the same arguments, was started.
bool relaunch_as_admin();

}  // namespace keelgate
