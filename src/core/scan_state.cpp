#include "core/scan_state.h"
#include "core/scan_state_internal.h"

#include "core/logger.h"
#include "core/record_fetch.h"
#include "utils/file_io.h"
#include "utils/json.h"
#include "utils/paths.h"
#include "utils/text.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace keelgate {

namespace {

Logger& state_log() {
    static Logger& instance = get_logger(QStringLiteral("core.scan_state"));
    return instance;
}

ScanState* g_instance = nullptr;

// Writes the file atomically, through a temporary file of its own beside it
// ("last_scan_a1B2c3.tmp"), which a failed write removes.
bool write_through_temp(const QString& path, const QByteArray& bytes, QString* error) {
    const file_io::WriteResult result = file_io::write_atomically(path, bytes, file_io::WriteOptions{});
    if (!result.ok) *error = result.error;
    return result.ok;
}

// Sorts in code-point order. The list comes in the order of its lower-cased names, which
// the signatures nearly always follow: the few out of place are moved back one by one
// while that stays cheap (a move per signature), and a list far out of order is sorted in
// full.
void sort_nearly_sorted(std::vector<QString>& signatures) {
    const std::size_t budget = signatures.size() + 64;
    std::size_t moved = 0;
    for (std::size_t i = 1; i < signatures.size(); ++i) {
        if (!text::less_code_points(signatures[i], signatures[i - 1])) continue;
        QString item = std::move(signatures[i]);
        std::size_t j = i;
        do {
            signatures[j] = std::move(signatures[j - 1]);
            --j;
            ++moved;
        } while (j > 0 && text::less_code_points(item, signatures[j - 1]));
        signatures[j] = std::move(item);
        if (moved > budget) {
            std::sort(signatures.begin(), signatures.end(), text::less_code_points);
            return;
        }
    }
}

}  // namespace

namespace scan_state {

QString _last_scan_file_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("last_scan.json")); }

QString _installed_index_file_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("installed_index.json")); }

std::optional<QDateTime> _load_persisted_last_scan() {
    const QString path = _last_scan_file_path();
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

void _save_persisted_last_scan(const QDateTime& dt) {
    const QString path = _last_scan_file_path();
    const json::Value data = json::Value::object({{QStringLiteral("last_scan"), json::Value::string(dt.toString(Qt::ISODate))}});
    QString error;
    if (!write_through_temp(path, json::write_compact_ascii(data), &error))
        state_log().warning("Impossibile salvare la data dell'ultima scansione: %s", error);
}

void _save_installed_index(const MergedAppList& apps) {
    // The signatures of the named records, copied one after the other into one text: read
    // once, with the records asked for ahead, then sorted and written from there.
    std::u16string texts;
    texts.reserve(static_cast<std::size_t>(apps.size()) * 32);
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // start and length in `texts`
    spans.reserve(static_cast<std::size_t>(apps.size()));
    for (qsizetype i = 0; i < apps.size(); ++i) {
        fetch_records_ahead(apps, i);
        const MergedApp* app = apps.at(i).get();
        if (!app || app->name.isEmpty()) continue;
        const QString signature = app->signature();
        spans.emplace_back(texts.size(), static_cast<std::size_t>(signature.size()));
        texts.append(reinterpret_cast<const char16_t*>(signature.constData()), static_cast<std::size_t>(signature.size()));
    }
    std::vector<QString> signatures;  // views of `texts`
    signatures.reserve(spans.size());
    for (const auto& [start, length] : spans)
        signatures.push_back(QString::fromRawData(reinterpret_cast<const QChar*>(texts.data() + start), static_cast<qsizetype>(length)));
    sort_nearly_sorted(signatures);
    signatures.erase(std::unique(signatures.begin(), signatures.end()), signatures.end());

    // {"signatures": [...]} on one line, each string as the compact JSON writer puts it.
    QByteArray bytes;
    bytes.reserve(32 + static_cast<qsizetype>(texts.size() + 4 * signatures.size()));
    bytes.append("{\"signatures\": [");
    for (std::size_t i = 0; i < signatures.size(); ++i) {
        if (i > 0) bytes.append(", ");
        json::append_string_ascii(bytes, signatures[i]);
    }
    bytes.append("]}");

    const QString path = _installed_index_file_path();
    QString error;
    if (!write_through_temp(path, bytes, &error))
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
