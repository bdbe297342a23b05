// The built-in catalogue: its categories, names and package identifiers.

#include "core/curated_apps.h"

#include <QtTest>

using namespace keelgate;

namespace {

// Compares the built-in catalogue, walked through CURATED_CATEGORIES, with expectations kept
// outside it: lists in the code and a tab-separated data file. The row-by-row test reads that file
// through published_rows(), which answers any problem with an empty list, so a bad file shows up
// as a wrong row count. Other tests check category order and sizes, uniqueness, and a few
// unusually written rows looked up with find_curated_category(). The total of 172 stands in
// several tests, so adding or removing an app means changing it there, in the category counts and
// in the data file.
struct Row {
    QString category;
    QString name;
    QString package_id;
};

// The catalogue as published, one row per line: category TAB name TAB identifier.
QList<Row> published_rows() {
    // KEELGATE_TEST_DATA_DIR has to be a string literal macro, because it is joined to the rest of
    // the path at compile time.
    QFile file(QStringLiteral(KEELGATE_TEST_DATA_DIR "/core/curated_catalogue.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Row> rows;
    // The file is read as bytes with no line-ending translation, so it needs plain newlines: a
    // carriage return would stay on the identifier and break the comparison.
    for (const QByteArray& line : file.readAll().split('\n')) {
        // A newline at the end of the file yields one last empty piece, which is not a row.
        if (line.isEmpty()) continue;
        const QList<QByteArray> parts = line.split('\t');
        // One malformed line discards the whole list instead of being skipped, so the caller's
        // size check fails rather than later rows shifting by one.
        if (parts.size() != 3) return {};
        rows.append(Row{QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]), QString::fromUtf8(parts[2])});
    }
    return rows;
}

}  // namespace

class TestCuratedApps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void categories_in_order_with_their_counts() {
        const QStringList expected_names = {
            "Browsers", "Development", "Multimedia", "Graphics & Design", "Communication",
            "System Utilities", "Security & Privacy", "Gaming", "Compression & File Management",
            "Messaging", "Productivity & Office", "Internet", "Filesharing", "Others"};
        // Matched by position with expected_names: 13 belongs to Browsers, 22 to Productivity &
        // Office. The fourteen numbers add up to 172, the total checked below.
        const QList<qsizetype> expected_counts = {13, 14, 12, 12, 11, 10, 12, 14, 10, 11, 22, 10, 11, 10};
        QStringList names;
        QList<qsizetype> counts;
        qsizetype total = 0;
        for (const CuratedCategory& category : CURATED_CATEGORIES) {
            names.append(category.name.toString());
            counts.append(static_cast<qsizetype>(category.apps.size()));
            total += static_cast<qsizetype>(category.apps.size());
        }
        QCOMPARE(names, expected_names);
        QCOMPARE(counts, expected_counts);
        QCOMPARE(total, qsizetype(172));
    }

    void every_row_as_published_in_order() {
        const QList<Row> published = published_rows();
        QCOMPARE(published.size(), qsizetype(172));
        qsizetype i = 0;
        for (const CuratedCategory& category : CURATED_CATEGORIES) {
            for (const CuratedApp& app : category.apps) {
                // Checked before the index is used, so a catalogue longer than the file fails here
                // instead of reading past the end of the list.
                QVERIFY(i < published.size());
                const Row& row = published[i++];
                QCOMPARE(category.name.toString(), row.category);
                QCOMPARE(app.name.toString(), row.name);
                QCOMPARE(app.package_id.toString(), row.package_id);
            }
        }
        // The walk must also use up the file: rows left over mean the catalogue is shorter than
        // what was published.
        QCOMPARE(i, published.size());
    }

    // Uniqueness holds across the whole catalogue, not just inside a category. The comparison is
    // case-sensitive, and the second message argument prints the repeated value.
    void no_name_or_identifier_repeats() {
        QSet<QString> names;
        QSet<QString> ids;
        for (const CuratedCategory& category : CURATED_CATEGORIES) {
            for (const CuratedApp& app : category.apps) {
                QVERIFY2(!names.contains(app.name.toString()), qPrintable(app.name.toString()));
                QVERIFY2(!ids.contains(app.package_id.toString()), qPrintable(app.package_id.toString()));
                names.insert(app.name.toString());
                ids.insert(app.package_id.toString());
            }
        }
        QCOMPARE(names.size(), qsizetype(172));
        QCOMPARE(ids.size(), qsizetype(172));
    }

    // Each row names an app whose spelling is easy to damage by tidying, such as an identifier
    // without a dot or one containing plus signs.
    void rows_kept_exactly_as_written_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("package_id");
        QTest::newRow("no publisher prefix") << "Security & Privacy" << "Bitdefender Antivirus Free" << "bitdefenderavfree";
        QTest::newRow("no publisher prefix 2") << "Compression & File Management" << "Directory Opus" << "directoryopus";
        QTest::newRow("plus signs") << "Security & Privacy" << "simplewall" << "Henry++.simplewall";
        QTest::newRow("plus signs 2") << "Productivity & Office" << "Notepad++" << "Notepad++.Notepad++";
        QTest::newRow("digits first") << "Compression & File Management" << "7-Zip" << "7zip.7zip";
        QTest::newRow("hyphen and digits") << "Productivity & Office" << "Adobe Acrobat Reader" << "Adobe.Acrobat.Reader.64-bit";
        QTest::newRow("lower-case name") << "Multimedia" << "foobar2000" << "PeterPawlowski.foobar2000";
        QTest::newRow("inner capital") << "Others" << "balenaEtcher" << "balena.Etcher";
        QTest::newRow("mixed case") << "Messaging" << "eM Client" << "eMClient.eMClient";
        QTest::newRow("brackets") << "Filesharing" << "eMule (Community version)" << "eMule.Emule.community";
    }

    void rows_kept_exactly_as_written() {
        QFETCH(QString, category);
        QFETCH(QString, name);
        QFETCH(QString, package_id);
        const CuratedCategory* found = find_curated_category(category);
        QVERIFY(found != nullptr);
        bool seen = false;
        for (const CuratedApp& app : found->apps) {
            // An app with another name is passed over, so without the flag a missing app would let
            // the test pass with nothing compared.
            if (app.name == name) {
                QCOMPARE(app.package_id.toString(), package_id);
                seen = true;
            }
        }
        QVERIFY(seen);
    }

    void look_up_by_name() {
        const CuratedCategory* browsers = find_curated_category(u"Browsers");
        QVERIFY(browsers != nullptr);
        // Checking both ends of the list shows that the lookup hands back the whole category, in
        // catalogue order.
        QCOMPARE(browsers->apps.front(), (CuratedApp{u"Google Chrome", u"Google.Chrome"}));
        QCOMPARE(browsers->apps.back(), (CuratedApp{u"Zen Browser", u"Zen-Team.Zen-Browser"}));
        QVERIFY(find_curated_category(u"Favorites") == nullptr);  // favourites come from their own store
        // The lookup is case-sensitive: a name differing only in its first letter gives null, like
        // an unknown one.
        QVERIFY(find_curated_category(u"browsers") == nullptr);
    }
};

QTEST_GUILESS_MAIN(TestCuratedApps)
#include "tst_curated_apps.moc"
