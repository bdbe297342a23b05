#pragma once
// Helpers of the interface language shared with its tests only.

#include <QString>

#include <memory>
#include <vector>

class QTranslator;

namespace keelgate {

namespace i18n {

// The rules of detect_system_language() for one locale name ("pt_PT", "en_US", "C", "").
QString detect_language_for_locale(const QString& locale_name);
// The Qt code for a language code, through kQtBaseTranslationFallback.
QString qt_base_code(const QString& language);
// "resources/translations" in the program folder, absolute with links resolved.
QString translations_dir();
// The translators the last switch installed, in installation order.
const std::vector<std::unique_ptr<QTranslator>>& loaded_translators();

// For tests, whose binaries do not lie beside the catalogues: the folder that
// translations_dir() gives while set; an empty text restores the program folder's.
void set_translations_dir_override(const QString& folder);

}  // namespace i18n

}  // namespace keelgate
