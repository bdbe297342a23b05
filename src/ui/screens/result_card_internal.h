#pragma once
// Helpers of the search result cards shared with their tests only.

#include <QString>

namespace keelgate {

namespace search_apps_screen {

// Whether an application of the last finished scan had the name signature of `name`
// (reads the installed index at every call). Never for an empty name, nor for a name
// whose signature is empty ("()"): that would match nothing real.
bool _is_already_installed(const QString& name);

}  // namespace search_apps_screen

}  // namespace keelgate
