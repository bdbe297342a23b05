// The OS-error wording of a failed C library call on Linux.

#include "platform/posix/errno_text.h"

#include <QString>

#include <cstring>

namespace keelgate::platform {

std::u16string errno_text(int errno_value, const std::u16string& path) {
    QString text = QStringLiteral("[Errno %1] %2").arg(errno_value).arg(QString::fromLocal8Bit(std::strerror(errno_value)));
    if (!path.empty()) text += QStringLiteral(": '%1'").arg(QString::fromStdU16String(path));
    return text.toStdU16String();
}

}  // namespace keelgate::platform
