// scripts/gui_session.sh, the session the GUI tests run in: the command gets a display,
// a session bus and the accessibility bus, its exit status is the script's, and nothing
// the script started outlives it, whether the command succeeds or fails.

#include "support/program_harness.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using keelgate::testing::process_alive;

namespace {

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestGuiSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void session_for_a_command_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("command succeeds") << 0;
        QTest::newRow("command fails") << 7;
    }
    void session_for_a_command() {
        QFETCH(int, status);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The command notes what it got and the processes the script started beside it.
        const QString script = QStringLiteral(
                                   "echo \"$DISPLAY\" > display; echo \"$DBUS_SESSION_BUS_ADDRESS\" > bus;"
                                   "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
                                   "org.a11y.Bus.GetAddress > a11y 2>&1;"
                                   "for p in $(pgrep -P $PPID); do [ \"$p\" = $$ ] || echo \"$p\"; done > started;"
                                   "exit %1")
                                   .arg(status);
        QProcess session;
        session.setWorkingDirectory(dir.path());
        session.setProcessChannelMode(QProcess::ForwardedChannels);
        session.start(QStringLiteral(KEELGATE_SOURCE_DIR "/scripts/gui_session.sh"),
                      {QStringLiteral("sh"), QStringLiteral("-c"), script});
        QVERIFY(session.waitForFinished(120000));
        QCOMPARE(session.exitStatus(), QProcess::NormalExit);
        QCOMPARE(session.exitCode(), status);

        QVERIFY(read_file(dir.filePath(QStringLiteral("display"))).startsWith(':'));
        QVERIFY(read_file(dir.filePath(QStringLiteral("bus"))).startsWith("unix:"));
        QVERIFY2(read_file(dir.filePath(QStringLiteral("a11y"))).contains("string \"unix:"),
                 read_file(dir.filePath(QStringLiteral("a11y"))).constData());

        // Xvfb, the session bus and the accessibility bus's launcher, all ended.
        const QList<QByteArray> started = read_file(dir.filePath(QStringLiteral("started"))).split('\n');
        QStringList pids;
        for (const QByteArray& line : started) {
            if (line.isEmpty()) continue;
            pids << QString::fromLatin1(line);
            QVERIFY2(!process_alive(line.toLongLong()), line.constData());
        }
        QCOMPARE(pids.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestGuiSession)
#include "tst_gui_session.moc"
