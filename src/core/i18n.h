#pragma once
// The interface language: turns the language setting ("auto" or a language code) into
// one supported code, installs that language's catalogues into the application, and
// takes the previous language's catalogues out again. The catalogues: the program's own
// "tarvello_<code>.qm" beside the program (for English too: the singular forms of the
// counted texts), Qt's "qtbase_<code>", and, for a language that Qt has none for, the
// program's "tarvello_qt_<code>.qm" with the Qt texts the program shows.
// GUI thread only; the module state has no lock.

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QCoreApplication;
class QTranslator;

namespace keelgate {

// The 14 supported language codes, in their fixed order. Membership is exact and
// case-sensitive.
inline constexpr std::array<const char*, 14> SUPPORTED_LANGUAGES = {
    "en", "it", "fr", "de", "pt_BR", "es", "es_419", "ja", "ru", "tr", "id", "zh_CN", "ko", "sv"};
// The source language: the fall-back of every rule, and the one language for which only
// the program's own catalogue is installed (Qt's texts are English already).
inline constexpr char DEFAULT_LANGUAGE[] = "en";

bool is_supported_language(const QString& code);

// The supported language that matches the system locale (QLocale::system().name()).
QString detect_system_language();
// "auto" follows the system locale; a supported code is kept; anything else is a
// warning and "en".
QString resolve_language(const QString& configured);
// Installs the catalogues of one language into the application and hands back the
// translators installed, in that order: the program's catalogue, Qt's, the program's
// catalogue of Qt texts; each only when found. Releasing a translator takes it out of
// the application again.
std::vector<std::unique_ptr<QTranslator>> apply_language(QCoreApplication* app, const QString& language);
// Removes the translators of the previous switch, resolves the setting, installs the
// result and returns the code applied (always a supported one).
QString switch_language(QCoreApplication* app, const QString& configured);

namespace i18n {

// Country codes for which a Spanish system locale means Latin-American Spanish.
inline constexpr std::array<const char*, 19> kLatinAmericanSpanishCountries = {
    "AR", "BO", "CL", "CO", "CR", "CU", "DO", "EC", "GT", "HN",
    "MX", "NI", "PA", "PE", "PR", "PY", "SV", "UY", "VE"};
// Language code -> the code in the name of Qt's base catalogue; other codes unchanged.
inline constexpr std::array<std::pair<const char*, const char*>, 1> kQtBaseTranslationFallback = {{
    {"es_419", "es"}}};

}  // namespace i18n

}  // namespace keelgate
