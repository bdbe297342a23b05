// The check that a package identifier may be put on a package manager's command line.

#include "core/package_ids.h"

#include "utils/text.h"

namespace keelgate {

bool is_safe_package_id(const QString& id) {
    if (id.isEmpty() || id.front() == QLatin1Char('-') || id.front() == QLatin1Char('/')) return false;
    for (const QChar c : id) {
        if (c.category() == QChar::Other_Control) return false;
    }
    return true;
}

bool is_plain_package_id(const QString& id) {
    if (!is_safe_package_id(id)) return false;
    for (const char32_t c : id.toUcs4()) {
        if (text::is_space(c)) return false;
    }
    return true;
}

}  // namespace keelgate
