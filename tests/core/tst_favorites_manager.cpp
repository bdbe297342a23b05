// The favourites: the file read and written, the list in memory (adding, removing,
// importing, the order by name), import and export files, damaged files.

#include "core/favorites_manager.h"
#include "core/favorites_manager_internal.h"
#include "core/logger.h"
#include "support/file_permissions.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/refused_flush.h"
#include "support/test_files.h"
#include "utils/errors.h"
#include "utils/paths.h"

#include <QtTest>

using namespace keelgate;
using keelgate::testing::LogWatch;
using keelgate::testing::read_file;
using keelgate::testing::write_file;

// Must stand at global scope, because the macro specialises a Qt template there. It lets a QtTest
// table hold a whole list of favourites: entry_rules_data has a column of this type, and QFETCH
// reads it back under the same type.
Q_DECLARE_METATYPE(QList<keelgate::FavoriteApp>)

namespace {

// A watch reports lines logged from its creation on. Tests therefore make it after their setup,
// and assign a new one to start counting afresh, because most checks compare the complete list of
// lines and a line from the setup would break them.
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.favorites_manager")); }

QString data_dir() { return get_app_data_dir(); }
// Put together here from the data folder instead of asking the code under test, so that
// store_path_is_in_the_data_folder has an independent value to compare with.
QString store_path() { return QDir(data_dir()).filePath(QStringLiteral("favorites.json")); }

// The store's layout for a list of (name, id, source, description).
QByteArray layout(const QList<QStringList>& rows) {
    // An empty list is two bytes with no line break, so the general form below, which would put a
    // break after the bracket, does not fit it.
    if (rows.isEmpty()) return "[]";
    // Line ends are CR LF on every platform and nothing follows the closing bracket. The tests
    // compare whole files byte for byte, so these details are part of what is checked.
    QByteArray out = "[\r\n";
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList& r = rows[i];
        out += "  {\r\n";
        // Values go in without any JSON escaping. A caller whose text holds a quote, a backslash
        // or a control character has to pass it already escaped.
        out += "    \"name\": \"" + r[0].toUtf8() + "\",\r\n";
        out += "    \"package_id\": \"" + r[1].toUtf8() + "\",\r\n";
        out += "    \"source\": \"" + r[2].toUtf8() + "\",\r\n";
        // value(3) gives an empty string for a row of three columns, so the description may be
        // left out. The first three are read with [] and must be there.
        out += "    \"description\": \"" + r.value(3).toUtf8() + "\"\r\n";
        // The comma goes between entries only: with two rows, i = 0 gives "}," and i = 1 gives
        // "}".
        out += i + 1 < rows.size() ? "  },\r\n" : "  }\r\n";
    }
    out += "]";
    return out;
}

// The default description is a null QString. QString compares null and empty as equal, so an
// expected entry made here also matches one loaded with an empty description.
FavoriteApp fav(const QString& name, const QString& id, const QString& source = QStringLiteral("winget"),
                const QString& description = QString()) {
    return FavoriteApp{name, id, source, description};
}

// The favourites as the store holds them now.
Favorites stored() { return Favorites(load_favorites()); }

// An import as the program makes one: the file's entries added to the stored favourites,
// which are saved when any was added. Returns how many were added.
int import_into_store(const QString& path) {
    // Works on a fresh copy read from the file, not on a list kept by the test, so what an import
    // adds is visible afterwards only through the store.
    Favorites favorites = stored();
    // The path is passed a second time for the log line that names the file. If reading throws,
    // the exception leaves from here, before anything is added or saved.
    const int added = favorites.add_imported(read_favorites_import(path), path);
    // The result of the save is not looked at: the count returned is what was added in memory,
    // even when the store could not be written. import_with_a_failed_save_leaves_the_store depends
    // on this.
    if (added > 0) save_favorites(favorites.list());
    return added;
}

// The favourites by name, as a full sort of `favorites` puts them.
QList<FavoriteApp> sorted_anew(const Favorites& favorites) { return Favorites(favorites.list()).by_name(); }

// The temporary files of saves left in the data folder.
QStringList temp_files() {
    // Hidden entries are listed too, so a leftover cannot escape the check through its attributes.
    // The pattern fits the names of the form favorites_XXXXXX.tmp that save errors mention.
    return QDir(data_dir()).entryList({QStringLiteral("favorites*.tmp")}, QDir::AllEntries | QDir::Hidden);
}

}  // namespace

// QtTest runs each private slot as a test, and a slot with the suffix _data fills the table for
// the slot of the same name, which then runs once per row. The tests share two places on disk: the
// program's data folder, whose favourites files are cleared before each run, and a scratch folder
// that is not cleared in between. None relies on what an earlier test left.
class TestFavoritesManager : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with it. Files stay in it from one test or
    // row to the next, so each test uses file names of its own.
    QTemporaryDir scratch_;

private Q_SLOTS:
    // Runs once before the tests. If the check on the scratch folder fails here, QtTest runs none
    // of them.
    void initTestCase() {
        setup_logging(true);
        QVERIFY(scratch_.isValid());
    }

    // Runs before every test and again before every table row. The pattern takes in the store, its
    // ".bad" copy and temporary files, so tests that expect no copy or no leftovers do not see
    // those of an earlier run.
    void init() { testing::remove_matching(data_dir(), {QStringLiteral("favorites*")}); }

    void store_path_is_in_the_data_folder() {
        QCOMPARE(favorites_manager::favorites_file_path(), store_path());
    }

    void no_store_file() {
        const LogWatch log = watch();
        // Set to something other than the expected value, so that the check below passes only if
        // the call really writes the state. The other tests that ask for a state do the same.
        FavoritesFileState state = FavoritesFileState::Read;
        QVERIFY(load_favorites(&state).isEmpty());
        QCOMPARE(state, FavoritesFileState::Absent);
        Favorites favorites = stored();
        QVERIFY(!favorites.contains(QStringLiteral("Git.Git")));
        QVERIFY(!favorites.remove(QStringLiteral("Git.Git")));
        // Neither loading nor a removal that finds nothing may create the store.
        QVERIFY(!QFileInfo::exists(store_path()));

        const QString target = scratch_.filePath(QStringLiteral("empty_export.json"));
        export_favorites(favorites.list(), target);
        QCOMPARE(read_file(target), QByteArray("[]"));
        // The export is the only line: a store that does not exist is a normal start and is not
        // logged. An empty list is still exported, with a count of 0.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Esportati 0 preferiti in %1").arg(QDir::toNativeSeparators(target))});
        // Exporting writes the target and leaves the store alone, so there is still no store file.
        QVERIFY(!QFileInfo::exists(store_path()));
    }

    void first_save_creates_the_exact_file() {
        const LogWatch log = watch();
        Favorites favorites;
        QVERIFY(favorites.add(fav(QStringLiteral("Café Crème – Éditeur 日本"), QStringLiteral("Café.Crème"))));
        QVERIFY(save_favorites(favorites.list()));
        QCOMPARE(read_file(store_path()),
                 layout({{QStringLiteral("Café Crème – Éditeur 日本"), QStringLiteral("Café.Crème"), QStringLiteral("winget"), QString()}}));

        // Covers the characters JSON has to escape: quote, backslash, tab and line feed. It is
        // also the second entry, which brings in the comma between objects.
        QVERIFY(favorites.add(fav(QStringLiteral("Quote \"and\" back\\slash"), QStringLiteral("choco-pkg"),
                                  QStringLiteral("chocolatey"), QStringLiteral("line\tbreak\nhere"))));
        QVERIFY(save_favorites(favorites.list()));
        // The expected rows hold the escaped spelling, since layout() copies its text as it is.
        // The C++ literal doubles it again: \\\" in the source is \" in the file.
        QCOMPARE(read_file(store_path()),
                 layout({{QStringLiteral("Café Crème – Éditeur 日本"), QStringLiteral("Café.Crème"), QStringLiteral("winget"), QString()},
                         {QStringLiteral("Quote \\\"and\\\" back\\\\slash"), QStringLiteral("choco-pkg"),
                          QStringLiteral("chocolatey"), QStringLiteral("line\\tbreak\\nhere")}}));

        // The same two entries in unescaped form: reading the file back must undo the escapes and
        // give equal values in the same order.
        const QList<FavoriteApp> expected = {
            fav(QStringLiteral("Café Crème – Éditeur 日本"), QStringLiteral("Café.Crème")),
            fav(QStringLiteral("Quote \"and\" back\\slash"), QStringLiteral("choco-pkg"), QStringLiteral("chocolatey"),
                QStringLiteral("line\tbreak\nhere"))};
        FavoritesFileState state = FavoritesFileState::Absent;
        QCOMPARE(load_favorites(&state), expected);
        QCOMPARE(state, FavoritesFileState::Read);
        QVERIFY(stored().contains(QStringLiteral("Café.Crème")));
        QVERIFY(!stored().contains(QStringLiteral("café.crème")));  // letter case counts
        // Just the two additions are logged. Saves that succeed and loads of a readable store add
        // no line.
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("INFO Aggiunta 'Café Crème – Éditeur 日本' ai preferiti"),
                                           QStringLiteral("INFO Aggiunta 'Quote \"and\" back\\slash' ai preferiti")}));
        QVERIFY(temp_files().isEmpty());
    }

    void adding_a_stored_identifier_changes_nothing() {
        Favorites favorites;
        QVERIFY(favorites.add(fav(QStringLiteral("Git"), QStringLiteral("Git.Git"))));
        const LogWatch log = watch();
        // The identifier alone decides: another name and another source do not make it a new
        // favourite. The entry already there keeps its own fields, as the next check shows.
        QVERIFY(!favorites.add(fav(QStringLiteral("Git for Windows"), QStringLiteral("Git.Git"), QStringLiteral("chocolatey"))));
        QCOMPARE(favorites.list(), QList<FavoriteApp>{fav(QStringLiteral("Git"), QStringLiteral("Git.Git"))});
        QVERIFY(log.lines().isEmpty());
    }

    void removing_drops_every_entry_with_the_identifier() {
        // add() would refuse the second "Same.Id", so the repeated identifier has to come from the
        // file, where loading keeps repeats.
        write_file(store_path(), layout({{"A", "Same.Id", "winget", ""},
                                         {"B", "Other.Id", "winget", "kept"},
                                         {"C", "Same.Id", "chocolatey", ""}}));
        const LogWatch log = watch();
        Favorites favorites = stored();
        QVERIFY(favorites.remove(QStringLiteral("Same.Id")));
        QVERIFY(!favorites.contains(QStringLiteral("Same.Id")));
        QVERIFY(save_favorites(favorites.list()));
        QCOMPARE(read_file(store_path()), layout({{"B", "Other.Id", "winget", "kept"}}));
        // Two entries went, but there is one line, because it reports the identifier and not each
        // entry.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Rimosso il pacchetto 'Same.Id' dai preferiti")});

        QVERIFY(favorites.remove(QStringLiteral("Other.Id")));
        QVERIFY(save_favorites(favorites.list()));
        QCOMPARE(read_file(store_path()), QByteArray("[]"));  // the file stays, with an empty array
        QVERIFY(load_favorites().isEmpty());
    }

    // The list by name stays what a full sort gives after every kind of change: lower
    // case, code point by code point, equal names in store order.
    void by_name_follows_every_change() {
        // In lower case the names are beta, alpha, alpha, ähnlich and zeta. The letter ä (U+00E4)
        // has a higher code point than z (U+007A), so Ähnlich comes last, unlike in a dictionary.
        // A1 comes before A2 because it was stored first.
        Favorites favorites({fav("beta", "B1"), fav("Alpha", "A1"), fav("alpha", "A2"), fav("Ähnlich", "U1"), fav("Zeta", "Z1")});
        QCOMPARE(favorites.by_name(), (QList<FavoriteApp>{fav("Alpha", "A1"), fav("alpha", "A2"), fav("beta", "B1"),
                                                          fav("Zeta", "Z1"), fav("Ähnlich", "U1")}));
        // Its lower-case form equals that of the two names at positions 0 and 1, so the new entry
        // belongs at position 2, before beta.
        QVERIFY(favorites.add(fav("ALPHA", "A3")));  // after the equal names already there
        QCOMPARE(favorites.by_name().at(2), fav("ALPHA", "A3"));
        QCOMPARE(favorites.by_name(), sorted_anew(favorites));
        // Removes the middle one of three equal names. The remaining two must keep their order, A1
        // before A3.
        QVERIFY(favorites.remove(QStringLiteral("A2")));
        QCOMPARE(favorites.by_name(), sorted_anew(favorites));
        // Of five entries three are new: G1, A4 and A5. B1 is already stored, and the second A4
        // repeats one from the same batch. The batch is not in name order, so each entry has to
        // find its own place.
        QCOMPARE(favorites.add_imported({fav("gamma", "G1"), fav("alpha", "A4"), fav("Beta", "B1"), fav("aaa", "A5"),
                                         fav("alpha", "A4")},
                                        QStringLiteral("in.json")),
                 3);
        QCOMPARE(favorites.by_name(), sorted_anew(favorites));
        QCOMPARE(favorites.add_imported({fav("omega", "O1")}, QStringLiteral("in.json")), 1);
        QCOMPARE(favorites.by_name(), sorted_anew(favorites));
        // 5 at the start, 1 added, 1 removed, then 3 and 1 imported: 9.
        QCOMPARE(favorites.size(), 9);
    }

    // Each row holds the store's bytes, the entries that must come out of it in order, and the
    // complete list of warnings. An empty warning list means that entries are dropped in silence.
    void entry_rules_data() {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QList<FavoriteApp>>("expected");
        QTest::addColumn<QStringList>("warnings");
        // %1 is the field and %2 its value as JSON text. An entry gets one warning, for the first
        // wrong field in the order name, package_id, source: with a number, a list and an object
        // in the three fields, only the name is reported. Large numbers keep their digits:
        // 12345678901234567890 would come out changed if it went through a double.
        const QString no_text = QStringLiteral("WARNING Preferito ignorato, il campo '%1' non è un testo: %2");

        // Valid JSON of the wrong shape is not a malformed file: it gives an empty list without
        // the warning that a file which cannot be parsed produces.
        QTest::newRow("not an array") << QByteArray(R"({"name": "A", "package_id": "A.A", "source": "winget"})")
                                      << QList<FavoriteApp>{} << QStringList{};
        QTest::newRow("empty array") << QByteArray("[]") << QList<FavoriteApp>{} << QStringList{};
        // The valid entry at the end shows that the elements before it are skipped one by one and
        // do not end the reading.
        QTest::newRow("elements that are not objects")
            << QByteArray(R"([1, "x", null, [], {"name": "A", "package_id": "A.A", "source": "winget"}])")
            << QList<FavoriteApp>{fav("A", "A.A")} << QStringList{};
        // The three required fields are tried in turn with an empty string, a null and a missing
        // key. All three cases are dropped without a warning; D shows that reading goes on.
        QTest::newRow("empty name, null source, missing id")
            << QByteArray(R"([{"name": "", "package_id": "A", "source": "winget"},
                             {"name": "B", "package_id": "B", "source": null},
                             {"name": "C", "source": "winget"},
                             {"name": "D", "package_id": "D", "source": "winget"}])")
            << QList<FavoriteApp>{fav("D", "D")} << QStringList{};
        // These have the wrong kind as well, but being empty is tested first, so they are dropped
        // in silence and not reported as values that are no texts.
        QTest::newRow("false, zero, [] and {} count as empty")
            << QByteArray(R"([{"name": false, "package_id": "A", "source": "w"},
                             {"name": "B", "package_id": 0, "source": "w"},
                             {"name": "C", "package_id": 0.0, "source": "w"},
                             {"name": "D", "package_id": "D", "source": []},
                             {"name": {}, "package_id": "E", "source": "w"}])")
            << QList<FavoriteApp>{} << QStringList{};
        // The counterpart of the number 0 above: "0" is a string that is not empty, so it is a
        // valid identifier. Blanks around a name are not trimmed.
        QTest::newRow("the string \"0\" and blanks are kept as they are")
            << QByteArray(R"([{"name": " spaced ", "package_id": "0", "source": "winget"}])")
            << QList<FavoriteApp>{fav(" spaced ", "0")} << QStringList{};
        QTest::newRow("description missing, null, empty or a string")
            << QByteArray(R"([{"name": "A", "package_id": "A", "source": "winget"},
                             {"name": "B", "package_id": "B", "source": "winget", "description": null},
                             {"name": "C", "package_id": "C", "source": "winget", "description": ""},
                             {"name": "D", "package_id": "D", "source": "winget", "description": "Editor \u00e8"}])")
            << QList<FavoriteApp>{fav("A", "A"), fav("B", "B"), fav("C", "C"), fav("D", "D", "winget", QStringLiteral("Editor è"))}
            << QStringList{};
        // A name, identifier or source of another kind than text would be stored as its
        // JSON text and name no package: the entry is left out, with a warning.
        QTest::newRow("values that are no texts")
            << QByteArray(R"([{"name": 5, "package_id": [1], "source": {"a": 1}},
                             {"name": "N", "package_id": 12345678901234567890, "source": "winget"},
                             {"name": "T", "package_id": "T", "source": true},
                             {"name": "A", "package_id": "A", "source": "winget"}])")
            << QList<FavoriteApp>{fav("A", "A")}
            << QStringList{no_text.arg("name", "5"), no_text.arg("package_id", "12345678901234567890"),
                           no_text.arg("source", "true")};
        // A list or object with something in it is a wrong kind and is reported, whereas [] and {}
        // count as empty. The text in the warning keeps the blank after the colon.
        QTest::newRow("an identifier list, a source object")
            << QByteArray(R"([{"name": "L", "package_id": ["L"], "source": "winget"},
                             {"name": "O", "package_id": "O", "source": {"a": 1}}])")
            << QList<FavoriteApp>{} << QStringList{no_text.arg("package_id", R"(["L"])"), no_text.arg("source", R"({"a": 1})")};
        // Unlike the three required fields, a description of the wrong kind does not cost the
        // entry: its JSON text is stored and no warning is given.
        QTest::newRow("a description of another kind in its JSON form")
            << QByteArray(R"([{"name": "D", "package_id": "D", "source": "winget", "description": {"k": "v"}}])")
            << QList<FavoriteApp>{fav("D", "D", "winget", R"({"k": "v"})")} << QStringList{};
        // Loading does not look for repeated identifiers; only adding and importing do. The first
        // entry also shows that the order of keys within an object does not matter.
        QTest::newRow("other keys ignored, repeated identifiers kept, order kept")
            << QByteArray(R"([{"source": "winget", "extra": 1, "package_id": "X", "name": "First"},
                             {"name": "Second", "package_id": "X", "source": "chocolatey"}])")
            << QList<FavoriteApp>{fav("First", "X"), fav("Second", "X", "chocolatey")} << QStringList{};
    }

    void entry_rules() {
        QFETCH(QByteArray, document);
        QFETCH(QList<FavoriteApp>, expected);
        QFETCH(QStringList, warnings);
        write_file(store_path(), document);
        const LogWatch log = watch();
        QCOMPARE(load_favorites(), expected);
        // Compares all lines in order, so a warning too many fails a row just as a missing one
        // does.
        QCOMPARE(log.lines(), warnings);
    }

    void malformed_store_is_kept_as_bad_data() {
        QTest::addColumn<QByteArray>("content");
        // The JSON after the mark is valid, so the mark alone makes the file malformed.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[]");
        QTest::newRow("malformed JSON") << QByteArray("[{\"name\": \"A\",");
        // E9 is é in Latin-1. In UTF-8 it opens a sequence of three bytes, and the quote that
        // follows cannot continue it.
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("[{\"name\": \"Caf\xE9\", \"package_id\": \"A\", \"source\": \"winget\"}]");
        // A file of zero bytes is not the same as no file: the state is Malformed, not Absent, and
        // the empty file is kept as a copy too.
        QTest::newRow("empty file") << QByteArray();
    }

    void malformed_store_is_kept_as_bad() {
        QFETCH(QByteArray, content);
        write_file(store_path(), content);

        const LogWatch log = watch();
        FavoritesFileState state = FavoritesFileState::Read;
        // The result is the same empty list as for a store that holds nothing, so a caller can
        // tell the two apart only by the state.
        QVERIFY(load_favorites(&state).isEmpty());
        QCOMPARE(state, FavoritesFileState::Malformed);
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING File preferiti non leggibile (")), qPrintable(lines[0]));
        QCOMPARE(read_file(store_path()), content);  // reading never changes it

        // The first save keeps the old file beside the new store.
        QVERIFY(save_favorites({fav(QStringLiteral("Git"), QStringLiteral("Git.Git"))}));
        QCOMPARE(read_file(store_path() + QStringLiteral(".bad")), content);
        QCOMPARE(read_file(store_path()), layout({{"Git", "Git.Git", "winget", ""}}));
        // Looks for this line among the others instead of comparing the whole list, so further
        // lines logged by the save do not matter here.
        QVERIFY(log.lines().contains(QStringLiteral("WARNING File preferiti non leggibile conservato come %1")
                                         .arg(QDir::toNativeSeparators(store_path() + QStringLiteral(".bad")))));

        // A later broken store replaces the older copy: there is one ".bad" file only.
        write_file(store_path(), "{broken");
        // Nothing has loaded the broken file since it was written. The save must therefore look at
        // the present store itself and cannot rely on the state an earlier load found.
        QVERIFY(save_favorites({fav(QStringLiteral("VLC"), QStringLiteral("VideoLAN.VLC"))}));
        QCOMPARE(read_file(store_path() + QStringLiteral(".bad")), QByteArray("{broken"));
        QCOMPARE(read_file(store_path()), layout({{"VLC", "VideoLAN.VLC", "winget", ""}}));
        // Lists every entry with this prefix, hidden ones included: there are no numbered copies
        // and no temporary files besides the two names.
        QCOMPARE(QDir(data_dir()).entryList({QStringLiteral("favorites*")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                            QDir::Name),
                 (QStringList{QStringLiteral("favorites.json"), QStringLiteral("favorites.json.bad")}));
    }

    // What the program does when its read finds a malformed store: the copy at once and an
    // empty store in its place, so that the next start reads it without a fault.
    void malformed_store_set_aside_data() {
        QTest::addColumn<QByteArray>("content");  // "-" for no file
        QTest::addColumn<bool>("set_aside");
        QTest::newRow("malformed") << QByteArray("[{\"name\": \"A\",") << true;
        QTest::newRow("readable") << layout({{"Git", "Git.Git", "winget", ""}}) << false;
        QTest::newRow("no file") << QByteArray("-") << false;
    }
    void malformed_store_set_aside() {
        QFETCH(QByteArray, content);
        QFETCH(bool, set_aside);
        if (content != "-") write_file(store_path(), content);
        QString error;
        // The result is the path of the copy, or nothing when there was nothing to set aside. The
        // error stays empty in all three rows, so an empty result does not by itself mean a
        // failure.
        const std::optional<QString> copy = set_aside_malformed_favorites(&error);
        QCOMPARE(error, QString());
        QCOMPARE(copy.has_value(), set_aside);
        if (set_aside) {
            QCOMPARE(*copy, QDir::toNativeSeparators(store_path() + QStringLiteral(".bad")));
            QCOMPARE(read_file(*copy), content);
            // The same bytes that saving an empty list gives, which is why the load below reports
            // Read and not Malformed.
            QCOMPARE(read_file(store_path()), QByteArray("[]"));
            FavoritesFileState state = FavoritesFileState::Malformed;
            QVERIFY(load_favorites(&state).isEmpty());
            QCOMPARE(state, FavoritesFileState::Read);
        } else {
            // A readable store keeps its bytes, and a missing one is not created just because it
            // was looked for.
            QCOMPARE(QFileInfo::exists(store_path()), content != "-");
            if (content != "-") QCOMPARE(read_file(store_path()), content);
            QVERIFY(!QFileInfo::exists(store_path() + QStringLiteral(".bad")));
        }
    }

    // A store that cannot be read at all is never replaced, and no copy of it is made.
    void unreadable_store_is_never_replaced() {
        write_file(store_path(), layout({{"Git", "Git.Git", "winget", ""}}));
        // Read before the lock is taken, as this process could not read the file afterwards.
        const QByteArray before = read_file(store_path());
        {
            // Its permissions, or on Windows another program's lock.
            const testing::FileLocked locked(store_path());
            // For example, a process running as root reads a file whatever its permission bits
            // say, and then there is nothing to test.
            if (!locked.ok()) QSKIP("the file cannot be made unreadable for this process");
            const LogWatch log = watch();
            FavoritesFileState state = FavoritesFileState::Read;
            QVERIFY(load_favorites(&state).isEmpty());
            QCOMPARE(state, FavoritesFileState::Unreadable);
            QString error;
            // The content is unknown, so replacing it could lose favourites. Unlike a malformed
            // store, it cannot be copied first either, so the save has to fail.
            QVERIFY(!save_favorites({fav(QStringLiteral("VLC"), QStringLiteral("VideoLAN.VLC"))}, &error));
            QVERIFY2(error.contains(QDir::toNativeSeparators(store_path())), qPrintable(error));
            const QStringList lines = log.lines();
            // One line from the load and one from the save: the save reports its own failure and
            // does not repeat the warning about reading.
            QCOMPARE(lines.size(), 2);
            QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING File preferiti non leggibile (")), qPrintable(lines[0]));
            QCOMPARE(lines[1], QStringLiteral("WARNING Impossibile salvare i preferiti: ") + error);
        }
        // Outside the block the lock has been released, so the file can be read again and
        // compared.
        QCOMPARE(read_file(store_path()), before);
        QVERIFY(!QFileInfo::exists(store_path() + QStringLiteral(".bad")));
        QVERIFY(temp_files().isEmpty());
    }

    void a_copy_that_cannot_be_kept_stops_the_save() {
        write_file(store_path(), "{broken");
        // A non-empty folder in the way of the copy.
        QVERIFY(QDir(data_dir()).mkpath(QStringLiteral("favorites.json.bad/inside")));

        const LogWatch log = watch();
        // The copy comes before the replacement. If the store were replaced first, a failed copy
        // would lose the old content for good.
        QVERIFY(!save_favorites({fav(QStringLiteral("Git"), QStringLiteral("Git.Git"))}));
        QCOMPARE(read_file(store_path()), QByteArray("{broken"));  // the unreadable store stays as it was
        QVERIFY(QFileInfo(store_path() + QStringLiteral(".bad")).isDir());
        QVERIFY(temp_files().isEmpty());
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        // Only the start and the end are compared, because the error number and its description
        // between them differ from system to system.
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile salvare i preferiti: [Errno ")) &&
                     lines[0].endsWith(QStringLiteral(" -> '%1'").arg(QDir::toNativeSeparators(store_path() + QStringLiteral(".bad")))),
                 qPrintable(lines[0]));
    }

    void a_save_the_disk_refuses_leaves_the_store_data() {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("error");  // a pattern
        // A readable store needs no copy, so the refusal hits the new content. The error names the
        // temporary file, which shows that the content goes there first and not straight into the
        // store.
        QTest::newRow("the new store") << layout({{"Git", "Git.Git", "winget", ""}})
                                       << QStringLiteral("^Input/output error: '.*favorites_[A-Za-z0-9]{6}\\.tmp'$");
        // Here the copy is the first thing to reach the disk. The error names the store and the
        // copy, so the save stopped before any new content was put in place.
        QTest::newRow("the copy of a malformed store")
            << QByteArray("[{\"name\": ") << QStringLiteral("^\\[Errno 5\\] Input/output error: '.*favorites\\.json' -> '.*favorites\\.json\\.bad'$");
    }
    void a_save_the_disk_refuses_leaves_the_store() {
        // The disk does not take the new content (or the copy of the malformed store): the
        // store stays as it was, whole, and the failure is reported.
        QFETCH(QByteArray, store);
        QFETCH(QString, error);
        write_file(store_path(), store);
        const LogWatch log = watch();
        QString text;
        // Starts as true, so the test fails if the lambda never runs or the save wrongly reports
        // success.
        bool saved = true;
        const QString why = testing::run_with_flushes_refused(
            [&] { saved = save_favorites({fav(QStringLiteral("VLC"), QStringLiteral("VideoLAN.VLC"))}, &text); });
        // An empty answer means that the save ran with flushes refused. Otherwise it is the reason
        // this was not possible, shown as the reason for skipping.
        if (!why.isEmpty()) QSKIP(qPrintable(why));
        QVERIFY(!saved);
        QVERIFY2(QRegularExpression(error).match(text).hasMatch(), qPrintable(text));
        QCOMPARE(read_file(store_path()), store);
        QVERIFY(temp_files().isEmpty());
        const QStringList lines = log.lines();
        // Only the last line is compared, since a malformed store may cause others before it.
        // value() gives an empty string when nothing was logged, so the check fails instead of
        // reading outside the list.
        QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("WARNING Impossibile salvare i preferiti: ") + text);
    }

    void a_failed_save_is_reported() {
        write_file(store_path(), layout({{"Git", "Git.Git", "winget", ""}}));
        const QByteArray before = read_file(store_path());
        // Comes after the store has been written and read, and stays in force to the end of the
        // test. It refuses saves, not reads, as the comparison below still opens the file.
        const testing::SavesRefused refused(store_path());
        if (!refused.ok()) QSKIP("a save cannot be made to fail for this process");

        const LogWatch log = watch();
        QString error;
        QVERIFY(!save_favorites({fav(QStringLiteral("VLC"), QStringLiteral("VideoLAN.VLC"))}, &error));
        QCOMPARE(read_file(store_path()), before);
        QVERIFY(temp_files().isEmpty());
        // The caller's error text and the logged one are the same, so either is enough to find the
        // cause.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile salvare i preferiti: ") + error});
        // The error names the temporary file, so the failure came before the store itself was
        // touched.
        QVERIFY2(error.contains(QStringLiteral("favorites_")), qPrintable(error));
    }

    void import_cases() {
        write_file(store_path(), layout({{"Git", "Git.Git", "winget", ""}}));
        const QString path = scratch_.filePath(QStringLiteral("import.json"));

        // One identifier twice in the file: the first wins; a stored one is never changed.
        write_file(path, R"([{"name": "VLC first", "package_id": "VideoLAN.VLC", "source": "winget"},
                             {"name": "Git renamed", "package_id": "Git.Git", "source": "chocolatey"},
                             {"name": "VLC second", "package_id": "VideoLAN.VLC", "source": "chocolatey"},
                             {"name": "7-Zip", "package_id": "7zip.7zip", "source": "winget", "description": "Archiver"},
                             {"name": "", "package_id": "No.Name", "source": "winget"}])");
        LogWatch log = watch();
        // Of five entries, "VLC first" and "7-Zip" are added. Git.Git is stored already, "VLC
        // second" repeats an identifier from the same file, and the entry without a name is
        // dropped while reading.
        QCOMPARE(import_into_store(path), 2);
        QCOMPARE(read_file(store_path()), layout({{"Git", "Git.Git", "winget", ""},
                                                  {"VLC first", "VideoLAN.VLC", "winget", ""},
                                                  {"7-Zip", "7zip.7zip", "winget", "Archiver"}}));
        // Entries skipped as known, repeated or nameless leave no line of their own; the count of
        // those added is all that is reported.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Importati 2 nuovi preferiti da %1").arg(QDir::toNativeSeparators(path))});

        // Everything known: 0, no save, no line.
        const QByteArray stored = read_file(store_path());
        // A new watch, so that the line of the first import does not count against the empty list
        // expected below.
        log = watch();
        QCOMPARE(import_into_store(path), 0);
        QCOMPARE(read_file(store_path()), stored);
        QVERIFY(log.lines().isEmpty());

        // An object rather than an array imports nothing, without an error.
        write_file(path, R"({"name": "A", "package_id": "A", "source": "winget"})");
        QCOMPARE(import_into_store(path), 0);
        QCOMPARE(read_file(store_path()), stored);
    }

    void import_leaves_out_identifiers_that_name_no_package() {
        // An identifier a package manager would read as an option, or one with control
        // characters or blanks, never enters the store; the good entries around it do.
        const QString path = scratch_.filePath(QStringLiteral("hostile.json"));
        write_file(path, R"([{"name": "Opt", "package_id": "--override", "source": "winget"},
                             {"name": "Git", "package_id": "Git.Git", "source": "winget"},
                             {"name": "Slash", "package_id": "/y", "source": "chocolatey"},
                             {"name": "Line", "package_id": "Git.Git\n--force", "source": "winget"},
                             {"name": "Tab", "package_id": "a\tb", "source": "winget"},
                             {"name": "Blank", "package_id": "two words", "source": "chocolatey"},
                             {"name": "Lead", "package_id": " -x", "source": "chocolatey"},
                             {"name": "Bell", "package_id": "x\u0007", "source": "winget"},
                             {"name": "7-Zip", "package_id": "7zip.7zip", "source": "winget"}])");
        LogWatch log = watch();
        // Nine entries, of which seven are refused. A refusal does not stop the import, and the
        // two valid ones keep their order.
        QCOMPARE(import_into_store(path), 2);
        QCOMPARE(load_favorites(), (QList<FavoriteApp>{fav(QStringLiteral("Git"), QStringLiteral("Git.Git")),
                                                       fav(QStringLiteral("7-Zip"), QStringLiteral("7zip.7zip"))}));
        const QString refused = QStringLiteral("WARNING Preferito importato ignorato, identificativo non valido: ");
        // The refusals come in file order, followed by the summary. The identifier is quoted with
        // control characters written out, such as \n and \x07, so one value cannot spread over
        // several log lines, and the quotes make the leading blank of ' -x' visible.
        QCOMPARE(log.lines(), (QStringList{refused + QStringLiteral("'--override'"), refused + QStringLiteral("'/y'"),
                                           refused + QStringLiteral("'Git.Git\\n--force'"), refused + QStringLiteral("'a\\tb'"),
                                           refused + QStringLiteral("'two words'"), refused + QStringLiteral("' -x'"),
                                           refused + QStringLiteral("'x\\x07'"),
                                           QStringLiteral("INFO Importati 2 nuovi preferiti da %1").arg(QDir::toNativeSeparators(path))}));
    }

    void import_leaves_out_entries_whose_fields_are_no_texts() {
        const QString path = scratch_.filePath(QStringLiteral("typed.json"));
        write_file(path, R"([{"name": 5, "package_id": [1], "source": {"a": 1}},
                             {"name": "Git", "package_id": "Git.Git", "source": "winget"}])");
        const LogWatch log = watch();
        QCOMPARE(import_into_store(path), 1);
        QCOMPARE(load_favorites(), QList<FavoriteApp>{fav(QStringLiteral("Git"), QStringLiteral("Git.Git"))});
        // The warning comes first because it is given while the file is read, before anything is
        // added. Three fields are wrong, but only the first is named.
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("WARNING Preferito ignorato, il campo 'name' non è un testo: 5"),
                                           QStringLiteral("INFO Importati 1 nuovi preferiti da %1").arg(QDir::toNativeSeparators(path))}));
    }

    void import_into_an_empty_store_creates_it() {
        const QString path = scratch_.filePath(QStringLiteral("fresh.json"));
        write_file(path, layout({{"Firefox", "Mozilla.Firefox", "winget", ""}}));
        QCOMPARE(import_into_store(path), 1);
        // The import file is already in the store's layout, so saving its one entry must reproduce
        // it byte for byte.
        QCOMPARE(read_file(store_path()), read_file(path));
    }

    // format_error picks the exception expected: true for content that cannot be parsed, false for
    // a file that cannot be opened.
    void import_errors_reach_the_caller_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("format_error");
        QTest::newRow("malformed") << QByteArray("[{\"name\": ") << true;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[]") << true;
        QTest::newRow("not UTF-8") << QByteArray("[\"\xFF\"]") << true;
        QTest::newRow("empty file") << QByteArray() << true;
        // The content is not used in this row: the test writes the file only when a format error
        // is expected. The row before it has a file of zero bytes, which is a format error and not
        // a missing file.
        QTest::newRow("missing file") << QByteArray() << false;
    }

    void import_errors_reach_the_caller() {
        QFETCH(QByteArray, content);
        QFETCH(bool, format_error);
        write_file(store_path(), layout({{"Git", "Git.Git", "winget", ""}}));
        const QByteArray before = read_file(store_path());
        const QString path = scratch_.filePath(QStringLiteral("bad_import.json"));
        // The scratch folder is kept between rows, so without this the last row would find the
        // file of the row before it.
        QFile::remove(path);
        if (format_error) write_file(path, content);

        const LogWatch log = watch();
        bool caught_format = false;
        bool caught_os = false;
        try {
            import_into_store(path);
        } catch (const FavoritesFormatError& e) {
            caught_format = true;
            QVERIFY(!e.message().isEmpty());
        } catch (const OsError& e) {
            caught_os = true;
            QCOMPARE(e.message(), QStringLiteral("%1: '%2'").arg(testing::missing_file_description(), QDir::toNativeSeparators(path)));
        }
        // Both flags are checked, so a row also fails if no exception is thrown.
        QCOMPARE(caught_format, format_error);
        QCOMPARE(caught_os, !format_error);
        QCOMPARE(read_file(store_path()), before);
        // A failed import is not logged here: the exception is the only report, and telling the
        // user is left to the caller. Loading the store behaves differently, with a warning and an
        // empty list.
        QVERIFY(log.lines().isEmpty());
    }

    // A save that fails after an import is logged; the store stays as it was.
    void import_with_a_failed_save_leaves_the_store() {
        write_file(store_path(), layout({{"Git", "Git.Git", "winget", ""}}));
        const QByteArray before = read_file(store_path());
        const QString path = scratch_.filePath(QStringLiteral("new.json"));
        write_file(path, layout({{"VLC", "VideoLAN.VLC", "winget", ""}}));
        // Has to follow the writing of the store, which it is meant to protect from change.
        const testing::SavesRefused refused(store_path());
        if (!refused.ok()) QSKIP("a save cannot be made to fail for this process");

        const LogWatch log = watch();
        // The entry was added in memory, so the count is 1 although nothing reached the disk. The
        // count is no proof of a save.
        QCOMPARE(import_into_store(path), 1);
        QCOMPARE(read_file(store_path()), before);
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 2);
        // The line about the import comes from adding the entries and so precedes the save. A log
        // may therefore report an import whose entries were not kept.
        QCOMPARE(lines[0], QStringLiteral("INFO Importati 1 nuovi preferiti da %1").arg(QDir::toNativeSeparators(path)));
        QVERIFY2(lines[1].startsWith(QStringLiteral("WARNING Impossibile salvare i preferiti: ")), qPrintable(lines[1]));
    }

    void export_writes_the_store_layout() {
        Favorites favorites;
        QVERIFY(favorites.add(fav(QStringLiteral("Notepad++"), QStringLiteral("Notepad++.Notepad++"))));
        QVERIFY(favorites.add(fav(QStringLiteral("Über Tool"), QStringLiteral("Ueber.Tool"), QStringLiteral("chocolatey"))));
        QVERIFY(save_favorites(favorites.list()));
        const QString target = scratch_.filePath(QStringLiteral("export.json"));
        // A longer old file is replaced whole.
        write_file(target, QByteArray(10000, 'x'));

        const LogWatch log = watch();
        export_favorites(favorites.list(), target);
        // Store and export share one layout, which is why an exported file can be read back as an
        // import.
        QCOMPARE(read_file(target), read_file(store_path()));
        QCOMPARE(read_file(target), layout({{"Notepad++", "Notepad++.Notepad++", "winget", ""},
                                            {"Über Tool", "Ueber.Tool", "chocolatey", ""}}));
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Esportati 2 preferiti in %1").arg(QDir::toNativeSeparators(target))});
        // Nothing but the target is left in its folder.
        const QStringList left = QDir(scratch_.path()).entryList({QStringLiteral("export*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{QStringLiteral("export.json")});

        // An export imported back into the same store adds nothing.
        QCOMPARE(import_into_store(target), 0);
    }

    void export_errors_reach_the_caller() {
        const QList<FavoriteApp> favorites{fav(QStringLiteral("Git"), QStringLiteral("Git.Git"))};
        const QString missing_folder = scratch_.filePath(QStringLiteral("no/such/folder/out.json"));
        const LogWatch log = watch();
        // The missing folders are not created on the way: the export fails and the path still does
        // not exist.
        QVERIFY_THROWS_EXCEPTION(OsError, export_favorites(favorites, missing_folder));
        QVERIFY(!QFileInfo::exists(missing_folder));

        // A folder where the file should go: the folder is left as it was.
        const QString folder = scratch_.filePath(QStringLiteral("a_folder.json"));
        QVERIFY(QDir().mkpath(folder));
        // An export has no result to look at; failure comes as an exception, whereas
        // save_favorites returns false and logs a warning.
        QVERIFY_THROWS_EXCEPTION(OsError, export_favorites(favorites, folder));
        QVERIFY(QFileInfo(folder).isDir());
        // Neither failure is logged, since the caller receives the exception and decides how to
        // report it.
        QVERIFY(log.lines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFavoritesManager)
#include "tst_favorites_manager.moc"
