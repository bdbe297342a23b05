// Package details: the labelled lines of "winget show" (English and Italian output as
// WinGet prints it), and the fetch run against the fake tool.

#include "core/app_details_fetcher.h"
#include "core/app_details_fetcher_internal.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/test_files.h"
#include "utils/text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using namespace keelgate;
using namespace keelgate::app_details_fetcher;
using keelgate::testing::FakeTools;
using keelgate::testing::LogTail;

// Lets AppDetails travel inside a QVariant, as addColumn and QFETCH need for the "expected"
// columns. The macro has to stand outside every namespace and before the first use of the type as
// a column.
Q_DECLARE_METATYPE(keelgate::AppDetails)

namespace {

// Given to LogTail in each case that compares log lines. Those comparisons are exact, so an extra
// line under this name fails a case just as a missing one does.
const QString kLogger = QStringLiteral("tarvello.core.app_details_fetcher");

// The recorded output this test reads, by file name.
QByteArray fixture_bytes(const QString& name) { return testing::fixture_bytes(QStringLiteral("operations/") + name); }
QString fixture_text(const QString& name) { return testing::fixture_text(QStringLiteral("operations/") + name); }

// The parameters follow the order in which AppDetails is initialised below. All five have the same
// type, so two values swapped in a call still compile and show up only as a failed comparison.
AppDetails details(std::optional<QString> description, std::optional<QString> homepage, std::optional<QString> release_notes,
                   std::optional<QString> release_notes_url, std::optional<QString> version) {
    return AppDetails{std::move(description), std::move(homepage), std::move(release_notes), std::move(release_notes_url),
                      std::move(version)};
}

// Stands for a field that must stay unset. That is not the same as an empty string: an optional
// holding "" compares unequal to it.
const std::nullopt_t none = std::nullopt;

}  // namespace

namespace QTest {
// QCOMPARE finds this specialisation when it has to print two differing AppDetails, so it must be
// in namespace QTest and ahead of the comparisons that use it.
template <>
char* toString(const keelgate::AppDetails& d) {
    // Quotes a value and leaves None bare, so an unset field and an empty one ('') look different
    // in a failure message.
    const auto f = [](const std::optional<QString>& v) { return v ? QStringLiteral("'%1'").arg(*v) : QStringLiteral("None"); };
    // QCOMPARE frees the returned text with delete[], so it has to be a qstrdup copy; the buffer
    // of qPrintable dies with this statement. The five values go into one arg() call, which leaves
    // a "%1" inside a description alone.
    return qstrdup(qPrintable(QStringLiteral("AppDetails(description=%1, homepage=%2, release_notes=%3, release_notes_url=%4, version=%5)")
                                  .arg(f(d.description), f(d.homepage), f(d.release_notes), f(d.release_notes_url), f(d.version))));
}
}  // namespace QTest

// The parser cases work on text alone. The fetch cases first tell the fake winget how to behave,
// then call the fetch and compare its result, the recorded calls and the log lines.
class TestAppDetailsFetcher : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> fakes_;

private Q_SLOTS:
    void initTestCase() { setup_logging(true); }
    // Runs before each case and each data row, so answers set up and calls recorded in one never
    // reach the next.
    void init() { fakes_ = std::make_unique<FakeTools>(); }
    // Runs even when a failed QVERIFY has left the case early, so the fakes of a failed case go as
    // well.
    void cleanup() { fakes_.reset(); }

    // Flattens each entry to "field=prefix,prefix", so a single comparison fixes the fields, their
    // prefixes and the order of both. The colon belongs to the prefix: "release notes url: X" does
    // not start with "release notes:", because a space stands where the colon should be.
    void label_table() {
        QStringList fields;
        for (const LabelEntry& e : labels()) fields << QString::fromLatin1(e.field) + QLatin1Char('=') + e.prefixes.join(QLatin1Char(','));
        QCOMPARE(fields, (QStringList{QStringLiteral("description=description:,descrizione:"), QStringLiteral("homepage=homepage:,pagina web:"),
                                      QStringLiteral("release_notes=release notes:,note di rilascio:"),
                                      QStringLiteral("release_notes_url=release notes url:,url note di rilascio:"),
                                      QStringLiteral("version=version:,versione:")}));
    }

    void parse_fixtures_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<AppDetails>("expected");
        // Multi-line release notes give their first line; "Installer Url:" and the
        // other labels set nothing.
        QTest::newRow("English") << QStringLiteral("winget_show_en.txt")
                                 << details(QStringLiteral("Git for Windows focuses on offering a lightweight, native set of tools that bring the full "
                                                           "feature set of the Git SCM to Windows while providing appropriate user interfaces for "
                                                           "experienced Git users and novices alike."),
                                            QStringLiteral("https://gitforwindows.org/"),
                                            QStringLiteral("Changes since Git for Windows v2.47.1 (November 25th 2024)"),
                                            QStringLiteral("https://github.com/git-for-windows/git/releases/tag/v2.47.1.windows.2"),
                                            QStringLiteral("2.47.1.2"));
        // The Italian labels fill the same five fields as the English ones. The "è" in the
        // expected text also needs the recorded bytes to be decoded correctly.
        QTest::newRow("Italian") << QStringLiteral("winget_show_it.txt")
                                 << details(QStringLiteral("7-Zip è un programma di archiviazione open source con un elevato rapporto di compressione."),
                                            QStringLiteral("https://www.7-zip.org/"),
                                            QStringLiteral("Correzioni di bug e miglioramenti delle prestazioni."),
                                            QStringLiteral("https://www.7-zip.org/history.txt"), QStringLiteral("24.09"));
        // An empty label takes the next line only when it is indented under it: the
        // "License: MIT" after an empty "Homepage:" is not a home page.
        QTest::newRow("Homepage: then another label")
            << QStringLiteral("winget_show_homepage_then_label.txt")
            << details(QStringLiteral("A tiny tool."), none, none, none, QStringLiteral("1.0.0"));
        // A package that winget does not know gives a result with all fields unset; the parser has
        // no separate failure value.
        QTest::newRow("unknown package") << QStringLiteral("winget_show_not_found.txt") << AppDetails{};
    }
    void parse_fixtures() {
        QFETCH(QString, fixture);
        QFETCH(AppDetails, expected);
        // Compares the whole record, so a field filled by mistake fails the row too.
        QCOMPARE(parse_winget_show_output(fixture_text(fixture)), expected);
    }

    void parse_lines_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<AppDetails>("expected");
        // Blanks are cut at both ends and kept inside: "   Foo Bar  " gives "Foo Bar".
        QTest::newRow("label in any case, value keeps its own")
            << QStringLiteral("DESCRIPTION:   Foo Bar  \n") << details(QStringLiteral("Foo Bar"), none, none, none, none);
        QTest::newRow("indented label") << QStringLiteral("   Homepage: https://x.example\n")
                                        << details(none, QStringLiteral("https://x.example"), none, none, none);
        QTest::newRow("url label is not the notes label") << QStringLiteral("Release Notes Url: X")
                                                          << details(none, none, none, QStringLiteral("X"), none);
        // "versione:" has an "e" where "version:" has its colon, so the English prefix does not
        // match and the value is not cut wrongly. Both labels fill the version field.
        QTest::newRow("versione is not version") << QStringLiteral("Versione: 3.1") << details(none, none, none, none, QStringLiteral("3.1"));
        // The "\r" of each CR LF must not stay in the value, or the result would be "2.0\r".
        QTest::newRow("last value wins") << QStringLiteral("Version: 1.0\r\nVersion: 2.0\r\n")
                                         << details(none, none, none, none, QStringLiteral("2.0"));
        // The second "Version:" has no text and no line after it, so it sets nothing and 1.0 is
        // not replaced by an empty string.
        QTest::newRow("later empty label at the end keeps the value")
            << QStringLiteral("Version: 1.0\nVersion:") << details(none, none, none, none, QStringLiteral("1.0"));
        QTest::newRow("empty label as last line") << QStringLiteral("Version: 1.0\nDescription:") << details(none, none, none, none, QStringLiteral("1.0"));
        // The blank line right after the label gives no value, and description stays unset instead
        // of becoming "".
        QTest::newRow("empty label then empty line") << QStringLiteral("Description:\n\nSomething") << AppDetails{};
        QTest::newRow("label not at the start") << QStringLiteral("Installer Url: https://x.example/setup.exe\nInstaller Type: msi")
                                                << AppDetails{};
        // Exactly one line is taken, trimmed: "goes on" is indented as well but is not appended.
        QTest::newRow("indented next line is the value")
            << QStringLiteral("Description:\n  Long text\n  goes on") << details(QStringLiteral("Long text"), none, none, none, none);
        // Both lines start at depth 0, so "Version: 4.2" does not become the description and is
        // read as a label of its own.
        QTest::newRow("next line at the same depth is not the value")
            << QStringLiteral("Description:\nVersion: 4.2") << details(none, none, none, none, QStringLiteral("4.2"));
        // Depth is measured against the label, not against the margin. Label and next line both
        // start at column 2, so homepage stays unset although the next line is indented.
        QTest::newRow("indented label, next line at its depth")
            << QStringLiteral("  Homepage:\n  Publisher Url: https://x.example") << AppDetails{};
        // The next line taken as a value is still read for a label of its own.
        QTest::newRow("indented next line is also read for its label")
            << QStringLiteral("Description:\n   Version: 4.2") << details(QStringLiteral("Version: 4.2"), none, none, none, QStringLiteral("4.2"));
        // Every line break ends a line (here a line separator and a form feed).
        QTest::newRow("other line breaks") << QStringLiteral("Version: 1\u2028Homepage: h\x0c" "Description: d")
                                           << details(QStringLiteral("d"), QStringLiteral("h"), none, none, QStringLiteral("1"));
        QTest::newRow("empty output") << QString() << AppDetails{};
    }
    void parse_lines() {
        QFETCH(QString, output);
        QFETCH(AppDetails, expected);
        QCOMPARE(parse_winget_show_output(output), expected);
    }

    // ---- the fetch ----------------------------------------------------------

    void fetch_runs_winget_show() {
        (*fakes_)->with_tool_output(QStringLiteral("winget"), QStringLiteral("show --id Git.Git"), fixture_bytes(QStringLiteral("winget_show_en.txt")));
        const std::optional<AppDetails> d = fetch_winget_details(QStringLiteral("Git.Git"));
        // A failure here leaves the case, so the next line never dereferences an empty optional.
        QVERIFY(d);
        QCOMPARE(d->version, std::optional<QString>(QStringLiteral("2.47.1.2")));
        // Compares the full argument list of a single call. The last two options keep winget from
        // stopping at a question that nobody would answer, and "--exact" keeps a partly matching
        // identifier from being accepted.
        QCOMPARE((*fakes_)->tool_calls(),
                 (QList<QStringList>{{QStringLiteral("winget"), QStringLiteral("show"), QStringLiteral("--id"), QStringLiteral("Git.Git"),
                                      QStringLiteral("--exact"), QStringLiteral("--accept-source-agreements"),
                                      QStringLiteral("--disable-interactivity")}}));
    }

    void fetch_after_a_failing_exit_code() {
        (*fakes_)->with_tool_output(QStringLiteral("winget"), QStringLiteral("show"), fixture_bytes(QStringLiteral("winget_show_not_found.txt")));
        (*fakes_)->with_tool_stderr(QStringLiteral("winget"), QStringLiteral("show"), "Description: from the error stream\n");
        (*fakes_)->with_tool_exit(QStringLiteral("winget"), QStringLiteral("show"), 0x8A150014);
        // A failing exit code does not fail the fetch: standard output is still parsed, and the
        // answer is an AppDetails with nothing set, not nullopt. The error stream carries a valid
        // "Description:" line, so mixing it into the parsed text would set that field and fail
        // here.
        QCOMPARE(fetch_winget_details(QStringLiteral("Nope.Nope")), std::optional<AppDetails>(AppDetails{}));
    }

    // An empty identifier is turned away silently: no process and no log line, unlike the
    // malformed identifiers of the next case, which are each logged.
    void empty_identifier_starts_nothing() {
        LogTail log(kLogger);
        QCOMPARE(fetch_winget_details(QString()), std::nullopt);
        QVERIFY((*fakes_)->tool_calls().isEmpty());
        QCOMPARE(log.lines(), QStringList());
    }

    // With its leading dashes "--source" would reach winget as an option instead of an identifier.
    // The second value is refused for its trailing line break, which the log shows as the
    // characters \r\n, so the warning stays on one line.
    void identifier_that_is_an_option_starts_nothing() {
        LogTail log(kLogger);
        QCOMPARE(fetch_winget_details(QStringLiteral("--source")), std::nullopt);
        QCOMPARE(fetch_winget_details(QStringLiteral("Git.Git\r\n")), std::nullopt);
        QVERIFY((*fakes_)->tool_calls().isEmpty());
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("WARNING Identificativo di pacchetto non valido rifiutato: '--source'"),
                                           QStringLiteral("WARNING Identificativo di pacchetto non valido rifiutato: 'Git.Git\\r\\n'")}));
    }

    void missing_winget() {
        (*fakes_)->without_tool(QStringLiteral("winget"));
        LogTail log(kLogger);
        QCOMPARE(fetch_winget_details(QStringLiteral("Git.Git")), std::nullopt);
        // A missing program is logged at DEBUG and gives nullopt. The end of the line comes from a
        // helper, as its wording belongs to the platform.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("DEBUG Impossibile recuperare i dettagli WinGet per Git.Git: ") +
                                          testing::missing_program_text(QStringLiteral("winget"))});
    }

    void time_limit() {
        (*fakes_)->with_tool_sleep(QStringLiteral("winget"), QStringLiteral("show"), 120);
        LogTail log(kLogger);
        QElapsedTimer clock;
        clock.start();
        // The limit, 1 second here, is a parameter of this variant, so the case need not wait for
        // the limit of the ordinary fetch.
        QCOMPARE(fetch_winget_details_within(QStringLiteral("Slow.Tool"), 1), std::nullopt);
        // The bound is wide enough for a busy machine and still below the fake's sleep, so it
        // holds only if the fetch gives up without waiting for the tool to finish.
        QVERIFY(clock.elapsed() < 60000);
        QCOMPARE(log.lines(), QStringList{QStringLiteral("DEBUG Impossibile recuperare i dettagli WinGet per Slow.Tool: "
                                                         "'winget show' timed out after 1 seconds")});
    }
};

// Runs the cases under a QCoreApplication, so no display is needed. The moc file has to be
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAppDetailsFetcher)
#include "tst_app_details_fetcher.moc"
