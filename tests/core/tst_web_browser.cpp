// Web pages handed to the user's browser: only web addresses reach the opener (the fake
// "xdg-open" first on the search path), and a missing opener is reported, not shown.
// On Windows the shell hands a web address to the user's real browser, which no test
// stands in for: there only the refusals are checked.

#include "support/fake_tools.h"
#include "support/test_files.h"
#include "core/web_browser.h"

#include <QtTest>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::ScopedEnv;

#ifdef Q_OS_WIN
namespace {
constexpr char kRealBrowser[] = "the stand-in's \"xdg-open\": Windows opens web addresses in the user's real browser";
}  // namespace
#endif

class TestWebBrowser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void web_addresses_are_opened_data() {
#ifdef Q_OS_WIN
        QSKIP(kRealBrowser);
#endif
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https") << "https://tarvello.example/support/" << "https://tarvello.example/support/";
        QTest::newRow("http, fragment") << "http://tarvello.example/keelgate/#release-notes"
                                        << "http://tarvello.example/keelgate/#release-notes";
        QTest::newRow("upper-case scheme") << "HTTPS://tarvello.example/" << "https://tarvello.example/";
        QTest::newRow("blank and non-ASCII are escaped") << "https://tarvello.example/a b/è"
                                                         << "https://tarvello.example/a%20b/%C3%A8";
    }
    void web_addresses_are_opened() {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        FakeTools fakes;
        QCOMPARE(open_web_page(url), std::nullopt);
        QTRY_COMPARE_WITH_TIMEOUT(fakes.browser_calls(), QStringList{opened}, 60000);
    }

    void other_addresses_are_refused_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("program") << "C:\\Windows\\System32\\calc.exe";
        QTest::newRow("option") << "--help";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("no host") << "https:///path";
        QTest::newRow("empty") << "";
    }
    void other_addresses_are_refused() {
        QFETCH(QString, url);
        FakeTools fakes;
        const std::optional<QString> error = open_web_page(url);
        QVERIFY(error);
        QCOMPARE(*error, QStringLiteral("not a web address: '%1'").arg(url));
#ifdef Q_OS_WIN
        return;  // what reaches the browser is seen through the stand-in only
#endif
        // A page opened afterwards reaches the browser alone: a refused address opened
        // before it would have been handed over first.
        QCOMPARE(open_web_page(QStringLiteral("https://tarvello.example/later")), std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(!fakes.browser_calls().isEmpty(), 60000);
        QCOMPARE(fakes.browser_calls(), QStringList{QStringLiteral("https://tarvello.example/later")});
    }

    void no_opener() {
#ifdef Q_OS_WIN
        QSKIP(kRealBrowser);
#endif
        FakeTools fakes;
        fakes.without_tool(QStringLiteral("xdg-open"));
        const ScopedEnv path("PATH", fakes.bin_dir().toLocal8Bit());
        QCOMPARE(open_web_page(QStringLiteral("https://tarvello.example/")),
                 std::optional<QString>(QStringLiteral("[Errno 2] No such file or directory: 'xdg-open'")));
    }

    void maker_pages() {
        const ScopedEnv host("KEELGATE_UPDATE_HOST_OVERRIDE", std::nullopt);
        QCOMPARE(maker_page_url(QStringLiteral("/support/")), QStringLiteral(KEELGATE_UPDATE_HOST "/support/"));
        const ScopedEnv other("KEELGATE_UPDATE_HOST_OVERRIDE", QByteArray("http://127.0.0.1:8080/"));
        QCOMPARE(maker_page_url(QStringLiteral("/keelgate/")), QStringLiteral("http://127.0.0.1:8080/keelgate/"));
    }
};

QTEST_MAIN(TestWebBrowser)
#include "tst_web_browser.moc"
