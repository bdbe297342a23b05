#include "core/scanning/registry_scanner.h"
#include "core/scanning/registry_scanner_internal.h"

#include "core/logger.h"
#include "platform/reg_value.h"
#include "utils/errors.h"
#include "utils/text.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <limits>
#include <memory>
#include <string_view>

namespace keelgate {

namespace registry_scanner {

namespace {

Logger& scanner_log() { return get_logger(QStringLiteral("core.scanning.registry_scanner")); }

constexpr long kErrorPathNotFound = 3;

QString from_u16(const std::u16string& s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

// A registry text ends at its first NUL.
QString up_to_nul(const std::u16string& s) {
    const auto nul = s.find(u'\0');
    return from_u16(nul == std::u16string::npos ? s : s.substr(0, nul));
}

// One per thread: two scans may run at once.
const QRegularExpression& kb_only_name_re() {
    thread_local const QRegularExpression re(
        QString::fromLatin1(kKbOnlyNameRe),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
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
qsizetype trailing_index_comma(const QString& s) {
    const qsizetype comma = s.lastIndexOf(u',');
    if (comma < 0) return -1;
    const QString rest = text::strip(s.mid(comma + 1));
    qsizetype i = 0;
    if (i < rest.size() && (rest[i] == u'-' || rest[i] == u'+')) ++i;
    if (i == rest.size()) return -1;
    for (; i < rest.size(); ++i)
        if (rest[i] < u'0' || rest[i] > u'9') return -1;
    return comma;
}

// "update", "hotfix", "servicepack", "security update".
const QStringList& _non_app_release_types() {
    static const QStringList types{QStringLiteral("update"), QStringLiteral("hotfix"),
                                   QStringLiteral("servicepack"), QStringLiteral("security update")};
    return types;
}

}  // namespace

QList<ScanTarget> _scan_targets() {
    using platform::RegRoot;
    using platform::RegView;
    return {
        {RegRoot::LocalMachine, RegView::View64, QStringLiteral("HKLM"), QStringLiteral("64")},
        {RegRoot::LocalMachine, RegView::View32, QStringLiteral("HKLM"), QStringLiteral("32")},
        {RegRoot::CurrentUser, RegView::Default, QStringLiteral("HKCU"), QStringLiteral("64")},
    };
}

Value Value::from_registry(const platform::RegValue& raw) {
    switch (raw.type) {
    case platform::REG_TYPE_SZ:
    case platform::REG_TYPE_EXPAND_SZ:
        return from_text(up_to_nul(raw.text));
    case platform::REG_TYPE_DWORD:
    case platform::REG_TYPE_QWORD:
        return from_integer(raw.number);
    case platform::REG_TYPE_MULTI_SZ: {
        QStringList list;
        list.reserve(static_cast<qsizetype>(raw.strings.size()));
        for (const auto& s : raw.strings) list.append(up_to_nul(s));
        return from_list(list);
    }
    default:
        return from_bytes(QByteArray(reinterpret_cast<const char*>(raw.bytes.data()),
                                     static_cast<qsizetype>(raw.bytes.size())));
    }
}

void ValueMap::insert(const QString& name, const Value& value) { items_.append({name, value}); }

const Value* ValueMap::find(const QString& name) const {
    const std::u16string_view wanted(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size()));
    for (const auto& item : items_) {
        const std::u16string_view have(reinterpret_cast<const char16_t*>(item.first.utf16()),
                                       static_cast<std::size_t>(item.first.size()));
        if (platform::reg_names_equal(have, wanted)) return &item.second;
    }
    return nullptr;
}

namespace {

// Missing, absent, "", 0, an empty list or empty bytes.
bool _is_empty(const Value* value) {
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
QString _value_text(const Value* value) {
    if (_is_empty(value)) return {};
    switch (value->kind) {
    case Value::Kind::Text: return value->text;
    case Value::Kind::Integer: return QString::number(value->number);
    case Value::Kind::List: return value->list.join(u' ');
    default: return {};
    }
}

ValueMap _read_all_values(const platform::RegistryKey& key) {
    ValueMap values;
    for (std::uint32_t index = 0;; ++index) {
        std::u16string name;
        platform::RegValue raw;
        if (key.enum_value(index, &name, &raw) != platform::ERR_SUCCESS) break;
        values.insert(from_u16(name), Value::from_registry(raw));
    }
    return values;
}

bool _should_include(const ValueMap& values) {
    const QString name = text::strip(_value_text(values.find(QStringLiteral("DisplayName"))));
    if (name.isEmpty()) return false;
    const Value* system_component = values.find(QStringLiteral("SystemComponent"));
    if (system_component && system_component->kind == Value::Kind::Integer && system_component->number == 1)
        return false;
    if (!_is_empty(values.find(QStringLiteral("ParentKeyName")))) return false;
    if (kb_only_name_re().match(name).hasMatch()) return false;
    const QString release_type = text::lower(_value_text(values.find(QStringLiteral("ReleaseType"))));
    if (_non_app_release_types().contains(release_type)) return false;
    return true;
}

}  // namespace

OptText _clean_icon_path(const Value* raw) {
    if (_is_empty(raw)) return std::nullopt;
    QString path = text::strip_quotes(text::strip(_value_text(raw)));
    // Only a trailing icon index goes: a comma inside a folder or file name stays.
    const qsizetype comma = trailing_index_comma(path);
    if (comma >= 0) path = text::strip_quotes(text::strip(path.left(comma)));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

namespace {

OptText _to_optional_str(const Value* value) {
    const QString s = text::strip(_value_text(value));
    if (s.isEmpty()) return std::nullopt;
    return s;
}

std::optional<InstalledApp> _parse_entry(const ValueMap& values, const QString& registry_key,
                                         const QString& hive_label, const QString& arch_label) {
    const QString name = text::strip(_value_text(values.find(QStringLiteral("DisplayName"))));
    if (name.isEmpty()) return std::nullopt;

    const Value* url_info = values.find(QStringLiteral("URLInfoAbout"));
    InstalledApp app;
    app.name = name;
    app.version = _to_optional_str(values.find(QStringLiteral("DisplayVersion")));
    app.publisher = _to_optional_str(values.find(QStringLiteral("Publisher")));
    app.install_location = _to_optional_str(values.find(QStringLiteral("InstallLocation")));
    app.uninstall_string = _to_optional_str(values.find(QStringLiteral("UninstallString")));
    app.quiet_uninstall_string = _to_optional_str(values.find(QStringLiteral("QuietUninstallString")));
    app.install_date = _to_optional_str(values.find(QStringLiteral("InstallDate")));
    app.estimated_size_kb = estimated_size(values.find(QStringLiteral("EstimatedSize")));
    app.icon_path = _clean_icon_path(values.find(QStringLiteral("DisplayIcon")));
    app.website_url = _is_empty(url_info) ? _to_optional_str(values.find(QStringLiteral("HelpLink")))
                                          : _to_optional_str(url_info);
    app.registry_key = registry_key;
    app.hive = hive_label;
    app.architecture = arch_label;
    app.source = QStringLiteral("registry");
    return app;
}

// The applications of one view. Throws OsError when the Uninstall key exists but
// cannot be opened; a missing key gives an empty list. `whole` (when given) is set to
// false when the listing of the entries stopped on an error before its end.
QList<InstalledApp> _scan_hive(const platform::Registry& registry, platform::RegRoot hive,
                               platform::RegView view, const QString& hive_label,
                               const QString& arch_label, bool* whole) {
    QList<InstalledApp> apps;
    if (whole) *whole = true;
    const std::u16string uninstall_path(kUninstallSubkey);
    std::unique_ptr<platform::RegistryKey> uninstall;
    const long opened = registry.open_key(hive, uninstall_path, view, &uninstall);
    if (opened == platform::ERR_FILE_NOT_FOUND || opened == kErrorPathNotFound) return apps;
    if (opened != platform::ERR_SUCCESS || !uninstall)
        throw OsError(from_u16(platform::error_text(opened != platform::ERR_SUCCESS ? opened : platform::ERR_INVALID_HANDLE)));

    for (std::uint32_t index = 0;; ++index) {
        std::u16string subkey;
        const long listed = uninstall->enum_key(index, &subkey);
        if (listed != platform::ERR_SUCCESS) {
            if (whole && listed != platform::ERR_NO_MORE_ITEMS) *whole = false;
            break;
        }
        const std::u16string entry_path = uninstall_path + u"\\" + subkey;
        const QString entry_text = from_u16(entry_path);

        ValueMap values;
        {
            std::unique_ptr<platform::RegistryKey> entry;
            const long rc = registry.open_key(hive, entry_path, view, &entry);
            if (rc != platform::ERR_SUCCESS || !entry) {
                scanner_log().debug("Chiave illeggibile %s: %s", entry_text,
                            from_u16(platform::error_text(rc != platform::ERR_SUCCESS ? rc : platform::ERR_INVALID_HANDLE)));
                continue;
            }
            values = _read_all_values(*entry);
        }  // the entry's key is closed here

        if (!_should_include(values)) continue;
        if (auto app = _parse_entry(values, entry_text, hive_label, arch_label)) apps.append(std::move(*app));
    }
    return apps;
}

}  // namespace

}  // namespace registry_scanner

SourceScan run_registry_scan(const platform::Registry& registry) {
    using namespace registry_scanner;
    QElapsedTimer clock;
    clock.start();
    SourceScan scan;
    scan.completed = true;
    for (const ScanTarget& target : _scan_targets()) {
        try {
            bool whole = true;
            scan.apps.append(_scan_hive(registry, target.hive, target.view, target.hive_label, target.arch_label, &whole));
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
    const platform::Registry* registry = platform::system_registry();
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
