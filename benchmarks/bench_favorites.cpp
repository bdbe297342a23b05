// The package search page with a long list of favourites (65,000; and a quarter of it):
// what each press costs the window, from the press until the page is drawn again. The
// favourites are read once, in the background, and kept in memory; the presses measured
// are the Favorites chip, a card's menu as it opens, "Remove from Favorites" on a card of
// the Favorites list and "Add to Favorites" on a catalogue card. Each change is written in
// the background; those writes and the read at the start are measured apart, on their
// own, for comparison, as is a catalogue chip, and so are the cards below the view that
// the Favorites chip leaves to a later turn of the event loop. The page is shown offscreen
// at the main window's size with the application's style sheet and icon font; "drawn"
// means laid out and painted, with every event the press queued handled.

#include "app/favorites_state.h"
#include "app/program_state.h"
#include "bench_random.h"
#include "bench_screen.h"
#include "core/favorites_manager.h"
#include "ui/screens/result_card.h"
#include "ui/screens/search_apps_screen.h"

#include <benchmark/benchmark.h>

#include <QMenu>
#include <QPushButton>
#include <QThread>

#include <memory>

using namespace keelgate;
using keelgate::bench::kVendors;
using keelgate::bench::Random;
using keelgate::bench::settle;

namespace {

// `count` favourites in the store's order, with names in no order.
QList<FavoriteApp> make_favorites(int count) {
    Random random(42);
    QList<FavoriteApp> favorites;
    favorites.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString vendor = kVendors.at(random.below(int(kVendors.size())));
        favorites.append(FavoriteApp{
            .name = keelgate::bench::sample_name(random, vendor, i),
            .package_id = vendor + QStringLiteral(".Package") + QString::number(i),
            .source = i % 4 == 0 ? QStringLiteral("chocolatey") : QStringLiteral("winget"),
            .description = {}});
    }
    return favorites;
}

FavoritesState* favorites_state() { return get_program_state()->favorites(); }

}  // namespace

// The favourites' writer as the benchmark sees it.
namespace keelgate {
struct FavoritesStateProbe {
    // A save is being written or waits to be.
    static bool is_saving(const FavoritesState& favorites) { return favorites.is_saving(); }
};
}  // namespace keelgate

namespace {

// Handles events until `done` holds (outside the timing).
template <class Done>
void wait_until(Done done) {
    while (!done()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
}

// Waits until the background writer has written every change.
void wait_for_writes() {
    wait_until([] { return !keelgate::FavoritesStateProbe::is_saving(*favorites_state()); });
}

// The store of `count` favourites written, read by the program state as at the start,
// and the page shown.
struct Shown {
    explicit Shown(int count) {
        // The page's read at its construction may still run: it would be joined below.
        wait_until([] { return !favorites_state()->is_loading(); });
        wait_for_writes();
        save_favorites(make_favorites(count));
        favorites_state()->load();
        wait_until([] { return favorites_state()->is_loaded(); });
        screen.resize(1200, 700);
        screen.show();
        settle(screen);
    }
    // The chip pressed, until drawn.
    void click(const char* category) {
        screen.category_buttons().value(QString::fromLatin1(category))->click();
        settle(screen);
    }
    // The chip pressed, with the later turns it leaves (the cards below the view).
    void show(const char* category) {
        click(category);
        run_later_turns();
    }
    void run_later_turns() { keelgate::bench::run_later_turns(screen, *screen.result_column()); }
    SearchAppsScreen screen;
};

// A chip pressed while another list is shown: the Favorites chip, and for comparison a
// catalogue chip (22 rows at most), whose new cards are built and drawn the same way.
void BM_Chip(benchmark::State& state, const char* category) {
    const int count = static_cast<int>(state.range(0));
    Shown shown(count);
    for (auto _ : state) {
        state.PauseTiming();
        shown.show("Browsers");
        state.ResumeTiming();
        shown.click(category);
        state.PauseTiming();
        shown.run_later_turns();
        state.ResumeTiming();
    }
    state.counters["favorites"] = count;
}

// What the chip leaves to later turns of the event loop: the cards of the rows in the
// margin below the view, built and the page drawn.
void BM_ChipLaterTurns(benchmark::State& state, const char* category) {
    const int count = static_cast<int>(state.range(0));
    Shown shown(count);
    for (auto _ : state) {
        state.PauseTiming();
        shown.show("Browsers");
        shown.click(category);
        state.ResumeTiming();
        shown.run_later_turns();
    }
    state.counters["favorites"] = count;
}

void BM_CardMenuOpens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Shown shown(count);
    shown.show("Favorites");
    ResultCard* card = shown.screen.result_cards().value(0);
    for (auto _ : state) {
        // The menu as a right click builds it, shown and drawn, then closed.
        std::unique_ptr<QMenu> menu(card->build_context_menu(nullptr));
        menu->popup(QPoint(100, 100));
        settle(*menu);
        benchmark::DoNotOptimize(menu->actions().size());
        menu->close();
    }
    state.counters["favorites"] = count;
}

void BM_RemoveFromFavorites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Shown shown(count);
    shown.show("Favorites");
    for (auto _ : state) {
        state.PauseTiming();
        ResultCard* card = shown.screen.result_cards().value(0);
        const FavoriteApp favorite{card->name, card->package_id.value_or(QString()), card->source, {}};
        state.ResumeTiming();
        card->run_menu_action(QStringLiteral("favorite_toggle"));
        settle(shown.screen);
        state.PauseTiming();
        // Put back (at the end of the store, in the list by name where it was).
        wait_for_writes();
        favorites_state()->add(favorite);
        shown.run_later_turns();
        wait_for_writes();
        state.ResumeTiming();
    }
    state.counters["favorites"] = count;
}

void BM_AddToFavorites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Shown shown(count);
    shown.show("Browsers");
    ResultCard* card = shown.screen.result_cards().value(0);
    const QString id = card->package_id.value_or(QString());
    for (auto _ : state) {
        card->run_menu_action(QStringLiteral("favorite_toggle"));
        settle(shown.screen);
        state.PauseTiming();
        wait_for_writes();
        favorites_state()->remove(id);
        wait_for_writes();
        state.ResumeTiming();
    }
    state.counters["favorites"] = count;
}

// For comparison, off the window's thread: the read at the start (file, parse, order by
// name) and one write of the whole list.
void BM_ReadAtStartInBackground(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    wait_for_writes();
    save_favorites(make_favorites(count));
    for (auto _ : state) {
        const Favorites favorites(load_favorites());
        benchmark::DoNotOptimize(favorites.size());
    }
    state.counters["favorites"] = count;
}

void BM_WriteInBackground(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    wait_for_writes();
    const QList<FavoriteApp> favorites = make_favorites(count);
    for (auto _ : state) benchmark::DoNotOptimize(save_favorites(favorites));
    state.counters["favorites"] = count;
}

}  // namespace

BENCHMARK_CAPTURE(BM_Chip, favorites, "Favorites")->Arg(16250)->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_Chip, catalogue, "Others")->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(BM_ChipLaterTurns, favorites, "Favorites")->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_CardMenuOpens)->Arg(16250)->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_RemoveFromFavorites)->Arg(16250)->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_AddToFavorites)->Arg(16250)->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ReadAtStartInBackground)->Arg(16250)->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_WriteInBackground)->Arg(16250)->Arg(65000)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) { return keelgate::bench::run_screen_benchmarks(argc, argv); }
