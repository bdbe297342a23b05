// Detection throughput: the WinGet table, the Chocolatey lines, the registry's uninstall
// entries (a generated `reg export` file read through the Linux stand-in) and the merge.
// Every benchmark runs at 1x and 4x of a large machine's numbers (2,000 WinGet rows,
// 500 Chocolatey packages, 5,000 uninstall entries, ~7,500 detections to merge), so a
// time that grows faster than the input shows at once.

#include "bench_machine.h"
#include "core/scanning/chocolatey_scanner.h"
#include "core/scanning/merge_engine.h"
#include "core/scanning/registry_scanner.h"
#include "core/scanning/table_parsing.h"
#include "core/scanning/winget_scanner.h"
#include "platform/posix/memory_registry.h"
#include "platform/platform.h"
#include "platform/posix/reg_file.h"
#include "utils/text.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace keelgate;
using keelgate::bench::Product;
using keelgate::bench::make_products;
using keelgate::bench::make_reg_export;

namespace {

constexpr int kWingetRows = 2000;
constexpr int kChocoLines = 500;
constexpr int kRegistryEntries = 5000;

QString pad(const QString& s, int width) {
    if (s.size() >= width) return s.left(width - 2) + QChar(0x2026) + u' ';
    return s.leftJustified(width);
}

// "winget list" as the runner hands it over: spinner frames, the header, the hyphen
// line, then one padded row per package.
QString make_winget_output(const QList<Product>& products, int rows) {
    QString out = QStringLiteral("   - \n   \\ \n   | \n");
    out += pad(QStringLiteral("Name"), 42) + pad(QStringLiteral("Id"), 42) + pad(QStringLiteral("Version"), 18) +
           pad(QStringLiteral("Available"), 14) + QStringLiteral("Source\n");
    out += QString(126, u'-') + u'\n';
    for (int i = 0; i < rows; ++i) {
        const Product& p = products[(i * 5 / 2) % products.size()];
        const bool from_arp = i % 4 == 3;
        const QString id = from_arp ? QStringLiteral("ARP\\Machine\\X64\\{%1-40C1-2702-2301-000001000000}").arg(i, 8, 16, QChar(u'0'))
                                    : p.id;
        const QString available = i % 3 == 0 ? QStringLiteral("99.0.%1").arg(i) : QString();
        const QString source = from_arp ? QString() : QStringLiteral("winget");
        out += pad(p.name, 42) + pad(id, 42) + pad(p.version, 18) + pad(available, 14) + source + u'\n';
    }
    out += QStringLiteral("%1 package(s) have version numbers that cannot be determined. Use --include-unknown to see all results.\n").arg(rows / 50);
    return out;
}

QString make_choco_list(const QList<Product>& products, int lines) {
    QString out;
    for (int i = 0; i < lines; ++i) {
        const Product& p = products[(i * 9 + 1) % products.size()];
        out += p.choco_id + u'|' + p.version + u'\n';
    }
    return out;
}

QString make_choco_outdated(const QList<Product>& products, int lines) {
    QString out = QStringLiteral("Chocolatey v2.2.2\n");
    for (int i = 0; i < lines; i += 5) {
        const Product& p = products[(i * 9 + 1) % products.size()];
        out += p.choco_id + u'|' + p.version + QStringLiteral("|99.1.%1|false\n").arg(i);
    }
    return out;
}

// The inputs of one size, made once and kept for every benchmark of that size.
struct Inputs {
    QString winget;
    QString choco_list;
    QString choco_outdated;
    QByteArray reg_export;
    QString reg_path;
    QList<InstalledApp> detections;  // sorted as the scan service hands them to the merge
};

QTemporaryDir& temp_dir() {
    static QTemporaryDir dir;
    return dir;
}

QList<InstalledApp> sorted_detections(QList<InstalledApp> apps) {
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(apps.size());
    for (qsizetype i = 0; i < apps.size(); ++i) keys.append({text::lower(apps[i].name), i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return text::compare_code_points(a.first, b.first) < 0; });
    QList<InstalledApp> out;
    out.reserve(apps.size());
    for (const auto& key : keys) out.append(std::move(apps[key.second]));
    return out;
}

QList<InstalledApp> detect(const Inputs& in) {
    QList<InstalledApp> raw = scan_registry_installed_apps();
    raw.append(parse_winget_list_output(in.winget));
    QList<InstalledApp> choco = parse_choco_list_output(in.choco_list);
    const QHash<QString, QString> offers = parse_choco_outdated_output(in.choco_outdated);
    for (InstalledApp& app : choco) {
        if (app.package_id && offers.contains(*app.package_id)) app.available_version = offers.value(*app.package_id);
    }
    raw.append(choco);
    return raw;
}

// Points the stand-in at this size's file and has it read there and then, outside the
// timed loops. The registry is held until another size is asked for: the stand-in keeps
// it only while someone does.
void use_registry_file(const Inputs& in) {
    static std::shared_ptr<const platform::Registry> held;
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(in.reg_path));
    held = platform::system_registry();
    if (!held) std::abort();
}

const Inputs& inputs(int scale) {
    static std::map<int, std::unique_ptr<Inputs>> made;
    auto& slot = made[scale];
    if (!slot) {
        slot = std::make_unique<Inputs>();
        const QList<Product> products = make_products(kRegistryEntries * scale);
        slot->winget = make_winget_output(products, kWingetRows * scale);
        slot->choco_list = make_choco_list(products, kChocoLines * scale);
        slot->choco_outdated = make_choco_outdated(products, kChocoLines * scale);
        slot->reg_export = make_reg_export(products, kRegistryEntries * scale);
        slot->reg_path = temp_dir().filePath(QStringLiteral("uninstall_%1x.reg").arg(scale));
        QFile file(slot->reg_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(slot->reg_export) != slot->reg_export.size()) std::abort();
        file.close();
        use_registry_file(*slot);
        slot->detections = sorted_detections(detect(*slot));
    }
    use_registry_file(*slot);
    return *slot;
}

// Releases a stage's result outside the timing: in the program it lives on (the
// detections' texts move into the merged records, which the screens keep).
template <class Result>
void release_untimed(benchmark::State& state, Result& result) {
    state.PauseTiming();
    result = Result();
    state.ResumeTiming();
}

void BM_WingetTable(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    qsizetype found = 0;
    for (auto _ : state) {
        const auto apps = parse_winget_list_output(in.winget);
        found = apps.size();
        benchmark::DoNotOptimize(apps.constData());
    }
    state.counters["rows"] = static_cast<double>(kWingetRows * state.range(0));
    state.counters["detections"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kWingetRows * state.range(0));
    state.SetComplexityN(kWingetRows * state.range(0));
}

void BM_ChocolateyLines(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto apps = parse_choco_list_output(in.choco_list);
        const auto offers = parse_choco_outdated_output(in.choco_outdated);
        benchmark::DoNotOptimize(apps.constData());
        benchmark::DoNotOptimize(offers.size());
    }
    state.counters["lines"] = static_cast<double>(kChocoLines * state.range(0));
    state.SetItemsProcessed(state.iterations() * kChocoLines * state.range(0));
    state.SetComplexityN(kChocoLines * state.range(0));
}

// The scanner over the stand-in's registry, the file already read.
void BM_RegistryScan(benchmark::State& state) {
    inputs(static_cast<int>(state.range(0)));  // points the stand-in at this size's file
    qsizetype found = 0;
    for (auto _ : state) {
        auto apps = scan_registry_installed_apps();
        found = apps.size();
        benchmark::DoNotOptimize(apps.constData());
        release_untimed(state, apps);
    }
    state.counters["entries"] = static_cast<double>(kRegistryEntries * state.range(0));
    state.counters["detections"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kRegistryEntries * state.range(0));
    state.SetComplexityN(kRegistryEntries * state.range(0));
}

// The stand-in reading the `reg export` file itself.
void BM_RegistryFileLoad(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> bytes(in.reg_export.cbegin(), in.reg_export.cend());
    for (auto _ : state) {
        platform::MemoryRegistry registry;
        const auto result = platform::load_reg_file_bytes(bytes, &registry);
        benchmark::DoNotOptimize(result.ok);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    state.SetComplexityN(kRegistryEntries * state.range(0));
}

// A `reg export` file of one wide shape: `count` sibling keys below one key (in the
// registry's order, as the export lists them), or `count` values in one key.
QByteArray make_wide_reg_export(int count, bool siblings) {
    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    QString t = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[") + root + QStringLiteral("]\r\n");
    for (int i = 0; i < count; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
        if (siblings) {
            t += QStringLiteral("\r\n[") + root + QStringLiteral("\\Key") + n + QStringLiteral("]\r\n\"DisplayName\"=\"App ") +
                 n + QStringLiteral("\"\r\n");
        } else {
            t += QStringLiteral("\"Value") + n + QStringLiteral("\"=\"Text ") + n + QStringLiteral("\"\r\n");
        }
    }
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(t);
}

void wide_load(benchmark::State& state, bool siblings) {
    const QByteArray file = make_wide_reg_export(static_cast<int>(state.range(0)), siblings);
    const std::vector<std::uint8_t> bytes(file.cbegin(), file.cend());
    for (auto _ : state) {
        platform::MemoryRegistry registry;
        const auto result = platform::load_reg_file_bytes(bytes, &registry);
        benchmark::DoNotOptimize(result.ok);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

// The stand-in reading 20,000 / 80,000 sibling keys.
void BM_RegistryFileSiblingKeys(benchmark::State& state) { wide_load(state, true); }

// The stand-in reading 20,000 / 80,000 values of one key.
void BM_RegistryFileValuesInOneKey(benchmark::State& state) { wide_load(state, false); }

// The column spans of a header of 1,000 / 4,000 words each after a single blank, over
// 2,000 / 8,000 rows of ordinary width.
void BM_WideHeader(benchmark::State& state) {
    const int words = static_cast<int>(state.range(0));
    QString header;
    for (int i = 0; i < words; ++i) header += (i ? QStringLiteral(" W") : QStringLiteral("W")) + QString::number(i % 10);
    QStringList rows;
    for (int i = 0; i < words * 2; ++i)
        rows.append(QStringLiteral("Product %1 Name   Vendor.Product%1   1.2.%2   winget").arg(i).arg(i % 50));
    for (auto _ : state) {
        const ColumnSpans spans = extract_column_spans(header, rows);
        benchmark::DoNotOptimize(spans.constData());
    }
    state.SetItemsProcessed(state.iterations() * words);
    state.SetComplexityN(words);
}

// The scan's list, copied outside the timing, for a benchmark to take over whole as the
// merge takes over the scan's list.
QList<InstalledApp> handed_over(benchmark::State& state, const Inputs& in) {
    state.PauseTiming();
    QList<InstalledApp> detections = in.detections;
    detections.detach();
    state.ResumeTiming();
    return detections;
}

// The merge of a scan's detections, handed over as the scan does.
void BM_Merge(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    qsizetype merged = 0;
    for (auto _ : state) {
        auto apps = merge_installed_apps(handed_over(state, in));
        merged = apps.size();
        benchmark::DoNotOptimize(apps.constData());
        release_untimed(state, apps);
    }
    state.counters["detections"] = static_cast<double>(in.detections.size());
    state.counters["merged"] = static_cast<double>(merged);
    state.SetItemsProcessed(state.iterations() * in.detections.size());
    state.SetComplexityN(in.detections.size());
}

// For comparison, no part of the program: the least any merge must do, reading each
// detection's name once in the order the merge takes them, from a list handed over as
// above. The names lie where the scan wrote them, not in the order of the sorted list, so
// this shows what reading scattered memory costs this machine at each size.
void BM_ReadNamesInMergeOrder(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QList<InstalledApp> detections = handed_over(state, in);
        std::size_t sum = 0;
        for (const InstalledApp& app : std::as_const(detections))
            if (!app.name.isEmpty()) sum += app.name.front().unicode() + app.name.back().unicode();
        benchmark::DoNotOptimize(sum);
        release_untimed(state, detections);
    }
    state.SetItemsProcessed(state.iterations() * in.detections.size());
    state.SetComplexityN(in.detections.size());
}

// For comparison, no part of the program: the simplest work that grows in step with the
// input, copying the bytes of the detections' records (as the merge's input lies, texts
// left out) into a buffer of the same size, front to back.
void BM_CopyDetectionRecords(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    const auto* records = reinterpret_cast<const std::byte*>(in.detections.constData());
    const std::size_t bytes = sizeof(InstalledApp) * static_cast<std::size_t>(in.detections.size());
    std::vector<std::byte> copy(bytes);
    for (auto _ : state) {
        std::memcpy(copy.data(), records, bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.SetComplexityN(in.detections.size());
}

// Everything a scan does after the tools have printed: parse, read the registry, sort, merge.
void BM_DetectAndMerge(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto apps = merge_installed_apps(sorted_detections(detect(in)));
        benchmark::DoNotOptimize(apps.constData());
    }
    state.counters["detections"] = static_cast<double>(in.detections.size());
    state.SetItemsProcessed(state.iterations() * in.detections.size());
    state.SetComplexityN(in.detections.size());
}

}  // namespace

BENCHMARK(BM_WingetTable)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ChocolateyLines)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RegistryScan)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RegistryFileLoad)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RegistryFileSiblingKeys)->Arg(20000)->Arg(80000)->MinTime(1.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_RegistryFileValuesInOneKey)->Arg(20000)->Arg(80000)->MinTime(1.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WideHeader)->Arg(1000)->Arg(4000)->MinTime(1.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_Merge)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadNamesInMergeOrder)->Arg(1)->Arg(4)->MinTime(1.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_CopyDetectionRecords)->Arg(1)->Arg(4)->MinTime(1.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_DetectAndMerge)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
