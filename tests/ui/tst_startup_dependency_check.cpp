// The main window's start-up check for missing package managers, in process: the real
// window, the real look-up on the search path (fake tools in a folder of it), the real
// settings file and the warning box as the user sees it.

#include "app/program_state.h"
#include "core/config.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/test_files.h"
#include "ui/main_window.h"
#include "utils/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::LogTail;
using keelgate::testing::TempLocalAppData;

namespace {

// The log file opened at set-up (its path follows LOCALAPPDATA, which the cases change).
QString g_log_path;

const QString kLogger = QStringLiteral("tarvello.ui.main_window");

// What a warning box looked like when it came up.
struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    bool modal = false;
    bool visible = false;
};

// Watches for a modal box while `action` runs, records it and presses its OK button, as
// the user would. Without a box the action simply returns.
template <class F>
SeenBox run_answering_boxes(F&& action) {
    SeenBox seen;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen.seen) return;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.parent = box->parentWidget();
        seen.modal = box->isModal();
        seen.visible = box->isVisible();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
        else box->close();
    });
    watcher.start();
    std::forward<F>(action)();
    watcher.stop();
    return seen;
}

// The check as the program runs it once the window is shown: the package managers looked
// up in the background, the outcome applied when the look-up has ended.
bool run_check(MainWindow& window) {
    QSignalSpy ended(&window, &MainWindow::startup_dependency_check_ended);
    window.start_startup_dependency_check();
    return QTest::qWaitFor([&ended] { return !ended.isEmpty(); }, 60000);
}

// Translates every text of one context by marking it, as a catalogue for that context
// would.
class ContextMarker : public QTranslator {
public:
    explicit ContextMarker(QByteArray context) : context_(std::move(context)) {}
    QString translate(const char* context, const char* source, const char*, int) const override {
        return context_ == context ? QStringLiteral("[%1] %2").arg(QString::fromLatin1(context_), QString::fromUtf8(source))
                                   : QString();
    }
    bool isEmpty() const override { return false; }

private:
    QByteArray context_;
};

}  // namespace

class TestStartupDependencyCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> sandbox_;
    std::unique_ptr<TempLocalAppData> data_;

    QString config_path() const { return QDir(data_->path()).filePath(QStringLiteral("Tarvello/Keelgate/config.json")); }

private Q_SLOTS:
    void initTestCase() {
        setup_logging(false);
        g_log_path = get_log_file_path();
    }
    void init() {
        sandbox_ = std::make_unique<FakeTools>(FakeTools::ExitCodes::LowByte);
        // A fresh data folder per case (the log stays in the test's own), and the program's
        // settings as a first start has them.
        data_ = std::make_unique<TempLocalAppData>();
        get_program_state()->set_loaded_settings(Settings{});
    }
    void cleanup() {
        sandbox_.reset();
        data_.reset();
    }

    void both_found_sets_and_saves_the_flag() {
        MainWindow window;
        window.show();
        LogTail tail(kLogger, g_log_path);
        const SeenBox box = run_answering_boxes([&] { QVERIFY(run_check(window)); });
        QVERIFY(!box.seen);
        QVERIFY(get_program_state()->settings().startup_dependency_check_passed);
        QCOMPARE(tail.lines(), QStringList{QStringLiteral(
                                   "INFO Controllo dipendenze all'avvio: WinGet e Chocolatey presenti, non verrà ripetuto ai prossimi avvii")});
        QVERIFY(QFile::exists(config_path()));
        QVERIFY(load_settings().startup_dependency_check_passed);
        // Only looked up: neither tool was started.
        QVERIFY(sandbox_->tool_calls().isEmpty());
    }

    void a_missing_manager_is_named_and_warned_about_data() {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("line");
        QTest::newRow("Chocolatey") << QStringList{QStringLiteral("choco")}
                                    << QStringLiteral("WARNING Controllo dipendenze all'avvio: mancanti Chocolatey");
        QTest::newRow("WinGet") << QStringList{QStringLiteral("winget")}
                                << QStringLiteral("WARNING Controllo dipendenze all'avvio: mancanti WinGet");
        QTest::newRow("both") << QStringList{QStringLiteral("winget"), QStringLiteral("choco")}
                              << QStringLiteral("WARNING Controllo dipendenze all'avvio: mancanti WinGet, Chocolatey");
    }
    void a_missing_manager_is_named_and_warned_about() {
        QFETCH(QStringList, removed);
        QFETCH(QString, line);
        for (const QString& tool : removed) sandbox_->without_tool(tool);
        MainWindow window;
        window.show();
        LogTail tail(kLogger, g_log_path);
        const SeenBox box = run_answering_boxes([&] { QVERIFY(run_check(window)); });
        QCOMPARE(tail.lines(), QStringList{line});
        QVERIFY(box.seen);
        QVERIFY(box.visible);
        QVERIFY(box.modal);
        QCOMPARE(box.parent, static_cast<QWidget*>(&window));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.title, QStringLiteral("Missing dependencies"));
        QCOMPARE(box.text, QStringLiteral("A dependency required for the app to work is missing. Go to Settings to install it, "
                                          "otherwise some features (installing, updating, or removing applications) may not "
                                          "work correctly."));
        // The flag stays false and nothing is saved: the check runs again next time.
        QVERIFY(!get_program_state()->settings().startup_dependency_check_passed);
        QVERIFY(!QFile::exists(config_path()));
    }

    void box_texts_are_translated_in_the_main_window_context() {
        sandbox_->without_tool(QStringLiteral("winget"));
        ContextMarker marker("MainWindow");
        QCoreApplication::installTranslator(&marker);
        MainWindow window;
        window.show();
        Settings settings;
        const SeenBox box = run_answering_boxes([&] { QVERIFY(run_check(window)); });
        QCoreApplication::removeTranslator(&marker);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("[MainWindow] Missing dependencies"));
        QVERIFY2(box.text.startsWith(QStringLiteral("[MainWindow] A dependency required")), qPrintable(box.text));
    }

    void flag_already_set_checks_nothing() {
        sandbox_->without_tool(QStringLiteral("choco"));
        MainWindow window;
        window.show();
        Settings settings;
        settings.startup_dependency_check_passed = true;
        get_program_state()->set_loaded_settings(settings);
        const QByteArray path_before = qgetenv("PATH");
        LogTail tail(kLogger, g_log_path);
        const SeenBox box = run_answering_boxes([&] { QVERIFY(run_check(window)); });
        QVERIFY(!box.seen);
        QVERIFY(tail.lines().isEmpty());
        QVERIFY(!QFile::exists(config_path()));
        // Not even the search path was rebuilt.
        QCOMPARE(qgetenv("PATH"), path_before);
    }

    void a_failed_save_is_logged_and_the_start_goes_on() {
        // config.json is a folder: the settings file cannot be replaced. The result is not
        // remembered (the check runs again next time), and nothing is thrown.
        QVERIFY(QDir().mkpath(config_path()));
        MainWindow window;
        LogTail tail(kLogger, g_log_path);
        const SeenBox box = run_answering_boxes([&] { QVERIFY(run_check(window)); });
        QVERIFY(!box.seen);
        const QStringList lines = tail.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile salvare l'esito del controllo dipendenze: [Errno 21] Is a directory: ")),
                 qPrintable(lines[0]));
        QVERIFY(QFileInfo(config_path()).isDir());
    }
};

QTEST_MAIN(TestStartupDependencyCheck)
#include "tst_startup_dependency_check.moc"
