// The OS error raised to the callers that are meant to see a file or system failure.

#include "utils/errors.h"

#include <cstring>

namespace keelgate {

QString os_error_text(int errno_value, const QString& path) {
    QString text = QStringLiteral("[Errno %1] %2").arg(errno_value).arg(QString::fromLocal8Bit(std::strerror(errno_value)));
    if (!path.isEmpty()) text += QStringLiteral(": '%1'").arg(path);
    return text;
}

}  // namespace keelgate
