// The ignore rules: their file read and written, and the rules applied to a scan's records.

#include "core/ignore_manager.h"
#include "core/ignore_manager_internal.h"

#include "core/logger.h"
#include "utils/file_io.h"
#include "utils/json.h"
#include "utils/paths.h"
#include "utils/text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <vector>

namespace keelgate {

namespace {

using ignore_manager::UtcTime;

Logger& ignore_log() {
    static Logger& instance = get_logger(QStringLiteral("core.ignore_manager"));
    return instance;
}

const QString kVersion = QStringLiteral("version");
const QString kDuration = QStringLiteral("duration");

// Held by every operation from loading the file to saving it (and while reading it, so
// that on Windows no reader keeps the file open while a save moves another over it).
std::mutex& rules_mutex() {
    static std::mutex instance;
    return instance;
}

std::mutex& clock_mutex() {
    static std::mutex instance;
    return instance;
}
std::function<UtcTime()>& clock_override() {
    static std::function<UtcTime()> instance;
    return instance;
}

// ---- files ------------------------------------------------------------------

using file_io::native;

// What reading the rule file gave.
// A file that is there but cannot be read or parsed is about to be replaced: its bytes
// are kept as "ignored_apps.json.bad" (replacing an older copy) first. False, with the
// error, when they could not be kept; the save must then leave the file alone.
bool keep_unreadable_file(const QString& path, QString* error) {
    if (!QFileInfo(path).isFile()) return true;
    const file_io::JsonFile current = file_io::read_json_file(path);
    if (!current.exists || current.value) return true;
    if (!file_io::keep_bad_copy(path, error)) return false;
    ignore_log().warning("File delle app ignorate non leggibile (%s) conservato come '%s' prima di sostituirlo",
                         current.error, native(file_io::bad_copy_path(path)));
    return true;
}

// Writes a temporary file of its own (ignored_apps_XXXXXX.tmp) beside the target and
// moves it over the target, once an unreadable target has been kept.
bool write_atomically(const QString& path, const QByteArray& bytes, QString* error) {
    file_io::WriteOptions options;
    options.before_replace = [&path](QString* keep_error) { return keep_unreadable_file(path, keep_error); };
    const file_io::WriteResult result = file_io::write_atomically(path, bytes, options);
    if (!result.ok) *error = result.error;
    return result.ok;
}

// ---- values -----------------------------------------------------------------

// A hand-edited member of another type is taken as text: a string as it is, anything
// else in its JSON form (so a number as an expiry reads as no date-time).
json::Value rules_to_json(const IgnoreRuleMap& rules) {
    json::Object members;
    members.reserve(rules.size());
    for (const auto& [signature, rule] : rules.items()) {
        members.append({signature, json::Value::object({
                                       {QStringLiteral("kind"), json::Value::string(rule.kind)},
                                       {QStringLiteral("value"), rule.value ? json::Value::string(*rule.value) : json::Value::null()},
                                       {QStringLiteral("name"), json::Value::string(rule.name)},
                                   })});
    }
    return json::Value::object(std::move(members));
}

bool has_text(const std::optional<QString>& value) { return value && !value->isEmpty(); }

// ---- time -------------------------------------------------------------------

// Reads exactly `count` ASCII digits at `pos`.
bool read_digits(const QString& s, qsizetype& pos, int count, int* out) {
    if (pos + count > s.size()) return false;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s.at(pos + i).unicode();
        if (c < u'0' || c > u'9') return false;
        n = n * 10 + (c - u'0');
    }
    pos += count;
    *out = n;
    return true;
}

bool is_digit_at(const QString& s, qsizetype pos) {
    return pos < s.size() && s.at(pos).unicode() >= u'0' && s.at(pos).unicode() <= u'9';
}

// "HH[:MM[:SS[.f…]]]" or "HH[MM[SS[.f…]]]", as a duration since midnight.
bool read_time(const QString& s, qsizetype& pos, std::chrono::microseconds* out) {
    int hour = 0, minute = 0, second = 0;
    long long micros = 0;
    if (!read_digits(s, pos, 2, &hour)) return false;
    bool have_seconds = false;
    const bool extended = pos < s.size() && s.at(pos) == QLatin1Char(':');
    if (extended || is_digit_at(s, pos)) {
        if (extended) ++pos;
        if (!read_digits(s, pos, 2, &minute)) return false;
        const bool sep = pos < s.size() && s.at(pos) == QLatin1Char(':');
        if (sep != extended && (sep || is_digit_at(s, pos))) return false;  // mixed forms
        if (sep || is_digit_at(s, pos)) {
            if (sep) ++pos;
            if (!read_digits(s, pos, 2, &second)) return false;
            have_seconds = true;
        }
    }
    if (have_seconds && pos < s.size() && (s.at(pos) == QLatin1Char('.') || s.at(pos) == QLatin1Char(','))) {
        ++pos;
        if (!is_digit_at(s, pos)) return false;
        int digits = 0;
        while (is_digit_at(s, pos)) {
            if (digits < 6) {
                micros = micros * 10 + (s.at(pos).unicode() - u'0');
                ++digits;
            }
            ++pos;
        }
        for (; digits < 6; ++digits) micros *= 10;
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    *out = std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second) +
           std::chrono::microseconds(micros);
    return true;
}

}  // namespace

// ---- the rule map ---------------------------------------------------------------

const IgnoreRule* IgnoreRuleMap::find(const QString& name_key) const {
    const auto it = index_.constFind(name_key);
    return it == index_.constEnd() ? nullptr : &items_.at(it.value()).second;
}

void IgnoreRuleMap::insert(const QString& name_key, IgnoreRule rule) {
    const auto it = index_.constFind(name_key);
    if (it != index_.constEnd()) {
        items_[it.value()].second = std::move(rule);
        return;
    }
    index_.insert(name_key, items_.size());
    items_.append({name_key, std::move(rule)});
}

void IgnoreRuleMap::reserve(qsizetype count) {
    items_.reserve(count);
    index_.reserve(count);
}

bool IgnoreRuleMap::remove(const QString& name_key) {
    const auto it = index_.constFind(name_key);
    if (it == index_.constEnd()) return false;
    const qsizetype position = it.value();
    index_.erase(it);
    items_.removeAt(position);
    for (qsizetype i = position; i < items_.size(); ++i) index_[items_.at(i).first] = i;
    return true;
}

void IgnoreRuleMap::remove_all(const QStringList& name_keys) {
    std::vector<bool> gone(static_cast<std::size_t>(items_.size()), false);
    bool any = false;
    for (const QString& name_key : name_keys) {
        const auto it = index_.constFind(name_key);
        if (it == index_.constEnd()) continue;
        gone[it.value()] = true;
        any = true;
    }
    if (!any) return;
    // The rules that stay close up in order, and are indexed anew once.
    QList<std::pair<QString, IgnoreRule>> kept;
    kept.reserve(items_.size());
    for (qsizetype i = 0; i < items_.size(); ++i)
        if (!gone[i]) kept.append(std::move(items_[i]));
    items_ = std::move(kept);
    index_.clear();
    index_.reserve(items_.size());
    for (qsizetype i = 0; i < items_.size(); ++i) index_.insert(items_.at(i).first, i);
}

// ---- the module's own functions ---------------------------------------------------

namespace ignore_manager {

QString ignore_file_path() { return QDir(get_app_data_dir()).filePath(QLatin1String(kFileName)); }

IgnoreRuleMap load_rules() {
    const QString path = ignore_file_path();
    const file_io::JsonFile read = file_io::read_json_file(path);
    IgnoreRuleMap rules;
    if (!read.exists) return rules;
    if (!read.value) {
        ignore_log().warning("File delle app ignorate non leggibile (%s), si riparte senza regole", read.error);
        return rules;
    }
    if (!read.value->is_object()) return rules;
    rules.reserve(read.value->members().size());
    for (const auto& [signature, member] : read.value->members()) {
        if (!member.is_object()) continue;
        const json::Value* kind = member.find(QStringLiteral("kind"));
        if (!kind || !kind->is_string() || (kind->as_string() != kVersion && kind->as_string() != kDuration)) continue;
        IgnoreRule rule;
        rule.kind = kind->as_string() == kVersion ? kVersion : kDuration;  // one shared text each
        const json::Value* value = member.find(QStringLiteral("value"));
        if (value && !value->is_null()) rule.value = json::text_of(*value);
        const json::Value* name = member.find(QStringLiteral("name"));
        rule.name = (name && !json::is_falsy(*name)) ? json::text_of(*name) : signature;
        rules.insert(signature, std::move(rule));
    }
    return rules;
}

namespace {

// Nothing once the rules are in the file; else the error's text, which is logged here.
std::optional<QString> save_rules(const IgnoreRuleMap& rules) {
    const QString path = ignore_file_path();
    QString error;
    if (write_atomically(path, json::write_indented(rules_to_json(rules)), &error)) return std::nullopt;
    ignore_log().error("Impossibile salvare le regole delle app ignorate: %s", error);
    return error;
}

// The current UTC time, or the time of the clock tests put in its place.
UtcTime utc_now() {
    {
        std::lock_guard lock(clock_mutex());
        if (clock_override()) return clock_override()();
    }
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace

void set_clock(std::function<UtcTime()> clock) {
    std::lock_guard lock(clock_mutex());
    clock_override() = std::move(clock);
}

QString format_expiry(UtcTime t) {
    using namespace std::chrono;
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<microseconds> hms{t - day};
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6")
                       .arg(static_cast<int>(ymd.year()), 4, 10, QLatin1Char('0'))
                       .arg(static_cast<unsigned>(ymd.month()), 2, 10, QLatin1Char('0'))
                       .arg(static_cast<unsigned>(ymd.day()), 2, 10, QLatin1Char('0'))
                       .arg(hms.hours().count(), 2, 10, QLatin1Char('0'))
                       .arg(hms.minutes().count(), 2, 10, QLatin1Char('0'))
                       .arg(static_cast<qlonglong>(hms.seconds().count()), 2, 10, QLatin1Char('0'));
    if (hms.subseconds().count() != 0)
        text += QStringLiteral(".%1").arg(static_cast<qlonglong>(hms.subseconds().count()), 6, 10, QLatin1Char('0'));
    return text + QStringLiteral("+00:00");
}

std::optional<UtcTime> parse_iso_datetime(const QString& s) {
    using namespace std::chrono;
    qsizetype pos = 0;
    int y = 0, m = 0, d = 0;
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-')) {
        if (!read_digits(s, pos, 4, &y) || s.at(pos++) != QLatin1Char('-') || !read_digits(s, pos, 2, &m) ||
            s.at(pos++) != QLatin1Char('-') || !read_digits(s, pos, 2, &d))
            return std::nullopt;
    } else if (!read_digits(s, pos, 4, &y) || !read_digits(s, pos, 2, &m) || !read_digits(s, pos, 2, &d)) {
        return std::nullopt;
    }
    const year_month_day ymd{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    if (y < 1 || !ymd.ok()) return std::nullopt;
    UtcTime result = UtcTime(sys_days(ymd).time_since_epoch());
    if (pos == s.size()) return result;

    const QChar separator = s.at(pos++);
    if (separator != QLatin1Char('T') && separator != QLatin1Char('t') && separator != QLatin1Char(' '))
        return std::nullopt;
    microseconds since_midnight{0};
    if (!read_time(s, pos, &since_midnight)) return std::nullopt;
    result += since_midnight;
    if (pos == s.size()) return result;  // no offset: taken as UTC

    const QChar sign = s.at(pos++);
    if (sign == QLatin1Char('Z') || sign == QLatin1Char('z')) {
        return pos == s.size() ? std::optional<UtcTime>(result) : std::nullopt;
    }
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-')) return std::nullopt;
    microseconds offset{0};
    if (!read_time(s, pos, &offset) || pos != s.size()) return std::nullopt;
    return sign == QLatin1Char('+') ? result - offset : result + offset;
}

}  // namespace ignore_manager

using namespace ignore_manager;

IgnoreState* get_ignore_state() {
    // Never deleted: it lives until the process ends.
    static IgnoreState* const instance = new IgnoreState;
    return instance;
}

namespace {
// Created when the module loads, on the thread that loads it (the GUI thread).
[[maybe_unused]] IgnoreState* const g_ignore_state_at_load = get_ignore_state();

// Loads, stores the rule under the application's signature, saves; the save's error.
std::optional<QString> store_rule(const MergedApp& app, const IgnoreRule& rule) {
    std::lock_guard lock(rules_mutex());
    IgnoreRuleMap rules = load_rules();
    rules.insert(app.signature, rule);
    return save_rules(rules);
}
}  // namespace

std::optional<QString> ignore_this_version(const MergedApp& app) {
    if (!has_text(app.available_version)) return std::nullopt;
    if (std::optional<QString> error = store_rule(app, IgnoreRule{kVersion, app.available_version, app.name})) return error;
    ignore_log().info("Ignorata la versione %s di '%s'", *app.available_version, app.name);
    Q_EMIT get_ignore_state()->changed();
    return std::nullopt;
}

std::optional<QString> ignore_forever(const MergedApp& app) {
    if (std::optional<QString> error = store_rule(app, IgnoreRule{kDuration, std::nullopt, app.name})) return error;
    ignore_log().info("'%s' ignorata per sempre", app.name);
    Q_EMIT get_ignore_state()->changed();
    return std::nullopt;
}

std::optional<QString> ignore_for_days(const MergedApp& app, int days) {
    using namespace std::chrono;
    // Kept within the years 1 to 9999, which the file's form can hold.
    static const UtcTime kFirst = UtcTime(sys_days(year(1) / January / 1).time_since_epoch());
    static const UtcTime kLast = UtcTime((sys_days(year(9999) / December / 31) + std::chrono::days(1)).time_since_epoch()) - microseconds(1);
    const UtcTime now = utc_now();
    const long long bounded_days = std::clamp<long long>(days, -4000000, 4000000);
    const UtcTime expiry = std::clamp<UtcTime>(now + duration_cast<microseconds>(hours(24) * bounded_days), kFirst, kLast);
    if (std::optional<QString> error = store_rule(app, IgnoreRule{kDuration, format_expiry(expiry), app.name})) return error;
    ignore_log().info("'%s' ignorata per %d giorni (fino a %s)", app.name, days, format_expiry(expiry).left(10));
    Q_EMIT get_ignore_state()->changed();
    return std::nullopt;
}

MergedAppList apply_ignore_rules(const MergedAppList& apps, const IgnoreScanContext& context) {
    MergedAppList result;
    bool removed = false;
    {
        std::lock_guard lock(rules_mutex());
        IgnoreRuleMap rules = load_rules();
        if (rules.isEmpty()) return apps;

        const UtcTime now = utc_now();
        const bool offers_unknown = !context.incomplete_sources.isEmpty();
        QStringList removal;
        result.reserve(apps.size());
        for (const MergedAppPtr& app : apps) {
            if (!app) {
                result.append(app);
                continue;
            }
            const QString signature = app->signature;
            const IgnoreRule* rule = rules.find(signature);
            if (!rule) {
                result.append(app);
            } else if (rule->kind == kDuration) {
                if (!rule->value) continue;  // hidden for ever
                const std::optional<UtcTime> expiry = parse_iso_datetime(*rule->value);
                if (expiry && *expiry > now) continue;  // hidden until the expiry
                removal.append(signature);              // unreadable, or expired
                result.append(app);
            } else if (rule->value == app->available_version) {
                app->available_version.reset();  // the ignored version is still the one offered
                result.append(app);
            } else if (!has_text(app->available_version) && offers_unknown) {
                // A source that could have offered a version did not answer this time:
                // the user's decision stays until a complete scan shows it is stale.
                result.append(app);
            } else {
                removal.append(signature);
                result.append(app);
            }
        }
        if (!removal.isEmpty()) {
            rules.remove_all(removal);
            // A failed save is logged there; the stale rules go at the next scan.
            save_rules(rules);
            removed = true;
        }
    }
    if (removed) Q_EMIT get_ignore_state()->changed();
    return result;
}

QList<IgnoredItemView> list_ignored_items() {
    IgnoreRuleMap rules;
    {
        std::lock_guard lock(rules_mutex());
        rules = load_rules();
    }
    QList<std::pair<QString, IgnoredItemView>> keyed;
    keyed.reserve(rules.size());
    for (const auto& [signature, rule] : rules.items()) {
        IgnoredItemView view{signature, rule.name.isEmpty() ? signature : rule.name, rule.kind, rule.value};
        keyed.append({text::lower(view.name), std::move(view)});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return text::less_code_points(a.first, b.first); });
    QList<IgnoredItemView> views;
    views.reserve(keyed.size());
    for (auto& entry : keyed) views.append(std::move(entry.second));
    return views;
}

std::optional<QString> remove_ignored_item(const QString& signature) {
    {
        std::lock_guard lock(rules_mutex());
        IgnoreRuleMap rules = load_rules();
        if (!rules.remove(signature)) return std::nullopt;
        if (std::optional<QString> error = save_rules(rules)) return error;
    }
    ignore_log().info("Rimossa la regola 'ignora' per la firma '%s'", signature);
    Q_EMIT get_ignore_state()->changed();
    return std::nullopt;
}

}  // namespace keelgate
