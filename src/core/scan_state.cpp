// The two files of the latest scan: the time of the scan and the installed index.

#include "core/scan_state.h"

#include "core/logger.h"
#include "utils/errors.h"
#include "utils/file_io.h"
#include "utils/json.h"
#include "utils/paths.h"
#include "utils/text.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace keelgate {

namespace {

Logger& state_log() {
    static Logger& instance = get_logger(QStringLiteral("core.scan_state"));
    return instance;
}

// Writes the file atomically, through a temporary file of its own beside it
// ("last_scan_a1B2c3.tmp"), which a failed write removes.
bool write_through_temp(const QString& path, const QByteArray& bytes, QString* error) {
    const file_io::WriteResult result = file_io::write_atomically(path, bytes, file_io::WriteOptions{});
    if (!result.ok) *error = result.error;
    return result.ok;
}

}  // namespace

namespace scan_state {

QString last_scan_file_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("last_scan.json")); }

QString installed_index_file_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("installed_index.json")); }

std::optional<QDateTime> load_persisted_last_scan() {
    QString path;
    try {
        path = last_scan_file_path();
    } catch (const OsError& e) {
        // The data folder cannot be made: no earlier scan can be known.
        state_log().warning("File della data ultima scansione non leggibile (%s)", e.message());
        return std::nullopt;
    }
    const file_io::JsonFile file = file_io::read_json_file(path);
    if (!file.exists) return std::nullopt;
    const std::optional<json::Value>& data = file.value;
    if (!data) {
        state_log().warning("File della data ultima scansione non leggibile (%s)", file.error);
        return std::nullopt;
    }
    const json::Value* value = data->is_object() ? data->find(QStringLiteral("last_scan")) : nullptr;
    if (!value || json::is_falsy(*value)) return std::nullopt;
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

void save_persisted_last_scan(const QDateTime& dt) {
    const json::Value data = json::Value::object({{QStringLiteral("last_scan"), json::Value::string(dt.toString(Qt::ISODate))}});
    QString error;
    try {
        if (write_through_temp(last_scan_file_path(), json::write_compact_ascii(data), &error)) return;
    } catch (const OsError& e) {
        // The data folder cannot be made.
        error = e.message();
    }
    state_log().warning("Impossibile salvare la data dell'ultima scansione: %s", error);
}

void save_installed_index(const MergedAppList& apps) {
    QStringList signatures;
    signatures.reserve(apps.size());
    for (const MergedAppPtr& app : apps) {
        if (app && !app->name.isEmpty()) signatures.append(app->signature);
    }
    // Code-point order. QString's own order of UTF-16 units is the same (and quicker) as
    // long as no text holds a character above U+FFFF.
    const bool above_ffff = std::any_of(signatures.cbegin(), signatures.cend(), [](const QString& signature) {
        return std::any_of(signature.cbegin(), signature.cend(), [](QChar c) { return c.isSurrogate(); });
    });
    if (above_ffff) std::sort(signatures.begin(), signatures.end(), text::less_code_points);
    else std::sort(signatures.begin(), signatures.end());
    signatures.erase(std::unique(signatures.begin(), signatures.end()), signatures.end());
    json::Array items;
    items.reserve(signatures.size());
    for (const QString& signature : signatures) items.append(json::Value::string(signature));

    const json::Value data = json::Value::object({{QStringLiteral("signatures"), json::Value::array(std::move(items))}});
    QString error;
    try {
        if (write_through_temp(installed_index_file_path(), json::write_compact_ascii(data), &error)) return;
    } catch (const OsError& e) {
        // The data folder cannot be made.
        error = e.message();
    }
    state_log().warning("Impossibile salvare l'indice delle app installate: %s", error);
}

}  // namespace scan_state

QSet<QString> load_installed_signatures() {
    const QString path = scan_state::installed_index_file_path();
    const file_io::JsonFile file = file_io::read_json_file(path);
    if (!file.exists) return {};
    const std::optional<json::Value>& data = file.value;
    if (!data) {
        state_log().warning("Indice delle app installate non leggibile (%s)", file.error);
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
