#pragma once
// Whether the process runs with administrator rights, and the elevated relaunch of
// the program through the shell's "runas" verb. Every failure is a logged warning and
// the answer false, so start-up goes on unelevated.

#include <QString>
#include <QStringList>

namespace keelgate {

// True when the process runs with administrator rights.
bool is_running_as_admin();
// True when an elevated copy of the program, with the same arguments, was started.
bool relaunch_as_admin();

namespace elevation {
// The shell's parameter text: each argument unchanged between double quotes (nothing
// escaped inside), joined by single blanks; empty without arguments.
QString _build_parameters(const QStringList& args);
}  // namespace elevation

}  // namespace keelgate
