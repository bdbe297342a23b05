#include "utils/errors.h"

#include <cstring>

namespace keelgate {

QString os_error_text(int errno_value, const QString& path) {
    QString text = QStringLiteral("[Errno %1] %2").arg(errno_value).arg(QString::fromLocal8Bit(std::strerror(errno_value)));
    if (!path.isEmpty()) text += QStringLiteral(": '%1'").arg(path);
    return text;
}

}  // namespace keelgate
