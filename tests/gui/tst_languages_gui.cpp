// The built program started in another language, as a screen reader reads it on an X
// display: the sidebar's buttons and every page's title in the words of the compiled
// catalogue beside the program, and a picture per language
// (build-test/screenshots/gui_language_<code>_dashboard.png and _settings.png) to see that
// the script renders, CJK included.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/gui_steps.h"

#include <QTest>
#include <QTranslator>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::load_catalogue;
using keelgate::testing::verify_clean_exit;

namespace {

// A page: its key, its sidebar label and its title, with their translation contexts.
struct Page {
    const char* key;
    const char* label;
    const char* title_context;
    const char* title;
};
constexpr Page kPages[] = {
    {"dashboard", "Dashboard", "DashboardScreen", "Dashboard"},
    {"installed_apps", "Installed Apps", "InstalledAppsScreen", "Installed Apps"},
    {"search_apps", "Search Apps", "SearchAppsScreen", "Search Apps"},
    {"settings", "Settings", "SettingsScreen", "Settings"},
    {"info", "Info", "InfoScreen", "Info"},
};

// The translation of a source text in a compiled catalogue; a text it lacks is looked for
// in vain.
QString translated(const QTranslator& catalogue, const char* context, const char* source) {
    const QString text = catalogue.translate(context, source);
    return text.isEmpty() ? QStringLiteral("<no translation of \"%1\">").arg(QString::fromUtf8(source)) : text;
}

}  // namespace

class TestLanguagesGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void pages_in_the_configured_language_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"it", "de", "ja", "ko"}) QTest::newRow(code) << QString::fromLatin1(code);
    }
    void pages_in_the_configured_language() {
        QFETCH(QString, code);
        QTranslator catalogue;
        QVERIFY(load_catalogue(catalogue, code));

        GuiProgram program;
        program.with_config(keelgate::testing::settings_file(
            {{"language", '"' + code.toLatin1() + '"'}, {"scan_on_startup", "false"}, {"startup_dependency_check_passed", "true"}}));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));

        // Every button by its label in the language, and the page it shows by its title;
        // the dashboard last, as at the start.
        for (const int index : {1, 2, 3, 4, 0}) {
            const Page& page = kPages[index];
            const QString label = translated(catalogue, "Sidebar", page.label);
            const Accessible button = window.find({.role = QStringLiteral("page tab"), .name = label});
            QVERIFY2(button.is_valid(), qPrintable(label + QLatin1Char('\n') + window.tree()));
            QVERIFY2(program.click(button), qPrintable(button.describe()));
            const QString title = translated(catalogue, page.title_context, page.title);
            QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = title, .showing = true}, window).is_valid(),
                     qPrintable(program.failure()));
            if (index == 0 || index == 3) {
                QVERIFY(program.save_screenshot(QStringLiteral("gui_language_%1_%2").arg(code, QString::fromLatin1(page.key)), window));
            }
        }

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_MAIN(TestLanguagesGui)
#include "tst_languages_gui.moc"
