// The details dialog of an installed application, in process: the description and home
// page read by the real "winget show" of the fake WinGet on a background job, the
// install date in the locale's format, websites shown as one safe link or as text, and a
// link handed to the browser through the program's opener.

#include "core/logger.h"
#include "support/log_reading.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "ui/common/link_label.h"
#include "ui/screens/app_details_dialog.h"

#include "installed_apps_driver.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// The lines end in CR LF, so parsing has to drop both characters. The description carries markup
// on purpose: its tags must still be readable in the label, which they are not if the text is
// rendered as HTML.
const QByteArray kShowOutput =
    "Found Foo App [Foo.App]\r\n"
    "Version: 2.0\r\n"
    "Publisher: Acme\r\n"
    "Description: A <b>fine</b> tool for everything.\r\n"
    "Homepage: https://foo.example/home\r\n";

// The whole argument list of the one expected call. Tests compare it with the complete list of
// recorded calls, so a repeated fetch, a dropped flag or a changed order fails. The fake's output
// is registered under the shorter "show --id Foo.App".
const QStringList kShowCall{"winget", "show", "--id", "Foo.App", "--exact", "--accept-source-agreements",
                            "--disable-interactivity"};

// The anchors of a label's rich text: (href, visible text).
QList<std::pair<QString, QString>> anchors_of(const QLabel* label) {
    // Parses the label's HTML into a document and walks its text fragments. A fragment is a run of
    // one character format, so a link with mixed formatting would give several entries; a single
    // entry means one uniform link.
    QList<std::pair<QString, QString>> found;
    // A plain-text label has no links even if its text looks like an address or a tag, so it must
    // not be parsed as HTML.
    if (label->textFormat() != Qt::RichText) return found;
    QTextDocument doc;
    doc.setHtml(label->text());
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The document holds decoded text: an "&amp;" in the markup comes back as "&" in both
            // the target and the visible text. Callers can therefore compare with the address as
            // it was written.
            if (fragment.charFormat().isAnchor()) found.append({fragment.charFormat().anchorHref(), fragment.text()});
        }
    }
    return found;
}

// A click on the start of a label's text, where its only link begins.
void click_link(QLabel* label) {
    // Both "http" and "https" addresses start with "htt", so the width of those three letters
    // lands inside the link for either. The position depends on the label's current geometry, so
    // the dialog must be laid out before this is called.
    const QPoint at(label->contentsRect().left() + label->fontMetrics().horizontalAdvance(QStringLiteral("htt")),
                    label->contentsRect().center().y());
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace

// Tests whose application has a winget identifier must run the event loop until loading ends,
// because the constructor starts a background fetch. The others can check the labels straight
// after construction.
class TestAppDetailsDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. A failed QVERIFY here makes Qt Test skip them all, so none runs
    // without the program's look.
    void initTestCase() {
        setup_logging(true);
        QVERIFY(apply_program_look());
    }

    void fetched_details_data() {
        QTest::addColumn<OptText>("website");
        QTest::addColumn<QByteArray>("show_output");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("link");  // empty: the plain text "Not available"
        QTest::newRow("description and home page") << OptText() << kShowOutput << "A <b>fine</b> tool for everything."
                                                   << "https://foo.example/home";
        QTest::newRow("own website stays") << OptText("https://own.example/") << kShowOutput
                                           << "A <b>fine</b> tool for everything." << "https://own.example/";
        QTest::newRow("no home page") << OptText() << QByteArray("Found Foo App [Foo.App]\r\nDescription: Text\r\n")
                                      << "Text" << "";
        QTest::newRow("no description") << OptText() << QByteArray("Found Foo App [Foo.App]\r\nVersion: 2.0\r\n")
                                        << "Not available" << "";
        // Here the value starts on the line after its key and is indented. The expected text has
        // no leading spaces and ends before the Homepage line.
        QTest::newRow("several lines") << OptText()
                                       << QByteArray("Description:\r\n  First line of a long text\r\nHomepage: http://x.example\r\n")
                                       << "First line of a long text" << "http://x.example";
    }
    // Follows one fetch from start to end: the loading state, the single call to the tool, both
    // labels, and then a click on the link where there is one.
    void fetched_details() {
        QFETCH(OptText, website);
        QFETCH(QByteArray, show_output);
        QFETCH(QString, description);
        QFETCH(QString, link);
        // The sandbox and the fake output must be in place before the dialog is built, because
        // building it already starts the fetch.
        ScreenSandbox sandbox;
        sandbox.fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("show --id Foo.App"), show_output);
        // The application has identifiers from two sources. The call check below shows that only
        // the winget one is looked up.
        auto app = make_app({"Foo App", "1.0", "2.0", "Acme", {{"winget", "Foo.App"}, {"chocolatey", "foo"}}});
        app->website_url = website;
        AppDetailsDialog dialog(*app);
        // No events have been processed since construction, so the job's outcome cannot have
        // reached the dialog yet and the loading state is certain to be seen.
        QVERIFY(dialog.is_loading());
        QCOMPARE(dialog.description_label()->text(), QStringLiteral("Loading..."));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.is_loading(), 30000);
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{kShowCall});
        QCOMPARE(dialog.description_label()->text(), description);
        // Comparing the text alone would not show how it is drawn. The plain format is what keeps
        // "<b>" visible as characters.
        QCOMPARE(dialog.description_label()->textFormat(), Qt::PlainText);
        if (link.isEmpty()) {
            QCOMPARE(dialog.website_label()->text(), QStringLiteral("Not available"));
            QCOMPARE(dialog.website_label()->textFormat(), Qt::PlainText);
        } else {
            QCOMPARE(anchors_of(dialog.website_label()), (QList<std::pair<QString, QString>>{{link, link}}));
            // A click on the link hands it to the browser through the program's opener.
            dialog.show();
            // The click position is computed from the label's geometry, which is final only once
            // the window has been laid out and shown.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            click_link(dialog.website_label());
            // The opener is a separate program that records its call in its own time, so the list
            // is polled rather than read once.
            QTRY_COMPARE_WITH_TIMEOUT(sandbox.fakes.browser_calls(), QStringList{link}, 30000);
        }
    }

    // The application has no winget source, so no fetch runs and the click is the one action that
    // can log here.
    void a_link_the_browser_cannot_open_is_logged() {
        ScreenSandbox sandbox;
        sandbox.fakes.without_tool(QStringLiteral("xdg-open"));
        auto app = make_app({"Reg App", "1.0"});
        app->website_url = QStringLiteral("https://own.example/");
        AppDetailsDialog dialog(*app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Starts after the dialog is shown, so that what is logged while it is being built does
        // not enter the comparison.
        const LogWatch log(QStringLiteral("tarvello.ui.screens.installed_apps_screen"));
        click_link(dialog.website_label());
        // The whole list is compared, so the warning must be the one line logged. The message ends
        // with the system's "no such file" error and the name of the program that could not be
        // started.
        QTRY_COMPARE_WITH_TIMEOUT(log.lines(), QStringList{QStringLiteral("WARNING Impossibile aprire il browser per il sito "
                                                                          "web: [Errno 2] No such file or directory: 'xdg-open'")},
                                  30000);
    }

    // Three ways to have nothing to look up: no source at all, a source other than winget, and a
    // winget source whose identifier is empty. The last must count as missing, not as an
    // identifier.
    void no_winget_identifier_no_fetch_data() {
        QTest::addColumn<MergedAppPtr>("app");
        QTest::newRow("registry only") << make_app({"Reg App", "1.0"});
        QTest::newRow("chocolatey only") << make_app({"choco app", "1.0", std::nullopt, std::nullopt, {{"chocolatey", "x"}}});
        QTest::newRow("empty identifier") << make_app({"Odd", "1.0", std::nullopt, std::nullopt, {{"winget", ""}}});
    }
    void no_winget_identifier_no_fetch() {
        QFETCH(MergedAppPtr, app);
        ScreenSandbox sandbox;
        AppDetailsDialog dialog(*app);
        QVERIFY(!dialog.is_loading());
        // No runner among the dialog's children means that no job was created, which is stricter
        // than finding that none is still running.
        QVERIFY(dialog.findChildren<ThreadRunner*>().isEmpty());
        QCOMPARE(dialog.description_label()->text(), QStringLiteral("Not available"));
        QCOMPARE(dialog.website_label()->text(), QStringLiteral("Not available"));
        // Gives a start that was merely queued the chance to run; without this the empty call list
        // could be read too early.
        QCoreApplication::processEvents();
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{});
    }

    // With an identifier but no tool, loading must still end. The description falls back to "Not
    // available" instead of staying at "Loading...", and the website known beforehand survives the
    // failure.
    void winget_missing_keeps_the_website() {
        ScreenSandbox sandbox;
        sandbox.fakes.without_tool(QStringLiteral("winget"));
        auto app = make_app({"Foo App", "1.0", std::nullopt, std::nullopt, {{"winget", "Foo.App"}}});
        app->website_url = QStringLiteral("https://own.example/");
        AppDetailsDialog dialog(*app);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.is_loading(), 30000);
        QCOMPARE(dialog.description_label()->text(), QStringLiteral("Not available"));
        QCOMPARE(anchors_of(dialog.website_label()),
                 (QList<std::pair<QString, QString>>{{"https://own.example/", "https://own.example/"}}));
    }

    // The scheme decides: http and https, in either letter case, become a link and everything else
    // stays text. The "&" in the first row checks that escaping for HTML leaves the address
    // unchanged once it is parsed again.
    void websites_data() {
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("link");  // empty: shown as plain text
        QTest::newRow("https") << "https://good.example/path?a=1&b=2" << "https://good.example/path?a=1&b=2";
        QTest::newRow("http") << "http://good.example" << "http://good.example";
        QTest::newRow("upper-case scheme") << "HTTPS://good.example" << "HTTPS://good.example";
        // Unescaped, the quote would end the href attribute and the rest would become a second
        // link. The expected result is one link that holds the entire string.
        QTest::newRow("markup after the address")
            << "https://good.example/\"><a href=\"https://evil.example\">click</a>"
            << "https://good.example/\"><a href=\"https://evil.example\">click</a>";
        QTest::newRow("no scheme") << "www.example.com" << "";
        QTest::newRow("file") << "file:///C:/Windows/System32/calc.exe" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("markup only") << "<a href=\"https://evil.example\">x</a>" << "";
    }
    // There is no winget source, so the website label is final as soon as the dialog is built and
    // no waiting is needed.
    void websites() {
        QFETCH(QString, website);
        QFETCH(QString, link);
        ScreenSandbox sandbox;
        auto app = make_app({"Foo", "1"});
        app->website_url = website;
        AppDetailsDialog dialog(*app);
        if (link.isEmpty()) {
            QCOMPARE(dialog.website_label()->textFormat(), Qt::PlainText);
            QCOMPARE(dialog.website_label()->text(), website);
        } else {
            // One link, the address as written both as its target and as its text.
            QCOMPARE(anchors_of(dialog.website_label()), (QList<std::pair<QString, QString>>{{link, link}}));
        }
    }

    void install_date_data() {
        QTest::addColumn<OptText>("raw");
        QTest::addColumn<QString>("shown");
        // Built with the default locale when the test runs, so the expected text matches whatever
        // date format the machine uses.
        const QString jan31 = QLocale().toString(QDate(2024, 1, 31), QLocale::ShortFormat);
        QTest::newRow("eight digits") << OptText("20240131") << jan31;
        // The same date in Arabic-Indic digits. They are decimal digits with the values 0 to 9, so
        // the result must equal the row above.
        QTest::newRow("other script digits") << OptText(QString::fromUtf8("٢٠٢٤٠١٣١")) << jan31;
        QTest::newRow("with separators") << OptText("2024-01-31") << "Not available";
        QTest::newRow("seven digits") << OptText("2024013") << "Not available";
        QTest::newRow("month 13") << OptText("20241331") << "Not available";
        // Eight digits are not enough: the date must exist in the calendar. Month 13 above and
        // year 0 below, which QDate does not have, fail for the same reason.
        QTest::newRow("30 February") << OptText("20240230") << "Not available";
        QTest::newRow("year 0") << OptText("00000101") << "Not available";
        // Eight characters again, but a superscript one is not a decimal digit in Unicode, so the
        // value is refused rather than read as 20240131.
        QTest::newRow("superscript digit") << OptText(QString::fromUtf8("2024013¹")) << "Not available";
        QTest::newRow("empty") << OptText("") << "Not available";
        QTest::newRow("absent") << OptText() << "Not available";
    }
    void install_date() {
        QFETCH(OptText, raw);
        QFETCH(QString, shown);
        QCOMPARE(AppDetailsDialog::format_install_date(raw), shown);
    }

    // The name contains tags and the versions are absent, so this covers both literal display and
    // the "-" placeholder. The lists are compared whole, which also fixes the order in which the
    // labels appear.
    void layout_and_texts() {
        ScreenSandbox sandbox;
        auto app = make_app({"<b>Foo</b>", std::nullopt, std::nullopt, std::nullopt});
        app->install_date = QStringLiteral("20240131");
        AppDetailsDialog dialog(*app);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Details - <b>Foo</b>"));
        QCOMPARE(dialog.size(), QSize(480, 400));
        QCOMPARE(label_text(&dialog, "appCardName"), QStringLiteral("<b>Foo</b>"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("appCardName"))->textFormat(), Qt::PlainText);
        QStringList captions;
        for (const QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("screenPlaceholder"))) captions << label->text();
        QCOMPARE(captions, (QStringList{"-", "Installed version", "Install date"}));
        QStringList values;
        for (const QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("appCardVersion"))) values << label->text();
        QCOMPARE(values, (QStringList{"-", QLocale().toString(QDate(2024, 1, 31), QLocale::ShortFormat)}));
        QStringList sections;
        for (const QLabel* label : dialog.findChildren<QLabel*>(QStringLiteral("columnHeader"))) sections << label->text();
        QCOMPARE(sections, (QStringList{"Description", "Website"}));
    }

    // The complete path from a right click on a card, through the menu entry, to a loaded dialog
    // whose parent is the screen.
    void opened_from_the_menu() {
        ScreenSandbox sandbox;
        sandbox.fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("show --id Foo.App"), kShowOutput);
        InstalledAppsScreen screen;
        auto app = make_app({"Foo App", "1.0", "2.0", "Acme", {{"winget", "Foo.App"}}});
        app->install_date = QStringLiteral("20240131");
        ProgramStateTestPeer::replace_apps({app});
        QString title;
        QWidget* parent = nullptr;
        ModalDriver driver;
        // The answers are queued before the right click, because the menu and the dialog open
        // while that click is being handled.
        driver.choose({QStringLiteral("Details")})
            .with_dialog<AppDetailsDialog>([&](AppDetailsDialog* dialog) {
                // Returning false means not finished yet, so the title and the picture are taken
                // once the description has arrived.
                if (dialog->is_loading()) return false;
                // Copied out here because the dialog may no longer exist when the checks below
                // run.
                title = dialog->windowTitle();
                parent = dialog->parentWidget();
                return !save_screenshot(dialog, QStringLiteral("app_details_dialog")).isNull();
            });
        right_click(peer(screen).shown_cards().value(0));
        QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 30000);
        QCOMPARE(title, QStringLiteral("Details - Foo App"));
        QCOMPARE(parent, &screen);
    }

    // The delay keeps the tool running while the dialog opens, and the callback accepts the dialog
    // just while it is loading. The close therefore falls in the middle of the fetch.
    void closed_before_the_details_came() {
        ScreenSandbox sandbox;
        sandbox.fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("show --id Foo.App"), kShowOutput)
            .with_tool_sleep(QStringLiteral("winget"), QStringLiteral("show --id Foo.App"), 1);
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps({make_app({"Foo App", "1.0", "2.0", "Acme", {{"winget", "Foo.App"}}})});
        ModalDriver driver;
        driver.choose({QStringLiteral("Details")}).with_dialog<AppDetailsDialog>([](AppDetailsDialog* dialog) {
            return dialog->is_loading();
        });
        right_click(peer(screen).shown_cards().value(0));
        QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 30000);
        // The fetch ends after the close; its outcome goes nowhere, and nothing fails.
        QTRY_VERIFY_WITH_TIMEOUT(JobKeeper::instance()->running_jobs() == 0, 30000);
        // The job is over, but its outcome may still be queued as an event. Delivering it now
        // would expose a handler that still reaches for the closed dialog.
        QCoreApplication::processEvents();
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{kShowCall});
    }
};

// Supplies a main() with a QApplication, which the widgets need. The class with Q_OBJECT lives in
// this source file, so its generated moc code has to be included below it.
QTEST_MAIN(TestAppDetailsDialog)
#include "tst_app_details_dialog.moc"
