// What a full scan does itself once the sources have answered: the merge, the ignore
// rules (reading the rule file, and saving it when stale rules go) and writing the
// installed index. Measured on a large machine's numbers (7,500 raw detections: 5,000
// uninstall entries, 2,000 WinGet rows, 500 Chocolatey packages; 500 ignore rules) and
// at 4x, so that a time growing faster than the input shows at once. The data folder is
// a temporary folder.

#include "bench_random.h"
#include "core/ignore_manager.h"
#include "core/ignore_manager_internal.h"
#include "core/scan_state.h"
#include "core/scanning/merge_engine.h"
#include "core/scanning/scanner_service.h"
#include "core/scanning/scanner_service_internal.h"
#include "utils/json.h"
#include "utils/paths.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

using namespace keelgate;
using keelgate::bench::Random;

namespace {

constexpr int kRegistryEntries = 5000;
constexpr int kWingetRows = 2000;
constexpr int kChocoPackages = 500;
constexpr int kRules = 500;

const QStringList kVendors{"Contoso", "Fabrikam", "Northwind", "Adatum", "Tailspin", "Woodgrove", "Litware", "Proseware",
                           "Wingtip", "Lucerne", "Margie", "Humongous", "Trey", "Fourth Coffee", "Alpine Ski", "Coho"};
const QStringList kWords{"Photo", "Studio", "Media", "Player", "Editor", "Backup", "Sync", "Notes", "Viewer", "Runtime",
                         "Desktop", "Cloud", "Office", "Reader", "Terminal", "Mail", "Chat", "Toolkit", "Météo", "Capture"};

struct Inputs {
    QList<InstalledApp> detections;  // in the scan service's order
    QByteArray rules_file;           // 500 rules, none stale
    QByteArray stale_rules_file;     // 500 rules, 100 of them stale
};

// One imaginary machine: every WinGet row and Chocolatey package is also an uninstall
// entry (the usual case), so 7,500 detections merge into about 5,000 applications.
Inputs make_inputs(int scale) {
    Random random(0x5eed5eedULL + static_cast<std::uint64_t>(scale));
    const int products = kRegistryEntries * scale;
    QList<InstalledApp> registry, winget, choco;
    QStringList names;
    for (int i = 0; i < products; ++i) {
        QString name = QStringLiteral("%1 %2 %3 %4")
                           .arg(kVendors[random.below(kVendors.size())], kWords[random.below(kWords.size())],
                                kWords[random.below(kWords.size())])
                           .arg(i);
        if (i % 7 == 0) name += QStringLiteral(" (x64)");
        names << name;
        InstalledApp a;
        a.name = name;
        a.version = QStringLiteral("%1.%2.%3").arg(1 + random.below(30)).arg(random.below(20)).arg(random.below(9000));
        a.publisher = name.section(u' ', 0, 0);
        a.install_location = QStringLiteral("C:\\Program Files\\") + name;
        a.uninstall_string = QStringLiteral("\"C:\\Program Files\\%1\\uninstall.exe\"").arg(name);
        a.registry_key = QStringLiteral("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{%1}").arg(i);
        a.hive = QStringLiteral("HKLM");
        a.architecture = QStringLiteral("64");
        registry << a;
    }
    for (int i = 0; i < kWingetRows * scale; ++i) {
        InstalledApp a;
        a.name = names[(i * 5 / 2) % products];
        a.version = QStringLiteral("%1.0").arg(i % 40);
        a.package_id = QStringLiteral("Vendor.Package%1").arg(i);
        if (i % 3 == 0) a.available_version = QStringLiteral("99.0.%1").arg(i);
        a.source = QStringLiteral("winget");
        winget << a;
    }
    for (int i = 0; i < kChocoPackages * scale; ++i) {
        InstalledApp a;
        a.name = name_signature(names[(i * 9 + 1) % products]);
        a.package_id = a.name;
        a.version = QStringLiteral("2.%1").arg(i);
        if (i % 5 == 0) a.available_version = QStringLiteral("99.1.%1").arg(i);
        a.source = QStringLiteral("chocolatey");
        choco << a;
    }

    Inputs in;
    in.detections = registry + winget + choco;
    scanner_service::sort_by_name(in.detections);  // as the scan service hands them over

    // The rules, over the merged list: ignored versions still offered, hidden for ever,
    // hidden until 2099, rules of applications no longer installed; the stale variant
    // turns 100 of the last kind into rules a scan drops (another version, an expiry
    // passed).
    const MergedAppList merged = merge_installed_apps(in.detections);
    QList<MergedAppPtr> offering, plain;
    for (const MergedAppPtr& a : merged) (a->available_version ? offering : plain).append(a);
    auto rule = [](const QString& kind, const std::optional<QString>& value, const QString& name) {
        return json::Value::object({{QStringLiteral("kind"), json::Value::string(kind)},
                                    {QStringLiteral("value"), value ? json::Value::string(*value) : json::Value::null()},
                                    {QStringLiteral("name"), json::Value::string(name)}});
    };
    json::Object steady, stale;
    const int rules = kRules * scale;
    for (int i = 0; i < rules; ++i) {
        json::Member m, s;
        const int kind = i % 5;
        if (kind == 0 || kind == 1) {
            const MergedAppPtr& a = offering[(i * 7) % offering.size()];
            m = {name_signature(a->name), rule(QStringLiteral("version"), a->available_version, a->name)};
        } else if (kind == 2) {
            const MergedAppPtr& a = plain[(i * 11) % plain.size()];
            m = {name_signature(a->name), rule(QStringLiteral("duration"), std::nullopt, a->name)};
        } else if (kind == 3) {
            const MergedAppPtr& a = plain[(i * 13 + 5) % plain.size()];
            m = {name_signature(a->name), rule(QStringLiteral("duration"), QStringLiteral("2099-01-01T00:00:00.250000+00:00"), a->name)};
        } else {
            const QString name = QStringLiteral("Removed Application %1").arg(i);
            m = {name_signature(name), rule(QStringLiteral("version"), QStringLiteral("1.0"), name)};
        }
        s = m;
        if (kind == 4) {
            const MergedAppPtr& a = plain[(i * 17 + 3) % plain.size()];
            s = (i / 5) % 2 == 0 ? json::Member{name_signature(a->name), rule(QStringLiteral("version"), QStringLiteral("0.9"), a->name)}
                                 : json::Member{name_signature(a->name),
                                                rule(QStringLiteral("duration"), QStringLiteral("2020-01-01T00:00:00+00:00"), a->name)};
        }
        steady << m;
        stale << s;
    }
    in.rules_file = json::write_indented(json::Value::object(steady));
    in.stale_rules_file = json::write_indented(json::Value::object(stale));
    return in;
}

const Inputs& inputs(int scale) {
    static std::map<int, std::unique_ptr<Inputs>> cache;
    auto& slot = cache[scale];
    if (!slot) slot = std::make_unique<Inputs>(make_inputs(scale));
    return *slot;
}

void write_rules(const QByteArray& bytes) {
    QFile file(ignore_manager::ignore_file_path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) std::abort();
}

void counters(benchmark::State& state, const Inputs& in, qsizetype shown) {
    state.counters["detections"] = static_cast<double>(in.detections.size());
    state.counters["rules"] = static_cast<double>(kRules * state.range(0));
    state.counters["shown"] = static_cast<double>(shown);
    state.SetItemsProcessed(state.iterations() * in.detections.size());
    state.SetComplexityN(in.detections.size());
}

// The whole of a scan's own work, with rules that all stay (the rule file is read only).
void BM_MergeRulesIndex(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    write_rules(in.rules_file);
    qsizetype shown = 0;
    for (auto _ : state) {
        const MergedAppList apps = apply_ignore_rules(merge_installed_apps(in.detections));
        scan_state::save_installed_index(apps);
        shown = apps.size();
    }
    counters(state, in, shown);
}

// The same with 100 stale rules per 500, so that the rule file is saved once per scan.
void BM_MergeRulesIndex_StaleRules(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    qsizetype shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        write_rules(in.stale_rules_file);
        state.ResumeTiming();
        const MergedAppList apps = apply_ignore_rules(merge_installed_apps(in.detections));
        scan_state::save_installed_index(apps);
        shown = apps.size();
    }
    counters(state, in, shown);
}

// The ignore rules alone: read the file, filter the merged list (fresh each time).
void BM_ApplyIgnoreRules(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    write_rules(in.rules_file);
    qsizetype shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MergedAppList merged = merge_installed_apps(in.detections);
        state.ResumeTiming();
        MergedAppList apps = apply_ignore_rules(merged);
        shown = apps.size();
        // Releasing the merged records is the merge's part, not the rules'.
        state.PauseTiming();
        apps.clear();
        merged.clear();
        state.ResumeTiming();
    }
    counters(state, in, shown);
}

// For comparison, no part of the program: the least a pass over the merged list can do,
// reading each record's name once, the list fresh from the merge as above.
void BM_ReadMergedNames(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        MergedAppList merged = merge_installed_apps(in.detections);
        state.ResumeTiming();
        std::size_t sum = 0;
        for (const MergedAppPtr& app : std::as_const(merged)) {
            if (!app->name.isEmpty()) sum += app->name.front().unicode();
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        merged.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * in.detections.size());
    state.SetComplexityN(in.detections.size());
}

// The installed index alone: signatures, code-point sort, the escaped one-line file.
void BM_SaveInstalledIndex(benchmark::State& state) {
    const Inputs& in = inputs(static_cast<int>(state.range(0)));
    const MergedAppList merged = merge_installed_apps(in.detections);
    for (auto _ : state) scan_state::save_installed_index(merged);
    counters(state, in, merged.size());
}

}  // namespace

BENCHMARK(BM_MergeRulesIndex)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_MergeRulesIndex_StaleRules)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ApplyIgnoreRules)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ReadMergedNames)->Arg(1)->Arg(4)->MinTime(1.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveInstalledIndex)->Arg(1)->Arg(4)->MinTime(2.0)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char** argv) {
    // A data folder of its own, so that nothing of the user's is read or written.
    QTemporaryDir data;
    if (!data.isValid()) return 1;
    qputenv("LOCALAPPDATA", data.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
