// The logger tree, the line layout, "app.log" with its rotation, and the log controls.
//
// Logging is set up once per process, so the cases run in the order written: first
// what happens before set-up (and after a failed one), then the set-up itself, then
// everything that needs the log file. All of it lives in one temporary data folder
// chosen before the first set-up.

#include "core/logger.h"
#include "support/native_forms.h"
#include "utils/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <thread>
#include <unistd.h>
#include <vector>

using namespace keelgate;

namespace {

// The text matched is always 19 characters long: 10 for the date, one space, 8 for the clock. The
// cases that cut the time off with left(19) and mid(19) depend on that width.
const QString kTime = QStringLiteral(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");

// The whole-line pattern of one record, with its line end.
QRegularExpression line_pattern(const QString& level_field, const QString& name, const QString& message, const QString& end) {
    // The five texts go in with one arg() call, so a "%1" inside a message is not replaced a
    // second time. Level, name and message are escaped and match literally. The line end goes in
    // as it is and is matched as plain CR and LF characters. With both anchors the pattern accepts
    // one record and nothing before or after it.
    return QRegularExpression(QStringLiteral("^(%1) \\| %2 \\| %3 \\| %4%5$")
                                  .arg(kTime, QRegularExpression::escape(level_field), QRegularExpression::escape(name),
                                       QRegularExpression::escape(message), end));
}

// A file that cannot be opened gives an empty result, the same as an empty file, so a case that
// must tell the two apart checks the file's existence or size as well.
QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The records of a file: its text split after each CR LF (each piece keeps its CR LF).
QStringList file_lines(const QString& path) {
    // The whole file is decoded before it is split, so a multi-byte letter cannot be cut. Only CR
    // LF ends a piece: a bare LF stays inside its line and shows up as a mismatch in the case that
    // reads it.
    const QString text = QString::fromUtf8(read_file(path));
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
        if (end < 0) {
            // A last piece without CR LF is kept as an entry of its own, so an unfinished record
            // raises the line count instead of vanishing.
            lines << text.mid(start);
            break;
        }
        // For "a\r\nb\r\n" the first end is 1, so mid(0, 3) gives "a\r\n" and the next piece
        // starts at 3.
        lines << text.mid(start, end + 2 - start);
        start = end + 2;
    }
    return lines;
}

// Sends one of the process's standard streams (1 or 2) into a file, or to nothing,
// until finish().
class StreamCapture {
public:
    // The C stream is flushed before the switch, so text buffered earlier still goes to the old
    // destination and does not turn up in the capture.
    explicit StreamCapture(int fd, bool discard = false) : fd_(fd) {
        std::fflush(stream());
        if (discard) {
            target_ = ::open("/dev/null", O_WRONLY);
        } else if (file_.open()) {
            // The duplicate has its own descriptor number, so finish() can close target_ without
            // closing the one the temporary file owns.
            target_ = ::dup(file_.handle());
        }
        // The old destination must be saved before dup2 replaces it, since this duplicate is the
        // way back to it. If no target could be opened, the stream stays where it was.
        saved_ = ::dup(fd_);
        if (target_ >= 0) ::dup2(target_, fd_);
    }
    // Brings the stream back when a failed check leaves the case early, because the check macros
    // return from the function. After an explicit finish() this call does nothing.
    ~StreamCapture() { finish(); }
    // Two copies would hold the same descriptor numbers, and the second to finish would restore
    // from and close numbers already released.
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    // Gives the stream back and returns what was written to it meanwhile. Cases call it before
    // their checks, so that Qt Test's own messages about a failure go to the real output.
    QByteArray finish() {
        // saved_ also marks whether the capture is still running: once it is -1, further calls
        // just return the text already read.
        if (saved_ < 0) return text_;
        // This flush must come before the stream is switched back, otherwise text still in the C
        // buffer would go to the real output and be missing from the capture.
        std::fflush(stream());
        ::dup2(saved_, fd_);
        ::close(saved_);
        saved_ = -1;
        if (target_ >= 0) ::close(target_);
        // With discard the temporary file was not opened, so the text stays empty. Otherwise the
        // file is read by name through a second handle, which starts at its beginning whatever the
        // write position is.
        if (file_.isOpen()) text_ = read_file(file_.fileName());
        return text_;
    }

private:
    // The constructor's descriptor and this C stream must belong together; a number other than 1
    // is taken as standard error.
    std::FILE* stream() const { return fd_ == 1 ? stdout : stderr; }
    int fd_;
    int saved_ = -1;
    int target_ = -1;
    QTemporaryFile file_;
    QByteArray text_;
};

// Runs `work` with the standard output going nowhere: the records' copies there are
// not what the case looks at. Qt Test's own messages, written after it, are not lost.
template <class F>
void quietly(F&& work) {
    // The capture is a local object, so the output comes back even if the work throws.
    StreamCapture out(1, true);
    work();
}

// Marks a file append-only for its lifetime: it can be written at its end but not
// truncated. Needs a file system and rights that allow it.
class AppendOnly {
public:
    // The result of setting the flag is kept, and the case asks ok() before it relies on the
    // protection.
    explicit AppendOnly(const QString& path) : path_(path) { ok_ = set(true); }
    ~AppendOnly() {
        // The flag is taken off only if this object managed to set it. Left on, it would keep the
        // later cases from emptying, renaming or removing the file.
        if (ok_) set(false);
    }
    bool ok() const { return ok_; }

private:
    bool set(bool on) {
#ifndef Q_OS_LINUX
        // The append-only flag is a Linux file system's; Windows has none like it.
        Q_UNUSED(on);
        // Reported as not possible, which makes the case that needs the flag skip itself.
        return false;
#else
        // Opening for reading is enough, as the flags are changed through ioctl on the descriptor
        // and not by writing to the file.
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        // The present flags are read first and a single bit of them is changed, so the file's
        // other attributes go back as they were.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
#endif
    }
    QString path_;
    bool ok_ = false;
};

}  // namespace

// Checks the logger through what it leaves behind: the log file, its numbered copies and the two
// standard streams. Qt Test runs the slots in the order declared, and they share one configured
// logger and one folder. The early cases count lines written by the cases before them, so a new
// record among them changes those numbers. From the rotation cases on, those that count lines
// start from fresh_log().
class TestLogger : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // A folder below root_ that set-up does not create here, since the first case checks that
    // logging makes nothing on disk before it is configured.
    QString local_;  // LOCALAPPDATA for the whole run

    // As the program names them ("\\" between the pieces on Windows).
    QString log_dir() const { return testing::program_data_path(local_, QStringLiteral("logs")); }
    QString log_file() const { return testing::program_path(log_dir(), QStringLiteral("app.log")); }
    // The copies have the number after the full name: copy(3) is "app.log.3". Copy 1 is the
    // newest.
    QString copy(int n) const { return log_file() + QLatin1Char('.') + QString::number(n); }

    // Goes up to 7, past the five copies a rotation keeps, so that a surplus copy would not carry
    // over into the next case. Folders are handled too, because one case puts a folder in the
    // place of copy 5 and QFile::remove does not delete folders.
    void remove_copies() {
        for (int n = 1; n <= 7; ++n) {
            const QFileInfo info(copy(n));
            if (info.isDir()) QDir(copy(n)).removeRecursively();
            else if (info.exists()) QFile::remove(copy(n));
        }
    }

    // The prefix of a record's line in bytes: time, level and name with their bars.
    static qsizetype prefix_bytes(const QString& name) { return 19 + 3 + 8 + 3 + name.toUtf8().size() + 3; }

    // Leaves "app.log" with only the clearing line and no copies.
    bool fresh_log() {
        // Copies go first and the clearing comes after, as clearing the log leaves the copies
        // alone. The result is true only if the file was emptied and holds the single line that
        // the clearing itself writes.
        remove_copies();
        bool emptied = false;
        quietly([&] { emptied = clear_log_file(); });
        return emptied && file_lines(log_file()).size() == 1;
    }

private Q_SLOTS:
    // The path is made canonical, with links resolved, because later cases compare whole paths as
    // text. The variable is set here, before the first call that looks for the log folder.
    void initTestCase() {
        QVERIFY(root_.isValid());
        local_ = QFileInfo(root_.path()).canonicalFilePath() + QStringLiteral("/la");
        qputenv("LOCALAPPDATA", QFile::encodeName(local_));
    }

    void cleanupTestCase() {
        remove_copies();  // also any folder made to block a rotation
    }

    // ---- before set-up ----------------------------------------------------------

    void before_setup_only_warnings_reach_stderr() {
        // Before set-up, warnings and errors appear as the bare message, without time, level or
        // name. The two shown here come back at the top of the log file once set-up succeeds, and
        // first_line_is_the_setup_line() expects them there.
        Logger& log = get_logger(QStringLiteral("tests.early"));
        StreamCapture err(2);
        StreamCapture out(1);
        log.debug("debug %s", QStringLiteral("perso"));
        log.info("info persa");
        log.warning("Avviso %s", QStringLiteral("precoce"));
        log.error("Errore\nsu due righe");
        const QByteArray printed = out.finish();
        QCOMPARE(err.finish(), QByteArray("Avviso precoce\nErrore\nsu due righe\n"));
        QCOMPARE(printed, QByteArray());
        // Logging without set-up must not create the data folder.
        QVERIFY(!QFileInfo::exists(local_));
    }

    // Checks that a set-up that throws leaves the logger usable in its unconfigured form, and that
    // a later set-up can still succeed. The warning made at the end is also expected in the log
    // file afterwards.
    void failed_setup_leaves_logging_unconfigured() {
        // A file where the maker's folder should be: the logs folder cannot be made.
        const QString blocked = root_.path() + QStringLiteral("/blocked");
        QVERIFY(QDir().mkpath(blocked));
        {
            // A plain file where a folder is needed makes the creation fail for every user, which
            // removed write permission would not do for root.
            QFile file(blocked + QStringLiteral("/Tarvello"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("LOCALAPPDATA", QFile::encodeName(blocked));
        QString error;
        try {
            setup_logging(false);
        } catch (const OsError& e) {
            // If set-up did not throw, the text would stay empty and the comparison below would
            // fail.
            error = e.message();
        }
        // Put back before the comparison: a failing check returns at once, and the later cases
        // would then work in the blocked folder.
        qputenv("LOCALAPPDATA", QFile::encodeName(local_));
        QCOMPARE(error, QStringLiteral("%1: '%2'").arg(testing::path_through_a_file_text(), testing::program_data_path(blocked)));

        // Still nothing attached: the INFO level is set, but only WARNING and above
        // are shown, bare, on the standard error stream.
        Logger& log = get_logger(QStringLiteral("tests.early"));
        StreamCapture err(2);
        StreamCapture out(1);
        // Dropped for good: it is not shown here and is not among the lines that the next case
        // finds in the file.
        log.info("ancora persa");
        log.warning("ancora %d avviso", 1);
        QCOMPARE(out.finish(), QByteArray());
        QCOMPARE(err.finish(), QByteArray("ancora 1 avviso\n"));
    }

    // ---- set-up -------------------------------------------------------------------

    void first_line_is_the_setup_line() {
        // The first set-up that succeeds. Its effects last for the rest of the process, so this
        // case cannot move after those that read the log file.
        StreamCapture out(1);
        Logger& root = setup_logging(false);
        const QString printed = QString::fromUtf8(out.finish());
        QCOMPARE(root.name(), QStringLiteral("tarvello"));
        // Addresses are compared, so the root logger must be the same object and not just one with
        // the same name.
        QCOMPARE(&root, &get_named_logger(QStringLiteral("tarvello")));

        // The records shown before set-up come first, in the file's format, in the order
        // they were made; then the set-up line. Standard output has only the set-up line.
        const QByteArray file = read_file(log_file());
        const QStringList lines = file_lines(log_file());
        // One line for "Avviso precoce", two for the error with a line break, one for "ancora 1
        // avviso" and one for the set-up. The count is checked first, which keeps the index in the
        // loop below inside the list.
        QCOMPARE(lines.size(), 5);
        // A message with a line break takes its prefix on the first line only; the rest follows
        // bare, so "su due righe" has a pattern without time, level and name.
        const QList<QRegularExpression> expected{
            line_pattern(QStringLiteral("WARNING "), QStringLiteral("tarvello.tests.early"), QStringLiteral("Avviso precoce"),
                         QStringLiteral("\r\n")),
            line_pattern(QStringLiteral("ERROR   "), QStringLiteral("tarvello.tests.early"), QStringLiteral("Errore"),
                         QStringLiteral("\r\n")),
            QRegularExpression(QStringLiteral("^su due righe\r\n$")),
            line_pattern(QStringLiteral("WARNING "), QStringLiteral("tarvello.tests.early"), QStringLiteral("ancora 1 avviso"),
                         QStringLiteral("\r\n")),
            line_pattern(QStringLiteral("INFO    "), QStringLiteral("tarvello"),
                         QStringLiteral("Logging inizializzato (debug=False)"), QStringLiteral("\r\n")),
        };
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(expected[i].match(lines[i]).hasMatch(), file.constData());
        // The same record ends in LF on standard output and in CR LF in the file. Since the
        // pattern covers the whole text, it also shows that the earlier warnings were not printed
        // again.
        const auto stdout_line = line_pattern(QStringLiteral("INFO    "), QStringLiteral("tarvello"),
                                              QStringLiteral("Logging inizializzato (debug=False)"), QStringLiteral("\n"));
        QVERIFY2(stdout_line.match(printed).hasMatch(), qPrintable(printed));

        // The time is the local time of the record.
        const QDateTime stamp = QDateTime::fromString(printed.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(stamp.isValid());
        // Five seconds leave room for a slow machine, while a time written in UTC would be off by
        // the zone's offset wherever that is not zero.
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) <= 5);
    }

    // A repeated set-up changes the level but writes no second set-up line and returns the same
    // root logger.
    void second_setup_only_switches_to_debug() {
        const QByteArray before = read_file(log_file());
        Logger& root = setup_logging(true);
        QCOMPARE(&root, &get_named_logger(QStringLiteral("tarvello")));
        QCOMPARE(read_file(log_file()), before);

        Logger& log = get_logger(QStringLiteral("tests.levels"));
        QVERIFY(log.is_enabled_for(LogLevel::Debug));
        StreamCapture out(1);
        log.debug("Dettaglio %d di %s", 7, QStringLiteral("prova"));
        const QString printed = QString::fromUtf8(out.finish());
        // After the early records and the set-up line.
        const QStringList lines = file_lines(log_file());
        // The five lines of the first set-up and the debug record just written.
        QCOMPARE(lines.size(), 6);
        QVERIFY(line_pattern(QStringLiteral("DEBUG   "), QStringLiteral("tarvello.tests.levels"),
                             QStringLiteral("Dettaglio 7 di prova"), QStringLiteral("\r\n"))
                    .match(lines.at(5))
                    .hasMatch());
        // A second set-up that attached the outputs again would print the record twice.
        QCOMPARE(printed.count(QStringLiteral("Dettaglio 7 di prova")), 1);
    }

    // Leaves the level at INFO for the cases that follow, which is why line_layout_data() has no
    // DEBUG row; that level's layout is checked in second_setup_only_switches_to_debug().
    void debug_switched_off_drops_debug_lines() {
        const QByteArray before = read_file(log_file());
        set_debug_logging(false);
        QCOMPARE(read_file(log_file()), before);  // the switch itself logs nothing

        Logger& log = get_logger(QStringLiteral("tests.levels"));
        QVERIFY(!log.is_enabled_for(LogLevel::Debug));
        QVERIFY(log.is_enabled_for(LogLevel::Info));
        quietly([&] { log.debug("non scritto"); });
        QCOMPARE(read_file(log_file()), before);
        quietly([&] { log.info("scritto"); });
        QVERIFY(read_file(log_file()).endsWith("| INFO     | tarvello.tests.levels | scritto\r\n"));
    }

    // ---- the line -------------------------------------------------------------------

    void line_layout_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("field");
        // The level is padded on the right to eight characters, the length of "CRITICAL": "INFO"
        // gets four spaces and "ERROR" three.
        QTest::newRow("INFO") << int(LogLevel::Info) << QStringLiteral("INFO    ");
        QTest::newRow("WARNING") << int(LogLevel::Warning) << QStringLiteral("WARNING ");
        QTest::newRow("ERROR") << int(LogLevel::Error) << QStringLiteral("ERROR   ");
        QTest::newRow("CRITICAL") << int(LogLevel::Critical) << QStringLiteral("CRITICAL");
    }

    void line_layout() {
        QFETCH(int, level);
        QFETCH(QString, field);
        Logger& log = get_logger(QStringLiteral("core.scanning.winget_scanner"));
        QCOMPARE(log.name(), QStringLiteral("tarvello.core.scanning.winget_scanner"));
        StreamCapture out(1);
        log.log(static_cast<LogLevel>(level), "Trovati %d pacchetti in %s", 12, QStringLiteral("winget list"));
        const QString printed = QString::fromUtf8(out.finish());
        const QStringList lines = file_lines(log_file());
        // Builds the expected line once for both outputs, which differ in nothing but the line
        // end.
        const auto pattern = [&](const QString& end) {
            return line_pattern(field, QStringLiteral("tarvello.core.scanning.winget_scanner"),
                                QStringLiteral("Trovati 12 pacchetti in winget list"), end);
        };
        QVERIFY2(pattern(QStringLiteral("\r\n")).match(lines.last()).hasMatch(), qPrintable(lines.last()));
        QVERIFY2(pattern(QStringLiteral("\n")).match(printed).hasMatch(), qPrintable(printed));
        QVERIFY(!printed.contains(u'\r'));
        // Past the 19 characters of the time, the longest level fills its field exactly, so one
        // space separates it from the bar.
        if (field == QStringLiteral("CRITICAL")) QVERIFY(lines.last().mid(19).startsWith(QStringLiteral(" | CRITICAL | ")));
    }

    // get_logger() puts the root's name in front of the one it is given, while get_named_logger()
    // takes the full name. Both must lead to the same object.
    void loggers_are_one_per_name() {
        Logger& a = get_logger(QStringLiteral("core.scan_state"));
        QCOMPARE(&get_logger(QStringLiteral("core.scan_state")), &a);
        QCOMPARE(&get_named_logger(QStringLiteral("tarvello.core.scan_state")), &a);
        QCOMPARE(get_named_logger(QStringLiteral("tarvello.config")).name(), QStringLiteral("tarvello.config"));
        QVERIFY(&get_logger(QStringLiteral("main")) != &a);

        // Asked for from many threads at once, a name still gives one logger.
        std::vector<const Logger*> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&seen, t] {
                // The eight threads ask for the same fifty names at the same time, so creating a
                // logger and looking one up overlap.
                for (int i = 0; i < 50; ++i) get_logger(QStringLiteral("tests.many.%1").arg(i));
                // Each thread writes its own element, and the vector is read after the joins, so
                // no lock is needed.
                seen[t] = &get_logger(QStringLiteral("tests.shared"));
            });
        for (auto& thread : threads) thread.join();
        for (const Logger* logger : seen) QCOMPARE(logger, &get_logger(QStringLiteral("tests.shared")));
    }

    void line_breaks_and_reports() {
        Logger& log = get_logger(QStringLiteral("main"));
        StreamCapture out(1);
        log.info("prima riga\nseconda riga");
        // The report follows the message as extra lines without a prefix, in the same way as a
        // message with line breaks.
        log.log_with_report(LogLevel::Critical, "Eccezione non gestita: %s", {QStringLiteral("boom")},
                            QStringLiteral("Traceback (most recent call last):\n  in main\nRuntimeError: boom"));
        const QByteArray printed = out.finish();
        const QStringList lines = file_lines(log_file());
        // The two records take six lines in all: two for the first, then one message line and
        // three report lines. Counting from the end keeps the case independent of what the file
        // held before.
        QVERIFY(line_pattern(QStringLiteral("INFO    "), QStringLiteral("tarvello.main"), QStringLiteral("prima riga"), QStringLiteral("\r\n"))
                    .match(lines.at(lines.size() - 6))
                    .hasMatch());
        QCOMPARE(lines.at(lines.size() - 5), QStringLiteral("seconda riga\r\n"));
        QVERIFY(lines.at(lines.size() - 4).endsWith(QStringLiteral("| CRITICAL | tarvello.main | Eccezione non gestita: boom\r\n")));
        QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("Traceback (most recent call last):\r\n"));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("  in main\r\n"));
        QCOMPARE(lines.at(lines.size() - 1), QStringLiteral("RuntimeError: boom\r\n"));
        QVERIFY(printed.endsWith("| CRITICAL | tarvello.main | Eccezione non gestita: boom\n"
                                 "Traceback (most recent call last):\n  in main\nRuntimeError: boom\n"));
        // The CR belongs to the file alone, also for the breaks inside a message or report.
        QVERIFY(!printed.contains('\r'));
    }

    void arguments_in_plain_text() {
        Logger& log = get_logger(QStringLiteral("tests.args"));
        const std::optional<QString> absent;
        const std::optional<QString> present = QStringLiteral("5.1.0");
        quietly([&] {
            // Each kind of argument has its own text form: True and False, None for an empty
            // optional, the bare value for a filled one, quoted items for a list, and the message
            // for an error.
            log.info("%s %s %s %s %d %s %s", true, false, absent, present, -42,
                     QStringList{QStringLiteral("a"), QStringLiteral("b")}, OsError(QStringLiteral("[Errno 13] Permission denied: 'x'")));
        });
        QVERIFY(read_file(log_file()).endsWith(
            "| tarvello.tests.args | True False None 5.1.0 -42 ['a', 'b'] [Errno 13] Permission denied: 'x'\r\n"));
        // "%%" becomes one percent sign, while the "%s" inside the argument stays, because
        // inserted text is not scanned for placeholders.
        quietly([&] { log.info("Percentuale: 100%% (%s)", QStringLiteral("50%s")); });
        QVERIFY(read_file(log_file()).endsWith("| Percentuale: 100% (50%s)\r\n"));
        // The last letter lies outside the 16-bit range, so it is a surrogate pair in the QString
        // and must reach the file as one four-byte UTF-8 sequence.
        quietly([&] { log.info("Testo UTF-8: %s", QStringLiteral("caffè ☕ 𝄞")); });
        QVERIFY(read_file(log_file()).endsWith(QStringLiteral("| Testo UTF-8: caffè ☕ 𝄞\r\n").toUtf8()));
    }

    // A mismatch between placeholders and arguments puts a note on standard error but does not
    // lose the record. The third record is well formed and must add no note, hence two notes for
    // three records.
    void placeholders_that_do_not_match() {
        Logger& log = get_logger(QStringLiteral("tests.args"));
        StreamCapture err(2);
        StreamCapture out(1, true);
        log.warning("Mancano %s e %s", QStringLiteral("uno"));
        log.warning("Avanza %s", QStringLiteral("uno"), QStringLiteral("due"));
        log.info("Dopo l'errore");
        out.finish();
        const QByteArray notes = err.finish();
        QVERIFY2(notes.count("--- Logging error ---") == 2, notes.constData());
        const QStringList lines = file_lines(log_file());
        // A placeholder without an argument stays as written; in the record after it, the argument
        // without a placeholder is left out.
        QVERIFY(lines.at(lines.size() - 3).endsWith(QStringLiteral("| Mancano uno e %s\r\n")));
        QVERIFY(lines.at(lines.size() - 2).endsWith(QStringLiteral("| Avanza uno\r\n")));
        QVERIFY(lines.at(lines.size() - 1).endsWith(QStringLiteral("| Dopo l'errore\r\n")));
    }

    void format_message_data() {
        QTest::addColumn<QString>("fmt");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no placeholders") << QStringLiteral("Log cancellato dall'utente") << QStringList{} << QStringLiteral("Log cancellato dall'utente");
        QTest::newRow("s and d") << QStringLiteral("%s: %d") << QStringList{QStringLiteral("x"), QStringLiteral("3")} << QStringLiteral("x: 3");
        // The doubled percent sign takes no argument: "40" goes to %d and "5" to %s.
        QTest::newRow("percent") << QStringLiteral("%d%% di %s") << QStringList{QStringLiteral("40"), QStringLiteral("5")} << QStringLiteral("40% di 5");
        QTest::newRow("argument not scanned again") << QStringLiteral("%s %s") << QStringList{QStringLiteral("%s"), QStringLiteral("b")} << QStringLiteral("%s b");
        QTest::newRow("missing argument kept as written") << QStringLiteral("%s e %s") << QStringList{QStringLiteral("a")} << QStringLiteral("a e %s");
        QTest::newRow("no arguments at all") << QStringLiteral("valore %s") << QStringList{} << QStringLiteral("valore %s");
        QTest::newRow("extra argument ignored") << QStringLiteral("solo %s") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("solo a");
        // An unknown letter is left in the text and uses up no argument, so "a" is still there for
        // the %s after it.
        QTest::newRow("other letter") << QStringLiteral("%x %s") << QStringList{QStringLiteral("a")} << QStringLiteral("%x a");
        QTest::newRow("trailing percent") << QStringLiteral("al 100%") << QStringList{} << QStringLiteral("al 100%");
    }

    void format_message() {
        QFETCH(QString, fmt);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // The arguments arrive already turned into text, so this checks the substitution alone.
        // The temporary byte array lives until the call is over, which keeps the pointer valid.
        QCOMPARE(logger::format_message(fmt.toUtf8().constData(), args), expected);
    }

    void list_arguments_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringList{} << QStringLiteral("[]");
        QTest::newRow("two") << QStringList{QStringLiteral("winget"), QStringLiteral("chocolatey")} << QStringLiteral("['winget', 'chocolatey']");
        // Items are in single quotes, but one with a single quote and no double quote is put in
        // double quotes and needs no escape.
        QTest::newRow("single quote") << QStringList{QStringLiteral("it's")} << QStringLiteral("[\"it's\"]");
        // With both kinds inside, single quotes are used again and the inner single quote gets a
        // backslash.
        QTest::newRow("both quotes") << QStringList{QStringLiteral("a'\"b")} << QStringLiteral("['a\\'\"b']");
        // The item has one backslash, written as two in the source; the expected text has two.
        QTest::newRow("backslash") << QStringList{QStringLiteral("C:\\Program Files")} << QStringLiteral("['C:\\\\Program Files']");
        // Tab, line feed and carriage return have short escapes, other control characters two
        // hexadecimal digits. A line break in a list item therefore cannot split the log line.
        QTest::newRow("controls") << QStringList{QStringLiteral("a\tb\nc\r\x01")} << QStringLiteral("['a\\tb\\nc\\r\\x01']");
        QTest::newRow("accents kept") << QStringList{QStringLiteral("caffè")} << QStringLiteral("['caffè']");
        QTest::newRow("unprintables") << QStringList{QString(QChar(0x85)) + QChar(0x200b) + QChar(0xa0)} << QStringLiteral("['\\x85\\u200b\\xa0']");
        QTest::newRow("astral") << QStringList{QStringLiteral("𝄞")} << QStringLiteral("['𝄞']");
    }

    void list_arguments() {
        QFETCH(QStringList, list);
        QFETCH(QString, text);
        QCOMPARE(log_arg(list), text);
    }

    void lines_of_threads_never_mix() {
        constexpr int kThreads = 8;
        constexpr int kRecords = 150;
        // Lines written by earlier cases are skipped by this count. A rotation during the case
        // would make it useless, so the records are kept small.
        const qsizetype before = file_lines(log_file()).size();
        StreamCapture out(1);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t] {
                Logger& log = get_logger(QStringLiteral("tests.thread%1").arg(t));
                // Length and letter both follow from the thread's number: thread 0 writes 40 times
                // "a", thread 7 writes 89 times "h". A piece from another thread would therefore
                // show in the letters or in the length.
                const QString filler(40 + t * 7, QLatin1Char('a' + t));
                for (int i = 0; i < kRecords; ++i) log.info("riga %d %s", i, filler);
            });
        for (auto& thread : threads) thread.join();
        const QStringList printed = QString::fromUtf8(out.finish()).split(u'\n', Qt::SkipEmptyParts);

        const QStringList lines = file_lines(log_file()).mid(before);
        // 8 threads with 150 records make 1200 lines, in the file and on standard output alike.
        QCOMPARE(lines.size(), kThreads * kRecords);
        QCOMPARE(printed.size(), kThreads * kRecords);
        const QRegularExpression shape(QStringLiteral("^%1 \\| INFO     \\| tarvello\\.tests\\.thread(\\d) \\| riga (\\d+) ([a-h]+)\r\n$").arg(kTime));
        std::vector<int> next(kThreads, 0);
        for (const QString& line : lines) {
            const auto m = shape.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            const int t = m.captured(1).toInt();
            // The order between threads is free, but for one thread the numbers must run 0, 1, 2
            // and so on without a gap.
            QCOMPARE(m.captured(2).toInt(), next[t]++);  // each thread's lines in its own order
            QCOMPARE(m.captured(3), QString(40 + t * 7, QLatin1Char('a' + t)));
        }
        // Splitting took the LF away, so CR LF is added to reuse the file's pattern. A CR printed
        // by mistake would leave two and fail to match.
        for (const QString& line : printed) QVERIFY2(shape.match(line + QStringLiteral("\r\n")).hasMatch(), qPrintable(line));
    }

    // ---- rotation ---------------------------------------------------------------------

    void rotation_threshold_data() {
        QTest::addColumn<int>("short_by");  // bytes the file stays below the limit with the new line
        QTest::addColumn<bool>("rotates");
        // A record rotates the file when the size with it would reach the limit, not just when it
        // would pass it. A file of kMaxBytes - 1 bytes is the largest that may grow without
        // rotating.
        QTest::newRow("one byte short") << 1 << false;
        QTest::newRow("reaches the limit") << 0 << true;
    }

    void rotation_threshold() {
        QFETCH(int, short_by);
        QFETCH(bool, rotates);
        QVERIFY(fresh_log());
        const QByteArray old = read_file(log_file());
        const QString name = QStringLiteral("tarvello.tests.rotation");
        // Two-byte letters in the message: the limit counts bytes of the line as written.
        const qsizetype room = logger::kMaxBytes - short_by - old.size() - prefix_bytes(name) - 2;
        // The letter takes two bytes in UTF-8, and an odd rest is filled with one "x": 7 bytes of
        // room give three letters and the "x". Counting characters instead of bytes would put the
        // threshold elsewhere.
        const QString message = QString(room / 2, QChar(0xe8)) + QString(room % 2, QLatin1Char('x'));
        QCOMPARE(message.toUtf8().size(), room);

        quietly([&] { get_logger(QStringLiteral("tests.rotation")).info("%s", message); });
        if (rotates) {
            QCOMPARE(read_file(copy(1)), old);
            // In this row the old line and the new one add up to exactly kMaxBytes, so the new
            // file, with the new line alone, has the limit less the old size.
            QCOMPARE(QFileInfo(log_file()).size(), logger::kMaxBytes - old.size());
        } else {
            QVERIFY(!QFileInfo::exists(copy(1)));
            QCOMPARE(QFileInfo(log_file()).size(), logger::kMaxBytes - 1);
            QVERIFY(read_file(log_file()).startsWith(old));
        }
    }

    void rotation_keeps_six_files() {
        QVERIFY(fresh_log());
        Logger& log = get_logger(QStringLiteral("tests.rotation"));
        // Two such records do not fit in one file, so each new one causes a rotation, and every
        // file left at the end must hold a single line.
        const QString big(700 * 1024, QLatin1Char('z'));
        quietly([&] {
            for (int i = 1; i <= 8; ++i) log.info("R%d %s", i, big);
        });

        // Folders are listed too, so the comparison covers whatever the rotation left in the logs
        // folder, including a sixth copy.
        QStringList files = QDir(log_dir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        files.sort();
        QCOMPARE(files, (QStringList{QStringLiteral("app.log"), QStringLiteral("app.log.1"), QStringLiteral("app.log.2"),
                                     QStringLiteral("app.log.3"), QStringLiteral("app.log.4"), QStringLiteral("app.log.5")}));
        // Newest in app.log, then .1 (newest copy) to .5 (oldest); R1 and R2 were dropped.
        const QStringList paths{log_file(), copy(1), copy(2), copy(3), copy(4), copy(5)};
        for (int n = 0; n < paths.size(); ++n) {
            const QStringList lines = file_lines(paths.at(n));
            QCOMPARE(lines.size(), 1);
            // Position 0 is the current file and holds R8; position 5 is the oldest copy and holds
            // R3.
            QVERIFY2(lines.first().contains(QStringLiteral("| tarvello.tests.rotation | R%1 z").arg(8 - n)), qPrintable(paths.at(n)));
            QVERIFY(lines.first().endsWith(QStringLiteral("z\r\n")));
        }
    }

    void empty_file_is_never_rotated() {
        QVERIFY(fresh_log());
        {
            QFile backup(copy(1));
            QVERIFY(backup.open(QIODevice::WriteOnly));
            backup.write("copia vera\r\n");
        }
        // The file is emptied from outside while the logger has it open, so the logger must go by
        // the real size and not by one it remembers.
        QVERIFY(QFile::resize(log_file(), 0));

        Logger& log = get_logger(QStringLiteral("tests.rotation"));
        // Larger than the limit by itself. Rotating first would gain nothing: it would store an
        // empty copy and push the real one back by one place.
        const QString huge(logger::kMaxBytes + 1000, QLatin1Char('H'));
        quietly([&] { log.info("%s", huge); });
        // Written alone into the empty file; the real copy stays where it was.
        QCOMPARE(read_file(copy(1)), QByteArray("copia vera\r\n"));
        QVERIFY(!QFileInfo::exists(copy(2)));
        QCOMPARE(file_lines(log_file()).size(), 1);
        QVERIFY(read_file(log_file()).endsWith(huge.toUtf8() + "\r\n"));

        // The next record rotates as usual.
        quietly([&] { log.info("dopo"); });
        // Now the file is not empty, so copy 1 moves to copy 2 and the huge record becomes copy 1.
        QCOMPARE(read_file(copy(2)), QByteArray("copia vera\r\n"));
        QVERIFY(read_file(copy(1)).endsWith(huge.toUtf8() + "\r\n"));
        QCOMPARE(file_lines(log_file()).size(), 1);
        QVERIFY(read_file(log_file()).endsWith("| dopo\r\n"));
    }

    void failed_rotation_keeps_every_record() {
        QVERIFY(fresh_log());
        Logger& log = get_logger(QStringLiteral("tests.rotation"));
        // Leaves less than 2000 bytes below the limit, so each of the 3000-letter records that
        // follow asks for a rotation.
        quietly([&] { log.info("%s", QString(logger::kMaxBytes - 2000, QLatin1Char('f'))); });
        // Copy 4 must replace copy 5, but copy 5 is a folder with content: the rotation
        // fails, as it does on Windows while another program holds a file.
        {
            QFile fourth(copy(4));
            QVERIFY(fourth.open(QIODevice::WriteOnly));
            fourth.write("quarta\r\n");
        }
        // The inner folder matters: a rename may replace an empty folder on some systems, but not
        // one with content.
        QVERIFY(QDir().mkpath(copy(5) + QStringLiteral("/inside")));
        const QByteArray full = read_file(log_file());

        QByteArray notes;
        quietly([&] {
            // Standard error is captured inside the discarded standard output; the two captures
            // work on different descriptors and end in reverse order.
            StreamCapture err(2);
            log.info("tenuta %s", QString(3000, QLatin1Char('p')));
            log.info("tenuta anche questa %s", QString(3000, QLatin1Char('q')));
            notes = err.finish();
        });
        // Both records went on the end of the current file; one note for the failing spell.
        QVERIFY2(notes.count("--- Logging error ---") == 1, notes.constData());
        QVERIFY2(notes.contains(QFile::encodeName(log_file())), notes.constData());
        const QByteArray kept = read_file(log_file());
        QVERIFY(kept.startsWith(full));
        const QStringList added = QString::fromUtf8(kept.mid(full.size())).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(added.size(), 2);
        QVERIFY(added.at(0).endsWith(QStringLiteral("| tarvello.tests.rotation | tenuta ") + QString(3000, QLatin1Char('p'))));
        QVERIFY(added.at(1).endsWith(QStringLiteral("| tarvello.tests.rotation | tenuta anche questa ") + QString(3000, QLatin1Char('q'))));
        // The failed attempt must leave copy 4 in place with its content.
        QCOMPARE(read_file(copy(4)), QByteArray("quarta\r\n"));

        // With the way clear, the next record rotates and is written.
        QVERIFY(QDir(copy(5)).removeRecursively());
        quietly([&] { log.info("ritrovata %s", QString(3000, QLatin1Char('r'))); });
        QCOMPARE(read_file(copy(5)), QByteArray("quarta\r\n"));
        // The copy holds the full file together with both records added during the failures.
        QCOMPARE(read_file(copy(1)), kept);
        QCOMPARE(file_lines(log_file()).size(), 1);
        // The three letters in the literal and the 2997 added make up the 3000 that were logged.
        QVERIFY(read_file(log_file()).endsWith("| tarvello.tests.rotation | ritrovata rrr" + QByteArray(2997, 'r') + "\r\n"));
    }

    // ---- clearing -----------------------------------------------------------------------

    void clear_leaves_exactly_one_line() {
        QVERIFY(fresh_log());
        Logger& log = get_logger(QStringLiteral("tests.clear"));
        quietly([&] {
            log.info("%s", QString(600 * 1024, QLatin1Char('c')));
            log.info("%s", QString(600 * 1024, QLatin1Char('d')));  // rotates once
        });
        QVERIFY(QFileInfo::exists(copy(1)));
        const QByteArray copy_before = read_file(copy(1));
        // Gives the current file a second line, so that the clearing has more than one record to
        // remove.
        quietly([&] { log.info("ancora una riga"); });

        bool emptied = false;
        quietly([&] { emptied = clear_log_file(); });
        QVERIFY(emptied);
        const QStringList lines = file_lines(log_file());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(line_pattern(QStringLiteral("INFO    "), QStringLiteral("tarvello"), QStringLiteral("Log cancellato dall'utente"),
                              QStringLiteral("\r\n"))
                     .match(lines.first())
                     .hasMatch(),
                 qPrintable(lines.first()));
        // Clearing concerns the current file alone: the copy keeps its bytes, and no further copy
        // is made out of the cleared text.
        QCOMPARE(read_file(copy(1)), copy_before);
        QVERIFY(!QFileInfo::exists(copy(2)));

        // Shows that the logger goes on writing right after the clearing line.
        quietly([&] { log.info("dopo la pulizia"); });
        const QStringList after = file_lines(log_file());
        QCOMPARE(after.size(), 2);
        QVERIFY(after.at(1).endsWith(QStringLiteral("| INFO     | tarvello.tests.clear | dopo la pulizia\r\n")));
    }

    void clear_reports_a_file_it_could_not_empty() {
        QVERIFY(fresh_log());
        quietly([&] { get_logger(QStringLiteral("tests.clear")).info("resta qui"); });
        const QByteArray before = read_file(log_file());
        // Starts as true, so that the false checked below can come only from the call.
        bool emptied = true;
        {
            // The flag refuses the truncation but still lets the clearing line be added at the
            // end. The block ends before the checks, so the flag is gone even if one of them
            // fails.
            AppendOnly guard(log_file());
            if (!guard.ok()) QSKIP("this file system or user cannot mark a file append-only");
            quietly([&] { emptied = clear_log_file(); });
        }
        QVERIFY(!emptied);
        const QStringList lines = file_lines(log_file());
        QVERIFY(read_file(log_file()).startsWith(before));
        // The line left by fresh_log(), the record "resta qui" and the new clearing line, which is
        // written even though nothing was removed.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QStringLiteral("| INFO     | tarvello | Log cancellato dall'utente\r\n")));
    }

    void clear_throws_when_the_file_cannot_be_opened_again() {
#ifdef Q_OS_WIN
        QSKIP("Windows renames no file that is open: nothing can take the log file's place while the logger holds it");
#endif
        QVERIFY(fresh_log());
        Logger& log = get_logger(QStringLiteral("tests.clear"));
        // A folder takes the log file's place; the open file goes on under another name.
        const QString moved = log_dir() + QStringLiteral("/moved.log");
        // The logger's open descriptor follows the renamed file, so it could go on writing there
        // unnoticed. The folder made next keeps the real path from being opened as a file.
        QVERIFY(QFile::rename(log_file(), moved));
        QVERIFY(QDir().mkdir(log_file()));

        QString error;
        quietly([&] {
            try {
                clear_log_file();
            } catch (const OsError& e) {
                // The error is caught inside the work so that its text can be compared once the
                // output is back.
                error = e.message();
            }
        });
        QCOMPARE(error, QStringLiteral("[Errno 21] Is a directory: '%1'").arg(log_file()));

        // Records that cannot be written are lost with a note, never an error.
        QByteArray notes;
        quietly([&] {
            StreamCapture err(2);
            log.error("non scrivibile");
            notes = err.finish();
        });
        QVERIFY(notes.contains("--- Logging error ---"));

        // Once the way is clear the file is opened again at the next record.
        QVERIFY(QDir().rmdir(log_file()));
        // No new set-up is needed: the next record opens the file by itself. It is a new file, so
        // the record is its only line.
        quietly([&] { log.info("di nuovo"); });
        const QStringList lines = file_lines(log_file());
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith(QStringLiteral("| tarvello.tests.clear | di nuovo\r\n")));
        // The lost record must not have gone to the renamed file through the old descriptor.
        QVERIFY(!read_file(moved).contains("non scrivibile"));
        QFile::remove(moved);
    }

    // ---- the log file's path --------------------------------------------------------------

    void log_file_path_makes_the_logs_folder() {
        QCOMPARE(get_log_file_path(), log_file());

        QTemporaryDir other;
        QVERIFY(other.isValid());
        // This folder does not exist yet, so asking for the path has to create the whole chain of
        // folders below it.
        const QString local = other.path() + QStringLiteral("/nuova");
        qputenv("LOCALAPPDATA", QFile::encodeName(local));
        const QString path = get_log_file_path();
        // Restored before the checks, so that a failing one cannot leave the process pointing at a
        // temporary folder about to be deleted.
        qputenv("LOCALAPPDATA", QFile::encodeName(local_));
        QCOMPARE(path, testing::program_data_path(local, QStringLiteral("logs/app.log")));
        QVERIFY(QFileInfo(local + QStringLiteral("/Tarvello/Keelgate/logs")).isDir());
        // Asking for the path makes the folders but not the log file.
        QVERIFY(!QFileInfo::exists(path));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
