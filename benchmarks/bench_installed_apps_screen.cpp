// The installed applications screen with a long list (2,000 applications, a third of
// them with an update; and 4x): the time from a scan's result to the list drawn, and the
// time one keystroke in the filter box takes to redraw it, and apart the cards below the
// view that a new list leaves to a later turn of the event loop. The screen is shown
// offscreen at the main window's size, with the application's style sheet and icon font;
// "drawn" means laid out and painted, with every event the change queued handled.

#include "bench_random.h"
#include "bench_screen.h"
#include "support/program_state_peer.h"
#include "ui/common/lazy_card_column.h"
#include "ui/screens/installed_apps_screen.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>

#include <memory>

using namespace keelgate;
using keelgate::bench::kVendors;
using keelgate::bench::Random;
using keelgate::bench::settle;

namespace {

// A new list of `count` records, as a scan hands it over (new records every time).
MergedAppList make_apps(int count, std::uint64_t seed) {
    Random random(seed);
    MergedAppList apps;
    apps.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString vendor = kVendors.at(random.below(int(kVendors.size())));
        auto app = std::make_shared<MergedApp>(MergedApp::named(keelgate::bench::sample_name(random, vendor, i)));
        app->publisher = vendor;
        app->version = QStringLiteral("%1.%2.%3").arg(random.below(20)).arg(random.below(10)).arg(random.below(100));
        if (i % 3 == 0) app->available_version = *app->version + QStringLiteral(".1");
        app->package_ids.set(QStringLiteral("winget"), vendor + QLatin1Char('.') + QString::number(i));
        app->sources = {QStringLiteral("registry"), QStringLiteral("winget")};
        apps.append(app);
    }
    return apps;
}

struct Shown {
    Shown() {
        screen.resize(1200, 700);
        screen.show();
        QCoreApplication::processEvents();
    }
    // The later turns a change left (the cards below the view).
    void run_later_turns() { keelgate::bench::run_later_turns(screen, *column); }
    InstalledAppsScreen screen;
    const LazyCardColumn* column = screen.findChild<LazyCardColumn*>();
};

void BM_ListDrawnAfterScanResult(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Shown shown;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        const MergedAppList apps = make_apps(count, seed++);
        state.ResumeTiming();
        ProgramStateTestPeer::replace_apps(apps);
        settle(shown.screen);
        state.PauseTiming();
        shown.run_later_turns();
        state.ResumeTiming();
    }
    state.counters["apps"] = count;
}

// What a scan's list leaves to later turns of the event loop: the cards of the rows in the
// margin below the view, built and the screen drawn.
void BM_ListLaterTurns(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Shown shown;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ProgramStateTestPeer::replace_apps(make_apps(count, seed++));
        settle(shown.screen);
        state.ResumeTiming();
        shown.run_later_turns();
    }
    state.counters["apps"] = count;
}

void BM_FilterKeystroke(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Shown shown;
    ProgramStateTestPeer::replace_apps(make_apps(count, 7));
    shown.run_later_turns();
    // Typing a word and deleting it again: a narrower and a wider list by turns.
    const QStringList texts{"s", "st", "stu", "stud", "studi", "studio", "studi", "stud", "stu", "st", "s", ""};
    qsizetype at = 0;
    for (auto _ : state) {
        shown.screen.findChild<QLineEdit*>()->setText(texts.at(at));
        at = (at + 1) % texts.size();
        settle(shown.screen);
        state.PauseTiming();
        shown.run_later_turns();
        state.ResumeTiming();
    }
    state.counters["apps"] = count;
}

}  // namespace

BENCHMARK(BM_ListDrawnAfterScanResult)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ListLaterTurns)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FilterKeystroke)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) { return keelgate::bench::run_screen_benchmarks(argc, argv); }
