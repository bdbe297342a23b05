// The program's start: from the start of main() to the main window's first frame, and the
// peak memory of the process by then. Each iteration starts a fresh process (this
// program, run as a child with "--child") on the offscreen platform, with an empty data
// folder of its own, so no scan runs at start; the child runs the program's real start-up
// and reports when the first frame has been painted.
//
// The program sits in the program folder, beside "resources", so the child finds the
// icon font, the logo and the catalogues as the real program does.

#include "ui/main_window.h"
#include "ui/startup.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string g_self;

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
        QTemporaryDir data;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LOCALAPPDATA"), data.path());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QString::fromStdString(g_self), {QStringLiteral("--child")});
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            state.SkipWithError("the child did not reach its first frame");
            break;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (fields.size() != 2) {
            state.SkipWithError("the child reported nothing");
            break;
        }
        const double ms = fields[0].toDouble();
        const double kib = fields[1].toDouble();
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

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0) {
        int child_argc = 1;
        return child_main(child_argc, argv);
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
