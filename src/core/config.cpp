#include "core/config.h"

#include "core/logger.h"
#include "utils/errors.h"
#include "utils/file_io.h"
#include "utils/paths.h"

#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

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

// The object that a settings file holds, or the reason it holds none.
std::optional<json::Object> read_config_object(const QString& path, QString* error) {
    const auto value = file_io::read_json(path, error, file_io::Wording::SystemOrBareQt);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        *error = QStringLiteral("Il contenuto del config non è un oggetto JSON");
        return std::nullopt;
    }
    return value->members();
}

enum class FieldKind { Text, Truth, WholeNumber };

struct Field {
    const char* name;
    FieldKind kind;
};

constexpr Field kFields[] = {
    {"theme", FieldKind::Text},
    {"language", FieldKind::Text},
    {"source_winget", FieldKind::Truth},
    {"source_chocolatey", FieldKind::Truth},
    {"primary_source", FieldKind::Text},
    {"scan_on_startup", FieldKind::Truth},
    {"check_updates_automatically", FieldKind::Truth},
    {"check_app_updates_on_startup", FieldKind::Truth},
    {"installation_mode", FieldKind::Text},
    {"show_notifications", FieldKind::Truth},
    {"debug_logging", FieldKind::Truth},
    {"run_as_admin", FieldKind::Truth},
    {"startup_dependency_check_passed", FieldKind::Truth},
    {"schema_version", FieldKind::WholeNumber},
};

const Field* find_field(const QString& key) {
    for (const Field& f : kFields) {
        if (key == QLatin1String(f.name)) return &f;
    }
    return nullptr;
}

// A truth value counts as a whole number, as it does for the record's number field.
bool fits(FieldKind kind, const json::Value& v) {
    switch (kind) {
    case FieldKind::Text: return v.is_string();
    case FieldKind::Truth: return v.is_bool();
    case FieldKind::WholeNumber: return v.is_integer() || v.is_bool();
    }
    return false;
}

QString* text_field(Settings& s, const QString& key) {
    if (key == u"theme") return &s.theme;
    if (key == u"language") return &s.language;
    if (key == u"primary_source") return &s.primary_source;
    if (key == u"installation_mode") return &s.installation_mode;
    return nullptr;
}

bool* truth_field(Settings& s, const QString& key) {
    if (key == u"source_winget") return &s.source_winget;
    if (key == u"source_chocolatey") return &s.source_chocolatey;
    if (key == u"scan_on_startup") return &s.scan_on_startup;
    if (key == u"check_updates_automatically") return &s.check_updates_automatically;
    if (key == u"check_app_updates_on_startup") return &s.check_app_updates_on_startup;
    if (key == u"show_notifications") return &s.show_notifications;
    if (key == u"debug_logging") return &s.debug_logging;
    if (key == u"run_as_admin") return &s.run_as_admin;
    if (key == u"startup_dependency_check_passed") return &s.startup_dependency_check_passed;
    return nullptr;
}

// A whole number as its plain decimal form ("-0" is 0).
json::Value normalised_whole_number(const json::Value& v) {
    if (v.is_integer() && v.number_text() == u"-0") return json::Value::integer(0);
    return v;
}

Settings settings_from(const json::Object& kept) {
    Settings s;
    for (const json::Member& m : kept) {
        if (QString* t = text_field(s, m.first)) {
            *t = m.second.as_string();
        } else if (bool* b = truth_field(s, m.first)) {
            *b = m.second.as_bool();
        } else if (m.first == u"schema_version") {
            s.schema_version = normalised_whole_number(m.second);
        }
    }
    return s;
}

json::Value settings_to_json(const Settings& s) {
    using json::Value;
    return Value::object({
        {QStringLiteral("theme"), Value::string(s.theme)},
        {QStringLiteral("language"), Value::string(s.language)},
        {QStringLiteral("source_winget"), Value::boolean(s.source_winget)},
        {QStringLiteral("source_chocolatey"), Value::boolean(s.source_chocolatey)},
        {QStringLiteral("primary_source"), Value::string(s.primary_source)},
        {QStringLiteral("scan_on_startup"), Value::boolean(s.scan_on_startup)},
        {QStringLiteral("check_updates_automatically"), Value::boolean(s.check_updates_automatically)},
        {QStringLiteral("check_app_updates_on_startup"), Value::boolean(s.check_app_updates_on_startup)},
        {QStringLiteral("installation_mode"), Value::string(s.installation_mode)},
        {QStringLiteral("show_notifications"), Value::boolean(s.show_notifications)},
        {QStringLiteral("debug_logging"), Value::boolean(s.debug_logging)},
        {QStringLiteral("run_as_admin"), Value::boolean(s.run_as_admin)},
        {QStringLiteral("startup_dependency_check_passed"), Value::boolean(s.startup_dependency_check_passed)},
        {QStringLiteral("schema_version"), s.schema_version},
    });
}

// A settings file that is there but holds no readable object is about to be replaced:
// keep its content as "config.json.bad" (replacing an older one) so that nothing the
// user had is lost without a trace. Failing to keep it does not stop the save.
void keep_unreadable_config(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return;
    QString reason;
    if (read_config_object(path, &reason)) return;

    QString error;
    if (!file_io::keep_bad_copy(path, &error)) {
        config_log().warning("Impossibile conservare il config non leggibile: %s", error);
        return;
    }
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

json::Object _sanitize_loaded_data(const json::Object& raw) {
    json::Object result;
    for (const json::Member& m : raw) {
        const Field* field = find_field(m.first);
        if (!field) {
            config_log().debug("Ignorata chiave di config sconosciuta: %s", m.first);
            continue;
        }
        if (!fits(field->kind, m.second)) {
            config_log().debug("Ignorato valore di tipo errato per %s", m.first);
            continue;
        }
        result.append(m);
    }
    return result;
}

}  // namespace config

Settings load_settings() {
    const QString path = get_config_path();
    if (!config_file_exists(path)) {
        config_log().info("Nessun config esistente, uso i valori di default");
        return Settings();
    }
    QString error;
    const auto raw = read_config_object(path, &error);
    if (!raw) {
        config_log().warning("Config non leggibile o corrotto (%s), uso i default", error);
        return Settings();
    }
    return settings_from(config::_sanitize_loaded_data(*raw));
}

void save_settings(const Settings& settings) {
    const QString path = get_config_path();
    const QByteArray content = json::write_indented(settings_to_json(settings));

    file_io::WriteOptions options;
    options.temp = file_io::TempFile::Unique;  // config_XXXXXX.tmp
    options.wording = file_io::Wording::SystemOrBareQt;
    options.before_replace = [&path](QString*) {
        keep_unreadable_config(path);
        return true;  // the save goes ahead whether or not the copy could be kept
    };
    const file_io::WriteResult result = file_io::write_atomically(path, content, options);
    if (!result.ok) {
        // A temporary file that cannot even be made reaches the caller without a line.
        if (result.temp_created) config_log().error("Impossibile salvare il config: %s", result.error);
        throw OsError(result.error);
    }
    config_log().debug("Config salvato correttamente");
}

}  // namespace keelgate
