#pragma once
// Helpers of the style sheet shared with its tests only.

#include <QString>

namespace keelgate {

namespace theme {

// A path as a quoted style-sheet url: url("...") with \ and " escaped.
QString quoted_url(const QString& path);

}  // namespace theme

}  // namespace keelgate
