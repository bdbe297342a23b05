// The interface language: the setting resolved to a supported code and its catalogues installed.

#include "core/i18n.h"
#include "core/i18n_internal.h"

#include "core/logger.h"
#include "utils/paths.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <algorithm>

namespace keelgate {

namespace {

// Turns a language setting into one supported code and keeps that language's catalogues installed
// in the application. switch_language drops the previous translators, resolves the setting
// (through the system locale for "auto") and passes the code to apply_language, which tries up to
// three catalogue files and returns the translators it installed. Whoever holds that vector
// decides how long the translations last; switch_language stores it in a function-local static,
// which loaded_translators exposes. A catalogue that is missing or does not load does not stop the
// switch: the others are still tried.
Logger& log() { return get_logger(QStringLiteral("core.i18n")); }

// Translators installed by the last switch; each lives exactly as long as it is held here.
std::vector<std::unique_ptr<QTranslator>>& current_translators() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

QString& translations_dir_override() {
    static QString folder;
    return folder;
}

// N is deduced, so the language list and the shorter country list share this one exact,
// case-sensitive search.
template <std::size_t N>
bool contains(const std::array<const char*, N>& list, const QString& value) {
    return std::any_of(list.begin(), list.end(), [&](const char* item) { return value == QLatin1String(item); });
}

}  // namespace

bool is_supported_language(const QString& code) { return contains(SUPPORTED_LANGUAGES, code); }

namespace i18n {

QString detect_language_for_locale(const QString& locale_name) {
    const QString def = QString::fromLatin1(DEFAULT_LANGUAGE);
    // Returns before any logging; a name such as "_US", which is not empty but has no language
    // part, reaches the last log line instead.
    if (locale_name.isEmpty()) return def;

    const QStringList pieces = locale_name.split(QLatin1Char('_'));
    const QString language = text::lower(pieces.value(0));
    // Upper case matches the spelling of the country table: "es_mx" gives "MX" and so es_419,
    // while "es" alone gives no country and stays es.
    const QString country = pieces.size() > 1 ? pieces.at(1).toUpper() : QString();

    if (language == QLatin1String("pt")) {
        log().info("Lingua di sistema rilevata: portoghese (%s) -> 'pt_BR'", locale_name);
        return QStringLiteral("pt_BR");
    }
    if (language == QLatin1String("es")) {
        if (contains(kLatinAmericanSpanishCountries, country)) {
            log().info("Lingua di sistema rilevata: spagnolo (%s) -> 'es_419'", locale_name);
            return QStringLiteral("es_419");
        }
        log().info("Lingua di sistema rilevata: spagnolo (%s) -> 'es'", locale_name);
        return QStringLiteral("es");
    }
    // The country is not looked at, so "zh_TW" gives zh_CN too.
    if (language == QLatin1String("zh")) {
        log().info("Lingua di sistema rilevata: cinese (%s) -> 'zh_CN'", locale_name);
        return QStringLiteral("zh_CN");
    }
    // Only the lower-case language part is tested: "de_AT" matches as "de", but a code with a
    // suffix such as "pt_BR" or "zh_CN" can never match here, which is why those languages have
    // their own branches above.
    if (is_supported_language(language)) {
        log().info("Lingua di sistema rilevata: '%s'", language);
        return language;
    }
    log().info("Lingua di sistema '%s' non supportata, uso il default '%s'",
               language.isEmpty() ? QStringLiteral("sconosciuta") : language, def);
    return def;
}

QString qt_base_code(const QString& language) {
    // With the present table "es_419" becomes "es", and "pt_BR" passes through unchanged.
    for (const auto& [code, qt_code] : kQtBaseTranslationFallback) {
        if (language == QLatin1String(code)) return QString::fromLatin1(qt_code);
    }
    return language;
}

QString translations_dir() {
    if (!translations_dir_override().isEmpty()) return translations_dir_override();
    const QString program = program_dir();
    QString resolved = QFileInfo(program).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; the absolute path then still
    // gives a usable name for the warnings.
    if (resolved.isEmpty()) resolved = QFileInfo(program).absoluteFilePath();
    return QDir(resolved).filePath(QStringLiteral("resources/translations"));
}

const std::vector<std::unique_ptr<QTranslator>>& loaded_translators() { return current_translators(); }

void set_translations_dir_override(const QString& folder) { translations_dir_override() = folder; }

}  // namespace i18n

QString detect_system_language() { return i18n::detect_language_for_locale(QLocale::system().name()); }

QString resolve_language(const QString& configured) {
    // The match is exact: "Auto" is no supported code either, so it ends in the warning and "en".
    if (configured == QLatin1String("auto")) return detect_system_language();
    if (is_supported_language(configured)) return configured;
    log().warning("Lingua configurata '%s' non valida, uso '%s'", configured, DEFAULT_LANGUAGE);
    return QString::fromLatin1(DEFAULT_LANGUAGE);
}

std::vector<std::unique_ptr<QTranslator>> apply_language(QCoreApplication* app, const QString& language) {
    std::vector<std::unique_ptr<QTranslator>> installed;
    QString code = language;
    // switch_language passes a resolved code, but other callers may not; the check comes first
    // because the code becomes part of the file names below.
    if (!is_supported_language(code)) {
        log().warning("Lingua '%s' non supportata, fallback a inglese", code);
        code = QString::fromLatin1(DEFAULT_LANGUAGE);
    }
    const QDir folder(i18n::translations_dir());

    // The program's own catalogue, loaded by its full path. The English one holds only the
    // counted texts, whose singular forms it gives.
    const QString file_name = QStringLiteral("tarvello_%1.qm").arg(code);
    const QString file_path = folder.filePath(file_name);
    if (!QFileInfo::exists(file_path)) {
        log().warning("File di traduzione mancante (%s)", file_name);
    } else {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file_path)) {
            // An installed catalogue without messages makes installTranslator() answer
            // false, yet it is installed all the same.
            app->installTranslator(translator.get());
            // Only ownership moves; the translator stays at the address the application was given.
            // Installing must come first, as the moved-from pointer is null.
            installed.push_back(std::move(translator));
        } else {
            log().warning("Impossibile caricare la traduzione '%s'", file_name);
        }
    }
    // Qt's own texts are English already.
    if (code == QLatin1String(DEFAULT_LANGUAGE)) return installed;

    // Qt's base catalogue, with Qt's own rules for the suffix and shorter names.
    auto qt_translator = std::make_unique<QTranslator>();
    const QString qt_folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString qt_code = i18n::qt_base_code(code);
    const bool qt_loaded = qt_translator->load(QStringLiteral("qtbase_") + qt_code, qt_folder);
    if (qt_loaded) {
        app->installTranslator(qt_translator.get());
        installed.push_back(std::move(qt_translator));
    }

    // The program's catalogue of the Qt texts it shows, for a language that Qt's catalogues
    // lack. Installed after Qt's, it is asked first.
    bool qt_texts_loaded = false;
    // Built from the language code, not from qt_code: for es_419 Qt's file is looked up as "es",
    // this one as "es_419".
    const QString qt_texts_name = QStringLiteral("tarvello_qt_%1.qm").arg(code);
    const QString qt_texts_path = folder.filePath(qt_texts_name);
    if (QFileInfo::exists(qt_texts_path)) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(qt_texts_path)) {
            app->installTranslator(translator.get());
            installed.push_back(std::move(translator));
            qt_texts_loaded = true;
        } else {
            log().warning("Impossibile caricare la traduzione '%s'", qt_texts_name);
        }
    }
    // One of the two is enough, so a language served by the program's own Qt texts gives no
    // warning about Qt's catalogue.
    if (!qt_loaded && !qt_texts_loaded) {
        log().warning("Traduzione base di Qt non trovata per '%s' (cercata in %s)", qt_code, QDir::toNativeSeparators(qt_folder));
    }

    if (!installed.empty()) {
        log().info("Lingua applicata: '%s' (%d translator installati)", code, installed.size());
    }
    return installed;
}

QString switch_language(QCoreApplication* app, const QString& configured) {
    auto& current = current_translators();
    // The old translators leave before the new ones arrive, so while apply_language runs no text
    // is answered in the previous language.
    for (const auto& translator : current) QCoreApplication::removeTranslator(translator.get());
    current.clear();
    const QString language = resolve_language(configured);
    // Keeping the result is what keeps the language: translators released here would leave the
    // application at once.
    current = apply_language(app, language);
    return language;
}

}  // namespace keelgate
