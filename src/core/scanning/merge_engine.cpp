#include "core/scanning/merge_engine.h"
#include "core/scanning/merge_engine_internal.h"

#include "core/logger.h"
#include "utils/text.h"
#include "utils/text_internal.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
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

// Compares two numbers written as decimal digits without leading zeros.
int compare_numbers(const QString& a, const QString& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool present(const OptText& value) { return value && !value->isEmpty(); }

// Asks ahead for the texts the merge reads or lets go of: a detection's name, version and
// offer (the others are moved into the record without being read). The texts lie scattered
// over memory: fetched together beforehand, they do not keep the merge waiting one after
// another.
void fetch_texts_ahead(const InstalledApp& app) {
    if (const auto* data = app.name.data_ptr().d) __builtin_prefetch(data);
    if (app.version)
        if (const auto* data = app.version->data_ptr().d) __builtin_prefetch(data);
    if (app.available_version)
        if (const auto* data = app.available_version->data_ptr().d) __builtin_prefetch(data);
}

// Lets go of what the merge left in a detection, while its record and texts are at hand.
void release_texts(InstalledApp& app) {
    app.name = QString();
    for (OptText* text : {&app.version, &app.publisher, &app.install_location, &app.uninstall_string,
                          &app.quiet_uninstall_string, &app.install_date, &app.icon_path, &app.website_url,
                          &app.available_version, &app.package_id, &app.registry_key, &app.hive, &app.architecture})
        text->reset();
}

// Asks ahead for the text of a name, its end included (read to see whether it was cut short).
void fetch_name_ahead(const QString& name) {
    if (const auto* data = name.data_ptr().d) {
        __builtin_prefetch(data);
        __builtin_prefetch(name.constData() + name.size() - 1);
    }
}

// Asks ahead for the parts of a detection's record that hold its name and its source.
void fetch_name_and_source_ahead(const InstalledApp& app) {
    __builtin_prefetch(&app.name);
    __builtin_prefetch(&app.source);
}

// Asks ahead for the whole of a detection's record.
void fetch_record_ahead(const InstalledApp& app) {
    const char* bytes = reinterpret_cast<const char*>(&app);
    for (std::size_t at = 0; at < sizeof(InstalledApp); at += 64) __builtin_prefetch(bytes + at);
}

// Fills `merged` from one group of detections, given in the order of the raw list. The
// texts it keeps are moved out of the detections, which are not read again but for their
// source and offer.
void merge_group(std::span<InstalledApp*> group, MergedApp& merged) {
    using merge_engine::_source_rank;
    if (group.size() > 1) {
        std::stable_sort(group.begin(), group.end(), [](const InstalledApp* a, const InstalledApp* b) {
            return _source_rank(a->source) < _source_rank(b->source);
        });
    }
    InstalledApp& primary = *group.front();

    merged.name = std::move(primary.name);
    merged.version = std::move(primary.version);
    merged.publisher = std::move(primary.publisher);
    merged.install_location = std::move(primary.install_location);
    merged.uninstall_string = std::move(primary.uninstall_string);
    merged.quiet_uninstall_string = std::move(primary.quiet_uninstall_string);
    merged.icon_path = std::move(primary.icon_path);
    merged.website_url = std::move(primary.website_url);
    merged.install_date = std::move(primary.install_date);
    merged.registry_key = std::move(primary.registry_key);
    merged.hive = std::move(primary.hive);
    merged.architecture = std::move(primary.architecture);

    // Per source, the detection whose package identifier the record keeps: the one whose
    // offer is that source's highest (an update is asked of the package that offers it),
    // or, when none of them offers one, the first that has an identifier.
    struct Holder {
        InstalledApp* offer = nullptr;
        InstalledApp* first_with_id = nullptr;
    };
    QVarLengthArray<Holder, 4> holders;  // parallel to merged.sources

    for (InstalledApp* app : group) {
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

        // A text moved out of the primary above reads as empty here and fills nothing.
        const auto fill = [](OptText& field, OptText& value) {
            if (!field && present(value)) field = std::move(value);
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
        InstalledApp* keeper = holder.offer ? holder.offer : holder.first_with_id;
        if (keeper && present(keeper->package_id)) merged.package_ids.set(merged.sources.at(i), std::move(*keeper->package_id));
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

std::u16string_view units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()), static_cast<std::size_t>(text.size())};
}

// Writes the signature of a name of Latin-1 characters (and the trade mark sign) to `out`,
// which has room for the whole name, in one pass; its length, or -1 when the name holds
// another character and must go the full way.
qsizetype write_quick_signature(const QString& name, char16_t* out) {
    const Latin1Table& table = latin1_signature();
    const qsizetype n = name.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(name.constData());
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        if (c >= 0x100) {
            if (c == u'\u2122') continue;
            return -1;
        }
        const char16_t mapped = table[c];
        if (mapped == kLeftOut) continue;
        if (mapped == kFullWay) return -1;
        out[length++] = mapped;
    }
    return length;
}

// Every distinct complete signature of the merge's input once, numbered in order of first
// appearance, with which sources have it. The signatures are first written one after
// another into one store, each with its hash (write); then each is looked up in an index of
// open addressing and numbered when new (add). Between the two, the index's slot of a
// signature still to come can be asked for ahead: the look-ups then do not wait for memory.
class SignatureTable {
public:
    struct Written {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
        std::size_t hash = 0;
    };

    explicit SignatureTable(qsizetype names) : slots_(std::bit_ceil(std::size_t(2 * names + 16)), 0) {
        entries_.reserve(static_cast<std::size_t>(names));
    }

    // Writes the signature of a name that is not empty to the store.
    Written write(const QString& name) {
        const std::size_t start = units_.size();
        units_.resize(start + static_cast<std::size_t>(name.size()));
        const qsizetype quick = write_quick_signature(name, units_.data() + start);
        if (quick >= 0) {
            units_.resize(start + static_cast<std::size_t>(quick));
        } else {
            units_.resize(start);
            units_.append(units(merge_engine::_name_signature_full(name)));
        }
        Written written{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(units_.size() - start), 0};
        written.hash = std::hash<std::u16string_view>{}(view(written.start, written.length));
        return written;
    }

    void fetch_slot_ahead(const Written& written) const { __builtin_prefetch(&slots_[written.hash & (slots_.size() - 1)]); }

    // The number of a written signature: a new one for a signature not seen before.
    qsizetype add(const Written& written) {
        const std::u16string_view signature = view(written.start, written.length);
        const std::size_t mask = slots_.size() - 1;
        // A slot holds the entry's number plus one (0: free) and, above, a part of its hash,
        // so that another signature in the same slot is passed over without reading it.
        const std::uint64_t tag = static_cast<std::uint64_t>(written.hash >> 32) << 32;
        for (std::size_t at = written.hash & mask;; at = (at + 1) & mask) {
            std::uint64_t& slot = slots_[at];
            if (slot == 0) {
                entries_.push_back({written.start, written.length});
                slot = tag | entries_.size();
                return static_cast<qsizetype>(entries_.size()) - 1;
            }
            if ((slot & kTagMask) != tag) continue;
            const qsizetype number = static_cast<qsizetype>(slot & ~kTagMask) - 1;
            if (text(number) == signature) return number;
        }
    }

    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
    std::u16string_view text(qsizetype number) const {
        const Entry& entry = entries_[static_cast<std::size_t>(number)];
        return view(entry.start, entry.length);
    }
    QString signature(qsizetype number) const {
        const std::u16string_view units = text(number);
        return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
    }
    bool& registry(qsizetype number) { return entries_[static_cast<std::size_t>(number)].registry; }
    bool& winget(qsizetype number) { return entries_[static_cast<std::size_t>(number)].winget; }

private:
    static constexpr std::uint64_t kTagMask = 0xFFFFFFFF00000000ULL;

    std::u16string_view view(std::uint32_t start, std::uint32_t length) const { return {units_.data() + start, length}; }

    struct Entry {
        std::uint32_t start;
        std::uint32_t length;
        bool registry = false;
        bool winget = false;
    };
    std::u16string units_;
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> slots_;  // at most half used
};

// The beginnings of cut names, and for each the one complete signature that begins with it.
// The beginnings are sorted, each linked to the longest other beginning it starts with;
// every complete signature is then looked up once among them, in whatever order the
// signatures come: the work grows with the signatures, not with their sorting.
class CutNameTargets {
public:
    explicit CutNameTargets(std::vector<std::u16string> beginnings) : beginnings_(std::move(beginnings)) {
        std::sort(beginnings_.begin(), beginnings_.end());
        beginnings_.erase(std::unique(beginnings_.begin(), beginnings_.end()), beginnings_.end());
        if (!beginnings_.empty() && beginnings_.front().empty()) beginnings_.erase(beginnings_.begin());  // never asked for
        const std::size_t n = beginnings_.size();
        parent_.assign(n, -1);
        count_.assign(n, 0);
        target_.assign(n, -1);
        // Sorted, a beginning comes right after the beginnings it starts with, or after
        // other longer ones that start with those: the chain of those still open is a stack.
        std::vector<qsizetype> open;
        for (std::size_t j = 0; j < n; ++j) {
            while (!open.empty() && !beginnings_[j].starts_with(beginnings_[static_cast<std::size_t>(open.back())])) open.pop_back();
            parent_[j] = open.empty() ? -1 : open.back();
            open.push_back(static_cast<qsizetype>(j));
        }
    }

    // Counts complete signature `number` for every beginning it starts with.
    void add(std::u16string_view signature, qsizetype number) {
        // The last beginning not after the signature: if any beginning starts the
        // signature, this one does or one on its chain does.
        const auto after = std::upper_bound(beginnings_.cbegin(), beginnings_.cend(), signature,
                                            [](std::u16string_view s, const std::u16string& b) { return s < b; });
        qsizetype j = static_cast<qsizetype>(after - beginnings_.cbegin()) - 1;
        while (j >= 0 && !signature.starts_with(beginnings_[static_cast<std::size_t>(j)])) j = parent_[static_cast<std::size_t>(j)];
        // Every beginning on the chain from here starts the signature. One counted twice
        // already has its whole chain counted twice: nothing above it changes.
        for (; j >= 0; j = parent_[static_cast<std::size_t>(j)]) {
            int& count = count_[static_cast<std::size_t>(j)];
            if (count >= 2) break;
            ++count;
            target_[static_cast<std::size_t>(j)] = number;
        }
    }

    // The number of the one complete signature that begins with `beginning` (one of those
    // given, not empty), or -1 when none or several do.
    qsizetype target(std::u16string_view beginning) const {
        const auto at = std::lower_bound(beginnings_.cbegin(), beginnings_.cend(), beginning,
                                         [](const std::u16string& b, std::u16string_view s) { return b < s; });
        const std::size_t j = static_cast<std::size_t>(at - beginnings_.cbegin());
        return count_[j] == 1 ? target_[j] : -1;
    }

private:
    std::vector<std::u16string> beginnings_;
    std::vector<qsizetype> parent_;  // the longest other beginning this one starts with
    std::vector<int> count_;         // complete signatures beginning so, up to 2
    std::vector<qsizetype> target_;  // the last of them
};

}  // namespace

QString name_signature(const QString& name) {
    QString signature(name.size(), Qt::Uninitialized);
    const qsizetype length = write_quick_signature(name, reinterpret_cast<char16_t*>(signature.data()));
    if (length < 0) return merge_engine::_name_signature_full(name);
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
    QList<InstalledApp> copy = apps;
    return merge_installed_apps(std::move(copy));
}

MergedAppList merge_installed_apps(QList<InstalledApp>&& raw) {
    // The detections are ours to take texts from (a list shared with another holder is
    // copied here first).
    QList<InstalledApp> owned = std::move(raw);
    InstalledApp* const first = owned.data();
    const QList<InstalledApp>& apps = owned;
    // A WinGet name cut short ("…") has no signature of its own: the visible part says
    // only how the real name begins. Such a detection joins a registry entry when that
    // entry's signature is the only complete one (of any source) beginning with that part,
    // the entry's group holds no other WinGet detection and no other cut name claims it;
    // otherwise it stands alone. It never merges into another WinGet detection: that is
    // another package.
    const qsizetype count = apps.size();

    // Every complete signature once, numbered in order of first appearance; each detection
    // knows the number of its own (-1: an empty name, or a name cut short).
    enum Kind : std::uint8_t { kEmpty, kCut, kRegistry, kWinget, kOther };
    std::vector<Kind> kind(static_cast<std::size_t>(count), kEmpty);
    std::vector<SignatureTable::Written> written(static_cast<std::size_t>(count));
    std::vector<qsizetype> truncated;
    SignatureTable distinct(count);
    constexpr qsizetype kNamesAhead = 8;  // detections whose names are asked for ahead
    for (qsizetype i = 0; i < count; ++i) {
        if (i + kNamesAhead < count) {
            fetch_name_ahead(apps[i + kNamesAhead].name);
            if (i + 2 * kNamesAhead < count) fetch_name_and_source_ahead(apps[i + 2 * kNamesAhead]);
        }
        const InstalledApp& app = apps[i];
        if (app.name.isEmpty()) continue;
        const bool winget = app.source == QLatin1String("winget");
        if (winget && app.name.back() == QChar(kEllipsis)) {  // it did not fit its column
            kind[i] = kCut;
            truncated.push_back(i);
            continue;
        }
        kind[i] = winget ? kWinget : (app.source == QLatin1String("registry") ? kRegistry : kOther);
        written[i] = distinct.write(app.name);
    }
    std::vector<qsizetype> number(static_cast<std::size_t>(count), -1);
    constexpr qsizetype kSlotsAhead = 8;  // signatures whose index slots are asked for ahead
    for (qsizetype i = 0; i < count; ++i) {
        if (i + kSlotsAhead < count && kind[i + kSlotsAhead] >= kRegistry) distinct.fetch_slot_ahead(written[i + kSlotsAhead]);
        if (kind[i] < kRegistry) continue;
        const qsizetype k = distinct.add(written[i]);
        number[i] = k;
        if (kind[i] == kRegistry) distinct.registry(k) = true;
        if (kind[i] == kWinget) distinct.winget(k) = true;
    }

    std::vector<bool> stands_alone(static_cast<std::size_t>(count), false);
    if (!truncated.empty()) {
        std::vector<std::u16string> beginnings(truncated.size());
        for (std::size_t t = 0; t < truncated.size(); ++t) {
            const QString beginning = name_signature(apps[truncated[t]].name.chopped(1));
            beginnings[t].assign(units(beginning));
        }
        CutNameTargets targets(beginnings);
        for (qsizetype k = 0; k < distinct.size(); ++k) targets.add(distinct.text(k), k);
        std::vector<int> claims(static_cast<std::size_t>(distinct.size()), 0);
        for (std::size_t t = 0; t < truncated.size(); ++t) {
            const qsizetype i = truncated[t];
            const qsizetype target = beginnings[t].empty() ? -1 : targets.target(beginnings[t]);
            if (target >= 0 && distinct.registry(target) && !distinct.winget(target)) {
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
    std::vector<qsizetype> group_of_number(static_cast<std::size_t>(distinct.size()), -1);
    std::vector<qsizetype> group(static_cast<std::size_t>(count), -1);
    std::vector<qsizetype> offset(1, 0);
    for (qsizetype i = 0; i < count; ++i) {
        if (kind[i] == kEmpty) continue;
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
    std::vector<InstalledApp*> members(static_cast<std::size_t>(offset.back()));
    {
        std::vector<qsizetype> next(offset.begin(), offset.end() - 1);
        for (qsizetype i = 0; i < count; ++i)
            if (group[i] >= 0) members[next[group[i]]++] = first + i;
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
        const std::span<InstalledApp*> members_of_group(members.data() + offset[g], members.data() + offset[g + 1]);
        merge_group(members_of_group, *app);
        // The record's name is its first member's; a complete name's signature is known.
        // (The primary's name has moved into the record.)
        const InstalledApp& primary = *members_of_group.front();
        const qsizetype known = number[static_cast<std::size_t>(&primary - first)];
        app->keep_signature(known >= 0 && kind[static_cast<std::size_t>(&primary - first)] != kCut ? distinct.signature(known)
                                                                                                   : name_signature(app->name));
        for (InstalledApp* member : members_of_group) release_texts(*member);
        if (in_order && g > 0 && compare_lowered(app->name, result.back()->name) < 0) in_order = false;
        result.append(std::move(app));
    }
    if (!in_order) sort_by_lowered_name(result);

    merge_log().info("Merge completato: %d voci grezze unificate in %d applicazioni",
                     static_cast<qsizetype>(apps.size()), static_cast<qsizetype>(result.size()));
    return result;
}

}  // namespace keelgate
