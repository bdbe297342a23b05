#include "core/favorites_manager.h"

#include "core/logger.h"
#include "utils/errors.h"
#include "utils/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <filesystem>
#include <system_error>

namespace keelgate {

namespace {

Logger& module_logger() {
    static Logger& instance = get_logger(QStringLiteral("core.favorites_manager"));
    return instance;
}

const QString kStoreName = QStringLiteral("favorites.json");

std::filesystem::path fs_path(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

QString file_error_text(const QFileDevice& file, const QString& path) {
    return QStringLiteral("%1: '%2'").arg(file.errorString(), QDir::toNativeSeparators(path));
}

// A value counts as empty when it is absent, null, false, zero, "", [] or {}.
bool is_empty(const json::Value* value) {
    if (value == nullptr) return true;
    switch (value->kind()) {
    case json::Value::Kind::Null: return true;
    case json::Value::Kind::Bool: return !value->as_bool();
    case json::Value::Kind::Number: return value->number_text().toDouble() == 0.0;
    case json::Value::Kind::String: return value->as_string().isEmpty();
    case json::Value::Kind::Array: return value->elements().isEmpty();
    case json::Value::Kind::Object: return value->members().isEmpty();
    }
    return true;
}

// A string as it is; an integer as its digits; anything else in its compact JSON form.
QString text_of(const json::Value& value) {
    if (value.is_string()) return value.as_string();
    if (value.is_number() && value.is_integer()) return value.number_text();
    return QString::fromUtf8(json::write_compact_ascii(value));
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.readable = false;
        read.error = file_error_text(file, path);
        return read;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.readable = false;
        read.error = file_error_text(file, path);
        return read;
    }
    QString parse_error;
    const std::optional<json::Value> document = json::parse(bytes, &parse_error);
    if (!document) {
        read.readable = false;
        read.error = parse_error;
        return read;
    }
    read.favorites = favorites_manager::_parse_entries(*document);
    return read;
}

// The first free name of "favorites.json.bad", "favorites.json.bad.2", ...
QString free_bad_path(const QString& path) {
    const QString base = path + QStringLiteral(".bad");
    if (!QFileInfo::exists(base)) return base;
    for (int n = 2;; ++n) {
        const QString candidate = base + QLatin1Char('.') + QString::number(n);
        if (!QFileInfo::exists(candidate)) return candidate;
    }
}

// Writes the list over the store; on failure logs the warning and fills *error.
bool save_store(const QList<FavoriteApp>& favorites, QString* error) {
    const QString path = favorites_manager::_favorites_file_path();
    QString tmp_path = path;
    tmp_path.chop(5);  // ".json"
    tmp_path += QStringLiteral(".tmp");

    auto fail = [&](const QString& text) {
        module_logger().warning("Impossibile salvare i preferiti: %s", text);
        if (error) *error = text;
        return false;
    };

    // A store that is there but cannot be read is kept before it is replaced.
    const StoreRead current = read_store(path);
    if (current.exists && !current.readable) {
        const QString bad_path = free_bad_path(path);
        QFile original(path);
        if (!original.copy(bad_path)) return fail(file_error_text(original, bad_path));
        module_logger().warning("File preferiti non leggibile conservato come %s", QDir::toNativeSeparators(bad_path));
    }

    QFile tmp(tmp_path);
    if (!tmp.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(file_error_text(tmp, tmp_path));
    const QByteArray bytes = favorites_manager::_serialize(favorites);
    bool written = tmp.write(bytes) == bytes.size() && tmp.flush();
    QString write_error = written ? QString() : file_error_text(tmp, tmp_path);
    tmp.close();
    if (written && tmp.error() != QFileDevice::NoError) {
        written = false;
        write_error = file_error_text(tmp, tmp_path);
    }
    if (!written) {
        QFile::remove(tmp_path);
        return fail(write_error);
    }

    std::error_code ec;
    std::filesystem::rename(fs_path(tmp_path), fs_path(path), ec);
    if (ec) {
        QFile::remove(tmp_path);
        return fail(QStringLiteral("%1: '%2' -> '%3'")
                        .arg(QString::fromLocal8Bit(ec.message().c_str()), QDir::toNativeSeparators(tmp_path),
                             QDir::toNativeSeparators(path)));
    }
    return true;
}

}  // namespace

namespace favorites_manager {

QString _favorites_file_path() { return QDir(get_app_data_dir()).filePath(kStoreName); }

QList<FavoriteApp> _parse_entries(const json::Value& raw) {
    QList<FavoriteApp> favorites;
    if (!raw.is_array()) return favorites;
    for (const json::Value& element : raw.elements()) {
        if (!element.is_object()) continue;
        const json::Value* name = element.find(QStringLiteral("name"));
        const json::Value* package_id = element.find(QStringLiteral("package_id"));
        const json::Value* source = element.find(QStringLiteral("source"));
        if (is_empty(name) || is_empty(package_id) || is_empty(source)) continue;
        const json::Value* description = element.find(QStringLiteral("description"));
        favorites.append(FavoriteApp{text_of(*name), text_of(*package_id), text_of(*source),
                                     is_empty(description) ? QString() : text_of(*description)});
    }
    return favorites;
}

QList<FavoriteApp> _load_raw() {
    const QString path = _favorites_file_path();
    StoreRead read = read_store(path);
    if (!read.readable) {
        module_logger().warning("File preferiti non leggibile (%s)", read.error);
        return {};
    }
    return std::move(read.favorites);
}

bool _save_raw(const QList<FavoriteApp>& favorites) { return save_store(favorites, nullptr); }

QByteArray _serialize(const QList<FavoriteApp>& favorites) {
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

}  // namespace favorites_manager

QList<FavoriteApp> load_favorites() { return favorites_manager::_load_raw(); }

bool is_favorite(const QString& package_id) {
    const QList<FavoriteApp> favorites = favorites_manager::_load_raw();
    for (const FavoriteApp& favorite : favorites) {
        if (favorite.package_id == package_id) return true;
    }
    return false;
}

bool add_favorite(const FavoriteApp& favorite) {
    QList<FavoriteApp> favorites = favorites_manager::_load_raw();
    for (const FavoriteApp& stored : favorites) {
        if (stored.package_id == favorite.package_id) return true;
    }
    favorites.append(favorite);
    if (!favorites_manager::_save_raw(favorites)) return false;
    module_logger().info("Aggiunta '%s' ai preferiti", favorite.name);
    return true;
}

bool remove_favorite(const QString& package_id) {
    const QList<FavoriteApp> favorites = favorites_manager::_load_raw();
    QList<FavoriteApp> kept;
    for (const FavoriteApp& favorite : favorites) {
        if (favorite.package_id != package_id) kept.append(favorite);
    }
    if (kept.size() == favorites.size()) return true;
    if (!favorites_manager::_save_raw(kept)) return false;
    module_logger().info("Rimosso il pacchetto '%s' dai preferiti", package_id);
    return true;
}

void export_favorites(const QString& path) {
    const QList<FavoriteApp> favorites = favorites_manager::_load_raw();
    const QByteArray bytes = favorites_manager::_serialize(favorites);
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw OsError(file_error_text(file, path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) throw OsError(file_error_text(file, path));
    file.close();

    QString parse_error;
    const std::optional<json::Value> document = json::parse(bytes, &parse_error);
    if (!document) throw FavoritesFormatError(parse_error);
    const QList<FavoriteApp> imported = favorites_manager::_parse_entries(*document);

    QList<FavoriteApp> favorites = favorites_manager::_load_raw();
    QSet<QString> known;
    for (const FavoriteApp& favorite : favorites) known.insert(favorite.package_id);
    int added = 0;
    for (const FavoriteApp& favorite : imported) {
        if (known.contains(favorite.package_id)) continue;
        favorites.append(favorite);
        known.insert(favorite.package_id);
        ++added;
    }
    if (added > 0) {
        QString save_error;
        if (!save_store(favorites, &save_error)) throw OsError(save_error);
        module_logger().info("Importati %d nuovi preferiti da %s", added, path);
    }
    return added;
}

}  // namespace keelgate
