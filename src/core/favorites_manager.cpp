// The favourite packages: "favorites.json" read, changed and written, and its import and export.

#include "core/favorites_manager.h"
#include "core/favorites_manager_internal.h"

#include "core/logger.h"
#include "core/package_ids.h"
#include "utils/errors.h"
#include "utils/file_io.h"
#include "utils/json.h"
#include "utils/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace keelgate {

namespace {

Logger& module_logger() {
    static Logger& instance = get_logger(QStringLiteral("core.favorites_manager"));
    return instance;
}

const QString kStoreName = QStringLiteral("favorites.json");

// Failures are worded as Qt words them: "<Qt's text>: '<path>'".
constexpr file_io::Wording kWording = file_io::Wording::Qt;

QString file_error_text(const QFileDevice& file, const QString& path) {
    return file_io::file_error_text(file, path, 0, kWording);
}

// A value counts as empty when it is absent, null, false, zero, "", [] or {}.
bool is_empty(const json::Value* value) { return value == nullptr || json::is_falsy(*value); }

}  // namespace

namespace favorites_manager {
namespace {

// Whether the name, identifier and source of an entry are texts. An empty one makes no
// entry, silently; one of another kind (a number, a list, an object, true) is logged: its
// JSON form would make a favourite that names no package.
bool has_text_fields(const json::Value& element) {
    for (const char* key : {"name", "package_id", "source"}) {
        const json::Value* value = element.find(QLatin1String(key));
        if (is_empty(value)) return false;
        if (!value->is_string()) {
            module_logger().warning("Preferito ignorato, il campo '%s' non è un testo: %s", key,
                                    QString::fromUtf8(json::write_compact_ascii(*value)));
            return false;
        }
    }
    return true;
}

// The entry rules shared by loading and importing.
QList<FavoriteApp> parse_entries(const json::Value& raw) {
    QList<FavoriteApp> favorites;
    if (!raw.is_array()) return favorites;
    for (const json::Value& element : raw.elements()) {
        if (!element.is_object() || !has_text_fields(element)) continue;
        const json::Value* description = element.find(QStringLiteral("description"));
        favorites.append(FavoriteApp{element.find(QStringLiteral("name"))->as_string(),
                                     element.find(QStringLiteral("package_id"))->as_string(),
                                     element.find(QStringLiteral("source"))->as_string(),
                                     is_empty(description) ? QString() : json::text_of(*description)});
    }
    return favorites;
}

// The text of the store and export files.
QByteArray serialize(const QList<FavoriteApp>& favorites) {
    json::Array elements;
    elements.reserve(favorites.size());
    for (const FavoriteApp& favorite : favorites) {
        elements.append(json::Value::object({
            {QStringLiteral("name"), json::Value::string(favorite.name)},
            {QStringLiteral("package_id"), json::Value::string(favorite.package_id)},
            {QStringLiteral("source"), json::Value::string(favorite.source)},
            {QStringLiteral("description"), json::Value::string(favorite.description)},
        }));
    }
    return json::write_indented(json::Value::array(std::move(elements)));
}

struct StoreRead {
    QList<FavoriteApp> favorites;
    bool exists = false;
    bool readable = true;  // false: the file is there but could not be read or parsed
    QString error;
};

StoreRead read_store(const QString& path) {
    StoreRead read;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return read;
    read.exists = true;
    const std::optional<json::Value> document = file_io::read_json(path, &read.error, kWording);
    if (!document) {
        read.readable = false;
        return read;
    }
    read.favorites = favorites_manager::parse_entries(*document);
    return read;
}

// Writes the list over the store (through a temporary file of its own,
// "favorites_a1B2c3.tmp"); on failure logs the warning and fills *error.
bool save_store(const QList<FavoriteApp>& favorites, QString* error) {
    const QString path = favorites_manager::favorites_file_path();

    auto fail = [&](const QString& text) {
        module_logger().warning("Impossibile salvare i preferiti: %s", text);
        if (error) *error = text;
        return false;
    };

    // A store that is there but cannot be read is kept as "favorites.json.bad" (replacing
    // an older copy) before it is replaced; when it cannot be kept, nothing is saved.
    const StoreRead current = read_store(path);
    if (current.exists && !current.readable) {
        QString copy_error;
        if (!file_io::keep_bad_copy(path, &copy_error)) return fail(copy_error);
        module_logger().warning("File preferiti non leggibile conservato come %s",
                                file_io::native(file_io::bad_copy_path(path)));
    }

    file_io::WriteOptions options;
    options.wording = kWording;
    const file_io::WriteResult result = file_io::write_atomically(path, favorites_manager::serialize(favorites), options);
    if (!result.ok) return fail(result.error);
    return true;
}

QList<FavoriteApp> load_raw() {
    const QString path = favorites_file_path();
    StoreRead read = read_store(path);
    if (!read.readable) {
        module_logger().warning("File preferiti non leggibile (%s)", read.error);
        return {};
    }
    return std::move(read.favorites);
}

// Returns whether the list was stored; a failure is logged as a warning.
bool save_raw(const QList<FavoriteApp>& favorites) { return save_store(favorites, nullptr); }

}  // namespace

QString favorites_file_path() { return QDir(get_app_data_dir()).filePath(kStoreName); }

}  // namespace favorites_manager

QList<FavoriteApp> load_favorites() { return favorites_manager::load_raw(); }

bool is_favorite(const QString& package_id) {
    const QList<FavoriteApp> favorites = favorites_manager::load_raw();
    for (const FavoriteApp& favorite : favorites) {
        if (favorite.package_id == package_id) return true;
    }
    return false;
}

bool add_favorite(const FavoriteApp& favorite) {
    QList<FavoriteApp> favorites = favorites_manager::load_raw();
    for (const FavoriteApp& stored : favorites) {
        if (stored.package_id == favorite.package_id) return true;
    }
    favorites.append(favorite);
    if (!favorites_manager::save_raw(favorites)) return false;
    module_logger().info("Aggiunta '%s' ai preferiti", favorite.name);
    return true;
}

bool remove_favorite(const QString& package_id) {
    const QList<FavoriteApp> favorites = favorites_manager::load_raw();
    QList<FavoriteApp> kept;
    for (const FavoriteApp& favorite : favorites) {
        if (favorite.package_id != package_id) kept.append(favorite);
    }
    if (kept.size() == favorites.size()) return true;
    if (!favorites_manager::save_raw(kept)) return false;
    module_logger().info("Rimosso il pacchetto '%s' dai preferiti", package_id);
    return true;
}

void export_favorites(const QString& path) {
    const QList<FavoriteApp> favorites = favorites_manager::load_raw();
    const QByteArray bytes = favorites_manager::serialize(favorites);
    // Written beside the target and renamed over it once complete, so a failed export
    // never leaves a truncated file where the user's old one was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw OsError(file_error_text(file, path));
    if (file.write(bytes) != bytes.size()) {
        const QString text = file_error_text(file, path);
        file.cancelWriting();
        throw OsError(text);
    }
    if (!file.commit()) throw OsError(file_error_text(file, path));
    module_logger().info("Esportati %d preferiti in %s", favorites.size(), path);
}

int import_favorites(const QString& path) {
    // The file is read whole into memory: a larger one than any list of favourites is
    // refused before it is opened.
    if (const QFileInfo info(path); info.size() > kMaxImportFileBytes) {
        throw OsError(QStringLiteral("File too large (more than %1 MB): '%2'")
                          .arg(kMaxImportFileBytes / (1024 * 1024))
                          .arg(file_io::native(path)));
    }
    QString read_error;
    const std::optional<QByteArray> bytes = file_io::read_all(path, &read_error, kWording);
    if (!bytes) throw OsError(read_error);

    QString parse_error;
    const std::optional<json::Value> document = json::parse(*bytes, &parse_error);
    if (!document) throw FavoritesFormatError(parse_error);
    const QList<FavoriteApp> imported = favorites_manager::parse_entries(*document);

    QList<FavoriteApp> favorites = favorites_manager::load_raw();
    QSet<QString> known;
    for (const FavoriteApp& favorite : favorites) known.insert(favorite.package_id);
    int added = 0;
    for (const FavoriteApp& favorite : imported) {
        // An identifier that a package manager would read as an option, or that holds
        // control characters or blanks, names no package: it never enters the store.
        if (!is_plain_package_id(favorite.package_id)) {
            module_logger().warning("Preferito importato ignorato, identificativo non valido: %s", log_quoted(favorite.package_id));
            continue;
        }
        if (known.contains(favorite.package_id)) continue;
        favorites.append(favorite);
        known.insert(favorite.package_id);
        ++added;
    }
    if (added > 0) {
        QString save_error;
        if (!favorites_manager::save_store(favorites, &save_error)) throw OsError(save_error);
        module_logger().info("Importati %d nuovi preferiti da %s", added, path);
    }
    return added;
}

}  // namespace keelgate
