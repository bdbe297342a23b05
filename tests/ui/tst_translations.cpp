// The translation catalogues as shipped (resources/translations/*.ts) and as the program
// loads them: every message keeps the placeholders, accelerators, markup and line feeds of
// its source text, the catalogues hold exactly the texts of the code (lupdate would change
// nothing), every text is translated, counted texts take each language's plural forms,
// picking a language on the settings page rebuilds the interface in that language from the
// compiled catalogue, and in Swedish and Indonesian, which Qt has no catalogue for, Qt's own
// texts that the program shows (message boxes, the line-edit menu, the file dialog) come
// from the program's catalogue of them.

#include "core/i18n.h"
#include "core/i18n_internal.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/program_look.h"
#include "support/test_files.h"
#include "ui/common/line_edit_menu.h"
#include "ui/main_window.h"
#include "ui/screens/settings_screen.h"
#include "ui/sidebar.h"
#include "utils/text.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// The languages whose catalogues hold every text of the code.
const QStringList kCodes{"it", "fr", "de", "pt_BR", "es", "es_419", "ja", "ru", "tr", "zh_CN", "ko", "sv", "id"};
// Every catalogue that scripts/update_translations.sh keeps: those and the English one,
// which holds the counted texts only.
const QStringList kSyncedCatalogues = QStringList{"en"} + kCodes;
// The program's catalogues of Qt's own texts, for the languages Qt has none for.
const QStringList kQtTextCatalogues{"qt_sv", "qt_id"};

// "tarvello_<name>.ts"; a name is a language code, or "qt_" and one.
QString source_catalogue(const QString& name) {
    return QStringLiteral(KEELGATE_SOURCE_DIR "/resources/translations/tarvello_%1.ts").arg(name);
}

// The language a catalogue is written in.
QString language_of(const QString& name) {
    return name.startsWith(QLatin1String("qt_")) ? name.mid(3) : name;
}

QString compiled_catalogues_dir() {
    return QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/resources/translations");
}

struct TsMessage {
    QString context;
    QString source;
    QString translation;  // of a counted text: its forms, one per line
    QString type;         // "" (finished), "unfinished", "vanished", "obsolete"
    bool numerus = false;
    QStringList forms;    // the plural forms of a counted text, in the language's order

    // What is shown: the single translation, or each plural form.
    QStringList shown() const { return numerus ? forms : QStringList{translation}; }
};

struct TsFile {
    QString language;
    QString source_language;
    QList<TsMessage> messages;
    QString error;  // empty when the file was read whole
};

TsFile read_ts(const QString& path) {
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        if (!xml.readNext() || !xml.isStartElement()) continue;
        const QStringView name = xml.name();
        if (name == u"TS") {
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
            ts.source_language = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
        } else if (name == u"context") {
            context.clear();
        } else if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = TsMessage{context, {}, {}, {}, xml.attributes().value(QLatin1String("numerus")) == u"yes", {}};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (message.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"numerusform") {
                        message.forms << xml.readElementText();
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                message.translation = message.forms.join(QLatin1Char('\n'));
            } else {
                message.translation = xml.readElementText();
            }
            ts.messages << message;
        }
    }
    if (xml.hasError()) ts.error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return ts;
}

QStringList sorted_matches(const QString& text, const QRegularExpression& pattern) {
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) found << match.captured();
    found.sort();
    return found;
}

// What a translation must keep of its source text; empty when it keeps everything.
QStringList rules_broken(const QString& source, const QString& translation) {
    // The program's "{0}", Qt's "%1" (not the "%100" of Turkish's "%100 ücretsiz"), and the
    // count of a counted text, "%n".
    static const QRegularExpression placeholder(QStringLiteral("\\{\\d+\\}|%[1-9](?!\\d)|%n"));
    // An accelerator marks the letter after a single "&" ("&&" is a plain ampersand, and
    // "Productivity & Office" has none).
    static const QRegularExpression accelerator(QStringLiteral("&(?:&|(?=[^\\s&]))"));
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][^>]*>"));
    const auto accelerators = [](const QString& text) {
        qsizetype count = 0;
        for (const QRegularExpressionMatch& match : accelerator.globalMatch(text)) count += match.capturedLength() == 1;
        return count;
    };
    QStringList broken;
    if (sorted_matches(source, placeholder) != sorted_matches(translation, placeholder)) {
        broken << QStringLiteral("placeholders %1 became %2")
                      .arg(sorted_matches(source, placeholder).join(' '), sorted_matches(translation, placeholder).join(' '));
    }
    if (accelerators(source) != accelerators(translation)) {
        broken << QStringLiteral("%1 accelerator(s) became %2").arg(accelerators(source)).arg(accelerators(translation));
    }
    if (sorted_matches(source, tag) != sorted_matches(translation, tag)) {
        broken << QStringLiteral("markup %1 became %2")
                      .arg(sorted_matches(source, tag).join(' '), sorted_matches(translation, tag).join(' '));
    }
    if (source.count(QLatin1Char('\n')) != translation.count(QLatin1Char('\n'))) {
        broken << QStringLiteral("%1 line feed(s) became %2")
                      .arg(source.count(QLatin1Char('\n')))
                      .arg(translation.count(QLatin1Char('\n')));
    }
    return broken;
}

QString where(const QString& code, const TsMessage& message) {
    return QStringLiteral("tarvello_%1.ts [%2] \"%3\"").arg(code, message.context, message.source);
}

void add_language_rows() {
    QTest::addColumn<QString>("code");
    for (const QString& code : kCodes) QTest::newRow(qPrintable(code)) << code;
}

// Every catalogue shipped: the synced ones and those of Qt's texts.
void add_catalogue_rows() {
    QTest::addColumn<QString>("code");
    for (const QString& code : kSyncedCatalogues + kQtTextCatalogues) QTest::newRow(qPrintable(code)) << code;
}

// The translation of a source text in a compiled catalogue; a text it lacks fails the test
// that compares with it.
QString translated(const QTranslator& catalogue, const char* context, const char* source) {
    const QString text = catalogue.translate(context, source);
    return text.isEmpty() ? QStringLiteral("<no translation of \"%1\">").arg(QString::fromUtf8(source)) : text;
}

// The counted text of the installed applications' summary.
constexpr char kSummaryContext[] = "InstalledAppsScreen";
constexpr char kSummary[] = "%n applications found | {1} to update";

// Qt's own catalogue of the same Qt version, in a language that has one: a text that it
// translates is one that Qt looks up, under that context.
QString qt_reference_catalogue() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_de.qm"));
}

// The contexts in which Qt looks up the texts of its that the program shows.
const char* const kQtTextContexts[] = {"QPlatformTheme", "QDialogButtonBox", "QMessageBox", "QLineEdit", "QWidgetTextControl",
                                       "QFileDialog", "QAbstractFileIconProvider", "QFileSystemModel"};

// Every text a dialog shows: labels, buttons and their tool tips, list headers, the
// entries of its combo boxes.
QStringList shown_texts(QWidget* dialog) {
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisibleTo(dialog)) texts << label->text();
    }
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(dialog)) texts << button->text() << button->toolTip();
    }
    for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* model = view->model();
        if (!model || !view->isVisibleTo(dialog)) continue;
        for (int column = 0; column < model->columnCount(); ++column) texts << model->headerData(column, Qt::Horizontal).toString();
    }
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    texts.removeAll(QString());
    return texts;
}

// The shown texts that are Qt's English ones: Qt's German catalogue knows the text as
// one of Qt's in one of those contexts, and the language's catalogue of Qt texts does not
// keep it as it is there ("OK").
QStringList left_in_english(const QStringList& shown, const QTranslator& reference, const QTranslator& language) {
    QStringList found;
    for (const QString& text : shown) {
        const QByteArray source = text.toUtf8();
        for (const char* context : kQtTextContexts) {
            if (!reference.translate(context, source.constData()).isEmpty() && language.translate(context, source.constData()) != text) {
                found << QStringLiteral("[%1] %2").arg(QString::fromLatin1(context), text);
            }
        }
    }
    return found;
}

QLabel* title_label(QWidget* page) {
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->objectName() == QLatin1String("screenTitle")) return label;
    }
    return nullptr;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(false);
        QVERIFY(apply_program_look());
    }

    // Back to English from the catalogues beside the program, as at start-up.
    void cleanup() {
        settle();
        i18n::set_translations_dir_override(compiled_catalogues_dir());
        switch_language(qApp, QStringLiteral("en"));
    }

    // ---- the catalogues as written ---------------------------------------------

    void catalogue_is_well_formed_data() { add_catalogue_rows(); }
    void catalogue_is_well_formed() {
        QFETCH(QString, code);
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QCOMPARE(ts.language, language_of(code));
        QCOMPARE(ts.source_language, QStringLiteral("en"));
        QVERIFY(!ts.messages.isEmpty());
        QStringList problems;
        for (const TsMessage& message : ts.messages) {
            if (message.context.isEmpty() || message.source.isEmpty()) problems << where(code, message) + QStringLiteral(": no context or source");
            if (message.type == QLatin1String("vanished") || message.type == QLatin1String("obsolete")) {
                problems << where(code, message) + QStringLiteral(": no longer in the code");
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void translations_keep_what_the_program_fills_in_data() { add_catalogue_rows(); }
    void translations_keep_what_the_program_fills_in() {
        QFETCH(QString, code);
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QStringList problems;
        for (const TsMessage& message : ts.messages) {
            for (const QString& text : message.shown()) {
                if (text.isEmpty()) continue;  // the completeness check names those
                for (const QString& rule : rules_broken(message.source, text)) {
                    problems << where(code, message) + QStringLiteral(": ") + rule;
                }
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The rule itself, on made-up pairs.
    void broken_rules_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("kept");
        QTest::newRow("same placeholders, other order") << "{0} found, {1} to update" << "{1} da aggiornare, {0} trovate" << true;
        QTest::newRow("placeholder lost") << "Version {0}" << "Versione" << false;
        QTest::newRow("placeholder renumbered") << "Version {0}" << "Versione {1}" << false;
        QTest::newRow("placeholder doubled") << "Update {0}" << "{0}: aggiorna {0}" << false;
        QTest::newRow("plain ampersand dropped") << "Productivity & Office" << "Productividad y oficina" << true;
        QTest::newRow("accelerator kept") << "&Scan now" << "&Analizza ora" << true;
        QTest::newRow("accelerator lost") << "&Scan now" << "Analizza ora" << false;
        QTest::newRow("accelerator added") << "Scan now" << "&Analizza ora" << false;
        QTest::newRow("escaped ampersand") << "A && B" << "A e B" << true;
        QTest::newRow("markup added") << "Not available" << "<b>Non disponibile</b>" << false;
        QTest::newRow("markup kept") << "<b>{0}</b> updated" << "<b>{0}</b> aggiornato" << true;
        QTest::newRow("paragraph break lost") << "Failed for \"{0}\".\n\n{1}" << "Non riuscito per «{0}». {1}" << false;
        QTest::newRow("paragraph break kept") << "Failed for \"{0}\".\n\n{1}" << "Non riuscito per «{0}».\n\n{1}" << true;
        QTest::newRow("count kept") << "%n results found." << "Найдено %n результатов." << true;
        QTest::newRow("count written out") << "%n results found." << "Найден один результат." << false;
        QTest::newRow("Qt's placeholder kept") << "Are you sure you want to delete '%1'?" << "Vill du verkligen ta bort '%1'?" << true;
        QTest::newRow("Qt's placeholder lost") << "%1 already exists." << "Filen finns redan." << false;
        QTest::newRow("percent before a number") << "100% free" << "%100 ücretsiz" << true;
    }
    void broken_rules() {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(bool, kept);
        const QStringList broken = rules_broken(source, translation);
        QVERIFY2(broken.isEmpty() == kept, qPrintable(broken.join("; ")));
    }

    void every_text_is_translated_data() { add_catalogue_rows(); }
    void every_text_is_translated() {
        QFETCH(QString, code);
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QStringList problems;
        for (const TsMessage& message : ts.messages) {
            const QStringList shown = message.shown();
            if (message.type == QLatin1String("unfinished")) {
                problems << where(code, message) + QStringLiteral(": unfinished");
            } else if (shown.isEmpty() || std::any_of(shown.cbegin(), shown.cend(), [](const QString& text) { return text.trimmed().isEmpty(); })) {
                problems << where(code, message) + QStringLiteral(": empty");
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // lupdate run over the code into copies of the catalogues changes nothing: every text
    // of the code is in every catalogue, and nothing else is.
    void catalogues_match_the_code() {
        QTemporaryDir copies;
        QVERIFY(copies.isValid());
        QProcess sync;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUPDATE"), QStringLiteral(KEELGATE_LUPDATE));
        sync.setProcessEnvironment(env);
        sync.start(QStringLiteral("bash"), {QStringLiteral(KEELGATE_SOURCE_DIR "/scripts/update_translations.sh"), copies.path()});
        QVERIFY(sync.waitForFinished(-1));
        QVERIFY2(sync.exitStatus() == QProcess::NormalExit && sync.exitCode() == 0, sync.readAllStandardError().constData());

        QStringList problems;
        for (const QString& code : kSyncedCatalogues) {
            const TsFile shipped = read_ts(source_catalogue(code));
            const TsFile synced = read_ts(QDir(copies.path()).filePath(QStringLiteral("tarvello_%1.ts").arg(code)));
            QVERIFY2(shipped.error.isEmpty() && synced.error.isEmpty(), qPrintable(shipped.error + synced.error));
            if (synced.language != shipped.language || synced.source_language != shipped.source_language) {
                problems << QStringLiteral("tarvello_%1.ts: language attributes differ").arg(code);
            }
            QMap<QPair<QString, QString>, TsMessage> before;
            for (const TsMessage& message : shipped.messages) before.insert({message.context, message.source}, message);
            for (const TsMessage& message : synced.messages) {
                const auto it = before.constFind({message.context, message.source});
                if (it == before.cend()) {
                    problems << where(code, message) + QStringLiteral(": in the code, missing from the catalogue");
                } else if (it->type != message.type || it->translation != message.translation) {
                    problems << where(code, message) + QStringLiteral(": lupdate changes it");
                }
                before.remove({message.context, message.source});
            }
            for (const TsMessage& message : std::as_const(before)) problems << where(code, message) + QStringLiteral(": not in the code");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("run scripts/update_translations.sh:\n") + problems.join('\n')));
    }

    // ---- the catalogues in the program ----------------------------------------

    // From English, the language picked on the settings page: the page is rebuilt in it,
    // with the sidebar, from the compiled catalogue beside the program.
    void picking_a_language_rebuilds_the_interface_data() { add_language_rows(); }
    void picking_a_language_rebuilds_the_interface() {
        QFETCH(QString, code);
        QTranslator catalogue;
        QVERIFY(catalogue.load(QDir(compiled_catalogues_dir()).filePath(QStringLiteral("tarvello_%1.qm").arg(code))));
        i18n::set_translations_dir_override(compiled_catalogues_dir());
        const FakeTools fakes(FakeTools::ExitCodes::LowByte);
        const TempLocalAppData data;
        switch_language(qApp, QStringLiteral("en"));

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Q_EMIT window.sidebar()->navigation_requested(QStringLiteral("settings"));
        QPointer<QWidget> old_page = window.stack()->currentWidget();
        auto* language = old_page->findChild<QComboBox*>();
        QVERIFY(language);
        QCOMPARE(language->accessibleName(), QStringLiteral("Interface language"));
        language->setCurrentIndex(language->findData(code));
        settle();

        QVERIFY(old_page.isNull());
        QWidget* page = window.stack()->currentWidget();
        QVERIFY(qobject_cast<SettingsScreen*>(page));
        QVERIFY(title_label(page));
        QCOMPARE(title_label(page)->text(), translated(catalogue, "SettingsScreen", "Settings"));
        language = page->findChild<QComboBox*>();
        QCOMPARE(language->accessibleName(), translated(catalogue, "SettingsScreen", "Interface language"));
        QCOMPARE(language->itemText(0), translated(catalogue, "SettingsScreen", "Auto (system language)"));
        QCOMPARE(language->currentData().toString(), code);
        const std::pair<const char*, const char*> entries[] = {{"dashboard", "Dashboard"},
                                                                {"installed_apps", "Installed Apps"},
                                                                {"search_apps", "Search Apps"},
                                                                {"settings", "Settings"},
                                                                {"info", "Info"}};
        for (const auto& [key, label] : entries) {
            QCOMPARE(window.sidebar()->button(QString::fromLatin1(key))->accessibleName(), translated(catalogue, "Sidebar", label));
        }
    }


    // ---- counted texts --------------------------------------------------------

    // The summary of the installed applications in the plural forms of four languages:
    // English says "1 application", French counts 0 as singular too, Russian has three
    // forms (21 like 1, 2 apart from 5), Japanese one.
    void counted_text_takes_the_plural_form_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        const auto rows = [](const char* code, const QStringList& texts) {
            const int counts[] = {0, 1, 2, 5, 21};
            for (int i = 0; i < 5; ++i) {
                QTest::addRow("%s %d", code, counts[i]) << QString::fromLatin1(code) << counts[i] << texts.at(i);
            }
        };
        rows("en", {"0 applications found | 3 to update", "1 application found | 3 to update", "2 applications found | 3 to update",
                    "5 applications found | 3 to update", "21 applications found | 3 to update"});
        rows("fr", {"0 application trouvée | 3 à mettre à jour", "1 application trouvée | 3 à mettre à jour",
                    "2 applications trouvées | 3 à mettre à jour", "5 applications trouvées | 3 à mettre à jour",
                    "21 applications trouvées | 3 à mettre à jour"});
        rows("ru", {"Найдено 0 приложений | к обновлению: 3", "Найдено 1 приложение | к обновлению: 3",
                    "Найдено 2 приложения | к обновлению: 3", "Найдено 5 приложений | к обновлению: 3",
                    "Найдено 21 приложение | к обновлению: 3"});
        rows("ja", {"アプリケーション 0 個 | 更新対象 3 個", "アプリケーション 1 個 | 更新対象 3 個", "アプリケーション 2 個 | 更新対象 3 個",
                    "アプリケーション 5 個 | 更新対象 3 個", "アプリケーション 21 個 | 更新対象 3 個"});
    }
    void counted_text_takes_the_plural_form() {
        QFETCH(QString, code);
        QFETCH(int, count);
        QFETCH(QString, expected);
        i18n::set_translations_dir_override(compiled_catalogues_dir());
        QCOMPARE(switch_language(qApp, code), code);
        const QString summary = QCoreApplication::translate(kSummaryContext, kSummary, nullptr, count);
        QCOMPARE(text::fill_placeholders(summary, {QString(), QStringLiteral("3")}), expected);
    }

    // Every counted text of the four languages picks, for each count, the form of the
    // count's plural category (English and French: one / other; Russian: one, few, many;
    // Japanese: one form).
    void every_counted_text_takes_the_plural_form_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("forms");  // the form for 0, 1, 2, 5, 21
        QTest::newRow("en") << "en" << QList<int>{1, 0, 1, 1, 1};
        QTest::newRow("fr") << "fr" << QList<int>{0, 0, 1, 1, 1};
        QTest::newRow("ru") << "ru" << QList<int>{2, 0, 1, 2, 0};
        QTest::newRow("ja") << "ja" << QList<int>{0, 0, 0, 0, 0};
    }
    void every_counted_text_takes_the_plural_form() {
        QFETCH(QString, code);
        QFETCH(QList<int>, forms);
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        i18n::set_translations_dir_override(compiled_catalogues_dir());
        QCOMPARE(switch_language(qApp, code), code);
        const int counts[] = {0, 1, 2, 5, 21};
        int counted = 0;
        QStringList problems;
        for (const TsMessage& message : ts.messages) {
            if (!message.numerus) continue;
            ++counted;
            for (int i = 0; i < 5; ++i) {
                const QString shown = QCoreApplication::translate(qPrintable(message.context), qPrintable(message.source), nullptr, counts[i]);
                QString wanted = message.forms.value(forms.at(i));
                wanted.replace(QStringLiteral("%n"), QString::number(counts[i]));
                if (shown != wanted) problems << QStringLiteral("%1 for %2: \"%3\", not \"%4\"").arg(where(code, message)).arg(counts[i]).arg(shown, wanted);
            }
        }
        QVERIFY(counted > 0);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // ---- Qt's own texts in Swedish and Indonesian ------------------------------

    // Each text of the program's catalogues of Qt texts is one that Qt looks up: Qt's
    // German catalogue translates it under the same context.
    void qt_texts_are_qt_lookups_data() {
        QTest::addColumn<QString>("code");
        for (const QString& name : kQtTextCatalogues) QTest::newRow(qPrintable(name)) << name;
    }
    void qt_texts_are_qt_lookups() {
        QFETCH(QString, code);
        QTranslator reference;
        QVERIFY(reference.load(qt_reference_catalogue()));
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QStringList problems;
        for (const TsMessage& message : ts.messages) {
            if (reference.translate(qPrintable(message.context), qPrintable(message.source)).isEmpty()) {
                problems << where(code, message) + QStringLiteral(": not a text of Qt's");
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // In Swedish and Indonesian, Qt's texts in the program's message boxes, line-edit menu
    // and file dialog are in that language: none is left in Qt's English.
    void qt_texts_in_the_language_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("copy");
        QTest::newRow("sv") << "sv" << "&Ja" << "&Nej" << "Visa detaljer..." << "&Kopiera";
        QTest::newRow("id") << "id" << "&Ya" << "&Tidak" << "Tampilkan Detail..." << "&Salin";
    }
    void qt_texts_in_the_language() {
        QFETCH(QString, code);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        QFETCH(QString, details);
        QFETCH(QString, copy);
        QTranslator reference;
        QVERIFY(reference.load(qt_reference_catalogue()));
        QTranslator qt_texts;
        QVERIFY(qt_texts.load(QDir(compiled_catalogues_dir()).filePath(QStringLiteral("tarvello_qt_%1.qm").arg(code))));
        i18n::set_translations_dir_override(compiled_catalogues_dir());
        // A question with details, as the WinGet installation asks it: in English, the
        // check finds Qt's texts.
        const auto make_box = [] {
            auto box = std::make_unique<QMessageBox>(QMessageBox::Question, QStringLiteral("Install WinGet"),
                                                     QStringLiteral("Continue?"), QMessageBox::Yes | QMessageBox::No);
            box->setDetailedText(QStringLiteral("script"));
            return box;
        };
        QStringList english = left_in_english(shown_texts(make_box().get()), reference, qt_texts);
        english.sort();
        QCOMPARE(english, QStringList({"[QMessageBox] Show Details...", "[QPlatformTheme] &No", "[QPlatformTheme] &Yes"}));

        QCOMPARE(switch_language(qApp, code), code);
        const std::unique_ptr<QMessageBox> shown_box = make_box();
        QMessageBox& box = *shown_box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
        QCOMPARE(box.button(QMessageBox::No)->text(), no);
        QStringList box_buttons;
        for (QAbstractButton* button : box.buttons()) box_buttons << button->text();
        QVERIFY2(box_buttons.contains(details), qPrintable(box_buttons.join(QStringLiteral(" | "))));
        QCOMPARE(left_in_english(shown_texts(&box), reference, qt_texts), QStringList());
        box.close();

        // The search boxes' menu.
        QLineEdit line_edit(QStringLiteral("text"));
        line_edit.selectAll();
        std::unique_ptr<QMenu> menu(build_line_edit_context_menu(&line_edit));
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) entries << action->text().section(QLatin1Char('\t'), 0, 0);
        }
        QVERIFY2(entries.contains(copy), qPrintable(entries.join(QStringLiteral(" | "))));
        QCOMPARE(left_in_english(entries, reference, qt_texts), QStringList());

        // The favourites' import and export dialogs, in Qt's own form.
        for (const QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
            QFileDialog dialog(nullptr, QStringLiteral("Favorites"), QDir::tempPath(), QStringLiteral("JSON (*.json)"));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(mode);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            const QStringList texts = shown_texts(&dialog);
            QVERIFY(texts.size() > 5);
            QCOMPARE(left_in_english(texts, reference, qt_texts), QStringList());
            dialog.close();
        }
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
