// The detection records: defaults and the display and update operations.

#include "core/scanning/merge_engine.h"
#include "core/scanning/models.h"

#include <QtTest>

using namespace keelgate;

// The macro must stand at global scope, outside any namespace. It lets OptText serve as a column
// type, so the data tables can hold an absent value as well as a text.
Q_DECLARE_METATYPE(OptText)

class TestModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void installed_app_with_only_a_name() {
        // Only the name is given, so every other field takes its default. The source is the one
        // text field that starts filled, with "registry".
        InstalledApp app{.name = QStringLiteral("Git")};
        QCOMPARE(app.name, QStringLiteral("Git"));
        QCOMPARE(app.source, QStringLiteral("registry"));
        QVERIFY(!app.version && !app.publisher && !app.install_location && !app.uninstall_string);
        QVERIFY(!app.quiet_uninstall_string && !app.install_date && !app.estimated_size_kb);
        QVERIFY(!app.icon_path && !app.website_url && !app.available_version && !app.package_id);
        QVERIFY(!app.registry_key && !app.hive && !app.architecture);
        QCOMPARE(app.display_version(), QStringLiteral("-"));
        QCOMPARE(app.display_publisher(), QStringLiteral("-"));
        QVERIFY(!app.has_update_available());
    }

    void record_is_mutable_after_construction() {
        // Designated initializers must follow the declaration order of the fields, here name,
        // version, source.
        InstalledApp app{.name = QStringLiteral("git"), .version = QStringLiteral("2.45.1"), .source = QStringLiteral("chocolatey")};
        QVERIFY(!app.has_update_available());
        // The answer is worked out from the current fields on each call, so setting the offer
        // afterwards flips it from false to true.
        app.available_version = QStringLiteral("2.46.0");
        QVERIFY(app.has_update_available());
    }

    void display_data() {
        QTest::addColumn<OptText>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("absent") << OptText() << QStringLiteral("-");
        // This optional holds a value, a null string, unlike the row above, which holds nothing.
        // Both must show as a dash.
        QTest::newRow("empty") << OptText(QString()) << QStringLiteral("-");
        QTest::newRow("value") << OptText(QStringLiteral("1.2.3")) << QStringLiteral("1.2.3");
        // Display does not trim: a single space counts as text and is returned as it is.
        QTest::newRow("blank is shown") << OptText(QStringLiteral(" ")) << QStringLiteral(" ");
    }

    void display() {
        QFETCH(OptText, value);
        QFETCH(QString, shown);
        InstalledApp app{.name = QStringLiteral("A"), .version = value, .publisher = value};
        QCOMPARE(app.display_version(), shown);
        QCOMPARE(app.display_publisher(), shown);
        // Both record types run through the same rows, so a change to the display rule in one must
        // be made in the other.
        MergedApp merged{.name = QStringLiteral("A"), .version = value, .publisher = value};
        QCOMPARE(merged.display_version(), shown);
        QCOMPARE(merged.display_publisher(), shown);
    }

    void has_update_available_data() {
        QTest::addColumn<OptText>("version");
        QTest::addColumn<OptText>("available");
        QTest::addColumn<bool>("update");
        const OptText none;
        // An empty literal becomes a present but empty text, which keeps those rows distinct from
        // the ones using none.
        const auto t = [](const char* s) { return OptText(QString::fromUtf8(s)); };
        QTest::newRow("equal texts") << t("2.0") << t("2.0") << false;
        QTest::newRow("no installed version") << none << t("2.0") << true;
        // Versions are compared as plain text, not as numbers: "2.0.0" and "2.0" differ, so an
        // update is reported.
        QTest::newRow("2.0.0 against 2.0") << t("2.0.0") << t("2.0") << true;
        QTest::newRow("1.2.0 against 1.2") << t("1.2") << t("1.2.0") << true;
        // No ordering is applied, so an offer of 2.0 over an installed 3.0 still counts as an
        // update.
        QTest::newRow("lower offer still differs") << t("3.0") << t("2.0") << true;
        QTest::newRow("letter case counts") << t("1.0a") << t("1.0A") << true;
        // An empty offer is treated like no offer. Without that rule, "1.0" against "" would count
        // as a difference and give true.
        QTest::newRow("empty offer") << t("1.0") << t("") << false;
        QTest::newRow("empty offer, no version") << none << t("") << false;
        QTest::newRow("no offer") << t("1.0") << none << false;
        QTest::newRow("empty installed version") << t("") << t("1.0") << true;
    }

    void has_update_available() {
        QFETCH(OptText, version);
        QFETCH(OptText, available);
        QFETCH(bool, update);
        InstalledApp app{.name = QStringLiteral("A"), .version = version, .available_version = available};
        QCOMPARE(app.has_update_available(), update);
        MergedApp merged{.name = QStringLiteral("A"), .version = version, .available_version = available};
        QCOMPARE(merged.has_update_available(), update);
    }

    void merged_app_defaults() {
        MergedApp a{.name = QStringLiteral("A")};
        MergedApp b{.name = QStringLiteral("B")};
        QVERIFY(a.sources.isEmpty() && a.package_ids.isEmpty());
        a.sources.append(QStringLiteral("winget"));
        a.package_ids.set(QStringLiteral("winget"), QStringLiteral("A.A"));
        // Filling the containers of one record must leave the other untouched, so defaults are not
        // shared between instances.
        QVERIFY(b.sources.isEmpty() && b.package_ids.isEmpty());
        QCOMPARE(a.display_sources(), QStringLiteral("winget"));
        // With no sources the result is an empty string, not the dash used for a missing version
        // or publisher.
        QCOMPARE(b.display_sources(), QString());
    }

    void display_sources() {
        MergedApp app{.name = QStringLiteral("Git")};
        // The list is joined in the order it was filled, not sorted: winget stays ahead of
        // chocolatey.
        app.sources = {QStringLiteral("registry"), QStringLiteral("winget"), QStringLiteral("chocolatey")};
        QCOMPARE(app.display_sources(), QStringLiteral("registry, winget, chocolatey"));
    }

    void package_ids_replace_in_place() {
        PackageIds ids;
        ids.set(QStringLiteral("winget"), QStringLiteral("Git.Git"));
        ids.set(QStringLiteral("chocolatey"), QStringLiteral("git"));
        // Setting an existing key replaces its value and keeps its position, so the size stays 2
        // and winget remains at index 0.
        ids.set(QStringLiteral("winget"), QStringLiteral("Git.MinGit"));
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ids.items().at(0).first, QStringLiteral("winget"));
        QCOMPARE(ids.get(QStringLiteral("winget")), std::optional<QString>(QStringLiteral("Git.MinGit")));
        QCOMPARE(ids.get(QStringLiteral("chocolatey")), std::optional<QString>(QStringLiteral("git")));
        QVERIFY(!ids.get(QStringLiteral("registry")));
        // Keys are matched with letter case, so "Winget" is not found although "winget" is set.
        QVERIFY(!ids.contains(QStringLiteral("Winget")));
    }

    void merged_records_equal_when_all_fields_equal() {
        MergedApp a = MergedApp::named(QStringLiteral("A"));
        a.version = QStringLiteral("1");
        a.sources = {QStringLiteral("registry")};
        MergedApp b = a;
        QCOMPARE(a, b);
        b.package_ids.set(QStringLiteral("winget"), QStringLiteral("x"));
        QVERIFY(!(a == b));
        // Copying the base record again undoes the previous change, so each inequality rests on a
        // single differing field.
        b = a;
        b.architecture = QStringLiteral("64");
        QVERIFY(!(a == b));
        b = a;
        b.signature = QStringLiteral("b");
        QVERIFY(!(a == b));
    }

    void named_record_has_the_signature_of_its_name() {
        const MergedApp app = MergedApp::named(QStringLiteral("7-Zip 23.01 (x64)"));
        QCOMPARE(app.name, QStringLiteral("7-Zip 23.01 (x64)"));
        QCOMPARE(app.signature, name_signature(app.name));
        // The signature drops the hyphen, spaces, dot and brackets and lowers the Z, turning
        // "7-Zip 23.01 (x64)" into "7zip2301x64". The outer parentheses are needed because the
        // preprocessor would otherwise split the macro argument at the comma inside the braces.
        QCOMPARE(app, (MergedApp{.name = app.name, .signature = QStringLiteral("7zip2301x64")}));
    }
};

// The tests run under a core application without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
