// The merge of the raw detections: name signatures, the grouping (cut WinGet names too),
// the primary detection of each group and the fields it fills, and the order of the result.

#include "core/scanning/merge_engine.h"
#include "core/scanning/merge_engine_internal.h"

#include "core/logger.h"
#include "utils/text.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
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

// Compares two numbers written as decimal digits without leading zeros.
int compare_numbers(const QString& a, const QString& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool present(const OptText& value) { return value && !value->isEmpty(); }

// Fills `merged` from one group of detections, given in the order of the raw list. The
// texts it keeps are moved out of the detections, which are not read again but for their
// source and offer. `signature` is the group's, when the caller has it already.
void merge_group(std::span<InstalledApp*> group, MergedApp& merged, const QString* signature) {
    using merge_engine::source_rank;
    if (group.size() > 1) {
        std::stable_sort(group.begin(), group.end(), [](const InstalledApp* a, const InstalledApp* b) {
            return source_rank(a->source) < source_rank(b->source);
        });
    }
    InstalledApp& primary = *group.front();

    // A cut name joins only a group that has a registry entry, which sorts first: the
    // primary's name always has the group's signature.
    merged.signature = signature ? *signature : name_signature(primary.name);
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
            (!holder.offer || merge_engine::pick_higher_version(*holder.offer->available_version, *app->available_version) !=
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
                    ? merge_engine::pick_higher_version(*merged.available_version, *app->available_version)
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

// Sorts the records by lower-cased name in code-point order, equal names in their order.
// The detections come sorted by name, so the records nearly always are in order already.
void sort_by_lowered_name(MergedAppList& apps) {
    struct Keyed {
        QString key;
        MergedAppPtr app;
    };
    const auto less = [](const Keyed& a, const Keyed& b) { return text::less_code_points(a.key, b.key); };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(apps.size()));
    for (MergedAppPtr& app : apps) keyed.push_back({text::lower(app->name), app});
    if (std::is_sorted(keyed.begin(), keyed.end(), less)) return;
    std::stable_sort(keyed.begin(), keyed.end(), less);
    for (qsizetype i = 0; i < apps.size(); ++i) apps[i] = std::move(keyed[static_cast<std::size_t>(i)].app);
}

std::u16string_view units(const QString& text) { return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())}; }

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
    QString signature = text::lower(name);
    signature.removeIf([](QChar c) { return is_signature_noise(c.unicode()); });
    return signature;
}

namespace merge_engine {

namespace {

// "registry", "winget", "chocolatey", "scoop".
const QStringList& source_preference() {
    static const QStringList preference{QStringLiteral("registry"), QStringLiteral("winget"),
                                        QStringLiteral("chocolatey"), QStringLiteral("scoop")};
    return preference;
}

}  // namespace

std::optional<QStringList> parse_version_tuple(const QString& version) {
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

QString pick_higher_version(const QString& current, const QString& candidate) {
    const auto current_numbers = parse_version_tuple(current);
    const auto candidate_numbers = parse_version_tuple(candidate);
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

int source_rank(const QString& source) {
    const qsizetype position = source_preference().indexOf(source);
    return static_cast<int>(position < 0 ? source_preference().size() : position);
}

}  // namespace merge_engine

MergedAppList merge_installed_apps(const QList<InstalledApp>& apps) {
    QList<InstalledApp> copy = apps;
    return merge_installed_apps(std::move(copy));
}

MergedAppList merge_installed_apps(QList<InstalledApp>&& raw) {
    // The detections are ours to take texts from (a list shared with another holder is
    // copied here first).
    QList<InstalledApp> apps = std::move(raw);
    InstalledApp* const first = apps.data();
    const qsizetype count = apps.size();
    // A WinGet name cut short ("…") has no signature of its own: the visible part says
    // only how the real name begins. Such a detection joins a registry entry when that
    // entry's signature is the only complete one (of any source) beginning with that part,
    // the entry's group holds no other WinGet detection and no other cut name claims it;
    // otherwise it stands alone. It never merges into another WinGet detection: that is
    // another package.

    // Every complete signature once, numbered in order of first appearance, with the
    // sources that have it; each detection knows the number of its own (-1: an empty
    // name, or a name cut short).
    struct Signature {
        QString text;
        bool registry = false;
        bool winget = false;
    };
    std::vector<Signature> signatures;
    QHash<QString, qsizetype> number_of_signature;
    number_of_signature.reserve(count);
    std::vector<qsizetype> number(static_cast<std::size_t>(count), -1);
    std::vector<qsizetype> truncated;
    for (qsizetype i = 0; i < count; ++i) {
        const InstalledApp& app = apps.at(i);
        if (app.name.isEmpty()) continue;
        const bool winget = app.source == QLatin1String("winget");
        if (winget && app.name.back() == QChar(kEllipsis)) {  // it did not fit its column
            truncated.push_back(i);
            continue;
        }
        const QString signature = name_signature(app.name);
        auto found = number_of_signature.constFind(signature);
        if (found == number_of_signature.constEnd()) {
            found = number_of_signature.insert(signature, static_cast<qsizetype>(signatures.size()));
            signatures.push_back({signature});
        }
        number[i] = *found;
        Signature& entry = signatures[static_cast<std::size_t>(*found)];
        if (winget) entry.winget = true;
        if (app.source == QLatin1String("registry")) entry.registry = true;
    }

    std::vector<bool> stands_alone(static_cast<std::size_t>(count), false);
    if (!truncated.empty()) {
        std::vector<std::u16string> beginnings(truncated.size());
        for (std::size_t t = 0; t < truncated.size(); ++t)
            beginnings[t].assign(units(name_signature(apps.at(truncated[t]).name.chopped(1))));
        CutNameTargets targets(beginnings);
        for (std::size_t k = 0; k < signatures.size(); ++k) targets.add(units(signatures[k].text), static_cast<qsizetype>(k));
        std::vector<int> claims(signatures.size(), 0);
        for (std::size_t t = 0; t < truncated.size(); ++t) {
            const qsizetype i = truncated[t];
            const qsizetype target = beginnings[t].empty() ? -1 : targets.target(beginnings[t]);
            if (target >= 0 && signatures[target].registry && !signatures[target].winget) {
                number[i] = target;
                ++claims[target];
            } else {
                stands_alone[i] = true;
            }
        }
        for (const qsizetype i : truncated)
            if (!stands_alone[i] && claims[number[i]] > 1) stands_alone[i] = true;
    }

    // The groups in order of first appearance, each in the order of the raw list.
    // A group of a cut name standing alone has no signature number (-1).
    struct Group {
        std::vector<InstalledApp*> members;
        qsizetype signature_number = -1;
    };
    std::vector<Group> groups;
    std::vector<qsizetype> group_of_number(signatures.size(), -1);
    for (qsizetype i = 0; i < count; ++i) {
        if (apps.at(i).name.isEmpty()) continue;
        if (stands_alone[i]) {
            groups.push_back({{first + i}, -1});
            continue;
        }
        qsizetype& g = group_of_number[number[i]];
        if (g < 0) {
            g = static_cast<qsizetype>(groups.size());
            groups.push_back({{}, number[i]});
        }
        groups[g].members.push_back(first + i);
    }

    MergedAppList result;
    result.reserve(static_cast<qsizetype>(groups.size()));
    for (Group& group : groups) {
        auto app = std::make_shared<MergedApp>();
        const QString* signature =
            group.signature_number < 0 ? nullptr : &signatures[static_cast<std::size_t>(group.signature_number)].text;
        merge_group(group.members, *app, signature);
        result.append(std::move(app));
    }
    sort_by_lowered_name(result);

    merge_log().info("Merge completato: %d voci grezze unificate in %d applicazioni", count, static_cast<qsizetype>(result.size()));
    return result;
}

}  // namespace keelgate
