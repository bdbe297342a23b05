#pragma once
// Package identifiers that may be put on a package manager's command line. An identifier
// comes from a tool's own output or from a favourites file the user imported; one that
// starts with "-" or "/" would reach winget or choco as an option, and one with control
// characters is no identifier at all. Every command built from an identifier asks here first.

#include <QString>

namespace keelgate {

// Whether `id` may stand as the package on a command line: not empty, not starting
// with "-" or "/", no control characters.
bool is_safe_package_id(const QString& id);

// is_safe_package_id, and no white space either: the rule for an imported favourite.
bool is_plain_package_id(const QString& id);

}  // namespace keelgate
