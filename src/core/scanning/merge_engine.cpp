#include "core/scanning/merge_engine.h"
#include "core/scanning/merge_engine_internal.h"

#include "core/logger.h"
#include "utils/text.h"
#include "utils/text_internal.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace keelgate {

namespace {

Logger& merge_log() { return get_logger(QStringLiteral("core.scanning.merge_engine")); }

constexpr char16_t kEllipsis = u'\u2026';

bool is_signature_noise(char16_t c) {
    switch (c) {
    case u'-': case u'_': case u'.': case u',': case u'(': case u')': case u'\'': case u'"':
    case u'\u00AE': case u'\u2122': case u'\u00A9':
        return true;
    default:
        return text::is_space(c);
    }
}

// What each character up to U+00FF becomes in a signature, taken from the full way once:
// its lower case, or one of these marks.
constexpr char16_t kLeftOut = 0xFFFF;  // white space or punctuation the signature drops
constexpr char16_t kFullWay = 0xFFFE;  // lowered into more than one character
using Latin1Table = std::array<char16_t, 0x100>;

const Latin1Table& latin1_signature() {
    static const Latin1Table table = [] {
        Latin1Table t{};
        for (char16_t c = 0; c < 0x100; ++c) {
            const QString one = merge_engine::_name_signature_full(QString(QChar(c)));
            t[c] = one.isEmpty() ? kLeftOut : (one.size() == 1 ? one.at(0).unicode() : kFullWay);
        }
        return t;
    }();
    return table;
}

// The lower case of each character up to U+00FF, taken from the full way once (each is
// one character there).
const Latin1Table& latin1_lower() {
    static const Latin1Table table = [] {
        Latin1Table t{};
        for (char16_t c = 0; c < 0x100; ++c) {
            const QString one = text::_lower_full(QString(QChar(c)));
            t[c] = one.size() == 1 ? one.at(0).unicode() : kFullWay;
        }
        return t;
    }();
    return table;
}

// A WinGet name that did not fit its column ends in "…".
bool is_truncated_winget(const InstalledApp& app) {
    return !app.name.isEmpty() && app.name.back() == QChar(kEllipsis) && app.source == QLatin1String("winget");
}

// Compares two numbers written as decimal digits without leading zeros.
int compare_numbers(const QString& a, const QString& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool present(const OptText& value) { return value && !value->isEmpty(); }

// Asks ahead for the shared data of a detection's texts. Copying a text touches its
// reference count, and the texts lie scattered over memory: fetched together beforehand,
// they do not keep the copies waiting one after another.
void fetch_texts_ahead(const InstalledApp& app) {
    const auto fetch = [](const QString& text) {
        if (const auto* data = text.data_ptr().d) __builtin_prefetch(data, 1);
    };
    const auto fetch_optional = [&fetch](const OptText& text) {
        if (text) fetch(*text);
    };
    fetch(app.name);
    fetch_optional(app.version);
    fetch_optional(app.publisher);
    fetch_optional(app.install_location);
    fetch_optional(app.uninstall_string);
    fetch_optional(app.quiet_uninstall_string);
    fetch_optional(app.install_date);
    fetch_optional(app.icon_path);
    fetch_optional(app.website_url);
    fetch_optional(app.available_version);
    fetch_optional(app.package_id);
    fetch_optional(app.registry_key);
    fetch_optional(app.hive);
    fetch_optional(app.architecture);
}

// Asks ahead for the whole of a detection's record.
void fetch_record_ahead(const InstalledApp& app) {
    const char* bytes = reinterpret_cast<const char*>(&app);
    for (std::size_t at = 0; at < sizeof(InstalledApp); at += 64) __builtin_prefetch(bytes + at);
}

// Fills `merged` from one group of detections, given in the order of the raw list.
void merge_group(std::span<const InstalledApp*> group, MergedApp& merged) {
    using merge_engine::_source_rank;
    if (group.size() > 1) {
        std::stable_sort(group.begin(), group.end(), [](const InstalledApp* a, const InstalledApp* b) {
            return _source_rank(a->source) < _source_rank(b->source);
        });
    }
    const InstalledApp& primary = *group.front();

    merged.name = primary.name;
    merged.version = primary.version;
    merged.publisher = primary.publisher;
    merged.install_location = primary.install_location;
    merged.uninstall_string = primary.uninstall_string;
    merged.quiet_uninstall_string = primary.quiet_uninstall_string;
    merged.icon_path = primary.icon_path;
    merged.website_url = primary.website_url;
    merged.install_date = primary.install_date;
    merged.registry_key = primary.registry_key;
    merged.hive = primary.hive;
    merged.architecture = primary.architecture;

    // Per source, the detection whose package identifier the record keeps: the one whose
    // offer is that source's highest (an update is asked of the package that offers it),
    // or, when none of them offers one, the first that has an identifier.
    struct Holder {
        const InstalledApp* offer = nullptr;
        const InstalledApp* first_with_id = nullptr;
    };
    QVarLengthArray<Holder, 4> holders;  // parallel to merged.sources

    for (const InstalledApp* app : group) {
        qsizetype at = merged.sources.indexOf(app->source);
        if (at < 0) {
            at = merged.sources.size();
            merged.sources.append(app->source);
            holders.append(Holder{});
        }
        Holder& holder = holders[at];
        if (!holder.first_with_id && present(app->package_id)) holder.first_with_id = app;
        if (present(app->available_version) &&
            (!holder.offer || merge_engine::_pick_higher_version(*holder.offer->available_version, *app->available_version) !=
                                  *holder.offer->available_version))
            holder.offer = app;

        const auto fill = [](OptText& field, const OptText& value) {
            if (!field && present(value)) field = value;
        };
        fill(merged.publisher, app->publisher);
        fill(merged.install_location, app->install_location);
        fill(merged.icon_path, app->icon_path);
        fill(merged.website_url, app->website_url);
        fill(merged.install_date, app->install_date);
        fill(merged.uninstall_string, app->uninstall_string);
        fill(merged.quiet_uninstall_string, app->quiet_uninstall_string);

        if (present(app->available_version)) {
            merged.available_version =
                merged.available_version
                    ? merge_engine::_pick_higher_version(*merged.available_version, *app->available_version)
                    : *app->available_version;
        }
    }
    for (qsizetype i = 0; i < merged.sources.size(); ++i) {
        const Holder& holder = holders.at(i);
        // An offering detection without an identifier (cut short by the console) leaves
        // the source without one rather than lending it another package's.
        const InstalledApp* keeper = holder.offer ? holder.offer : holder.first_with_id;
        if (keeper && present(keeper->package_id)) merged.package_ids.set(merged.sources.at(i), *keeper->package_id);
    }
}

// Compares the lower-cased texts in code-point order; lowers them whole only when a
// character beyond U+00FF is reached.
int compare_lowered(const QString& a, const QString& b) {
    const Latin1Table& lower = latin1_lower();
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t ca = pa[i];
        const char16_t cb = pb[i];
        if (ca == cb) {
            if (ca >= 0x100) return text::compare_code_points(text::lower(a), text::lower(b));
            continue;
        }
        if (ca >= 0x100 || cb >= 0x100) return text::compare_code_points(text::lower(a), text::lower(b));
        const char16_t la = lower[ca];
        const char16_t lb = lower[cb];
        if (la == kFullWay || lb == kFullWay) return text::compare_code_points(text::lower(a), text::lower(b));
        if (la != lb) return la < lb ? -1 : 1;
    }
    // One is the start of the other (lowering never empties a character).
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Sorts the records by lower-cased name in code-point order, equal names in their order.
void sort_by_lowered_name(MergedAppList& apps) {
    struct Keyed {
        QString key;
        MergedAppPtr app;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(apps.size()));
    for (MergedAppPtr& app : apps) {
        QString key = text::lower(app->name);
        keyed.push_back({std::move(key), std::move(app)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return text::compare_code_points(a.key, b.key) < 0;
    });
    for (qsizetype i = 0; i < apps.size(); ++i) apps[i] = std::move(keyed[static_cast<std::size_t>(i)].app);
}

// A distinct complete signature of the merge's input, and which sources have it.
struct DistinctSignature {
    QString text;
    bool registry = false;
    bool winget = false;
};

std::u16string_view units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()), static_cast<std::size_t>(text.size())};
}

// A complete signature as its plain units, with its number.
struct SortedSignature {
    std::u16string_view text;
    qsizetype number;
};

// The number of the one signature of `sorted` (ascending by text) that begins with
// `prefix`, or -1 when none or several do.
qsizetype only_signature_starting_with(const std::vector<SortedSignature>& sorted, std::u16string_view prefix) {
    const auto first = std::lower_bound(sorted.cbegin(), sorted.cend(), prefix,
                                        [](const SortedSignature& s, std::u16string_view p) { return s.text < p; });
    if (first == sorted.cend() || !first->text.starts_with(prefix)) return -1;
    const auto next = first + 1;
    if (next != sorted.cend() && next->text.starts_with(prefix)) return -1;
    return first->number;
}

}  // namespace

QString name_signature(const QString& name) {
    // Names of Latin-1 characters (and the trade mark sign), the common case, in one pass;
    // any other character sends the whole name the full way.
    const Latin1Table& table = latin1_signature();
    const qsizetype n = name.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
    QString signature(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(signature.data());
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c >= 0x100) {
            if (c == u'\u2122') continue;
            return merge_engine::_name_signature_full(name);
        }
        const char16_t mapped = table[c];
        if (mapped == kLeftOut) continue;
        if (mapped == kFullWay) return merge_engine::_name_signature_full(name);
        out[length++] = mapped;
    }
    signature.truncate(length);
    return signature;
}

namespace merge_engine {

namespace {

// "registry", "winget", "chocolatey", "scoop".
const QStringList& _source_preference() {
    static const QStringList preference{QStringLiteral("registry"), QStringLiteral("winget"),
                                        QStringLiteral("chocolatey"), QStringLiteral("scoop")};
    return preference;
}

}  // namespace

QString _name_signature_full(const QString& name) {
    const QString lowered = text::_lower_full(name);
    QString signature(lowered.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(signature.data());
    qsizetype length = 0;
    for (const QChar c : lowered)
        if (!is_signature_noise(c.unicode())) out[length++] = c.unicode();
    signature.truncate(length);
    return signature;
}

std::optional<QStringList> _parse_version_tuple(const QString& version) {
    QStringList numbers;
    QString run;
    bool in_run = false;
    const auto close_run = [&] {
        if (!in_run) return;
        qsizetype zeros = 0;
        while (zeros + 1 < run.size() && run[zeros] == u'0') ++zeros;
        numbers.append(run.mid(zeros));
        run.clear();
        in_run = false;
    };
    for (qsizetype i = 0; i < version.size(); ++i) {
        char32_t c = version[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < version.size() && version[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(version[i], version[i + 1]);
            ++i;
        }
        const int digit = QChar::category(c) == QChar::Number_DecimalDigit ? QChar::digitValue(c) : -1;
        if (digit >= 0) {
            run.append(QChar(u'0' + digit));
            in_run = true;
        } else {
            close_run();
        }
    }
    close_run();
    if (numbers.isEmpty()) return std::nullopt;
    return numbers;
}

QString _pick_higher_version(const QString& current, const QString& candidate) {
    const auto current_numbers = _parse_version_tuple(current);
    const auto candidate_numbers = _parse_version_tuple(candidate);
    if (!current_numbers || !candidate_numbers) return current;
    const qsizetype length = std::max(current_numbers->size(), candidate_numbers->size());
    const QString zero = QStringLiteral("0");
    for (qsizetype i = 0; i < length; ++i) {
        const QString& a = i < current_numbers->size() ? current_numbers->at(i) : zero;
        const QString& b = i < candidate_numbers->size() ? candidate_numbers->at(i) : zero;
        const int c = compare_numbers(a, b);
        if (c != 0) return c < 0 ? candidate : current;
    }
    return current;
}

int _source_rank(const QString& source) {
    const qsizetype position = _source_preference().indexOf(source);
    return static_cast<int>(position < 0 ? _source_preference().size() : position);
}

}  // namespace merge_engine

MergedAppList merge_installed_apps(const QList<InstalledApp>& apps) {
    // A WinGet name cut short ("…") has no signature of its own: the visible part says
    // only how the real name begins. Such a detection joins a registry entry when that
    // entry's signature is the only complete one (of any source) beginning with that part,
    // the entry's group holds no other WinGet detection and no other cut name claims it;
    // otherwise it stands alone. It never merges into another WinGet detection: that is
    // another package.
    const qsizetype count = apps.size();

    // Every complete signature once, numbered in order of first appearance; each detection
    // knows the number of its own (-1: an empty name, or a name cut short).
    std::vector<DistinctSignature> distinct;
    QHash<QString, qsizetype> number_of;  // the number plus one
    number_of.reserve(count);
    std::vector<qsizetype> number(static_cast<std::size_t>(count), -1);
    std::vector<qsizetype> truncated;
    constexpr qsizetype kNamesAhead = 8;  // detections whose names are asked for ahead
    for (qsizetype i = 0; i < count; ++i) {
        if (i + kNamesAhead < count) {
            if (const auto* data = apps[i + kNamesAhead].name.data_ptr().d) __builtin_prefetch(data);
            if (i + 2 * kNamesAhead < count) fetch_record_ahead(apps[i + 2 * kNamesAhead]);
        }
        const InstalledApp& app = apps[i];
        if (app.name.isEmpty()) continue;
        if (is_truncated_winget(app)) {
            truncated.push_back(i);
            continue;
        }
        QString signature = name_signature(app.name);
        qsizetype& slot = number_of[signature];
        if (slot == 0) {
            distinct.push_back({std::move(signature)});
            slot = static_cast<qsizetype>(distinct.size());
        }
        number[i] = slot - 1;
        DistinctSignature& entry = distinct[slot - 1];
        if (app.source == QLatin1String("registry")) entry.registry = true;
        if (app.source == QLatin1String("winget")) entry.winget = true;
    }

    std::vector<bool> stands_alone(static_cast<std::size_t>(count), false);
    if (!truncated.empty()) {
        // The texts sorted beside their numbers, so that comparing reads nothing else.
        std::vector<SortedSignature> sorted;
        sorted.reserve(distinct.size());
        for (std::size_t k = 0; k < distinct.size(); ++k)
            sorted.push_back({units(distinct[k].text), static_cast<qsizetype>(k)});
        std::sort(sorted.begin(), sorted.end(), [](const SortedSignature& a, const SortedSignature& b) { return a.text < b.text; });
        std::vector<int> claims(distinct.size(), 0);
        for (const qsizetype i : truncated) {
            const QString prefix = name_signature(apps[i].name.chopped(1));
            const qsizetype target = prefix.isEmpty() ? -1 : only_signature_starting_with(sorted, units(prefix));
            if (target >= 0 && distinct[target].registry && !distinct[target].winget) {
                number[i] = target;
                ++claims[target];
            } else {
                stands_alone[i] = true;
            }
        }
        for (const qsizetype i : truncated)
            if (!stands_alone[i] && claims[number[i]] > 1) stands_alone[i] = true;
    }

    // Groups in order of first appearance, each in the order of the raw list: laid out one
    // after another in `members`, group g from offset[g] to offset[g + 1].
    std::vector<qsizetype> group_of_number(distinct.size(), -1);
    std::vector<qsizetype> group(static_cast<std::size_t>(count), -1);
    std::vector<qsizetype> offset(1, 0);
    for (qsizetype i = 0; i < count; ++i) {
        if (apps[i].name.isEmpty()) continue;
        qsizetype g = -1;
        if (!stands_alone[i]) g = group_of_number[number[i]];
        if (g < 0) {
            g = static_cast<qsizetype>(offset.size()) - 1;
            offset.push_back(0);
            if (!stands_alone[i]) group_of_number[number[i]] = g;
        }
        group[i] = g;
        ++offset[g + 1];
    }
    const qsizetype groups = static_cast<qsizetype>(offset.size()) - 1;
    for (qsizetype g = 0; g < groups; ++g) offset[g + 1] += offset[g];
    std::vector<const InstalledApp*> members(static_cast<std::size_t>(offset.back()));
    {
        std::vector<qsizetype> next(offset.begin(), offset.end() - 1);
        for (qsizetype i = 0; i < count; ++i)
            if (group[i] >= 0) members[next[group[i]]++] = &apps[i];
    }

    // The records in order of the lower-cased names: nearly always so already, the
    // detections being sorted by name before the merge; checked while the names are at hand.
    MergedAppList result;
    result.reserve(groups);
    bool in_order = true;
    constexpr qsizetype kAhead = 4;  // groups whose texts are asked for ahead
    for (qsizetype g = 0; g < std::min(kAhead, groups); ++g)
        for (qsizetype m = offset[g]; m < offset[g + 1]; ++m) fetch_texts_ahead(*members[m]);
    for (qsizetype g = 0; g < groups; ++g) {
        if (g + kAhead < groups)
            for (qsizetype m = offset[g + kAhead]; m < offset[g + kAhead + 1]; ++m) fetch_texts_ahead(*members[m]);
        if (g + 2 * kAhead < groups)
            for (qsizetype m = offset[g + 2 * kAhead]; m < offset[g + 2 * kAhead + 1]; ++m) fetch_record_ahead(*members[m]);
        auto app = std::make_shared<MergedApp>();
        const std::span<const InstalledApp*> members_of_group(members.data() + offset[g], members.data() + offset[g + 1]);
        merge_group(members_of_group, *app);
        // The record's name is its first member's; a complete name's signature is known.
        const InstalledApp& primary = *members_of_group.front();
        const qsizetype known = number[static_cast<std::size_t>(&primary - apps.constData())];
        app->keep_signature(known >= 0 && !is_truncated_winget(primary) ? distinct[known].text : name_signature(app->name));
        if (in_order && g > 0 && compare_lowered(app->name, result.back()->name) < 0) in_order = false;
        result.append(std::move(app));
    }
    if (!in_order) sort_by_lowered_name(result);

    merge_log().info("Merge completato: %d voci grezze unificate in %d applicazioni",
                     static_cast<qsizetype>(apps.size()), static_cast<qsizetype>(result.size()));
    return result;
}

}  // namespace keelgate
