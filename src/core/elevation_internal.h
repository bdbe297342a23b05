#pragma once
// Helpers of the elevated relaunch shared with their tests only.

#include <QString>
#include <QStringList>

namespace keelgate {

namespace elevation {
// The arguments the elevated copy is given, out of those the program got. The program has
// no options of its own: an argument that starts with "-" is Qt's (or meant for it) and
// stays behind, with the value that follows the options of Qt that take one. Handed on to
// a process with administrator rights, "-platformpluginpath" would load a plugin that any
// unprivileged program starting this one chose.
QStringList relaunch_arguments(const QStringList& args);
// The shell's parameter text: the arguments joined by the Windows quoting rules, so the
// elevated copy splits them back as they were; empty without arguments.
QString build_parameters(const QStringList& args);
}  // namespace elevation

}  // namespace keelgate
