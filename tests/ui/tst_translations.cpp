// The translation catalogues as shipped (resources/translations/*.ts) and as the program
// loads them: every message keeps the placeholders, accelerators, markup and line feeds of
// its source text, the catalogues hold exactly the texts of the code (lupdate would change
// nothing), every text is translated, and picking a language on the settings page rebuilds
// the interface in that language from the compiled catalogue.

#include "core/i18n.h"
#include "core/i18n_internal.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/program_look.h"
#include "support/test_files.h"
#include "ui/main_window.h"
#include "ui/screens/settings_screen.h"
#include "ui/sidebar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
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

const QStringList kCodes{"it", "fr", "de", "pt_BR", "es", "es_419", "ja", "ru", "tr", "zh_CN", "ko", "sv", "id"};

QString source_catalogue(const QString& code) {
    return QStringLiteral(KEELGATE_SOURCE_DIR "/resources/translations/tarvello_%1.ts").arg(code);
}

QString compiled_catalogues_dir() {
    return QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/resources/translations");
}

struct TsMessage {
    QString context;
    QString source;
    QString translation;
    QString type;  // "" (finished), "unfinished", "vanished", "obsolete"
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
            message = TsMessage{context, {}, {}, {}};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"translation") {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural forms, if any, come as <numerusform> children: their texts, joined.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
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
    static const QRegularExpression placeholder(QStringLiteral("\\{\\d+\\}"));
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

// The translation of a source text in a compiled catalogue; a text it lacks fails the test
// that compares with it.
QString translated(const QTranslator& catalogue, const char* context, const char* source) {
    const QString text = catalogue.translate(context, source);
    return text.isEmpty() ? QStringLiteral("<no translation of \"%1\">").arg(QString::fromUtf8(source)) : text;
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

    void cleanup() {
        settle();
        switch_language(qApp, QStringLiteral("en"));
        i18n::_set_translations_dir_override(QString());
    }

    // ---- the catalogues as written ---------------------------------------------

    void catalogue_is_well_formed_data() { add_language_rows(); }
    void catalogue_is_well_formed() {
        QFETCH(QString, code);
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QCOMPARE(ts.language, code);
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

    void translations_keep_what_the_program_fills_in_data() { add_language_rows(); }
    void translations_keep_what_the_program_fills_in() {
        QFETCH(QString, code);
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QStringList problems;
        for (const TsMessage& message : ts.messages) {
            if (message.translation.isEmpty()) continue;  // the completeness check names those
            for (const QString& rule : rules_broken(message.source, message.translation)) {
                problems << where(code, message) + QStringLiteral(": ") + rule;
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
    }
    void broken_rules() {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(bool, kept);
        const QStringList broken = rules_broken(source, translation);
        QVERIFY2(broken.isEmpty() == kept, qPrintable(broken.join("; ")));
    }

    void every_text_is_translated_data() { add_language_rows(); }
    void every_text_is_translated() {
        QFETCH(QString, code);
        const TsFile ts = read_ts(source_catalogue(code));
        QVERIFY2(ts.error.isEmpty(), qPrintable(ts.error));
        QStringList problems;
        for (const TsMessage& message : ts.messages) {
            if (message.type == QLatin1String("unfinished")) {
                problems << where(code, message) + QStringLiteral(": unfinished");
            } else if (message.translation.trimmed().isEmpty()) {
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
        for (const QString& code : kCodes) {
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
        i18n::_set_translations_dir_override(compiled_catalogues_dir());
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
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
