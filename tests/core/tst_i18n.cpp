// The interface language: locale resolution, the setting, and the catalogues that a
// switch installs into and removes from the application.

#include "core/i18n.h"
#include "core/i18n_internal.h"
#include "core/logger.h"
#include "support/log_reading.h"
#include "utils/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace keelgate;
using keelgate::testing::LogWatch;

namespace {

// The catalogues built beside the program.
QString built_translations_dir() {
    // The macro is pasted into QStringLiteral, so it has to be a string literal holding the
    // program's path. absolutePath() drops the file name, which leaves the folder of the program
    // and not that of this test's own executable.
    return QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/resources/translations");
}

// Asks the Qt the test runs with, so the expected paths and the check for absent qtbase files
// follow the machine and not a fixed folder.
QString qt_translations_dir() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

// A text of Qt's own that its Italian catalogue translates.
QString qt_cancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

// A counted text of the program, for one count.
QString applications_found(int count) {
    // The null argument is the disambiguation, and count fills %n and picks the plural form. With
    // no catalogue that knows the text, Qt only puts the number into the source, so 1 gives "1
    // applications found | {1} to update". The {1} is no marker of translate() and passes through.
    return QCoreApplication::translate("InstalledAppsScreen", "%n applications found | {1} to update", nullptr, count);
}

// Keeps the order of the vector, because the tests compare it as the order of installation: Qt
// asks the translator installed last first. Only bare file names are returned, so the same
// expectation holds for the built folder and for a temporary one.
QStringList file_names(const std::vector<std::unique_ptr<QTranslator>>& translators) {
    QStringList names;
    for (const auto& translator : translators) names << QFileInfo(translator->filePath()).fileName();
    return names;
}

// Create the watch after a test's preparation: the tests that first switch language or use an
// empty folder expect no lines from those steps in lines().
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.i18n")); }

}  // namespace

// The tests share two pieces of global state: the translators installed in the application and the
// override of the catalogue folder. init() and cleanup() set both around every test function and
// every data row, so a test may change them freely but can't rely on what an earlier one left.
class TestI18n : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Logging is set up before the first watch is made. The check for the Italian catalogue comes
    // here because Qt Test runs no test function once initTestCase() has failed, so a build
    // without catalogues gives one clear failure instead of many odd ones.
    void initTestCase() {
        setup_logging(true);
        QVERIFY(QFileInfo::exists(built_translations_dir() + QStringLiteral("/tarvello_it.qm")));
    }

    // Runs again for each data row, which undoes an override that the previous test pointed at its
    // own folder.
    void init() { i18n::set_translations_dir_override(built_translations_dir()); }

    // Switches first and drops the override second, so the switch doesn't look in the folder of
    // the running test program. After a test with a temporary folder the override still names that
    // folder, which went away with the test's local variables. The switch then finds no catalogue,
    // but it still takes out the set that was loaded.
    void cleanup() {
        switch_language(QCoreApplication::instance(), QStringLiteral("en"));
        i18n::set_translations_dir_override(QString());
    }

    void language_codes() {
        // Maps a code of the program to the one in the name of Qt's file. Only es_419 changes
        // among these three, to "es"; pt_BR and zh_CN exist under the same code on both sides.
        QCOMPARE(i18n::qt_base_code(QStringLiteral("es_419")), QStringLiteral("es"));
        QCOMPARE(i18n::qt_base_code(QStringLiteral("pt_BR")), QStringLiteral("pt_BR"));
        QCOMPARE(i18n::qt_base_code(QStringLiteral("zh_CN")), QStringLiteral("zh_CN"));
        QVERIFY(is_supported_language(QStringLiteral("es_419")));
        // The check compares the exact spelling: "ES" and "pt_br" fail although "es" and "pt_BR"
        // are codes of the program. A caller with a locale name has to go through the detection,
        // which does ignore letter case.
        QVERIFY(!is_supported_language(QStringLiteral("ES")));
        QVERIFY(!is_supported_language(QStringLiteral("pt_br")));
        QVERIFY(!is_supported_language(QString()));
    }

    // Each row gives a locale name, the code it must resolve to and the one log line it must
    // cause. An empty third column stands for no line at all.
    void locale_resolution_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("line");

        // European Portuguese has no catalogue of its own and takes the Brazilian one. The line
        // names both the locale as given and the code chosen, because the two differ.
        QTest::newRow("pt_PT") << "pt_PT" << "pt_BR" << "INFO Lingua di sistema rilevata: portoghese (pt_PT) -> 'pt_BR'";
        QTest::newRow("pt_BR") << "pt_BR" << "pt_BR" << "INFO Lingua di sistema rilevata: portoghese (pt_BR) -> 'pt_BR'";
        // Spanish is split by country: Mexico, Argentina and Puerto Rico go to es_419, while Spain
        // goes to es.
        QTest::newRow("es_MX") << "es_MX" << "es_419" << "INFO Lingua di sistema rilevata: spagnolo (es_MX) -> 'es_419'";
        QTest::newRow("es_AR") << "es_AR" << "es_419" << "INFO Lingua di sistema rilevata: spagnolo (es_AR) -> 'es_419'";
        QTest::newRow("es_PR") << "es_PR" << "es_419" << "INFO Lingua di sistema rilevata: spagnolo (es_PR) -> 'es_419'";
        QTest::newRow("es_ES") << "es_ES" << "es" << "INFO Lingua di sistema rilevata: spagnolo (es_ES) -> 'es'";
        // The United States isn't counted with the Latin American countries, and Spanish without a
        // country gets the same plain "es".
        QTest::newRow("es_US") << "es_US" << "es" << "INFO Lingua di sistema rilevata: spagnolo (es_US) -> 'es'";
        QTest::newRow("es") << "es" << "es" << "INFO Lingua di sistema rilevata: spagnolo (es) -> 'es'";
        // Chinese ends in zh_CN for each of the three countries listed, Taiwan and Hong Kong
        // included.
        QTest::newRow("zh_TW") << "zh_TW" << "zh_CN" << "INFO Lingua di sistema rilevata: cinese (zh_TW) -> 'zh_CN'";
        QTest::newRow("zh_CN") << "zh_CN" << "zh_CN" << "INFO Lingua di sistema rilevata: cinese (zh_CN) -> 'zh_CN'";
        QTest::newRow("zh_HK") << "zh_HK" << "zh_CN" << "INFO Lingua di sistema rilevata: cinese (zh_HK) -> 'zh_CN'";
        // The plain rule looks at the language alone, so en_GB gives "en", and its log line leaves
        // the country out.
        QTest::newRow("en_GB") << "en_GB" << "en" << "INFO Lingua di sistema rilevata: 'en'";
        QTest::newRow("it_IT") << "it_IT" << "it" << "INFO Lingua di sistema rilevata: 'it'";
        QTest::newRow("sv_FI") << "sv_FI" << "sv" << "INFO Lingua di sistema rilevata: 'sv'";
        // A language without a catalogue gives English and not a related language: nb isn't led to
        // sv. The line shows the language part in lower case, which is why the locale "C" is
        // reported as 'c'.
        QTest::newRow("nb_NO") << "nb_NO" << "en" << "INFO Lingua di sistema 'nb' non supportata, uso il default 'en'";
        QTest::newRow("C") << "C" << "en" << "INFO Lingua di sistema 'c' non supportata, uso il default 'en'";
        // An empty name is answered with English before anything is logged, unlike "_US" below,
        // which has a country but no language and is reported.
        QTest::newRow("empty") << "" << "en" << "";
        // Letter case of the name does not matter; pieces after the country are ignored.
        QTest::newRow("IT_it") << "IT_it" << "it" << "INFO Lingua di sistema rilevata: 'it'";
        // The country is compared without regard to case, yet the log keeps the name as it was
        // given, "es_mx".
        QTest::newRow("es_mx") << "es_mx" << "es_419" << "INFO Lingua di sistema rilevata: spagnolo (es_mx) -> 'es_419'";
        QTest::newRow("es_ES_x") << "es_ES_x" << "es" << "INFO Lingua di sistema rilevata: spagnolo (es_ES_x) -> 'es'";
        // The middle piece is a script here and not a country. It changes nothing, since "sr"
        // alone already decides that the language isn't supported.
        QTest::newRow("sr_Latn_RS") << "sr_Latn_RS" << "en" << "INFO Lingua di sistema 'sr' non supportata, uso il default 'en'";
        // A composite code is never matched by the plain rule.
        QTest::newRow("no language") << "_US" << "en"
                                     << "INFO Lingua di sistema 'sconosciuta' non supportata, uso il default 'en'";
    }

    // The watch is made before the call and compared as a whole list, so a second line would fail
    // the test as surely as a missing one.
    void locale_resolution() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QFETCH(QString, line);
        const LogWatch log = watch();
        QCOMPARE(i18n::detect_language_for_locale(locale), expected);
        QCOMPARE(log.lines(), line.isEmpty() ? QStringList() : QStringList{line});
    }

    // The language of the machine isn't known in advance, so the expected value is worked out from
    // QLocale::system() through the function tested above. The support check holds on any machine,
    // because an unknown language ends in English.
    void system_language_follows_the_system_locale() {
        const QString expected = i18n::detect_language_for_locale(QLocale::system().name());
        QCOMPARE(detect_system_language(), expected);
        QVERIFY(is_supported_language(expected));
    }

    // A setting is stricter than a system locale: it has to be one of the exact codes.
    void resolve_setting_data() {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("es_419") << "es_419" << "es_419" << QStringList();
        QTest::newRow("it") << "it" << "it" << QStringList();
        QTest::newRow("en") << "en" << "en" << QStringList();
        QTest::newRow("ES") << "ES" << "en" << QStringList{"WARNING Lingua configurata 'ES' non valida, uso 'en'"};
        // No nearest match is tried: "fr_FR" isn't cut down to "fr" as a system locale would be,
        // it gives English and a warning.
        QTest::newRow("fr_FR") << "fr_FR" << "en" << QStringList{"WARNING Lingua configurata 'fr_FR' non valida, uso 'en'"};
        QTest::newRow("PT_BR") << "PT_BR" << "en" << QStringList{"WARNING Lingua configurata 'PT_BR' non valida, uso 'en'"};
        // An empty setting is warned about, whereas an empty locale name was silent.
        QTest::newRow("empty") << "" << "en" << QStringList{"WARNING Lingua configurata '' non valida, uso 'en'"};
        // Only the lower-case "auto" is the keyword. With a capital it's treated like any other
        // unknown code.
        QTest::newRow("Auto") << "Auto" << "en" << QStringList{"WARNING Lingua configurata 'Auto' non valida, uso 'en'"};
    }

    void resolve_setting() {
        QFETCH(QString, configured);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        const LogWatch log = watch();
        QCOMPARE(resolve_language(configured), expected);
        QCOMPARE(log.lines(), lines);
    }

    void resolve_auto_follows_the_system() {
        QCOMPARE(resolve_language(QStringLiteral("auto")), detect_system_language());
    }

    void translations_dir_lies_in_the_program_folder() {
        // Takes out the override that init() has set, so that the real rule for the folder is what
        // gets tested.
        i18n::set_translations_dir_override(QString());
        // canonicalFilePath() resolves links and relative parts, and the result of
        // translations_dir() must match that form.
        const QString program = QFileInfo(program_dir()).canonicalFilePath();
        QCOMPARE(i18n::translations_dir(), program + QStringLiteral("/resources/translations"));
        QVERIFY(QFileInfo(i18n::translations_dir()).isAbsolute());
    }

    void apply_italian_installs_both_catalogues() {
        // Makes sure no translator is left from before; otherwise the check after the inner block
        // would prove nothing.
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
        const LogWatch log = watch();
        {
            // The vector owns the translators, and a QTranslator leaves the application in its
            // destructor. The caller has to hold the vector as long as the language is to stay,
            // which is what the inner block shows.
            const auto translators = apply_language(QCoreApplication::instance(), QStringLiteral("it"));
            QCOMPARE(translators.size(), std::size_t(2));
            // The program's catalogue comes first and Qt's second. Later tests and the lookup
            // order depend on these positions.
            QCOMPARE(QFileInfo(translators[0]->filePath()).fileName(), QStringLiteral("tarvello_it.qm"));
            QCOMPARE(QFileInfo(translators[1]->filePath()).fileName(), QStringLiteral("qtbase_it.qm"));
            QCOMPARE(qt_cancel(), QStringLiteral("Annulla"));
            QCOMPARE(log.lines(), QStringList{"INFO Lingua applicata: 'it' (2 translator installati)"});
        }
        // Released translators leave the application.
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
    }

    void apply_latin_american_spanish_uses_qt_spanish() {
        const auto translators = apply_language(QCoreApplication::instance(), QStringLiteral("es_419"));
        QCOMPARE(translators.size(), std::size_t(2));
        // The two names use different codes: the program's file keeps es_419, Qt's file is found
        // through qt_base_code() as "es".
        QCOMPARE(QFileInfo(translators[0]->filePath()).fileName(), QStringLiteral("tarvello_es_419.qm"));
        QCOMPARE(QFileInfo(translators[1]->filePath()).fileName(), QStringLiteral("qtbase_es.qm"));
    }

    // English installs the program's catalogue alone, and quietly: it gives the singular
    // of the counted texts, whose source texts are the plural.
    void apply_english_installs_its_singular_forms() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        i18n::set_translations_dir_override(empty.path());
        // cleanup() of an earlier test may have left the English catalogue installed. A switch
        // with the empty folder takes it out, so the next line sees the bare source text.
        switch_language(QCoreApplication::instance(), QStringLiteral("en"));
        QCOMPARE(applications_found(1), QStringLiteral("1 applications found | {1} to update"));
        i18n::set_translations_dir_override(built_translations_dir());

        // Made after the switch above, whose warning about the missing catalogue would otherwise
        // count here.
        const LogWatch log = watch();
        const auto translators = apply_language(QCoreApplication::instance(), QStringLiteral("en"));
        QCOMPARE(file_names(translators), QStringList{"tarvello_en.qm"});
        QCOMPARE(applications_found(1), QStringLiteral("1 application found | {1} to update"));
        QCOMPARE(applications_found(2), QStringLiteral("2 applications found | {1} to update"));
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
        // English is the one language applied without an "applicata" line.
        QCOMPARE(log.lines(), QStringList());
    }

    void apply_english_without_its_catalogue() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        i18n::set_translations_dir_override(empty.path());
        const LogWatch log = watch();
        QVERIFY(apply_language(QCoreApplication::instance(), QStringLiteral("en")).empty());
        // There's just one warning. No Qt catalogue is looked for in the case of English, whose Qt
        // texts are the source texts themselves.
        QCOMPARE(log.lines(), QStringList{"WARNING File di traduzione mancante (tarvello_en.qm)"});
    }

    void apply_unsupported_code_falls_back_to_english() {
        const LogWatch log = watch();
        // The locale detection turns pt_PT into pt_BR, but apply_language() wants an exact code
        // and falls back to English. The returned vector is a temporary and takes its translator
        // along at the end of this statement; file_names() has copied the names by then.
        QCOMPARE(file_names(apply_language(QCoreApplication::instance(), QStringLiteral("pt_PT"))), QStringList{"tarvello_en.qm"});
        QCOMPARE(log.lines(), QStringList{"WARNING Lingua 'pt_PT' non supportata, fallback a inglese"});
    }

    // Swedish and Indonesian have no catalogue of Qt's: the program's own catalogue of the
    // Qt texts it shows stands in for it.
    void apply_language_without_qt_catalogue_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("details");
        QTest::newRow("sv") << "sv" << "Avbryt" << "&Ja" << "Visa detaljer...";
        QTest::newRow("id") << "id" << "Batal" << "&Ya" << "Tampilkan Detail...";
    }
    void apply_language_without_qt_catalogue() {
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        QFETCH(QString, yes);
        QFETCH(QString, details);
        // Precondition of the rows: if the installed Qt did bring a file for this language, a
        // third translator would join the list and the comparison below would fail for a reason
        // that isn't the program's.
        QVERIFY(!QFileInfo::exists(QDir(qt_translations_dir()).filePath(QStringLiteral("qtbase_%1.qm").arg(code))));
        const LogWatch log = watch();
        {
            const auto translators = apply_language(QCoreApplication::instance(), code);
            QCOMPARE(file_names(translators),
                     QStringList({QStringLiteral("tarvello_%1.qm").arg(code), QStringLiteral("tarvello_qt_%1.qm").arg(code)}));
            QCOMPARE(qt_cancel(), cancel);
            // The three texts come from two contexts, QPlatformTheme and QMessageBox, and the
            // program's own catalogue has to carry both.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
            QCOMPARE(QCoreApplication::translate("QMessageBox", "Show Details..."), details);
            QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Lingua applicata: '%1' (2 translator installati)").arg(code)});
        }
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
    }

    // With Qt's catalogue in place, the program's catalogue of Qt texts (if any) is
    // installed after it, so that it is asked first.
    void qt_texts_catalogue_comes_after_qt_catalogue() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QFile::copy(built_translations_dir() + QStringLiteral("/tarvello_it.qm"), folder.filePath(QStringLiteral("tarvello_it.qm"))));
        // The Swedish Qt texts are copied under the Italian name so that the answer tells who gave
        // it: qtbase_it says "Annulla", this file says "Avbryt".
        QVERIFY(QFile::copy(built_translations_dir() + QStringLiteral("/tarvello_qt_sv.qm"),
                            folder.filePath(QStringLiteral("tarvello_qt_it.qm"))));
        i18n::set_translations_dir_override(folder.path());
        const auto translators = apply_language(QCoreApplication::instance(), QStringLiteral("it"));
        QCOMPARE(file_names(translators), QStringList({"tarvello_it.qm", "qtbase_it.qm", "tarvello_qt_it.qm"}));
        QCOMPARE(qt_cancel(), QStringLiteral("Avbryt"));
    }

    void apply_with_unreadable_qt_texts_catalogue() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Only the Swedish program catalogue is good in this folder; the Qt texts are replaced by
        // a file that exists but can't be loaded.
        QVERIFY(QFile::copy(built_translations_dir() + QStringLiteral("/tarvello_sv.qm"), folder.filePath(QStringLiteral("tarvello_sv.qm"))));
        QFile broken(folder.filePath(QStringLiteral("tarvello_qt_sv.qm")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no catalogue\r\n");
        broken.close();
        i18n::set_translations_dir_override(folder.path());
        const LogWatch log = watch();
        const auto translators = apply_language(QCoreApplication::instance(), QStringLiteral("sv"));
        QCOMPARE(file_names(translators), QStringList{"tarvello_sv.qm"});
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
        // The order follows the attempts: the broken file is reported, then the fact that no Qt
        // texts were found at all, and last the summary. It counts 1, the translators really
        // installed.
        QCOMPARE(log.lines(),
                 QStringList({QStringLiteral("WARNING Impossibile caricare la traduzione 'tarvello_qt_sv.qm'"),
                              QStringLiteral("WARNING Traduzione base di Qt non trovata per 'sv' (cercata in %1)")
                                  .arg(QDir::toNativeSeparators(qt_translations_dir())),
                              QStringLiteral("INFO Lingua applicata: 'sv' (1 translator installati)")}));
    }

    void apply_with_program_catalogue_missing() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        i18n::set_translations_dir_override(empty.path());
        const LogWatch log = watch();
        const auto translators = apply_language(QCoreApplication::instance(), QStringLiteral("it"));
        // A missing program catalogue doesn't stop the rest: Qt's Italian is still installed, and
        // the summary counts it.
        QCOMPARE(translators.size(), std::size_t(1));
        QCOMPARE(QFileInfo(translators[0]->filePath()).fileName(), QStringLiteral("qtbase_it.qm"));
        QCOMPARE(log.lines(), QStringList({"WARNING File di traduzione mancante (tarvello_it.qm)",
                                           "INFO Lingua applicata: 'it' (1 translator installati)"}));
    }

    void apply_with_both_catalogues_missing() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        i18n::set_translations_dir_override(empty.path());
        const LogWatch log = watch();
        QVERIFY(apply_language(QCoreApplication::instance(), QStringLiteral("id")).empty());
        // Two things are silent here: the absent tarvello_qt_id.qm gets no warning of its own, and
        // with nothing installed there's no summary line.
        QCOMPARE(log.lines(),
                 QStringList({QStringLiteral("WARNING File di traduzione mancante (tarvello_id.qm)"),
                              QStringLiteral("WARNING Traduzione base di Qt non trovata per 'id' (cercata in %1)")
                                  .arg(QDir::toNativeSeparators(qt_translations_dir()))}));
    }

    void apply_with_unreadable_program_catalogue() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile broken(folder.filePath(QStringLiteral("tarvello_it.qm")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no catalogue\r\n");
        broken.close();
        // A folder where the catalogue should be counts as present, and fails to load.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("tarvello_de.qm")));
        i18n::set_translations_dir_override(folder.path());

        const LogWatch log = watch();
        // Held in variables so that both results live to the end of the test. Only file names and
        // log lines are checked, not texts, since the two sets overlap in the application.
        auto italian = apply_language(QCoreApplication::instance(), QStringLiteral("it"));
        QCOMPARE(italian.size(), std::size_t(1));
        QCOMPARE(QFileInfo(italian[0]->filePath()).fileName(), QStringLiteral("qtbase_it.qm"));
        auto german = apply_language(QCoreApplication::instance(), QStringLiteral("de"));
        QCOMPARE(german.size(), std::size_t(1));
        QCOMPARE(log.lines(), QStringList({"WARNING Impossibile caricare la traduzione 'tarvello_it.qm'",
                                           "INFO Lingua applicata: 'it' (1 translator installati)",
                                           "WARNING Impossibile caricare la traduzione 'tarvello_de.qm'",
                                           "INFO Lingua applicata: 'de' (1 translator installati)"}));
    }

    void switch_installs_and_keeps_the_translators() {
        // switch_language() keeps the translators itself, in loaded_translators(), so nothing has
        // to be held here as with apply_language(). It returns the code that took effect.
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("it")), QStringLiteral("it"));
        QCOMPARE(i18n::loaded_translators().size(), std::size_t(2));
        QCOMPARE(qt_cancel(), QStringLiteral("Annulla"));
    }

    void two_switches_leave_one_set() {
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("it")), QStringLiteral("it"));
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("it")), QStringLiteral("it"));
        QCOMPARE(i18n::loaded_translators().size(), std::size_t(2));
        // Loaded anew, not kept.
        QCOMPARE(QFileInfo(i18n::loaded_translators()[0]->filePath()).fileName(), QStringLiteral("tarvello_it.qm"));
        QCOMPARE(QFileInfo(i18n::loaded_translators()[1]->filePath()).fileName(), QStringLiteral("qtbase_it.qm"));
        // Leaving Italian once takes every Italian catalogue out: no copy stayed behind.
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("en")), QStringLiteral("en"));
        // A second copy of qtbase_it left over from the first switch would still answer "Annulla"
        // here.
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
    }

    void switch_to_another_language_replaces_the_set() {
        switch_language(QCoreApplication::instance(), QStringLiteral("it"));
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("de")), QStringLiteral("de"));
        QCOMPARE(i18n::loaded_translators().size(), std::size_t(2));
        QCOMPARE(QFileInfo(i18n::loaded_translators()[0]->filePath()).fileName(), QStringLiteral("tarvello_de.qm"));
        QCOMPARE(QFileInfo(i18n::loaded_translators()[1]->filePath()).fileName(), QStringLiteral("qtbase_de.qm"));
        // Only the absence of the Italian text matters, so the German wording isn't fixed.
        QVERIFY(qt_cancel() != QStringLiteral("Annulla"));
    }

    void switch_to_english_leaves_only_its_own() {
        switch_language(QCoreApplication::instance(), QStringLiteral("it"));
        QCOMPARE(qt_cancel(), QStringLiteral("Annulla"));
        // Begins after the Italian switch, which logs a summary; the English one must add nothing.
        const LogWatch log = watch();
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("en")), QStringLiteral("en"));
        QCOMPARE(file_names(i18n::loaded_translators()), QStringList{"tarvello_en.qm"});
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
        QCOMPARE(log.lines(), QStringList());
    }

    void switch_to_swedish_installs_both_of_its_own() {
        const LogWatch log = watch();
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("sv")), QStringLiteral("sv"));
        QCOMPARE(file_names(i18n::loaded_translators()), QStringList({"tarvello_sv.qm", "tarvello_qt_sv.qm"}));
        QCOMPARE(log.lines(), QStringList{"INFO Lingua applicata: 'sv' (2 translator installati)"});
        // Back to English: the Qt texts are Qt's English ones again.
        switch_language(QCoreApplication::instance(), QStringLiteral("en"));
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
    }

    void switch_with_invalid_setting_falls_back_to_english() {
        switch_language(QCoreApplication::instance(), QStringLiteral("it"));
        const LogWatch log = watch();
        // The setting is resolved first and applied second. The warning is therefore that of
        // resolve_language(), and apply_language() gets a valid "en" and has nothing to complain
        // about.
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("PT_BR")), QStringLiteral("en"));
        QCOMPARE(file_names(i18n::loaded_translators()), QStringList{"tarvello_en.qm"});
        QCOMPARE(qt_cancel(), QStringLiteral("Cancel"));
        QCOMPARE(log.lines(), QStringList{"WARNING Lingua configurata 'PT_BR' non valida, uso 'en'"});
    }

    void switch_without_catalogues_still_returns_the_language() {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        i18n::set_translations_dir_override(empty.path());
        // The result says which language was chosen, not whether a catalogue could be loaded;
        // loaded_translators() tells the latter.
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("id")), QStringLiteral("id"));
        QVERIFY(i18n::loaded_translators().empty());
    }

    void switch_auto_follows_the_system() {
        // "auto" is a setting and not a code. It's resolved before it's applied, so the caller
        // gets back the real language.
        QCOMPARE(switch_language(QCoreApplication::instance(), QStringLiteral("auto")), detect_system_language());
    }
};

// A QCoreApplication is enough to install and ask translators, so the test needs no display.
QTEST_GUILESS_MAIN(TestI18n)
#include "tst_i18n.moc"
