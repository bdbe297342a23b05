#pragma once
// The one style sheet of the application.

#include <QString>

namespace keelgate {

// The whole application style sheet. Reports no failure.
QString build_stylesheet();

}  // namespace keelgate
