// The program's start: from the start of main() to the main window's first frame, and the
// peak memory of the process by then. Each iteration starts a fresh process (this
// program, run as a child with "--child") on the offscreen platform, with an empty data
// folder of its own, so no scan runs at start; the child runs the program's real start-up
// and reports when the first frame has been painted.
//
// The same start with a large registry (an 8 MB `reg export` file of 5,000 uninstall
// entries as the stand-in's registry, "--child-registry"): from the window being shown to
// its first paint and to the event loop being free again after it, and the resident
// memory once the start-up check for the package managers (which rebuilds the search
// path from the registry) has ended. "winget" and "choco" are found, so no box comes up.
//
// The program sits in the program folder, beside "resources", so the child finds the
// icon font, the logo and the catalogues as the real program does.

#include "bench_machine.h"
#include "ui/main_window.h"
#include "ui/startup.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace {

std::string g_self;

// Runs this program as a child in `mode` with an empty data folder of its own (plus `extra`
// variables) and returns the numbers of its last output line, or nothing (the benchmark
// then stops with `error`) when it does not end or reports other than `fields` numbers.
std::optional<QList<double>> run_child(benchmark::State& state, const char* mode,
                                       const QList<std::pair<QString, QString>>& extra, qsizetype fields,
                                       const char* error) {
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LOCALAPPDATA"), data.path());
    for (const auto& [name, value] : extra) env.insert(name, value);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QString::fromStdString(g_self), {QString::fromLatin1(mode)});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        state.SkipWithError(error);
        return std::nullopt;
    }
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (words.size() != fields) {
        state.SkipWithError("the child reported nothing");
        return std::nullopt;
    }
    QList<double> numbers;
    for (const QByteArray& word : words) numbers.append(word.toDouble());
    return numbers;
}

// The child: the real start-up, then one line "<milliseconds> <peak KiB>" and the end.
int child_main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    keelgate::StartupHooks hooks;
    hooks.on_first_frame = [start](keelgate::MainWindow&) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        struct rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("%.3f %ld\n", ms, usage.ru_maxrss);
        std::fflush(stdout);
        std::_Exit(0);
    };
    return keelgate::run_program(argc, argv, hooks);
}

void BM_StartToFirstFrame(benchmark::State& state) {
    double peak_kib_sum = 0;
    double peak_kib_max = 0;
    double ms_sum = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto fields = run_child(state, "--child", {}, 2, "the child did not reach its first frame");
        if (!fields) break;
        const double ms = (*fields)[0];
        const double kib = (*fields)[1];
        state.SetIterationTime(ms / 1000.0);
        ms_sum += ms;
        peak_kib_sum += kib;
        peak_kib_max = std::max(peak_kib_max, kib);
        ++runs;
    }
    if (runs > 0) {
        state.counters["first_frame_ms"] = ms_sum / runs;
        state.counters["peak_rss_MiB"] = peak_kib_sum / runs / 1024.0;
        state.counters["peak_rss_max_MiB"] = peak_kib_max / 1024.0;
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The resident memory of this process, in KiB (VmRSS of /proc/self/status).
long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

// The child of the large-registry start: one line "<shown to first paint ms> <shown to
// event loop free ms> <resident KiB after the start-up check>", then the end.
int child_registry_main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    Clock::time_point shown;
    Clock::time_point painted;
    Clock::time_point free;
    keelgate::StartupHooks hooks;
    hooks.on_window_shown = [&shown](keelgate::MainWindow&) { shown = Clock::now(); };
    hooks.on_first_frame = [&painted, &free](keelgate::MainWindow&) {
        painted = Clock::now();
        // Runs once the event loop has come back from everything that follows the frame.
        QTimer::singleShot(0, [&free] { free = Clock::now(); });
    };
    hooks.on_startup_check_ended = [&](keelgate::MainWindow&) {
        // The moment the loop was free comes before, unless the outcome came in the same turn.
        QTimer::singleShot(0, [&] {
            std::printf("%.3f %.3f %ld\n", ms(painted - shown), ms(free - shown), resident_kib());
            std::fflush(stdout);
            std::_Exit(0);
        });
    };
    return keelgate::run_program(argc, argv, hooks);
}

// A folder with "winget" and "choco" that do nothing, and the 8 MB registry file whose
// user search path names that folder; made once.
struct RegistryFixture {
    QTemporaryDir dir;
    QString tools;
    QString registry_file;

    RegistryFixture() {
        tools = dir.filePath(QStringLiteral("tools"));
        QDir().mkpath(tools);
        for (const QString& name : {QStringLiteral("winget"), QStringLiteral("choco")}) {
            QFile tool(QDir(tools).filePath(name));
            if (!tool.open(QIODevice::WriteOnly)) std::abort();
            tool.write("#!/bin/sh\nexit 0\n");
            tool.close();
            tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        constexpr int kEntries = 5000;
        QByteArray bytes = keelgate::bench::make_reg_export(keelgate::bench::make_products(kEntries), kEntries);
        const QString environment =
            QStringLiteral("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment]\r\n"
                           "\"Path\"=\"/usr/local/bin:/usr/bin:/bin\"\r\n\r\n"
                           "[HKEY_CURRENT_USER\\Environment]\r\n\"Path\"=") +
            keelgate::bench::reg_text(tools) + QStringLiteral("\r\n\r\n");
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        bytes += encoder(environment);
        registry_file = dir.filePath(QStringLiteral("registry.reg"));
        QFile file(registry_file);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    }
};

void BM_FirstPaintWithLargeRegistry(benchmark::State& state) {
    static RegistryFixture fixture;
    double paint_sum = 0;
    double free_sum = 0;
    double free_max = 0;
    double rss_sum = 0;
    double rss_max = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto fields = run_child(state, "--child-registry",
                                      {{QStringLiteral("KEELGATE_REGISTRY_FILE"), fixture.registry_file}}, 3,
                                      "the child did not end its start-up check");
        if (!fields) break;
        const double free_ms = (*fields)[1];
        const double rss_mib = (*fields)[2] / 1024.0;
        state.SetIterationTime(free_ms / 1000.0);
        paint_sum += (*fields)[0];
        free_sum += free_ms;
        free_max = std::max(free_max, free_ms);
        rss_sum += rss_mib;
        rss_max = std::max(rss_max, rss_mib);
        ++runs;
    }
    if (runs > 0) {
        state.counters["shown_to_paint_ms"] = paint_sum / runs;
        state.counters["shown_to_free_ms"] = free_sum / runs;
        state.counters["shown_to_free_max_ms"] = free_max;
        state.counters["rss_after_check_MiB"] = rss_sum / runs;
        state.counters["rss_after_check_max_MiB"] = rss_max;
    }
}
// The time of an iteration: from the window shown to the event loop free after its first paint.
BENCHMARK(BM_FirstPaintWithLargeRegistry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        int child_argc = 1;
        return child_main(child_argc, argv);
    }
    if (argc > 1 && std::strcmp(argv[1], "--child-registry") == 0) {
        int child_argc = 1;
        return child_registry_main(child_argc, argv);
    }
    g_self = argv[0];
    // QProcess needs an application object in this (parent) process.
    int app_argc = 1;
    QCoreApplication app(app_argc, argv);
    g_self = QCoreApplication::applicationFilePath().toStdString();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
