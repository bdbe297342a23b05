// The start-up line that describes the operating system.

#include "core/logger.h"
#include "core/system_info.h"
#include "core/system_info_internal.h"
#include "platform/posix/memory_registry.h"
#include "platform/reg_value.h"
#include "support/log_reading.h"
#include "support/test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/utsname.h>
#endif

using namespace keelgate;
using namespace keelgate::platform;

namespace {

// Compares the text built from an operating system's four strings and the edition held in the
// registry with exact expected sentences, then checks the line logged for the real machine.
// describe_data supplies the rows, and describe turns the edition column into the state of an
// in-memory registry before it calls describe_system. That registry is a local of describe, so no
// row sees the key of another. The last test goes through the logger and matches its single record
// against a pattern, which outside Windows is built from what uname reports.
const std::u16string kCurrentVersion = u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// The braces fill OsDescription by position and all four arguments have one type, so swapped
// arguments would still compile.
OsDescription os(const char16_t* system, const char16_t* release, const char16_t* version, const char16_t* machine) {
    return OsDescription{system, release, version, machine};
}

}  // namespace

// The macro specialises a Qt template, so it stands outside the namespaces and ahead of the
// addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(keelgate::platform::OsDescription)

class TestSystemInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void describe_data() {
        QTest::addColumn<OsDescription>("description");
        QTest::addColumn<QString>("edition");  // "-": no key; "!": the key fails on query
        QTest::addColumn<QString>("expected");

        QTest::newRow("Windows 11 with edition") << os(u"Windows", u"11", u"10.0.22631", u"AMD64") << QStringLiteral("Professional")
                                                 << QStringLiteral("Windows 11 (versione build 10.0.22631, AMD64), edizione Professional");
        // An empty edition is stored as an empty value, not left out, and the text then ends
        // without the ", edizione" part.
        QTest::newRow("Windows, empty edition") << os(u"Windows", u"10", u"10.0.19045", u"ARM64") << QString()
                                                << QStringLiteral("Windows 10 (versione build 10.0.19045, ARM64)");
        QTest::newRow("Windows, no key") << os(u"Windows", u"10", u"10.0.19045", u"AMD64") << QStringLiteral("-")
                                         << QStringLiteral("Windows 10 (versione build 10.0.19045, AMD64)");
        QTest::newRow("Windows, edition unreadable") << os(u"Windows", u"10", u"10.0.19045", u"AMD64") << QStringLiteral("!")
                                                     << QStringLiteral("Windows 10 (versione build 10.0.19045, AMD64)");
        // The key does hold "Enterprise" here, so its absence from the expected text shows that
        // the system's name decides whether an edition is added.
        QTest::newRow("Linux never reads an edition") << os(u"Linux", u"6.1.0-18-amd64", u"6.1.0", u"x86_64") << QStringLiteral("Enterprise")
                                                      << QStringLiteral("Linux 6.1.0-18-amd64 (versione build 6.1.0, x86_64)");
        QTest::newRow("name compared exactly") << os(u"windows", u"10", u"10.0.1", u"AMD64") << QStringLiteral("Enterprise")
                                               << QStringLiteral("windows 10 (versione build 10.0.1, AMD64)");
        // Only the system's name has a substitute word. The two blanks after it are the separators
        // on either side of the empty release.
        QTest::newRow("every piece empty") << os(u"", u"", u"", u"") << QString()
                                           << QStringLiteral("sconosciuto  (versione build , )");
        // U+FEFF is also the byte-order mark; as the first unit of a registry text it has to come
        // through as an ordinary character.
        QTest::newRow("edition with U+FEFF first") << os(u"Windows", u"11", u"10.0.22631", u"AMD64")
                                                   << QString(QChar(0xFEFF)) + QStringLiteral("Pro")
                                                   << QStringLiteral("Windows 11 (versione build 10.0.22631, AMD64), edizione ") +
                                                          QChar(0xFEFF) + QStringLiteral("Pro");
        // U+FFFE is what a byte-order mark looks like with its bytes swapped; the letters after it
        // must not be swapped in turn.
        QTest::newRow("edition with U+FFFE first") << os(u"Windows", u"11", u"10.0.22631", u"AMD64")
                                                   << QString(QChar(0xFFFE)) + QStringLiteral("Pro")
                                                   << QStringLiteral("Windows 11 (versione build 10.0.22631, AMD64), edizione ") +
                                                          QChar(0xFFFE) + QStringLiteral("Pro");
        QTest::newRow("outer blanks removed") << os(u"Linux", u"", u"", u"") << QString()
                                              << QStringLiteral("Linux  (versione build , )");
    }
    void describe() {
        QFETCH(OsDescription, description);
        QFETCH(QString, edition);
        QFETCH(QString, expected);
        MemoryRegistry registry;
        if (edition == QLatin1String("!")) {
            // A good value is stored before the fault is set, so the missing edition can only come
            // from the failing query.
            registry.set_value(RegRoot::LocalMachine, kCurrentVersion, u"EditionID", reg_sz(u"Professional"));
            RegKeyFaults faults;
            faults.query = ERR_ACCESS_DENIED;
            registry.set_faults(RegRoot::LocalMachine, kCurrentVersion, faults);
        } else if (edition != QLatin1String("-")) {
            registry.set_value(RegRoot::LocalMachine, kCurrentVersion, u"EditionID", reg_sz(edition.toStdU16String()));
        }
        QCOMPARE(system_info::describe_system(description, &registry), expected);
    }

    void describe_without_a_registry() {
        QCOMPARE(system_info::describe_system(os(u"Windows", u"11", u"10.0.22631", u"AMD64"), nullptr),
                 QStringLiteral("Windows 11 (versione build 10.0.22631, AMD64)"));
    }

    void logs_this_machine() {
        const testing::TempLocalAppData data;
        setup_logging(false);
        // The watch opens after the logging set-up and before the call, because the test counts on
        // exactly one record.
        const testing::LogWatch log;
        system_info::log_system_info(get_logger(QStringLiteral("main")));

        const QList<testing::LogRecord> records = log.records();
        // QCOMPARE leaves the test when it fails, so records[0] is not reached with an empty list.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].level, QStringLiteral("INFO"));
        QCOMPARE(records[0].logger, QStringLiteral("tarvello.main"));
#ifdef Q_OS_WIN
        // The test machine is Windows 10 or 11 (Wine tells the programs it runs Windows 10).
        const QRegularExpression line(QStringLiteral(R"(^Sistema operativo: Windows 1[01] \(versione build 10\.0\.\d+, AMD64\)$)"));
#else
        struct utsname names {};
        QCOMPARE(::uname(&names), 0);
        // The names are escaped because a release such as 6.1.0-18-amd64 has dots, which would
        // otherwise match any character. The build is only required to be three numbers joined by
        // dots.
        const QRegularExpression line(QStringLiteral("^Sistema operativo: %1 %2 \\(versione build \\d+\\.\\d+\\.\\d+, %3\\)$")
                                          .arg(QRegularExpression::escape(QString::fromLocal8Bit(names.sysname)),
                                               QRegularExpression::escape(QString::fromLocal8Bit(names.release)),
                                               QRegularExpression::escape(QString::fromLocal8Bit(names.machine))));
#endif
        QVERIFY2(line.match(records[0].message).hasMatch(), qPrintable(records[0].message));
    }
};

QTEST_GUILESS_MAIN(TestSystemInfo)
#include "tst_system_info.moc"
