#include "core/scan_state.h"

#include "core/logger.h"
#include "core/scanning/merge_engine.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/paths.h"
#include "utils/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace keelgate {

namespace {

Logger& state_log() {
    static Logger& instance = get_logger(QStringLiteral("core.scan_state"));
    return instance;
}

ScanState* g_instance = nullptr;

std::filesystem::path fs_path(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString file_error_text(const QFileDevice& file, const QString& path, int code) {
    return code ? os_error_text(code, native(path)) : QStringLiteral("%1: '%2'").arg(file.errorString(), native(path));
}

// The JSON value of a file: absent with *exists false when there is no file, absent
// with the error text when it cannot be read or parsed.
std::optional<json::Value> read_json_file(const QString& path, bool* exists, QString* error) {
    const QFileInfo info(path);
    *exists = info.exists();
    if (!*exists) return std::nullopt;
    if (info.isDir()) {
#ifdef Q_OS_WIN
        *error = os_error_text(EACCES, native(path));
#else
        *error = os_error_text(EISDIR, native(path));
#endif
        return std::nullopt;
    }
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file_error_text(file, path, errno);
        return std::nullopt;
    }
    errno = 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file_error_text(file, path, errno);
        return std::nullopt;
    }
    return json::parse(bytes, error);
}

// "name.json" -> "name.tmp" beside it.
QString temp_path_for(const QString& path) {
    QString temp = path;
    if (temp.endsWith(QLatin1String(".json"))) temp.chop(5);
    return temp + QStringLiteral(".tmp");
}

// Writes the temporary file (created, or emptied) and moves it over the target. The
// temporary file stays when something fails.
bool write_through_temp(const QString& path, const QByteArray& bytes, QString* error) {
    const QString temp_path = temp_path_for(path);
    QFile temp(temp_path);
    errno = 0;
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = file_error_text(temp, temp_path, errno);
        return false;
    }
    errno = 0;
    if (temp.write(bytes) != bytes.size() || !temp.flush()) {
        *error = file_error_text(temp, temp_path, errno);
        return false;
    }
    temp.close();
    if (temp.error() != QFileDevice::NoError) {
        *error = file_error_text(temp, temp_path, 0);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(fs_path(temp_path), fs_path(path), ec);
    if (ec) {
        *error = (ec.category() == std::generic_category()
                      ? os_error_text(ec.value())
                      : QStringLiteral("[WinError %1] %2").arg(ec.value()).arg(QString::fromLocal8Bit(ec.message().c_str()))) +
                 QStringLiteral(": '%1' -> '%2'").arg(native(temp_path), native(path));
        return false;
    }
    return true;
}

// Python's truth of a JSON value.
bool is_falsy(const json::Value& value) {
    switch (value.kind()) {
    case json::Value::Kind::Null: return true;
    case json::Value::Kind::Bool: return !value.as_bool();
    case json::Value::Kind::Number: return value.number_text().toDouble() == 0.0;
    case json::Value::Kind::String: return value.as_string().isEmpty();
    case json::Value::Kind::Array: return value.elements().isEmpty();
    case json::Value::Kind::Object: return value.members().isEmpty();
    }
    return true;
}

}  // namespace

namespace scan_state {

QString _last_scan_file_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("last_scan.json")); }

QString _installed_index_file_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("installed_index.json")); }

std::optional<QDateTime> _load_persisted_last_scan() {
    const QString path = _last_scan_file_path();
    bool exists = false;
    QString error;
    const std::optional<json::Value> data = read_json_file(path, &exists, &error);
    if (!exists) return std::nullopt;
    if (!data) {
        state_log().warning("File della data ultima scansione non leggibile (%s)", error);
        return std::nullopt;
    }
    const json::Value* value = data->is_object() ? data->find(QStringLiteral("last_scan")) : nullptr;
    if (!value || is_falsy(*value)) return std::nullopt;
    if (!value->is_string()) {
        // A hand-edited value of another kind: as damaged as text that is no JSON.
        state_log().warning("File della data ultima scansione non leggibile (%s)",
                            QStringLiteral("last_scan is not a string: %1").arg(QString::fromUtf8(json::write_compact_ascii(*value))));
        return std::nullopt;
    }
    const QDateTime parsed = QDateTime::fromString(value->as_string(), Qt::ISODate);
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

void _save_persisted_last_scan(const QDateTime& dt) {
    const QString path = _last_scan_file_path();
    const json::Value data = json::Value::object({{QStringLiteral("last_scan"), json::Value::string(dt.toString(Qt::ISODate))}});
    QString error;
    if (!write_through_temp(path, json::write_compact_ascii(data), &error))
        state_log().warning("Impossibile salvare la data dell'ultima scansione: %s", error);
}

void _save_installed_index(const MergedAppList& apps) {
    QSet<QString> unique;
    for (const MergedAppPtr& app : apps) {
        if (app && !app->name.isEmpty()) unique.insert(name_signature(app->name));
    }
    QStringList signatures(unique.cbegin(), unique.cend());
    std::sort(signatures.begin(), signatures.end(), text::less_code_points);
    json::Array items;
    items.reserve(signatures.size());
    for (const QString& signature : signatures) items.append(json::Value::string(signature));

    const QString path = _installed_index_file_path();
    const json::Value data = json::Value::object({{QStringLiteral("signatures"), json::Value::array(std::move(items))}});
    QString error;
    if (!write_through_temp(path, json::write_compact_ascii(data), &error))
        state_log().warning("Impossibile salvare l'indice delle app installate: %s", error);
}

}  // namespace scan_state

ScanState::ScanState() : QObject(nullptr) {
    qRegisterMetaType<keelgate::MergedAppPtr>("keelgate::MergedAppPtr");
    qRegisterMetaType<keelgate::MergedAppList>("keelgate::MergedAppList");
    qRegisterMetaType<keelgate::MergedAppList>("MergedAppList");
    last_scan_ = scan_state::_load_persisted_last_scan();
}

void ScanState::set_apps(const MergedAppList& apps) {
    // The same list throughout, even when a receiver stores another one meanwhile.
    const MergedAppList list = apps;
    apps_ = list;
    last_scan_ = QDateTime::currentDateTime();
    scan_state::_save_persisted_last_scan(*last_scan_);
    scan_state::_save_installed_index(list);
    Q_EMIT apps_changed(list);
    Q_EMIT scan_completed(list);
}

void ScanState::update_apps_in_place(const MergedAppList& apps) {
    const MergedAppList list = apps;
    apps_ = list;
    Q_EMIT apps_changed(list);
}

ScanState* get_scan_state() {
    if (!g_instance) g_instance = new ScanState();
    return g_instance;
}

QSet<QString> load_installed_signatures() {
    const QString path = scan_state::_installed_index_file_path();
    bool exists = false;
    QString error;
    const std::optional<json::Value> data = read_json_file(path, &exists, &error);
    if (!exists) return {};
    if (!data) {
        state_log().warning("Indice delle app installate non leggibile (%s)", error);
        return {};
    }
    const json::Value* list = data->is_object() ? data->find(QStringLiteral("signatures")) : nullptr;
    if (!list || !list->is_array()) return {};
    QSet<QString> signatures;
    for (const json::Value& item : list->elements()) {
        if (item.is_string()) signatures.insert(item.as_string());
    }
    return signatures;
}

}  // namespace keelgate
