// The self-update card, a view of the program's self-update, against a real HTTP server on
// the loopback address (a test build lets the update check use it): the check with newer,
// equal and older versions and the failures, the download with its retry, a card built
// while a step runs, a double click, the removal of an installer never started, and the
// start of the downloaded installer (a script that records its arguments), which ends the
// event loop.

#include "app/self_update.h"
#include "app/workers.h"
#include "core/app_update_checker.h"
#include "core/app_update_checker_internal.h"
#include "core/logger.h"
#include "support/http_server.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/screens/update_check_card.h"
#include "ui/theme.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <optional>

using namespace keelgate;
using keelgate::testing::CannedServer;
using keelgate::testing::save_screenshot;
using namespace std::chrono_literals;

namespace {

const QByteArray kFeedPath = "/aggiornamenti/updates.xml";
const QByteArray kInstallerPath = "/keelgate_installer.exe";

QByteArray feed_with(const QByteArray& attributes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<updates>\n  <keelgate " + attributes + " />\n</updates>\n";
}

QByteArray sha256_hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QPushButton* button_of(UpdateCheckCard& card) { return card.findChild<QPushButton*>(QStringLiteral("primaryButton")); }
QString status_of(UpdateCheckCard& card) { return card.findChild<QLabel*>(QStringLiteral("appCardPublisher"))->text(); }

// Waits until the card's check or download has ended: the button is enabled again.
bool wait_until_ready(UpdateCheckCard& card) {
    return QTest::qWaitFor([&] { return button_of(card)->isEnabled(); }, 60000);
}

// The private download folders in `folder` (the temporary folder).
QStringList download_folders(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("tarvello_update_*")}, QDir::Dirs);
}

}  // namespace

class TestUpdateCheckCard : public QObject {
    Q_OBJECT

private:
    CannedServer server_;
    std::unique_ptr<QTemporaryDir> scratch_;
    std::optional<testing::ScopedEnv> temp_folder_;  // TMPDIR names scratch_

    // A card that has found `feed` newer than the running version.
    void check_to_update_available(UpdateCheckCard& card, const QByteArray& feed) {
        server_.route(kFeedPath, CannedServer::ok(feed));
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QVERIFY(wait_until_ready(card));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Update Now"));
    }

    // An installer that adds its arguments, one per line, to `record`.
    static QByteArray recording_installer(const QString& record) {
        return "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + record.toUtf8() + "'\n";
    }

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        qApp->setStyleSheet(build_stylesheet());
        QVERIFY(server_.listen());
    }

    void init() {
        // Each test's temporary folder lies in the test's own, not in the previous test's
        // (which goes when the next one is made).
        temp_folder_.reset();
        scratch_ = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch_->isValid());
        temp_folder_.emplace("TMPDIR", scratch_->path().toLocal8Bit());
        qputenv("KEELGATE_UPDATE_HOST_OVERRIDE", server_.base().toUtf8());
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
    }

    void cleanup() {
        server_.reset();
        app_update_checker::set_read_timeouts(0ms, 0ms);
        qunsetenv("KEELGATE_UPDATE_HOST_OVERRIDE");
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, 60000);
    }

    void new_card() {
        SelfUpdate update;
        UpdateCheckCard card(&update);
        card.resize(300, 200);
        card.show();
        QCOMPARE(card.objectName(), QStringLiteral("summaryCard"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("columnHeader"))->text(), QStringLiteral("Check for Updates"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("appCardVersion"))->text(), QStringLiteral("Current version: 0.9.0"));
        QCOMPARE(status_of(card), QString());
        QCOMPARE(button_of(card)->text(), QStringLiteral("Check for Updates"));
        QVERIFY(button_of(card)->isEnabled());
        // Nothing is fetched by itself: once shown and with every queued event handled,
        // no job runs and the server was never asked.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(JobKeeper::instance()->running_jobs(), 0);
        QCOMPARE(server_.requests, QList<QByteArray>());
        save_screenshot(&card, QStringLiteral("update_check_card_idle"));
    }

    void check_outcomes_data() {
        QTest::addColumn<QByteArray>("feed");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::newRow("newer") << feed_with("major=\"0\" minor=\"9\" bug=\"1\" build=\"0\"")
                               << "Latest version: 0.9.1" << "Update Now";
        QTest::newRow("same numbers, newer build") << feed_with("major=\"0\" minor=\"9\" bug=\"0\" build=\"1\"")
                                                   << "Latest version: 0.9.0" << "Update Now";
        QTest::newRow("0.10.0 compares as numbers") << feed_with("major=\"0\" minor=\"10\" bug=\"0\"")
                                                    << "Latest version: 0.10.0" << "Update Now";
        QTest::newRow("same") << feed_with("major=\"0\" minor=\"9\" bug=\"0\" build=\"0\"")
                              << "You're using the latest version." << "Check for Updates";
        QTest::newRow("older") << feed_with("major=\"0\" minor=\"8\" bug=\"9\" build=\"7\"")
                               << "You're using the latest version." << "Check for Updates";
        QTest::newRow("malformed feed") << QByteArray("<updates><keelgate major=\"1\"")
                                        << "Could not check for updates." << "Check for Updates";
        QTest::newRow("no version element") << QByteArray("<updates><other major=\"1\"/></updates>")
                                            << "Could not check for updates." << "Check for Updates";
        QTest::newRow("attribute not a number") << feed_with("major=\"one\"") << "Could not check for updates."
                                                << "Check for Updates";
    }
    void check_outcomes() {
        QFETCH(QByteArray, feed);
        QFETCH(QString, status);
        QFETCH(QString, button);
        server_.route(kFeedPath, CannedServer::ok(feed));
        SelfUpdate update;
        UpdateCheckCard card(&update);
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QCOMPARE(button_of(card)->text(), QStringLiteral("Checking..."));
        QVERIFY(!button_of(card)->isEnabled());
        QCOMPARE(status_of(card), QString());
        QTest::mouseClick(button_of(card), Qt::LeftButton);  // disabled: nothing happens
        QVERIFY(wait_until_ready(card));
        QCOMPARE(status_of(card), status);
        QCOMPARE(button_of(card)->text(), button);
        QVERIFY(button_of(card)->isEnabled());
        QCOMPARE(server_.requests, QList<QByteArray>{kFeedPath});
        if (QTest::currentDataTag() == QLatin1String("newer")) save_screenshot(&card, QStringLiteral("update_check_card_available"));
    }

    void server_down_then_up() {
        const quint16 port = server_.port();
        server_.stop();
        SelfUpdate update;
        UpdateCheckCard card(&update);
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QVERIFY(wait_until_ready(card));
        QCOMPARE(status_of(card), QStringLiteral("Could not check for updates."));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Check for Updates"));

        QVERIFY(server_.listen(port));
        server_.route(kFeedPath, CannedServer::ok(feed_with("major=\"0\" minor=\"9\" bug=\"0\"")));
        QTest::mouseClick(button_of(card), Qt::LeftButton);  // a new press, a new check
        QVERIFY(wait_until_ready(card));
        QCOMPARE(status_of(card), QStringLiteral("You're using the latest version."));
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QVERIFY(wait_until_ready(card));
        QCOMPARE(server_.requests, (QList<QByteArray>{kFeedPath, kFeedPath}));
    }

    void download_fails_then_retry_asks_only_for_the_installer() {
        const QByteArray installer = "MZ installer bytes";
        SelfUpdate update;
        UpdateCheckCard card(&update);
        check_to_update_available(card, feed_with("major=\"1\" minor=\"0\" bug=\"0\" sha256=\"" + sha256_hex(installer) + "\""));

        // No installer published yet: 404.
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QCOMPARE(status_of(card), QStringLiteral("Downloading..."));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Update Now"));
        QVERIFY(!button_of(card)->isEnabled());
        QVERIFY(wait_until_ready(card));
        QCOMPARE(status_of(card), QStringLiteral("Download failed. Please try again."));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Update Now"));
        QVERIFY(button_of(card)->isEnabled());
        QCOMPARE(server_.requests, (QList<QByteArray>{kFeedPath, kInstallerPath}));

        // Published now: the retry asks for the installer alone, no new check.
        server_.requests.clear();
        server_.route(kInstallerPath, CannedServer::ok(installer, "application/octet-stream"));
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QVERIFY(wait_until_ready(card));
        QCOMPARE(server_.requests, QList<QByteArray>{kInstallerPath});
        QCOMPARE(button_of(card)->text(), QStringLiteral("Install Update"));
        QCOMPARE(status_of(card), QStringLiteral("Update downloaded and ready to install."));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Install Update"));
        QVERIFY(button_of(card)->isEnabled());
        save_screenshot(&card, QStringLiteral("update_check_card_downloaded"));
    }

    void download_with_a_wrong_digest_fails() {
        SelfUpdate update;
        UpdateCheckCard card(&update);
        check_to_update_available(card, feed_with("major=\"1\" sha256=\"" + sha256_hex("other bytes") + "\""));
        server_.route(kInstallerPath, CannedServer::ok("MZ tampered", "application/octet-stream"));
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QVERIFY(wait_until_ready(card));
        QCOMPARE(status_of(card), QStringLiteral("Download failed. Please try again."));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Update Now"));
        QCOMPARE(QDir(scratch_->path()).entryList({QStringLiteral("tarvello_update_*")}, QDir::Dirs), QStringList());
    }

    // The card is a view: one built while the check or the download runs (a language
    // change rebuilds the dashboard) shows it, a second request joins it, and the one
    // step's outcome reaches the card shown then.
    void card_built_during_a_step_shows_it() {
        const QByteArray installer = "MZ installer bytes";
        server_.route(kFeedPath, CannedServer::ok(feed_with("major=\"1\" sha256=\"" + sha256_hex(installer) + "\"")), 0);
        server_.route(kInstallerPath, CannedServer::ok(installer, "application/octet-stream"), 10);
        SelfUpdate update;
        auto first = std::make_unique<UpdateCheckCard>(&update);
        QTest::mouseClick(button_of(*first), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(server_.has_stalled(kFeedPath), 60000);
        first.reset();

        UpdateCheckCard during_check(&update);
        QCOMPARE(button_of(during_check)->text(), QStringLiteral("Checking..."));
        QVERIFY(!button_of(during_check)->isEnabled());
        QCOMPARE(status_of(during_check), QString());
        QVERIFY(update.start_check());  // joins
        server_.release(kFeedPath);
        QVERIFY(wait_until_ready(during_check));
        QCOMPARE(status_of(during_check), QStringLiteral("Latest version: 1.0.0"));
        QCOMPARE(button_of(during_check)->text(), QStringLiteral("Update Now"));

        QTest::mouseClick(button_of(during_check), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(server_.has_stalled(kInstallerPath), 60000);
        UpdateCheckCard during_download(&update);
        QCOMPARE(status_of(during_download), QStringLiteral("Downloading..."));
        QCOMPARE(button_of(during_download)->text(), QStringLiteral("Update Now"));
        QVERIFY(!button_of(during_download)->isEnabled());
        QVERIFY(update.start_download());  // joins
        QVERIFY(!update.start_check());    // no check beside the download
        server_.release(kInstallerPath);
        QVERIFY(wait_until_ready(during_download));
        QCOMPARE(status_of(during_download), QStringLiteral("Update downloaded and ready to install."));
        QCOMPARE(button_of(during_download)->text(), QStringLiteral("Install Update"));
        QCOMPARE(button_of(during_check)->text(), QStringLiteral("Install Update"));
        QCOMPARE(server_.requests, (QList<QByteArray>{kFeedPath, kInstallerPath}));
        UpdateCheckCard after(&update);
        QCOMPARE(button_of(after)->text(), QStringLiteral("Install Update"));
        QVERIFY(button_of(after)->isEnabled());
    }

    // A double click on "Check for Updates" whose check ends before the second click: the
    // second click lands on "Update Now" and downloads nothing. The clicks go through the
    // window as the windowing system gives them, with their times, so Qt itself tells
    // the double click.
    void double_click_on_check_does_not_download() {
        server_.route(kFeedPath, CannedServer::ok(feed_with("major=\"1\"")));
        server_.route(kInstallerPath, CannedServer::ok("MZ", "application/octet-stream"));
        SelfUpdate update;
        UpdateCheckCard card(&update);
        card.resize(300, 200);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QWindow* window = card.windowHandle();
        const QPoint at = button_of(card)->mapTo(&card, button_of(card)->rect().center());
        int time = QTest::lastMouseTimestamp + 10000;
        const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            time += 20;
            qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, Qt::LeftButton, type, Qt::NoModifier, time);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        const int first_press = time;
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        QCOMPARE(button_of(card)->text(), QStringLiteral("Checking..."));
        QVERIFY(wait_until_ready(card));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Update Now"));
        // The second click, well within the double-click time of the first.
        QVERIFY(time + 20 - first_press < QGuiApplication::styleHints()->mouseDoubleClickInterval());
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        QCoreApplication::processEvents();
        QCOMPARE(update.stage(), SelfUpdate::Stage::UpdateAvailable);
        QCOMPARE(button_of(card)->text(), QStringLiteral("Update Now"));
        QVERIFY(button_of(card)->isEnabled());
        QCOMPARE(server_.requests, QList<QByteArray>{kFeedPath});
        QTest::lastMouseTimestamp = time + 10000;  // no double click with what follows
    }

    // An installer never started is removed with the self-update (at the end of the
    // program), also when its download ends after that.
    void unused_installer_is_removed_at_the_end_data() {
        QTest::addColumn<bool>("end_during_download");
        QTest::newRow("downloaded, then the end") << false;
        QTest::newRow("the end during the download") << true;
    }
    void unused_installer_is_removed_at_the_end() {
        QFETCH(bool, end_during_download);
        const QByteArray installer = "MZ installer bytes";
        server_.route(kFeedPath, CannedServer::ok(feed_with("major=\"1\"")));
        server_.route(kInstallerPath, CannedServer::ok(installer, "application/octet-stream"), end_during_download ? 10 : -1);
        auto update = std::make_unique<SelfUpdate>();
        {
            UpdateCheckCard card(update.get());
            check_to_update_available(card, feed_with("major=\"1\""));
            QTest::mouseClick(button_of(card), Qt::LeftButton);
            if (end_during_download) {
                QTRY_VERIFY_WITH_TIMEOUT(server_.has_stalled(kInstallerPath), 60000);
                // The partial file lies in its private folder meanwhile.
                QTRY_COMPARE_WITH_TIMEOUT(download_folders(scratch_->path()).size(), 1, 60000);
            } else {
                QVERIFY(wait_until_ready(card));
                QCOMPARE(button_of(card)->text(), QStringLiteral("Install Update"));
                const QStringList folders = download_folders(scratch_->path());
                QCOMPARE(folders.size(), 1);
                QCOMPARE(testing::read_file(scratch_->filePath(folders.first() + QStringLiteral("/TarvelloKeelgate_installer.exe"))),
                         installer);
            }
        }
        update.reset();
        // The download, released now, ends whole but unseen: it removes its own file.
        server_.release(kInstallerPath);
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, 60000);
        QCOMPARE(download_folders(scratch_->path()), QStringList());
    }

    // Last: starting the installer begins the program's end, after which nothing starts.
    void refused_installer_is_not_started_and_can_be_tried_again() {
        const QString record = scratch_->filePath(QStringLiteral("installer_args.txt"));
        const QByteArray installer = recording_installer(record);
        SelfUpdate update;
        UpdateCheckCard card(&update);
        check_to_update_available(card, feed_with("major=\"1\" sha256=\"" + sha256_hex(installer) + "\""));
        server_.route(kInstallerPath, CannedServer::ok(installer, "application/octet-stream"));
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QVERIFY(wait_until_ready(card));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Install Update"));

        qputenv("KEELGATE_FAKE_SIGNATURE", "bad");
        bool quit = false;
        const QMetaObject::Connection watch =
            connect(qApp, &QCoreApplication::aboutToQuit, this, [&quit] { quit = true; });
        QTest::mouseClick(button_of(card), Qt::LeftButton);
        QCOMPARE(status_of(card), QStringLiteral("Could not start the installer."));
        QCOMPARE(button_of(card)->text(), QStringLiteral("Install Update"));
        QVERIFY(button_of(card)->isEnabled());
        QVERIFY(!QFile::exists(record));
        QVERIFY(!quit);
        disconnect(watch);

        // Trusted now: the same file starts, with the silent switches, and the event
        // loop ends.
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
        const int requests_before = server_.requests.size();
        QTimer::singleShot(0, &card, [&card] { QTest::mouseClick(button_of(card), Qt::LeftButton); });
        QTimer safety;  // only if the loop did not end: the test then fails below
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        safety.start(120s);
        const int code = QCoreApplication::exec();
        QCOMPARE(code, 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record) && QFile(record).size() > 0, 60000);
        // One run only: the refused file had not been started before.
        QCOMPARE(testing::read_file(record), QByteArray("/VERYSILENT\n/NORESTART\n"));
        QCOMPARE(server_.requests.size(), requests_before);  // the same file, not fetched again
    }
};

QTEST_MAIN(TestUpdateCheckCard)
#include "tst_update_check_card.moc"
