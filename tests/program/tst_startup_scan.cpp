// A scan at start-up, run as a user runs the program: the settings ask for it, the
// registry is a `reg export` file, "winget" and "choco" answer with recorded output. The
// program is judged by its data folder (the installed index, the time of the scan, the
// ignore rules left), its log and the commands the package managers were given.

#include "support/data_layouts.h"
#include "support/program_harness.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using keelgate::testing::ignore_rule;
using keelgate::testing::ignore_rules_file;
using keelgate::testing::kScanCalls;
using keelgate::testing::LogRecord;
using keelgate::testing::ProgramHarness;
using keelgate::testing::ProgramRun;

namespace {

const QString kData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/scanning/full_scan");

// config.json with the given value of scan_on_startup, the dependency check passed.
QByteArray config_bytes(bool scan_on_startup) {
    return keelgate::testing::settings_file(
        {{"scan_on_startup", scan_on_startup ? "true" : "false"}, {"startup_dependency_check_passed", "true"}});
}

const QByteArray kKeptVersion = ignore_rule("7zip2301x64", "version", "\"24.09\"", "7-Zip 23.01 (x64)");
const QByteArray kOtherVersion = ignore_rule("microsoftedge", "version", "\"131.0.2903.140\"", "Microsoft Edge");
const QByteArray kExpired = ignore_rule("vlc", "duration", "\"2020-01-01T00:00:00+00:00\"", "vlc");
const QByteArray kForEver = ignore_rule("microsoftvisualstudiocode", "duration", "null", "Microsoft Visual Studio Code");
const QByteArray kUntil2099 = ignore_rule("zoomworkplace", "duration", "\"2099-01-01T00:00:00.250000+00:00\"", "Zoom Workplace");
const QByteArray kNotInstalled = ignore_rule("uninstalledapp", "version", "\"1.0\"", "Uninstalled App");
const QByteArray kNoOffer = ignore_rule("mozillathunderbirdx64it", "version", "\"129.0\"", "Mozilla Thunderbird (x64 it)");

QString triple(const LogRecord& r) { return r.level + QLatin1Char(' ') + r.logger + QLatin1Char(' ') + r.message; }

}  // namespace

class TestStartupScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scan_at_start_up_end_to_end() {
        ProgramHarness h;
        h.with_config(config_bytes(true))
            .with_registry_file(kData + QStringLiteral("/uninstall.reg"))
            .with_tool_fixtures(kData + QStringLiteral("/tools"))
            .with_data_file(QStringLiteral("ignored_apps.json"),
                            ignore_rules_file({kKeptVersion, kOtherVersion, kExpired, kForEver, kUntil2099, kNotInstalled, kNoOffer}))
            .wait_for_file(QStringLiteral("installed_index.json"));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const ProgramRun run = h.run();
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QVERIFY2(run.marker_seen && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));

        // The package managers were asked exactly this, once each.
        QCOMPARE(h.tool_calls(), kScanCalls);

        // Hidden applications (for ever, until 2099) are not in the index; the others are,
        // in code-point order with non-ASCII letters escaped.
        QCOMPARE(h.read_data_file(QStringLiteral("installed_index.json")),
                 QByteArray(R"({"signatures": ["7zip2301x64", "chocolatey", "git", "microsoftedge", )"
                            R"("mozillathunderbirdx64it", "m\u00e9t\u00e9odesk", "notepad++32bitx86", "notepadplusplus", "vlc", )"
                            R"("\u00e4rgermanager"]})"));

        // The time of the scan: local, whole seconds, the moment the result was stored.
        const QByteArray time_file = h.read_data_file(QStringLiteral("last_scan.json"));
        const QRegularExpression form(QStringLiteral(R"re(^\{"last_scan": "(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)"\}$)re"));
        const QRegularExpressionMatch match = form.match(QString::fromLatin1(time_file));
        QVERIFY2(match.hasMatch(), time_file.constData());
        const QDateTime stamped = QDateTime::fromString(match.captured(1), Qt::ISODate);
        QVERIFY2(stamped >= before.addMSecs(-before.time().msec()) && stamped <= after, qPrintable(match.captured(1)));

        // Exactly the stale rules went: another version offered (Edge), no version offered
        // now (Thunderbird), the expiry passed (vlc). The others keep their places.
        QCOMPARE(h.read_data_file(QStringLiteral("ignored_apps.json")),
                 ignore_rules_file({kKeptVersion, kForEver, kUntil2099, kNotInstalled}));
        QCOMPARE(QDir(h.data_dir()).entryList({QStringLiteral("*.tmp"), QStringLiteral("*.bad")}, QDir::Files), QStringList());

        // The scanners and the merge each said what they did, in the order they ran.
        QStringList scan_lines;
        for (const LogRecord& r : run.log) {
            if (r.logger.startsWith(QLatin1String("tarvello.core.scanning."))) scan_lines << triple(r);
        }
        QCOMPARE(scan_lines.size(), 4);
        const QString ms = QStringLiteral(R"( in \d+(\.\d+)? ms$)");
        QVERIFY2(QRegularExpression(QStringLiteral(
                     "^INFO tarvello\\.core\\.scanning\\.registry_scanner Scansione registro completata: 7 applicazioni trovate") + ms)
                     .match(scan_lines[0]).hasMatch(),
                 qPrintable(scan_lines[0]));
        QVERIFY2(QRegularExpression(QStringLiteral(
                     "^INFO tarvello\\.core\\.scanning\\.winget_scanner Scansione WinGet completata: 6 applicazioni trovate") + ms)
                     .match(scan_lines[1]).hasMatch(),
                 qPrintable(scan_lines[1]));
        QVERIFY2(QRegularExpression(QStringLiteral(
                     "^INFO tarvello\\.core\\.scanning\\.chocolatey_scanner Scansione Chocolatey completata: 4 pacchetti trovati") + ms)
                     .match(scan_lines[2]).hasMatch(),
                 qPrintable(scan_lines[2]));
        QCOMPARE(scan_lines[3],
                 QStringLiteral("INFO tarvello.core.scanning.merge_engine Merge completato: 17 voci grezze unificate in 12 applicazioni"));

        for (const LogRecord& r : run.log) {
            QVERIFY2(r.level != QLatin1String("CRITICAL") && r.level != QLatin1String("ERROR"), qPrintable(triple(r)));
        }
        QCOMPARE(run.messages().last(), QStringLiteral("Chiusura applicazione (exit code 0)"));
    }

    void no_scan_unless_the_settings_ask() {
        ProgramHarness h;
        h.with_config(config_bytes(false))
            .with_registry_file(kData + QStringLiteral("/uninstall.reg"))
            .with_tool_fixtures(kData + QStringLiteral("/tools"))
            .with_data_file(QStringLiteral("ignored_apps.json"), ignore_rules_file({kExpired}));
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(h.tool_calls(), QList<QStringList>());
        QVERIFY(!QFileInfo::exists(h.data_path(QStringLiteral("installed_index.json"))));
        QVERIFY(!QFileInfo::exists(h.data_path(QStringLiteral("last_scan.json"))));
        QCOMPARE(h.read_data_file(QStringLiteral("ignored_apps.json")), ignore_rules_file({kExpired}));
        for (const LogRecord& r : run.log) QVERIFY2(!r.logger.startsWith(QLatin1String("tarvello.core.scanning.")), qPrintable(triple(r)));
    }
};

QTEST_GUILESS_MAIN(TestStartupScan)
#include "tst_startup_scan.moc"
