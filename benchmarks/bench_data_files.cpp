// What saving a data file costs, end to end, as the program saves it: the settings (saved
// on the window's thread when the user changes one) and the favourites (saved in the
// background), a typical list and large ones. Each save reads the file that is there
// (an unreadable one is never replaced), writes a temporary file beside it, puts it on
// the disk and moves it over the old one. Most of the time is spent waiting for the
// disk, off the processor: the figures are wall-clock times.
//
// The data folder is a temporary folder in the current folder, so that the disk measured
// is the one the benchmark runs on (a temporary folder of the system may be in memory);
// the folder's file system is printed with the figures.

#include "bench_machine.h"
#include "bench_random.h"
#include "core/config.h"
#include "core/favorites_manager.h"
#include "core/favorites_manager_internal.h"
#include "utils/paths.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStorageInfo>
#include <QString>
#include <QTemporaryDir>

using namespace keelgate;
using keelgate::bench::kVendors;
using keelgate::bench::Random;
using keelgate::bench::kWords;

namespace {

// `count` favourites as a user's list holds them: names, identifiers, sources, some with
// a description.
QList<FavoriteApp> make_favorites(int count) {
    Random random(7);
    QList<FavoriteApp> favorites;
    favorites.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString vendor = kVendors.at(random.below(int(kVendors.size())));
        favorites.append(FavoriteApp{
            .name = QStringLiteral("%1 %2 %3").arg(vendor, kWords.at(random.below(int(kWords.size())))).arg(i),
            .package_id = QString(vendor).remove(u' ') + QStringLiteral(".Package") + QString::number(i),
            .source = i % 4 == 0 ? QStringLiteral("chocolatey") : QStringLiteral("winget"),
            .description = i % 3 == 0 ? QStringLiteral("A tool by %1 for everyday work").arg(vendor) : QString()});
    }
    return favorites;
}

void BM_SaveSettings(benchmark::State& state) {
    Settings settings;
    bool dark = true;
    for (auto _ : state) {
        // A change as the user makes one, so that every save writes other bytes.
        dark = !dark;
        settings.theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        save_settings(settings);
    }
    state.counters["file_bytes"] = double(QFileInfo(get_config_path()).size());
}

void BM_SaveFavorites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QList<FavoriteApp> favorites = make_favorites(count);
    if (!save_favorites(favorites)) state.SkipWithError("the favourites could not be saved");
    for (auto _ : state) {
        // Every save writes other bytes, as adding or removing one does.
        favorites.first().name += QLatin1Char('x');
        if (!save_favorites(favorites)) state.SkipWithError("the favourites could not be saved");
    }
    state.counters["favorites"] = count;
    state.counters["file_bytes"] = double(QFileInfo(favorites_manager::favorites_file_path()).size());
}

}  // namespace

BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_SaveFavorites)->Arg(50)->Arg(16250)->Arg(65000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A data folder of its own, so that nothing of the user's is read or written.
    QTemporaryDir data(QDir::current().filePath(QStringLiteral("bench_data_files_XXXXXX")));
    if (!data.isValid()) return 1;
    qputenv("LOCALAPPDATA", QFile::encodeName(data.path()));
    const QStorageInfo storage(data.path());
    benchmark::AddCustomContext("data_folder", data.path().toStdString());
    benchmark::AddCustomContext("file_system", (storage.fileSystemType() + " on " + storage.device()).toStdString());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
