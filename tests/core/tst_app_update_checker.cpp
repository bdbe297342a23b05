// The update check against a loopback server: the feed, the allowed addresses, the download
// with its limits and digest, and the silent start of the installer.

#include "core/app_update_checker.h"
#include "core/app_update_checker_internal.h"
#include "core/logger.h"
#include "support/http_server.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/test_files.h"
#include "version.h"

#include <QtNetwork>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace keelgate;
using keelgate::testing::CannedServer;
using keelgate::testing::LogWatch;
using namespace std::chrono_literals;

// Makes VersionTuple usable as a column type in the data functions; it must come before them and
// outside every namespace.
Q_DECLARE_METATYPE(keelgate::VersionTuple)

namespace {

// Called just before the step under test. Lines logged earlier do not count:
// an_unused_installer_is_removed downloads first, opens its watch afterwards and expects the
// removal line alone.
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.app_update_checker")); }

// Used both as the route of the canned answer and as the expected entry in server_.requests. It
// has to match the path of update_xml_url(), which host_and_addresses checks.
const QByteArray kFeedPath = "/aggiornamenti/updates.xml";
const QByteArray kInstallerPath = "/keelgate_installer.exe";

// content_length replaces the announced length when it is given. Announcing more than the body
// holds makes the client wait for bytes that never come, or refuse the answer on its length alone.
QByteArray http_response(int status, const QByteArray& reason, const QByteArray& body,
                         const QList<QByteArray>& headers = {}, std::optional<qsizetype> content_length = {}) {
    return CannedServer::http_response(status, reason, body, headers, content_length);
}

QByteArray ok(const QByteArray& body, const QByteArray& type = "application/xml") { return CannedServer::ok(body, type); }

// Runs `work` on a thread of its own, as the dashboard does, while this thread serves.
template <class F>
auto on_worker(F work) -> decltype(work()) {
    // Empty until `work` has returned, so its result type needs no default value.
    std::optional<decltype(work())> result;
    // The lambda writes to `result` by reference, so this function must not return before the
    // thread has ended.
    std::unique_ptr<QThread> thread(QThread::create([&] { result = work(); }));
    QEventLoop loop;
    // The loop belongs to this thread while finished() is emitted on the other one, so the quit is
    // queued: it still arrives if the work ends before exec() begins.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a timer still pending when this function returns
    // is dropped with it.
    QTimer::singleShot(60s, &loop, &QEventLoop::quit);  // a safety net, never expected
    thread->start();
    // The canned server runs on this thread and answers from inside this loop. Blocking in wait()
    // straight away would leave the worker waiting for answers that nobody sends.
    loop.exec();
    // Joins the thread before `result` is read, also when the timer ended the loop first.
    thread->wait();
    return std::move(*result);
}

// What the program does: the check reads the feed, and only a version read from it is
// downloaded (with the digest it announces). A feed that cannot be read downloads nothing.
std::optional<QString> check_then_download() {
    const std::optional<RemoteVersion> published = fetch_remote_version();
    if (!published) return std::nullopt;
    // The version is not compared with the running one here: whatever version was read is
    // downloaded, so the cases need not depend on is_update_available().
    return download_installer(*published);
}

// Gives the names of the download folders directly under `temp`. The failure cases expect none,
// which shows that a partial file went together with its folder.
QStringList update_folders(const QString& temp) {
    return QDir(temp).entryList({QStringLiteral("tarvello_update_*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// The attributes are inserted as they stand, so the caller supplies quotes and escapes. The
// element sits below the root because the search does not consider the root itself (see the row
// "root named keelgate").
QByteArray feed_with(const QByteArray& attributes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<updates>\n  <keelgate " + attributes + " />\n</updates>\n";
}

// Gives 64 lower-case digits; the digest rows derive their upper-case and altered forms from it.
QByteArray sha256_hex(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Bytes that look like a program file and span several read chunks.
QByteArray installer_bytes() {
    // Starts "MZ0\n7919\n15838\n" and stops at the first size of 307200 bytes or more. The numbers
    // differ along the file, so a lost or swapped chunk shows in a comparison. Each call gives the
    // same bytes, which lets the data functions and the cases build them separately.
    QByteArray bytes("MZ");
    for (int i = 0; bytes.size() < 300 * 1024; ++i) bytes += QByteArray::number(i * 7919) + '\n';
    return bytes;
}

}  // namespace

// A case typically sets routes on the loopback server, opens a log watch and runs the call on a
// worker thread; then it compares the result, the log lines, the requests received and the folders
// left behind. Environment variables and the module's limits belong to the whole process, so
// init() sets them for each case and row and cleanup() puts them back.
class TestAppUpdateChecker : public QObject {
    Q_OBJECT

private:
    // Listens once for the whole class and lives on the test thread, so it answers only while that
    // thread runs an event loop.
    CannedServer server_;
    // Holds all files a case creates, the temporary folder included, and deletes them when reset.
    std::unique_ptr<QTemporaryDir> scratch_;
    // A subfolder of scratch_, so markers and scripts written directly into scratch_ do not mix
    // with the download folders.
    QString temp_;
    std::optional<testing::ScopedEnv> temp_folder_;  // the temporary folder's variable names temp_

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        // If listening fails here, Qt Test runs none of the cases, which could not work without
        // the server.
        QVERIFY(server_.listen());
    }

    void init() {
        scratch_ = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch_->isValid());
        temp_ = scratch_->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temp_));
        // The downloads then go into temp_, where update_folders() looks for them.
        temp_folder_.emplace(testing::temp_folder_variable(), QDir::toNativeSeparators(temp_).toLocal8Bit());
        // Sends both addresses, feed and installer, to the loopback server in place of the
        // built-in host.
        qputenv("KEELGATE_UPDATE_HOST_OVERRIDE", server_.base().toUtf8());
        // Removes a value inherited from outside or from an earlier row; the refusal rows set it
        // themselves.
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
        // Generous limits for answers that come; the stalling cases shorten them.
        app_update_checker::set_read_timeouts(20s, 20s);
    }

    // Runs after failed cases too, so a case that shortened a limit and then stopped halfway does
    // not change the next one.
    void cleanup() {
        server_.reset();
        // Zero means the module's own limit, here as in the two calls below.
        app_update_checker::set_read_timeouts(0ms, 0ms);
        app_update_checker::set_deadlines(0ms, 0ms);
        app_update_checker::set_installer_max_bytes(0);
        qunsetenv("KEELGATE_UPDATE_HOST_OVERRIDE");
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
        // Goes before scratch_, so the variable no longer names the temporary folder by the time
        // that folder is deleted.
        temp_folder_.reset();
        scratch_.reset();
    }

    // ---- versions -------------------------------------------------------------

    void host_and_addresses() {
        QCOMPARE(app_update_checker::update_xml_url(), QUrl(server_.base() + QStringLiteral("/aggiornamenti/updates.xml")));
        QCOMPARE(app_update_checker::installer_url(), QUrl(server_.base() + QStringLiteral("/keelgate_installer.exe")));
        // The override is read at each call: once it is unset, the same functions give the
        // built-in host at once, with https and the same paths.
        qunsetenv("KEELGATE_UPDATE_HOST_OVERRIDE");
        QCOMPARE(app_update_checker::update_host(), QStringLiteral(KEELGATE_UPDATE_HOST));
        QCOMPARE(app_update_checker::update_xml_url().scheme(), QStringLiteral("https"));
        QCOMPARE(app_update_checker::update_xml_url().path(), QStringLiteral("/aggiornamenti/updates.xml"));
        QCOMPARE(app_update_checker::installer_url().path(), QStringLiteral("/keelgate_installer.exe"));
    }

    void allowed_addresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loopback_http");  // as in a test build
        QTest::addColumn<bool>("allowed");
        for (const bool loopback_http : {false, true}) {
            // Returns a pointer because a lambda without a declared return type would try to copy
            // the row. The setting goes into the row's name, which keeps the two sets apart in the
            // results.
            const auto row = [loopback_http](const char* name) {
                return &QTest::addRow("%s, %s", name, loopback_http ? "loopback HTTP allowed" : "program build");
            };
            *row("https") << "https://tarvello.example/aggiornamenti/updates.xml" << loopback_http << true;
            *row("https other host") << "https://downloads.tarvello.example/x.exe" << loopback_http << true;
            *row("plain http") << "http://tarvello.example/aggiornamenti/updates.xml" << loopback_http << false;
            *row("plain http, private address") << "http://192.168.1.10/updates.xml" << loopback_http << false;
            *row("ftp") << "ftp://tarvello.example/x.exe" << loopback_http << false;
            *row("ftp, loopback") << "ftp://127.0.0.1/x.exe" << loopback_http << false;
            *row("file") << "file:///tmp/x.exe" << loopback_http << false;
            *row("no host") << "https:///x.exe" << loopback_http << false;
            *row("loopback http") << "http://127.0.0.1:8080/updates.xml" << loopback_http << loopback_http;
            *row("localhost http") << "http://localhost:8080/updates.xml" << loopback_http << loopback_http;
            *row("loopback v6 http") << "http://[::1]:8080/updates.xml" << loopback_http << loopback_http;
        }
    }

    void allowed_addresses() {
        QFETCH(QString, url);
        QFETCH(bool, loopback_http);
        QFETCH(bool, allowed);
        QString why;
        QCOMPARE(app_update_checker::url_allowed(QUrl(url), loopback_http, &why), allowed);
        // The reason is empty exactly when the address is allowed, so a refusal without an
        // explanation fails as well.
        QCOMPARE(why.isEmpty(), allowed);
    }

    // The build number is passed separately, as 7 in every row, and survives even when the text is
    // rejected. A text is taken whole or not at all: one bad part among the first three turns all
    // three into 0.
    void version_text_rules_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<VersionTuple>("expected");
        QTest::newRow("three parts") << "1.2.3" << VersionTuple{1, 2, 3, 7};
        // The fourth part is not taken as the build: the result ends in 7, not in 4.
        QTest::newRow("more parts ignored") << "1.2.3.4" << VersionTuple{1, 2, 3, 7};
        QTest::newRow("two parts") << "1.2" << VersionTuple{0, 0, 0, 7};
        QTest::newRow("a part that is not a number") << "1.x.3" << VersionTuple{0, 0, 0, 7};
        // Blanks and the sign are tolerated in each part: " 1", "+2" and "3 " give 1, 2 and 3.
        QTest::newRow("blanks and sign accepted") << " 1.+2.3 " << VersionTuple{1, 2, 3, 7};
        // An empty part counts as a bad number. It is neither read as 0 nor skipped, so the result
        // is not {1, 0, 3, 7}.
        QTest::newRow("empty part") << "1..3" << VersionTuple{0, 0, 0, 7};
    }

    void version_text_rules() {
        QFETCH(QString, version);
        QFETCH(VersionTuple, expected);
        QCOMPARE(app_update_checker::version_tuple_from(version, 7), expected);
    }

    // The displayed text leaves the build out while the tuple keeps it, so two versions that
    // differ only in build look alike to the user but compare as different.
    void remote_version_record() {
        const RemoteVersion v{1, 4, 2, 9, std::nullopt};
        QCOMPARE(v.display_string(), QStringLiteral("1.4.2"));
        QCOMPARE(v.as_tuple(), (VersionTuple{1, 4, 2, 9}));
    }

    // ---- the feed ----------------------------------------------------------------

    void feed_versions_data() {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<VersionTuple>("version");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("newer");
        // Major, minor and bug equal those of the next row; the build alone makes this version
        // newer.
        QTest::newRow("0.9.0 build 1") << feed_with(R"(major="0" minor="9" bug="0" build="1")") << VersionTuple{0, 9, 0, 1} << "0.9.0" << true;
        // The same version as the running program is not an update: the comparison is strict.
        QTest::newRow("0.9.0 build 0") << feed_with(R"(major="0" minor="9" bug="0" build="0")") << VersionTuple{0, 9, 0, 0} << "0.9.0" << false;
        // Compared as text, "10" would come before "9" and the update would be missed. The absent
        // build counts as 0.
        QTest::newRow("0.10.0 is numeric") << feed_with(R"(major="0" minor="10" bug="0")") << VersionTuple{0, 10, 0, 0} << "0.10.0" << true;
        // The first differing part decides: minor 8 is below 9, and the two 99s after it no longer
        // matter.
        QTest::newRow("0.8.99 build 99") << feed_with(R"(major="0" minor="8" bug="99" build="99")") << VersionTuple{0, 8, 99, 99} << "0.8.99" << false;
        // Attributes that are absent count as 0, unlike empty ones, which feed_failures_data
        // expects to be refused.
        QTest::newRow("only major") << feed_with(R"(major="1")") << VersionTuple{1, 0, 0, 0} << "1.0.0" << true;
        QTest::newRow("blanks and sign") << feed_with(R"(major=" +1 " minor="	2" bug="-0")") << VersionTuple{1, 2, 0, 0} << "1.2.0" << true;
        // The first match in reading order wins, even when it lies deeper: 2.1 is taken although
        // major 3 stands closer to the root.
        QTest::newRow("first in document order, any depth")
            << QByteArray(R"(<feed><channel><item><keelgate major="2" minor="1"/></item></channel><keelgate major="3"/></feed>)")
            << VersionTuple{2, 1, 0, 0} << "2.1.0" << true;
        // The byte E0 is "à" in ISO-8859-1 but broken UTF-8 in this place, so the feed can be read
        // only if the declared encoding is followed. The second literal is not raw, because the
        // escape has to become that byte.
        QTest::newRow("other elements and attributes ignored")
            << QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?><r><!-- note --><other major="9"/>)"
                          "<keelgate major=\"0\" minor=\"9\" bug=\"1\" notes=\"Novit\xE0\"><changes>x</changes></keelgate></r>")
            << VersionTuple{0, 9, 1, 0} << "0.9.1" << true;
        // Only the name without a namespace counts, so x:keelgate with major 5 is passed over and
        // the later element gives 1.0.0.
        QTest::newRow("a namespaced element is another element")
            << QByteArray(R"(<r xmlns:x="urn:x"><x:keelgate major="5"/><keelgate major="1"/></r>)")
            << VersionTuple{1, 0, 0, 0} << "1.0.0" << true;
    }

    void feed_versions() {
        QFETCH(QByteArray, feed);
        QFETCH(VersionTuple, version);
        QFETCH(QString, shown);
        QFETCH(bool, newer);
        server_.route(kFeedPath, ok(feed));

        const LogWatch log = watch();
        const std::optional<RemoteVersion> remote = on_worker([] { return fetch_remote_version(); });
        QVERIFY(remote.has_value());
        QCOMPARE(remote->as_tuple(), version);
        QCOMPARE(remote->display_string(), shown);
        QCOMPARE(is_update_available(*remote), newer);
        // A feed that announces no digest leaves the field unset. An empty attribute is another
        // matter: the download refuses it.
        QVERIFY(!remote->sha256.has_value());
        // A successful check logs nothing, whether or not the version is newer.
        QVERIFY(log.lines().isEmpty());
        // One request in all: the check alone never asks for the installer.
        QCOMPARE(server_.requests, QList<QByteArray>{kFeedPath});
    }

    void feed_failures_data() {
        QTest::addColumn<QByteArray>("response");
        // -1 sends the whole answer. From 0 up, the server sends that many bytes and then keeps
        // the connection open in silence.
        QTest::addColumn<qsizetype>("stall_after");
        QTest::addColumn<QString>("line");  // the start of the one warning
        // The attribute is present but empty, which is an error here, while an absent one would
        // count as 0.
        QTest::newRow("empty attribute") << ok(feed_with(R"(major="1" minor="")")) << qsizetype(-1)
                                         << "WARNING Attributi di versione non validi in updates.xml: attribute 'minor' is not an integer: ''";
        QTest::newRow("1.0 is no integer") << ok(feed_with(R"(major="1.0")")) << qsizetype(-1)
                                           << "WARNING Attributi di versione non validi in updates.xml: attribute 'major' is not an integer: '1.0'";
        // The search starts below the root, so a root of that name with a valid version is still
        // reported as not found.
        QTest::newRow("root named keelgate") << ok(R"(<keelgate major="9"><other/></keelgate>)") << qsizetype(-1)
                                             << "WARNING Elemento 'keelgate' non trovato in updates.xml";
        // The default namespace applies to the element as well, so it no longer matches the plain
        // name.
        QTest::newRow("default namespace") << ok(R"(<r xmlns="urn:y"><keelgate major="5"/></r>)") << qsizetype(-1)
                                           << "WARNING Elemento 'keelgate' non trovato in updates.xml";
        // Only the start of the line is compared from here on where the rest is the wording of the
        // XML parser or the network library.
        QTest::newRow("malformed") << ok("<updates><keelgate major=\"1\"></updates>") << qsizetype(-1)
                                   << "WARNING updates.xml non è un XML valido: ";
        // A second root element breaks the document after a valid version has already gone by. The
        // version must not be used: the feed counts only if it parses to its end.
        QTest::newRow("malformed after the element") << ok(feed_with(R"(major="1")") + "<extra/>") << qsizetype(-1)
                                                     << "WARNING updates.xml non è un XML valido: ";
        QTest::newRow("empty body") << ok("") << qsizetype(-1) << "WARNING updates.xml non è un XML valido: ";
        QTest::newRow("404") << http_response(404, "Not Found", "<html>gone</html>") << qsizetype(-1)
                             << "WARNING Impossibile scaricare updates.xml: ";
        // The body is a valid feed with major 9, so this row fails if the status is not looked at
        // before the content.
        QTest::newRow("500") << http_response(500, "Internal Server Error", feed_with(R"(major="9")")) << qsizetype(-1)
                             << "WARNING Impossibile scaricare updates.xml: ";
        // Announces 4096 bytes and carries 14. Its full size serves as the stall point, so
        // everything is sent and the client then waits for the other 4082.
        const QByteArray stalled = http_response(200, "OK", "<updates><keel", {}, 4096);
        QTest::newRow("body stalls past the read limit") << stalled << stalled.size()
                                                         << "WARNING Impossibile scaricare updates.xml: timed out";
        // With a stall point of 0 not even the status line is sent, so the wait for the first byte
        // is limited too.
        QTest::newRow("no answer at all") << QByteArray("HTTP/1.1 200 OK\r\n") << qsizetype(0)
                                          << "WARNING Impossibile scaricare updates.xml: timed out";
        // The blanks alone fill 1048576 bytes, the full limit, and the tags around them push the
        // body over it.
        QTest::newRow("feed over 1 MiB")
            << ok("<updates>" + QByteArray(1024 * 1024, ' ') + "<keelgate major=\"9\"/></updates>") << qsizetype(-1)
            << "WARNING Impossibile scaricare updates.xml: the response is larger than 1048576 bytes";
        // Without a length there is nothing to refuse in advance: the 1126400 blanks are counted
        // as they arrive, and the transfer stops past the limit.
        QTest::newRow("feed over 1 MiB without a length")
            << ("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n<updates>" + QByteArray(1100 * 1024, ' ') + "</updates>")
            << qsizetype(-1) << "WARNING Impossibile scaricare updates.xml: the response is larger than 1048576 bytes";
        // The address a redirect leads to passes through the same rule as the first one, and the
        // warning names that address.
        QTest::newRow("redirect to plain HTTP")
            << http_response(302, "Found", "", {"Location: http://192.0.2.1/aggiornamenti/updates.xml"}) << qsizetype(-1)
            << "WARNING Impossibile scaricare updates.xml: redirect refused: plain HTTP is not allowed: http://192.0.2.1/aggiornamenti/updates.xml";
    }

    void feed_failures() {
        QFETCH(QByteArray, response);
        QFETCH(qsizetype, stall_after);
        QFETCH(QString, line);
        server_.route(kFeedPath, response, stall_after);
        // The first value is the feed's read limit. Only the stalling rows shorten it, so the
        // other rows cannot time out on a slow machine.
        if (stall_after >= 0) app_update_checker::set_read_timeouts(400ms, 20s);

        const LogWatch log = watch();
        const std::optional<RemoteVersion> remote = on_worker([] { return fetch_remote_version(); });
        QVERIFY(!remote.has_value());
        const QStringList lines = log.lines();
        // Checked before lines[0] is used, and it also shows that one failure gives one warning.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(line), qPrintable(lines[0]));
    }

    // Lets the system pick a free port and closes it again, so the connection is refused at once
    // and no time limit comes into play.
    void feed_without_a_server() {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();  // nobody listens there now
        qputenv("KEELGATE_UPDATE_HOST_OVERRIDE", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
        const LogWatch log = watch();
        QVERIFY(!on_worker([] { return fetch_remote_version(); }).has_value());
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile scaricare updates.xml: ")), qPrintable(lines[0]));
    }

    void feed_redirect_on_the_same_server_is_followed() {
        // The Location is relative and has to be resolved against the server that sent it; the
        // recorded requests below show both steps in order.
        server_.route(kFeedPath, http_response(301, "Moved Permanently", "", {"Location: /v2/updates.xml"}));
        server_.route("/v2/updates.xml", ok(feed_with(R"(major="1" minor="2" bug="3" build="4")")));
        const std::optional<RemoteVersion> remote = on_worker([] { return fetch_remote_version(); });
        QVERIFY(remote.has_value());
        QCOMPARE(remote->as_tuple(), (VersionTuple{1, 2, 3, 4}));
        QCOMPARE(server_.requests, (QList<QByteArray>{kFeedPath, "/v2/updates.xml"}));
    }

    void feed_plain_http_refused_in_any_build() {
        // Only the loopback address may be plain HTTP, and only in a test build.
        qputenv("KEELGATE_UPDATE_HOST_OVERRIDE", "http://192.0.2.1");
        const LogWatch log = watch();
        QVERIFY(!on_worker([] { return fetch_remote_version(); }).has_value());
        // The whole line is compared: the address is refused by the rule itself, so no text from
        // the network library follows.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile scaricare updates.xml: plain HTTP is not allowed: http://192.0.2.1/aggiornamenti/updates.xml")});
    }

    // ---- the download ------------------------------------------------------------

    void download_without_digest() {
        const QByteArray installer = installer_bytes();
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        server_.route(kInstallerPath, ok(installer, "application/octet-stream"));

        const LogWatch log = watch();
        const std::optional<QString> path = on_worker([] { return check_then_download(); });
        QVERIFY(path.has_value());
        const QFileInfo file(*path);
        // The file name is fixed by the program and differs from the last part of the address it
        // was fetched from.
        QCOMPARE(file.fileName(), QStringLiteral("TarvelloKeelgate_installer.exe"));
        QVERIFY2(file.dir().dirName().startsWith(QStringLiteral("tarvello_update_")), qPrintable(*path));
        // The download folder lies directly in the temporary folder, not deeper, which
        // update_folders() relies on.
        QCOMPARE(QFileInfo(file.dir().absolutePath()).dir().absolutePath(), QDir(temp_).absolutePath());
#ifndef Q_OS_WIN
        // Mode 0700 (on Windows the folder takes the access rules of the user's own
        // temporary folder, which Qt's permission bits do not show).
        QCOMPARE(QFileInfo(file.dir().absolutePath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
#endif
        QFile f(*path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compares all bytes, which span several reads, so a lost chunk at a boundary would show.
        QCOMPARE(f.readAll(), installer);
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Installer scaricato in %1").arg(*path)});
        // The order matters: the feed is read before the installer is asked for.
        QCOMPARE(server_.requests, (QList<QByteArray>{kFeedPath, kInstallerPath}));

        // Each download gets a folder of its own.
        server_.requests.clear();
        const std::optional<QString> again = on_worker([] { return check_then_download(); });
        QVERIFY(again.has_value());
        QVERIFY(*again != *path);
        // Both folders are still there: a later download neither reuses nor clears an earlier one.
        // Clearing up is left to remove_downloaded_installer().
        QCOMPARE(update_folders(temp_).size(), 2);
    }

    void an_unused_installer_is_removed() {
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        server_.route(kInstallerPath, ok(installer_bytes(), "application/octet-stream"));
        const std::optional<QString> path = on_worker([] { return check_then_download(); });
        QVERIFY(path.has_value());
        // Taken while the file still exists; the folder made for the download has to go together
        // with the file.
        const QString folder = QFileInfo(*path).absolutePath();

        const LogWatch log = watch();
        remove_downloaded_installer(*path);
        QVERIFY(!QFileInfo::exists(*path));
        QVERIFY(!QFileInfo::exists(folder));
        // The path with the platform's separators, as every path of the log.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Installer non avviato rimosso: %1")
                                              .arg(QDir::toNativeSeparators(QFileInfo(*path).absoluteFilePath()))});
    }

    void download_checks_the_digest_data() {
        QTest::addColumn<QByteArray>("digest");
        QTest::addColumn<QString>("failure");  // empty: the download succeeds
        const QByteArray good = sha256_hex(installer_bytes());
        QTest::newRow("matching") << good << QString();
        // Blanks around the digest are ignored, and so is the case of its digits.
        QTest::newRow("matching, upper case, blanks") << (" " + good.toUpper() + " ") << QString();
        // Changes the first digit to another valid one. The text keeps its 64 hexadecimal digits,
        // so it passes the format check and fails only when compared with the file.
        QByteArray wrong = good;
        wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
        QTest::newRow("wrong") << wrong
                               << QStringLiteral("WARNING Impossibile scaricare l'installer: SHA-256 mismatch: the feed announces %1, the file has %2")
                                      .arg(QString::fromLatin1(wrong), QString::fromLatin1(good));
        // Six digits cannot be a SHA-256, so the message speaks of the feed's value and not of a
        // mismatch.
        QTest::newRow("not a digest") << QByteArray("abc123")
                                      << QStringLiteral("WARNING Impossibile scaricare l'installer: the feed's sha256 is not a SHA-256 digest: 'abc123'");
        // A present but empty digest is refused. Treating it like an absent one would let the file
        // through unchecked, as happens in download_without_digest.
        QTest::newRow("empty") << QByteArray("")
                               << QStringLiteral("WARNING Impossibile scaricare l'installer: the feed's sha256 is not a SHA-256 digest: ''");
    }

    void download_checks_the_digest() {
        QFETCH(QByteArray, digest);
        QFETCH(QString, failure);
        const QByteArray installer = installer_bytes();
        server_.route(kFeedPath, ok(feed_with("major=\"1\" sha256=\"" + digest + "\"")));
        server_.route(kInstallerPath, ok(installer, "application/octet-stream"));

        const LogWatch log = watch();
        const std::optional<QString> path = on_worker([] { return check_then_download(); });
        if (failure.isEmpty()) {
            QVERIFY(path.has_value());
            QFile f(*path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), installer);
        } else {
            QVERIFY(!path.has_value());
            // Exactly one line: no "Installer scaricato" may appear for a file whose digest was
            // not accepted.
            QCOMPARE(log.lines(), QStringList{failure});
            QVERIFY(update_folders(temp_).isEmpty());  // nothing unverified is left behind
        }
    }

    void download_failures_data() {
        QTest::addColumn<QByteArray>("feed_response");
        QTest::addColumn<QByteArray>("installer_response");
        QTest::addColumn<qsizetype>("stall_after");
        QTest::addColumn<QStringList>("lines");  // the starts of the lines
        // False where the feed gives no version. In those rows the installer's route has a good
        // answer ready, so only the program's own order of steps keeps it from being fetched.
        QTest::addColumn<bool>("installer_asked");
        const QByteArray feed = ok(feed_with(R"(major="1")"));
        QTest::newRow("404") << feed << http_response(404, "Not Found", "missing") << qsizetype(-1)
                             << QStringList{"WARNING Impossibile scaricare l'installer: "} << true;
        // Sends 100000 bytes but announces the full length of over 300 KB, then goes silent, so a
        // partial file has been started by the time the read limit ends the transfer.
        const QByteArray half = http_response(200, "OK", installer_bytes().left(100000), {}, installer_bytes().size());
        QTest::newRow("read times out halfway") << feed << half << half.size()
                                                << QStringList{"WARNING Impossibile scaricare l'installer: timed out"} << true;
        QTest::newRow("redirect to plain HTTP")
            << feed << http_response(302, "Found", "", {"Location: http://192.0.2.1/keelgate_installer.exe"}) << qsizetype(-1)
            << QStringList{"WARNING Impossibile scaricare l'installer: redirect refused: plain HTTP is not allowed: http://192.0.2.1/keelgate_installer.exe"} << true;
        QTest::newRow("feed unreadable") << http_response(404, "Not Found", "") << ok(installer_bytes()) << qsizetype(-1)
                                         << QStringList{"WARNING Impossibile scaricare updates.xml: "} << false;
        QTest::newRow("feed without version") << ok("<updates/>") << ok(installer_bytes()) << qsizetype(-1)
                                              << QStringList{"WARNING Elemento 'keelgate' non trovato in updates.xml"} << false;
    }

    void download_failures() {
        QFETCH(QByteArray, feed_response);
        QFETCH(QByteArray, installer_response);
        QFETCH(qsizetype, stall_after);
        QFETCH(QStringList, lines);
        QFETCH(bool, installer_asked);
        server_.route(kFeedPath, feed_response);
        server_.route(kInstallerPath, installer_response, stall_after);
        // The second value is the installer's read limit; the feed keeps its 20 seconds, so only
        // the stalled download can time out.
        if (stall_after >= 0) app_update_checker::set_read_timeouts(20s, 400ms);

        const LogWatch log = watch();
        QVERIFY(!on_worker([] { return check_then_download(); }).has_value());
        const QStringList logged = log.lines();
        // The counts have to match before the loop indexes `logged` by the positions of `lines`.
        QCOMPARE(logged.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) QVERIFY2(logged[i].startsWith(lines[i]), qPrintable(logged[i]));
        QVERIFY(update_folders(temp_).isEmpty());  // no partial file stays
        // Without a version read from the feed the installer is not even asked for.
        QCOMPARE(server_.requests.contains(kInstallerPath), installer_asked);
    }

    // The program's end tells a download's thread to end: the transfer stops there, is
    // reported as failed, not as downloaded, and its partial file goes.
    void download_cut_short_when_its_thread_is_told_to_end() {
        // The stall lasts up to the 20 second read limit set in init(), which leaves time to end
        // the thread in the middle of the transfer.
        const QByteArray half = http_response(200, "OK", installer_bytes().left(100000), {}, installer_bytes().size());
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        server_.route(kInstallerPath, half, half.size());
        const LogWatch log = watch();
        // The outer optional tells whether the work has returned at all, the inner one whether it
        // gave a path. on_worker() does not fit here, because the case has to step in while the
        // work is running.
        std::optional<std::optional<QString>> result;
        std::unique_ptr<QThread> thread(QThread::create([&] { result = check_then_download(); }));
        thread->start();
        // The QTRY macros run the event loop while they wait, and the server needs that loop to
        // send its answers.
        QTRY_VERIFY_WITH_TIMEOUT(server_.has_stalled(kInstallerPath), 60000);
        // The folder must exist before the thread is told to end; otherwise the check at the end
        // that it has gone would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(update_folders(temp_).size(), 1, 60000);
        // quit() ends the event loop in which the transfer waits on that thread. The work then
        // goes on to report the failure and clear up, and returns in the normal way.
        thread->quit();
        // `result` is written by the other thread, so it may be read only once that thread has
        // finished.
        QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 60000);
        QVERIFY(result.has_value());
        QVERIFY(!result->has_value());
        QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile scaricare l'installer: the transfer was interrupted")});
        QCOMPARE(update_folders(temp_), QStringList());
    }

    void a_trickling_server_meets_the_deadline_data() {
        QTest::addColumn<bool>("feed");
        QTest::newRow("feed") << true;
        QTest::newRow("installer") << false;
    }
    void a_trickling_server_meets_the_deadline() {
        // A byte every 50 ms never lets a read wait its 20 s, and the body never ends in
        // time: only the deadline of the whole transfer stops it.
        QFETCH(bool, feed);
        // At one byte every 50 ms, 100000 bytes would take 5000 seconds, far beyond each limit
        // used here.
        const QByteArray endless = http_response(200, "OK", QByteArray(100000, 'x'));
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        // Replaces the feed's normal route in the feed row. In the other row the feed stays quick,
        // so the time runs out in the installer's transfer.
        server_.trickle(feed ? kFeedPath : kInstallerPath, endless, 50ms);
        // The first deadline is the feed's, the second the installer's. The one under test is 1.5
        // seconds and the other 20, so the message shows which of them ended the transfer.
        app_update_checker::set_deadlines(feed ? 1500ms : 20s, feed ? 20s : 1500ms);

        const LogWatch log = watch();
        QElapsedTimer clock;
        clock.start();
        if (feed) QVERIFY(!on_worker([] { return fetch_remote_version(); }).has_value());
        else QVERIFY(!on_worker([] { return check_then_download(); }).has_value());
        QVERIFY(clock.elapsed() < 15000);  // not the reads' 20 s
        // The deadline of 1500 ms is reported in seconds with its fraction, not rounded to 1 or 2.
        const QString ended = QStringLiteral("the transfer did not end within 1.5 seconds");
        if (feed) {
            QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile scaricare updates.xml: ") + ended});
        } else {
            QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile scaricare l'installer: ") + ended});
            QVERIFY(update_folders(temp_).isEmpty());  // no partial file stays
        }
    }
    void a_slow_steady_transfer_is_taken_whole() {
        // With the module's own deadlines a slow but steady server is served in full.
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        // init() sets no deadlines and cleanup() leaves them at zero, so the module's own apply. A
        // byte every 10 ms also stays far within the read limit.
        server_.trickle(kInstallerPath, ok(QByteArray(20, 'i')), 10ms);
        const std::optional<QString> path = on_worker([] { return check_then_download(); });
        QVERIFY(path.has_value());
        QFile f(*path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(20, 'i'));
    }

    void installer_size_cap_data() {
        QTest::addColumn<QByteArray>("response");
        // Applied through set_installer_max_bytes() in each row, so the row with 0 runs against
        // the real cap of 536870912 bytes.
        QTest::addColumn<qint64>("cap");  // 0: the module's own
        QTest::addColumn<QString>("line");
        // The announced length alone refuses it: no 512 MiB need travel.
        QTest::newRow("announced beyond the cap")
            << http_response(200, "OK", "MZ", {}, app_update_checker::kInstallerMaxBytes + 1) << qint64(0)
            << QStringLiteral("WARNING Impossibile scaricare l'installer: the response is larger than 536870912 bytes");
        // A body without a length is counted as it comes (the cap lowered for the test).
        QTest::newRow("streamed beyond the cap")
            << ("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + installer_bytes()) << qint64(200000)
            << QStringLiteral("WARNING Impossibile scaricare l'installer: the response is larger than 200000 bytes");
    }
    void installer_size_cap() {
        QFETCH(QByteArray, response);
        QFETCH(qint64, cap);
        QFETCH(QString, line);
        // Set before the routes are used, because the limit has to be in place when the transfer
        // begins.
        app_update_checker::set_installer_max_bytes(cap);
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        server_.route(kInstallerPath, response);
        const LogWatch log = watch();
        QVERIFY(!on_worker([] { return check_then_download(); }).has_value());
        QCOMPARE(log.lines(), QStringList{line});
        // The streamed row has already received data when it passes 200000 bytes; that part must
        // not stay on the disk.
        QVERIFY(update_folders(temp_).isEmpty());
    }

    // The cap is inclusive: a body of exactly that size is accepted, while the "announced beyond
    // the cap" row is refused for one byte more. No length is sent, so it is the count of arriving
    // bytes that has to stop at the right place.
    void a_body_at_the_cap_is_taken() {
        const QByteArray installer = installer_bytes();
        app_update_checker::set_installer_max_bytes(installer.size());
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        server_.route(kInstallerPath, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + installer);
        const std::optional<QString> path = on_worker([] { return check_then_download(); });
        QVERIFY(path.has_value());
        QFile f(*path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), installer);
    }

    void download_without_a_temporary_folder() {
        // A temporary folder that does not exist (Qt gives an empty temporary path for such
        // a TMPDIR): the download is refused, and nothing lands in the current folder.
        server_.route(kFeedPath, ok(feed_with(R"(major="1")")));
        // A good answer is ready, so the missing installer request at the end shows that the
        // folder is checked before anything is asked for.
        server_.route(kInstallerPath, ok(installer_bytes()));
        const QString gone = QDir::toNativeSeparators(scratch_->filePath(QStringLiteral("gone")));
        qputenv(testing::temp_folder_variable(), gone.toLocal8Bit());
        // An empty folder becomes the current one, so a file written to a relative path would be
        // found there.
        const QString here = scratch_->filePath(QStringLiteral("here"));
        QVERIFY(QDir().mkpath(here));
        const QString saved_cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(here));
        const LogWatch log = watch();
        const std::optional<QString> path = on_worker([] { return check_then_download(); });
        // Put back before the first comparison, since a failed one leaves the case and would keep
        // the process in a folder that cleanup() deletes.
        QDir::setCurrent(saved_cwd);
        QCOMPARE(path, std::nullopt);
#ifdef Q_OS_WIN
        // The message names the folder on Windows, where the temporary path is known although it
        // does not exist. Elsewhere the path is empty and there is nothing to name.
        const QString reason = QStringLiteral("No usable temporary folder: '%1'").arg(gone);
#else
        const QString reason = QStringLiteral("No usable temporary folder");
#endif
        QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile scaricare l'installer: ") + reason});
        QCOMPARE(QDir(here).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(server_.requests, QList<QByteArray>{kFeedPath});
    }

    void download_after_a_failed_one_is_whole() {
        const QByteArray installer = installer_bytes();
        server_.route(kFeedPath, ok(feed_with("major=\"1\" sha256=\"" + sha256_hex(installer) + "\"")));
        // Stops after 70000 bytes with the full length announced, so the first attempt fails by
        // timing out and not by its digest.
        const QByteArray half = http_response(200, "OK", installer.left(70000), {}, installer.size());
        server_.route(kInstallerPath, half, half.size());
        app_update_checker::set_read_timeouts(20s, 400ms);
        QVERIFY(!on_worker([] { return check_then_download(); }).has_value());
        app_update_checker::set_read_timeouts(20s, 20s);
        // Clears the routes too, so both have to be set again for the second attempt.
        server_.reset();
        server_.route(kFeedPath, ok(feed_with("major=\"1\" sha256=\"" + sha256_hex(installer) + "\"")));
        server_.route(kInstallerPath, ok(installer));
        const std::optional<QString> path = on_worker([] { return check_then_download(); });
        QVERIFY(path.has_value());
        QFile f(*path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), installer);
        // Only the folder of the good download is left: the failed attempt removed its own.
        QCOMPARE(update_folders(temp_).size(), 1);
    }

    // ---- starting the installer --------------------------------------------------

    void silent_install_starts_without_waiting() {
#ifdef Q_OS_WIN
        QSKIP("the Windows program starts only an installer whose Authenticode signature is valid, and none is at hand here");
#endif
        // A stand-in installer: records its arguments, then waits for a release file,
        // so the call can only return while it still runs if it does not wait.
        const QString record = scratch_->filePath(QStringLiteral("argv.txt"));
        const QString release = scratch_->filePath(QStringLiteral("release"));
        const QString done = scratch_->filePath(QStringLiteral("done"));
        // The blanks in the name check that the path reaches the system as one piece and is not
        // split into arguments.
        const QString installer = scratch_->filePath(QStringLiteral("Tarvello Keelgate installer.exe"));
        QFile script(installer);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The arguments go into a ".part" file that is renamed once complete, so as soon as
        // `record` exists it can be read in full. The loop then keeps the script alive until the
        // release file appears.
        script.write("#!/bin/sh\n"
                     "printf '%s\\n' \"$0\" \"$@\" > '" + record.toUtf8() + ".part'\n"
                     "mv '" + record.toUtf8() + ".part' '" + record.toUtf8() + "'\n"
                     "while [ ! -e '" + release.toUtf8() + "' ]; do sleep 0.05; done\n"
                     "touch '" + done.toUtf8() + "'\n");
        // Must come before the start: the text has to be on disk, and Linux refuses to run a file
        // that is still open for writing.
        script.close();
        QVERIFY(QFile::setPermissions(installer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

        const LogWatch log = watch();
        // The script cannot end before `release` exists, and that is created further down, so a
        // call that waited for the installer would never return.
        QVERIFY(run_silent_install(installer));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 60000);
        QVERIFY(!QFileInfo::exists(done));  // still running: nobody waited for it
        QFile argv(record);
        QVERIFY(argv.open(QIODevice::ReadOnly));
        // The first entry is $0, the path itself, followed by the two switches and nothing else.
        // Skipping empty parts drops the one after the last line break.
        QCOMPARE(QString::fromUtf8(argv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{installer, "/VERYSILENT", "/NORESTART"}));
        // Opening for writing creates the empty file the script is waiting for; the temporary
        // QFile closes it at the end of the statement.
        QFile(release).open(QIODevice::WriteOnly);
        // Also makes sure the script has got past its last step before cleanup() deletes the
        // folder it works in.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(done), 60000);
        QVERIFY(log.lines().isEmpty());
    }

    void silent_install_refusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        QTest::newRow("missing file") << "missing" << "WARNING Impossibile avviare l'installer: [Errno 2] No such file or directory: '";
        // The file exists under that name in the current folder and is refused all the same, with
        // the message for a missing file: only a full path is accepted, so the current folder
        // cannot decide what is started.
        QTest::newRow("relative path, though the current folder holds it")
            << "relative" << "WARNING Impossibile avviare l'installer: [Errno 2] No such file or directory: 'installer.exe'";
        // The start of the line is enough, since the reason after it depends on the platform.
        QTest::newRow("not executable") << "not executable" << "WARNING Impossibile avviare l'installer: ";
        // The expected text ends at the opening quote; the path behind it changes with each run
        // and is checked in the case itself.
        QTest::newRow("unsigned") << "unsigned" << "WARNING Impossibile avviare l'installer: the file has no digital signature (0x800B0100): '";
#ifndef Q_OS_WIN
        // A signature that does not match the content is the stand-in's answer here: the
        // Windows program asks the system, for which no badly signed file is at hand.
        QTest::newRow("badly signed") << "bad" << "WARNING Impossibile avviare l'installer: the digital signature does not match the file's content (0x80096010): '";
#endif
    }

    void silent_install_refusals() {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        // A marker that the script creates if it runs. It lies in scratch_ and must still be
        // absent at the end.
        const QString ran = scratch_->filePath(QStringLiteral("ran"));
        const QString installer = scratch_->filePath(QStringLiteral("installer.exe"));
#ifdef Q_OS_WIN
        // The Windows program asks the system: a program file without a signature.
        if (kind == QLatin1String("unsigned")) QVERIFY(QFile::copy(QStringLiteral(KEELGATE_FAKE_TOOL_EXE), installer));
        const bool script_installer = kind != QLatin1String("missing") && kind != QLatin1String("unsigned");
#else
        const bool script_installer = kind != QLatin1String("missing");
#endif
        if (script_installer) {
            QFile script(installer);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\ntouch '" + ran.toUtf8() + "'\n");
            script.close();
            // Only this kind goes without the owner's execute bit; the other script installers
            // could be started, so their refusal has to come from the check under test.
            const bool executable = kind != QLatin1String("not executable");
            QVERIFY(QFile::setPermissions(installer, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         (executable ? QFileDevice::Permissions(QFileDevice::ExeOwner) : QFileDevice::Permissions())));
        }
        // These two kinds double as the values of the variable, so their spelling in the data rows
        // matters.
        if (kind == QLatin1String("unsigned") || kind == QLatin1String("bad")) qputenv("KEELGATE_FAKE_SIGNATURE", kind.toLatin1());

        const bool relative = kind == QLatin1String("relative");
        const QString given = relative ? QStringLiteral("installer.exe") : installer;
        const QString previous_folder = QDir::currentPath();
        // scratch_ holds installer.exe, so the relative name would find it if it were resolved
        // against the current folder.
        if (relative) QVERIFY(QDir::setCurrent(scratch_->path()));

        const LogWatch log = watch();
        const bool started = run_silent_install(given);
        // Put back before the results are checked, because a failed check would leave the case
        // with the folder still changed.
        QVERIFY(QDir::setCurrent(previous_folder));
        QVERIFY(!started);
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(line), qPrintable(lines[0]));
        // The warning names the path as it was given: the relative one stays relative, and the
        // separators are the platform's.
        QVERIFY(lines[0].contains(QDir::toNativeSeparators(given)));
        // No installer can be started on Windows here (silent_install_starts_without_waiting
        // says why): the refusal is all there is to see there.
#ifndef Q_OS_WIN
        // A good installer started afterwards has run: one refused before it would have
        // been started first.
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
        // A second script with its own marker, so that the two runs cannot be mistaken for each
        // other.
        const QString later = scratch_->filePath(QStringLiteral("later.exe"));
        const QString later_ran = scratch_->filePath(QStringLiteral("later ran"));
        QFile later_script(later);
        QVERIFY(later_script.open(QIODevice::WriteOnly));
        later_script.write("#!/bin/sh\ntouch '" + later_ran.toUtf8() + "'\n");
        later_script.close();
        QVERIFY(QFile::setPermissions(later, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        // Accepted once the signature variable is unset, which also shows that a refusal leaves
        // nothing behind that blocks a later start.
        QVERIFY(run_silent_install(later));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(later_ran), 60000);
        // Checked only after the later script has run, which gives a wrongly started first one
        // time to leave its marker.
        QVERIFY(!QFileInfo::exists(ran));
#endif
    }
};

// Gives the cases a QCoreApplication, which the event loops, timers and sockets need, without
// asking for a display.
QTEST_GUILESS_MAIN(TestAppUpdateChecker)
#include "tst_app_update_checker.moc"
