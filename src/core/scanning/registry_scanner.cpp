// Detection from the registry's uninstall entries: the three views read, entries that are
// no application of their own left out, and each entry's values turned into a detection.

#include "core/scanning/registry_scanner.h"
#include "core/scanning/registry_scanner_internal.h"

#include "core/logger.h"
#include "platform/reg_value.h"
#include "utils/errors.h"
#include "utils/text.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string_view>

namespace keelgate {

namespace registry_scanner {

namespace {

Logger& scanner_log() { return get_logger(QStringLiteral("core.scanning.registry_scanner")); }

constexpr long kErrorPathNotFound = 3;

// Registry texts are plain UTF-16 units, taken one for one: a leading U+FEFF or U+FFFE is
// text like any other, no byte-order mark.
QString from_u16(std::u16string_view s) {
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

// One for the process, shared by the scans' threads (Qt guards the expression's
// compilation, and a match keeps its state apart). Not one per thread: the mingw-w64
// run-time destroys a thread_local object after its thread's storage was freed.
const QRegularExpression& kb_only_name_re() {
    static const QRegularExpression re(
        QString::fromLatin1(kKbOnlyNameRe),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Whether a name could match kKbOnlyNameRe at all: at least eight units ("KB" and six
// digits), beginning with a K and a B in either case, or with letters outside ASCII (which
// the case-blind match may equate with them). The expression is run only when this holds.
bool may_be_kb_only(const QString& name) {
    if (name.size() < 8) return false;
    const char16_t k = name[0].unicode();
    const char16_t b = name[1].unicode();
    return (k == u'K' || k == u'k' || k >= 0x80) && (b == u'B' || b == u'b' || b >= 0x80);
}

std::optional<qint64> estimated_size(const Value* value) {
    if (!value) return std::nullopt;
    switch (value->kind) {
    case Value::Kind::Integer:
        if (value->number > static_cast<quint64>(std::numeric_limits<qint64>::max())) return std::nullopt;
        return static_cast<qint64>(value->number);
    case Value::Kind::Text:
        return text::parse_integer(value->text);
    default:
        return std::nullopt;
    }
}

// "," followed by an icon index (an optional sign and digits, blanks allowed around),
// at the very end of the text: its position, or -1.
qsizetype trailing_index_comma(QStringView s) {
    const qsizetype comma = s.lastIndexOf(u',');
    if (comma < 0) return -1;
    // White space is never a surrogate: the blanks around go unit by unit.
    QStringView rest = s.mid(comma + 1);
    while (!rest.isEmpty() && text::is_space(rest.front().unicode())) rest = rest.mid(1);
    while (!rest.isEmpty() && text::is_space(rest.back().unicode())) rest.chop(1);
    qsizetype i = 0;
    if (i < rest.size() && (rest[i] == u'-' || rest[i] == u'+')) ++i;
    if (i == rest.size()) return -1;
    for (; i < rest.size(); ++i)
        if (rest[i] < u'0' || rest[i] > u'9') return -1;
    return comma;
}

// "update", "hotfix", "servicepack", "security update".
const QStringList& non_app_release_types() {
    static const QStringList types{QStringLiteral("update"), QStringLiteral("hotfix"),
                                   QStringLiteral("servicepack"), QStringLiteral("security update")};
    return types;
}

}  // namespace

QList<ScanTarget> scan_targets() {
    using platform::RegRoot;
    using platform::RegView;
    return {
        {RegRoot::LocalMachine, RegView::View64, QStringLiteral("HKLM"), QStringLiteral("64")},
        {RegRoot::LocalMachine, RegView::View32, QStringLiteral("HKLM"), QStringLiteral("32")},
        {RegRoot::CurrentUser, RegView::Default, QStringLiteral("HKCU"), QStringLiteral("64")},
    };
}

namespace {

// The UTF-16LE unit at byte `at`.
char16_t unit_at(const std::uint8_t* data, std::size_t at) {
    return static_cast<char16_t>(data[at] | (data[at + 1] << 8));
}

// A registry text from its data: the UTF-16LE units taken one for one, up to the first NUL
// or the end (an odd last byte is no unit).
QString text_of(std::span<const std::uint8_t> data) {
    const std::size_t units = data.size() / 2;
    std::size_t length = 0;
    while (length < units && unit_at(data.data(), 2 * length) != 0) ++length;
    QString text(static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < length; ++i) out[i] = QChar(unit_at(data.data(), 2 * i));
    return text;
}

// The strings of REG_MULTI_SZ data, up to the first empty one (the list's double NUL);
// the last string may lack its NUL.
QStringList strings_of(std::span<const std::uint8_t> data) {
    QStringList list;
    const std::size_t units = data.size() / 2;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= units; ++i) {
        if (i < units && unit_at(data.data(), 2 * i) != 0) continue;
        if (i == start) break;  // an empty string (or the end) closes the list
        list.append(text_of(data.subspan(2 * start, 2 * (i - start))));
        start = i + 1;
    }
    return list;
}

// A number of `width` little-endian bytes; missing bytes read as 0.
quint64 number_of(std::span<const std::uint8_t> data, std::size_t width) {
    quint64 n = 0;
    for (std::size_t i = 0; i < width && i < data.size(); ++i) n |= static_cast<quint64>(data[i]) << (8 * i);
    return n;
}

}  // namespace

Value Value::from_data(std::uint32_t type, std::span<const std::uint8_t> data) {
    switch (type) {
    case platform::REG_TYPE_SZ:
    case platform::REG_TYPE_EXPAND_SZ:
        return from_text(text_of(data));
    case platform::REG_TYPE_DWORD:
        return from_integer(number_of(data, 4));
    case platform::REG_TYPE_QWORD:
        return from_integer(number_of(data, 8));
    case platform::REG_TYPE_MULTI_SZ:
        return from_list(strings_of(data));
    default:
        return from_bytes(QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())));
    }
}

namespace {

// Missing, absent, "", 0, an empty list or empty bytes.
bool is_empty(const Value* value) {
    if (!value) return true;
    switch (value->kind) {
    case Value::Kind::Absent: return true;
    case Value::Kind::Text: return value->text.isEmpty();
    case Value::Kind::Integer: return value->number == 0;
    case Value::Kind::List: return value->list.isEmpty();
    case Value::Kind::Bytes: return value->bytes.isEmpty();
    }
    return true;
}

// "" for an empty value; a text itself; an integer its decimal digits; a list its
// texts joined by one blank; bytes give "".
QString value_text(const Value* value) {
    if (is_empty(value)) return {};
    switch (value->kind) {
    case Value::Kind::Text: return value->text;
    case Value::Kind::Integer: return QString::number(value->number);
    case Value::Kind::List: return value->list.join(u' ');
    default: return {};
    }
}

// The values the scanner reads; every other value of an entry is passed over.
enum Field : int {
    DisplayName,
    DisplayVersion,
    Publisher,
    InstallLocation,
    UninstallString,
    QuietUninstallString,
    InstallDate,
    EstimatedSize,
    DisplayIcon,
    URLInfoAbout,
    HelpLink,
    SystemComponent,
    ParentKeyName,
    ReleaseType,
    kFieldCount
};

constexpr std::array<std::u16string_view, kFieldCount> kFieldNames{
    u"DisplayName",     u"DisplayVersion", u"Publisher",     u"InstallLocation",
    u"UninstallString", u"QuietUninstallString", u"InstallDate", u"EstimatedSize",
    u"DisplayIcon",     u"URLInfoAbout",   u"HelpLink",      u"SystemComponent",
    u"ParentKeyName",   u"ReleaseType"};

// Whether a value name is `wanted` (one of the names above), letter case ignored as the
// registry ignores it.
bool same_name(std::u16string_view name, std::u16string_view wanted) {
    if (name.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t a = name[i];
        const char16_t b = wanted[i];
        if (a == b) continue;
        if (a < 0x80) {
            // Both ASCII: only a letter of the other case matches.
            if ((a | 0x20) != (b | 0x20) || (b | 0x20) < u'a' || (b | 0x20) > u'z') return false;
        } else if (platform::reg_upcase(a) != platform::reg_upcase(b)) {
            return false;
        }
    }
    return true;
}

int field_of(std::u16string_view name) {
    for (int field = 0; field < kFieldCount; ++field)
        if (same_name(name, kFieldNames[field])) return field;
    return -1;
}

// The wanted values of one entry. One table serves a whole scan, entry after entry.
class EntryValues {
public:
    // Reads the entry's values up to the end of the list or its first failure; the others
    // are passed over without a copy. Of two values that answer to the same name, the
    // first counts.
    void read(const platform::RegistryKey& key) {
        present_.fill(false);
        key.visit_values([this](std::u16string_view name, std::uint32_t type, std::span<const std::uint8_t> data) {
            const int field = field_of(name);
            if (field < 0 || present_[field]) return;
            values_[field] = Value::from_data(type, data);
            present_[field] = true;
        });
    }

    // The value as the scanner reads it, or nullptr when the entry has none of the name.
    const Value* value(Field field) const { return present_[field] ? &values_[field] : nullptr; }
    // The same, for taking its contents away: the value is not read again for this entry.
    Value* taken(Field field) { return present_[field] ? &values_[field] : nullptr; }

private:
    std::array<Value, kFieldCount> values_;
    std::array<bool, kFieldCount> present_{};
};

QString field_text(const EntryValues& values, Field field) { return value_text(values.value(field)); }

// Whether the entry is an application of its own, given its stripped DisplayName.
bool should_include(const EntryValues& values, const QString& name) {
    if (name.isEmpty()) return false;
    const Value* system_component = values.value(SystemComponent);
    if (system_component && system_component->kind == Value::Kind::Integer && system_component->number == 1)
        return false;
    if (!is_empty(values.value(ParentKeyName))) return false;
    if (may_be_kb_only(name) && kb_only_name_re().match(name).hasMatch()) return false;
    const QString release_type = text::lower(field_text(values, ReleaseType));
    if (non_app_release_types().contains(release_type)) return false;
    return true;
}

}  // namespace

namespace {

// Double quotes off both ends, as many as there are.
QStringView strip_quotes_view(QStringView s) {
    while (!s.isEmpty() && s.front() == u'"') s = s.sliced(1);
    while (!s.isEmpty() && s.back() == u'"') s.chop(1);
    return s;
}

}  // namespace

OptText clean_icon_path(const Value* raw) {
    if (is_empty(raw)) return std::nullopt;
    const QString whole = value_text(raw);
    QStringView path = strip_quotes_view(text::strip_view(whole));
    // Only a trailing icon index goes: a comma inside a folder or file name stays.
    const qsizetype comma = trailing_index_comma(path);
    if (comma >= 0) path = strip_quotes_view(text::strip_view(path.left(comma)));
    if (path.isEmpty()) return std::nullopt;
    if (path.size() == whole.size()) return whole;
    return path.toString();
}

namespace {

OptText to_optional_str(const Value* value) {
    if (value && value->kind == Value::Kind::Text) {
        // The common case, without the copies of value_text.
        QString s = text::strip(value->text);
        if (s.isEmpty()) return std::nullopt;
        return OptText(std::move(s));
    }
    const QString s = text::strip(value_text(value));
    if (s.isEmpty()) return std::nullopt;
    return s;
}

// to_optional_str of a field, its text moved out of the table rather than copied: the
// application then holds the only reference to it.
OptText take_optional_str(EntryValues& values, Field field) {
    Value* value = values.taken(field);
    if (value && value->kind == Value::Kind::Text) {
        const QStringView kept = text::strip_view(value->text);
        if (kept.isEmpty()) return std::nullopt;
        if (kept.size() == value->text.size()) return OptText(std::move(value->text));
        return OptText(kept.toString());
    }
    return to_optional_str(value);
}

// Fills `app`, made anew, from the entry, whose texts it takes.
void parse_entry(EntryValues& values, QString name, QString registry_key, const QString& hive_label,
                  const QString& arch_label, InstalledApp& app) {
    app.name = std::move(name);
    app.version = take_optional_str(values, DisplayVersion);
    app.publisher = take_optional_str(values, Publisher);
    app.install_location = take_optional_str(values, InstallLocation);
    app.uninstall_string = take_optional_str(values, UninstallString);
    app.quiet_uninstall_string = take_optional_str(values, QuietUninstallString);
    app.install_date = take_optional_str(values, InstallDate);
    app.estimated_size_kb = estimated_size(values.value(EstimatedSize));
    app.icon_path = clean_icon_path(values.value(DisplayIcon));
    app.website_url = take_optional_str(values, is_empty(values.value(URLInfoAbout)) ? HelpLink : URLInfoAbout);
    app.registry_key = std::move(registry_key);
    app.hive = hive_label;
    app.architecture = arch_label;
    app.source = QStringLiteral("registry");
}

// Appends the applications of one view to `apps`. Throws OsError (having added nothing)
// when the Uninstall key exists but cannot be opened; a missing key adds nothing. `whole`
// (when given) is set to false when the listing of the entries stopped on an error before
// its end.
void scan_hive(const platform::Registry& registry, platform::RegRoot hive, platform::RegView view,
                const QString& hive_label, const QString& arch_label, QList<InstalledApp>& apps, bool* whole) {
    if (whole) *whole = true;
    const std::u16string uninstall_path(kUninstallSubkey);
    std::unique_ptr<platform::RegistryKey> uninstall;
    const long opened = registry.open_key(hive, uninstall_path, view, &uninstall);
    if (opened == platform::ERR_FILE_NOT_FOUND || opened == kErrorPathNotFound) return;
    if (opened != platform::ERR_SUCCESS || !uninstall)
        throw OsError(from_u16(platform::error_text(opened != platform::ERR_SUCCESS ? opened : platform::ERR_INVALID_HANDLE)));

    // Each entry is opened below the open Uninstall key; the names and values read go
    // into buffers kept for the whole view.
    const QString entry_prefix = from_u16(uninstall_path) + u'\\';
    const auto entry_text = [&entry_prefix](std::u16string_view subkey) {
        QString text;
        text.reserve(entry_prefix.size() + static_cast<qsizetype>(subkey.size()));
        text.append(entry_prefix).append(QStringView(subkey.data(), static_cast<qsizetype>(subkey.size())));
        return text;
    };
    std::u16string subkey;
    EntryValues values;
    for (std::uint32_t index = 0;; ++index) {
        const long listed = uninstall->enum_key(index, &subkey);
        if (listed != platform::ERR_SUCCESS) {
            if (whole && listed != platform::ERR_NO_MORE_ITEMS) *whole = false;
            break;
        }
        {
            std::unique_ptr<platform::RegistryKey> entry;
            const long rc = uninstall->open_subkey(subkey, &entry);
            if (rc != platform::ERR_SUCCESS || !entry) {
                scanner_log().debug("Chiave illeggibile %s: %s", entry_text(subkey),
                            from_u16(platform::error_text(rc != platform::ERR_SUCCESS ? rc : platform::ERR_INVALID_HANDLE)));
                continue;
            }
            values.read(*entry);
        }  // the entry's key is closed here

        OptText display_name = take_optional_str(values, DisplayName);
        QString name = display_name ? std::move(*display_name) : QString();
        if (!should_include(values, name)) continue;
        parse_entry(values, std::move(name), entry_text(subkey), hive_label, arch_label, apps.emplaceBack());
    }
}

// How many entries the views hold together, as far as their Uninstall keys open: room to
// make for the applications. Nothing is logged; the scan itself tells what failed.
qsizetype count_entries(const platform::Registry& registry, const QList<ScanTarget>& targets) {
    qsizetype count = 0;
    const std::u16string uninstall_path(kUninstallSubkey);
    for (const ScanTarget& target : targets) {
        std::unique_ptr<platform::RegistryKey> uninstall;
        std::uint32_t entries = 0;
        if (registry.open_key(target.hive, uninstall_path, target.view, &uninstall) == platform::ERR_SUCCESS && uninstall &&
            uninstall->count_subkeys(&entries) == platform::ERR_SUCCESS)
            count += static_cast<qsizetype>(entries);
    }
    return count;
}

}  // namespace

}  // namespace registry_scanner

SourceScan run_registry_scan(const platform::Registry& registry) {
    using namespace registry_scanner;
    QElapsedTimer clock;
    clock.start();
    SourceScan scan;
    scan.completed = true;
    const QList<ScanTarget> targets = scan_targets();
    scan.apps.reserve(count_entries(registry, targets));
    for (const ScanTarget& target : targets) {
        try {
            bool whole = true;
            scan_hive(registry, target.hive, target.view, target.hive_label, target.arch_label, scan.apps, &whole);
            if (!whole) scan.completed = false;
        } catch (const OsError& error) {
            scan.completed = false;
            scanner_log().warning("Impossibile accedere al registro (%s %s-bit): %s", target.hive_label,
                                  target.arch_label, error.message());
        }
    }
    scan.offers_completed = scan.completed;
    scanner_log().info("Scansione registro completata: %d applicazioni trovate in %s ms",
                       static_cast<qsizetype>(scan.apps.size()), text::whole_milliseconds(clock.nsecsElapsed()));
    return scan;
}

SourceScan run_registry_scan() {
    const std::shared_ptr<const platform::Registry> registry = platform::system_registry();
    if (!registry) {
        registry_scanner::scanner_log().error("Scansione registro non disponibile: richiede Windows");
        return {};
    }
    return run_registry_scan(*registry);
}

QList<InstalledApp> scan_registry_installed_apps(const platform::Registry& registry) {
    return run_registry_scan(registry).apps;
}

QList<InstalledApp> scan_registry_installed_apps() { return run_registry_scan().apps; }

}  // namespace keelgate
