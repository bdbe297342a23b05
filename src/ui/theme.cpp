#include "ui/theme.h"

namespace keelgate {

QString build_stylesheet() {
    // The palette and the rules come with the desktop shell.
    return QString();
}

}  // namespace keelgate
