#pragma once
// Helpers of the package operations shared with their tests only.

#include "core/app_actions.h"
#include "core/scanning/models.h"

#include <QString>

#include <optional>
#include <utility>

namespace keelgate {

namespace app_actions {

// The source to act through and its package identifier: the primary source when the
// application has an identifier there, else the first of "winget", "chocolatey" it has.
std::optional<std::pair<QString, QString>> pick_source(const MergedApp& app, const QString& primary_source);

// The time limit a command gets when none is given.
int timeout_for(const Command& command);
// Whether the command's windows are hidden: only unattended package-manager commands.
bool hides_window(const Command& command);

// The line to hand to process creation for a registered command line. An unquoted
// program path with blanks ("C:\Program Files\App\uninst.exe /S") would make Windows try
// "C:\Program.exe" first: the longest leading part naming an existing ".exe" file is
// quoted, the rest kept as written. A quoted path, or a line where no such file is
// found, stays as it is.
QString quote_program_path(const QString& command_line);

// Runs a command and turns its end into an ActionResult. `timeout_seconds` overrides
// the command's own limit (tests).
ActionResult run_action_command(const Command& command, std::optional<int> timeout_seconds = std::nullopt);

}  // namespace app_actions

}  // namespace keelgate
