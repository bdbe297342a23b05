// The user's settings: "config.json" read with every field checked, and written whole.

#include "core/config.h"
#include "core/config_internal.h"

#include "core/logger.h"
#include "utils/errors.h"
#include "utils/file_io.h"
#include "utils/paths.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <variant>

namespace keelgate {

namespace {

Logger& config_log() { return get_named_logger(QStringLiteral("tarvello.config")); }

using file_io::native;

// Whether a file is at the path. A missing file or folder and a path that cannot name
// one count as absence; any other failure of the test is raised.
bool config_file_exists(const QString& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(file_io::fs_path(path), ec);
    if (ec) {
        if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory ||
            ec == std::errc::filename_too_long || ec == std::errc::invalid_argument)
            return false;
        throw OsError(file_io::error_code_text(ec, native(path)));
    }
    return std::filesystem::exists(status);
}

// The object that a settings file's bytes hold, or the reason they hold none.
std::optional<json::Object> parse_config_object(const QByteArray& bytes, QString* error) {
    const auto value = json::parse(bytes, error);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        *error = QStringLiteral("Il contenuto del config non è un oggetto JSON");
        return std::nullopt;
    }
    return value->members();
}

// The bytes of the settings file, or the system's reason why they could not be read.
std::optional<QByteArray> read_config_bytes(const QString& path, QString* error) {
    return file_io::read_all(path, error, file_io::Wording::SystemOrBareQt);
}

// One field of the record: its key in the file and where it lives in Settings. A text
// takes a JSON string, a truth value true or false, the schema version a whole number.
struct Field {
    const char* name;
    std::variant<QString Settings::*, bool Settings::*, json::Value Settings::*> member;
};

const Field kFields[] = {
    {"theme", &Settings::theme},
    {"language", &Settings::language},
    {"source_winget", &Settings::source_winget},
    {"source_chocolatey", &Settings::source_chocolatey},
    {"primary_source", &Settings::primary_source},
    {"scan_on_startup", &Settings::scan_on_startup},
    {"check_updates_automatically", &Settings::check_updates_automatically},
    {"check_app_updates_on_startup", &Settings::check_app_updates_on_startup},
    {"installation_mode", &Settings::installation_mode},
    {"show_notifications", &Settings::show_notifications},
    {"debug_logging", &Settings::debug_logging},
    {"run_as_admin", &Settings::run_as_admin},
    {"startup_dependency_check_passed", &Settings::startup_dependency_check_passed},
    {"schema_version", &Settings::schema_version},
};

// One lambda for each type of field, for std::visit.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

const Field* find_field(const QString& key) {
    for (const Field& f : kFields) {
        if (key == QLatin1String(f.name)) return &f;
    }
    return nullptr;
}

// A truth value counts as a whole number, as it does for the record's number field.
bool fits(const Field& field, const json::Value& v) {
    return std::visit(Overloaded{
                          [&](QString Settings::*) { return v.is_string(); },
                          [&](bool Settings::*) { return v.is_bool(); },
                          [&](json::Value Settings::*) { return v.is_integer() || v.is_bool(); },
                      },
                      field.member);
}

// A whole number as its plain decimal form ("-0" is 0).
json::Value normalised_whole_number(const json::Value& v) {
    if (v.is_integer() && v.number_text() == u"-0") return json::Value::integer(0);
    return v;
}

Settings settings_from(const json::Object& kept) {
    Settings s;
    for (const json::Member& m : kept) {
        const Field* field = find_field(m.first);
        if (!field) continue;
        std::visit(Overloaded{
                       [&](QString Settings::*p) { s.*p = m.second.as_string(); },
                       [&](bool Settings::*p) { s.*p = m.second.as_bool(); },
                       [&](json::Value Settings::*p) { s.*p = normalised_whole_number(m.second); },
                   },
                   field->member);
    }
    return s;
}

json::Value settings_to_json(const Settings& s) {
    json::Object members;
    for (const Field& field : kFields) {
        json::Value value = std::visit(Overloaded{
                                           [&](QString Settings::*p) { return json::Value::string(s.*p); },
                                           [&](bool Settings::*p) { return json::Value::boolean(s.*p); },
                                           [&](json::Value Settings::*p) { return s.*p; },
                                       },
                                       field.member);
        members.append({QString::fromLatin1(field.name), std::move(value)});
    }
    return json::Value::object(std::move(members));
}

// Makes sure that the settings file may be replaced. A file that is there is replaced
// only once it could be read: one that cannot be read now is left alone, and one that
// holds no settings is kept as "config.json.bad" (replacing an older copy) first, so
// that nothing the user had is lost without a trace. Throws OsError with the reason,
// having written nothing, when the file must stay.
void make_config_replaceable(const QString& path) {
    if (!config_file_exists(path)) return;
    QString error;
    const std::optional<QByteArray> bytes = read_config_bytes(path, &error);
    if (!bytes) throw OsError(error);
    if (parse_config_object(*bytes, &error)) return;
    if (!file_io::keep_bad_copy(path, &error)) throw OsError(error);
    config_log().warning("Config non leggibile conservato come %s", native(file_io::bad_copy_path(path)));
}

}  // namespace

namespace config {

const QStringList& allowed_keys() {
    static const QStringList keys = [] {
        QStringList k;
        for (const Field& f : kFields) k << QString::fromLatin1(f.name);
        return k;
    }();
    return keys;
}

json::Object sanitize_loaded_data(const json::Object& raw) {
    json::Object result;
    for (const json::Member& m : raw) {
        const Field* field = find_field(m.first);
        if (!field) {
            config_log().debug("Ignorata chiave di config sconosciuta: %s", m.first);
            continue;
        }
        if (!fits(*field, m.second)) {
            config_log().debug("Ignorato valore di tipo errato per %s", m.first);
            continue;
        }
        result.append(m);
    }
    return result;
}

}  // namespace config

Settings load_settings(SettingsFileState* state) {
    SettingsFileState found = SettingsFileState::Absent;
    Settings settings;
    const QString path = get_config_path();
    if (!config_file_exists(path)) {
        config_log().info("Nessun config esistente, uso i valori di default");
    } else {
        QString error;
        const std::optional<QByteArray> bytes = read_config_bytes(path, &error);
        const std::optional<json::Object> raw = bytes ? parse_config_object(*bytes, &error) : std::nullopt;
        if (raw) {
            found = SettingsFileState::Read;
            settings = settings_from(config::sanitize_loaded_data(*raw));
        } else {
            found = bytes ? SettingsFileState::Malformed : SettingsFileState::Unreadable;
            config_log().warning("Config non leggibile o corrotto (%s), uso i default", error);
        }
    }
    if (state) *state = found;
    return settings;
}

void save_settings(const Settings& settings) {
    const QString path = get_config_path();
    make_config_replaceable(path);
    const QByteArray content = json::write_indented(settings_to_json(settings));

    file_io::WriteOptions options;  // through config_XXXXXX.tmp
    options.wording = file_io::Wording::SystemOrBareQt;
    const file_io::WriteResult result = file_io::write_atomically(path, content, options);
    if (!result.ok) {
        // A temporary file that cannot even be made reaches the caller without a line.
        if (result.temp_created) config_log().error("Impossibile salvare il config: %s", result.error);
        throw OsError(result.error);
    }
    config_log().debug("Config salvato correttamente");
}

}  // namespace keelgate
