// The favourite packages: "favorites.json" read and written, its import and export, and the
// list in memory with its order by name.

#include "core/favorites_manager.h"
#include "core/favorites_manager_internal.h"

#include "core/logger.h"
#include "core/package_ids.h"
#include "utils/errors.h"
#include "utils/file_io.h"
#include "utils/json.h"
#include "utils/paths.h"
#include "utils/text.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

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
    FavoritesFileState state = FavoritesFileState::Absent;
    QString error;
};

StoreRead read_store(const QString& path) {
    StoreRead read;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return read;
    const std::optional<QByteArray> bytes = file_io::read_all(path, &read.error, kWording);
    if (!bytes) {
        read.state = FavoritesFileState::Unreadable;
        return read;
    }
    const std::optional<json::Value> document = json::parse(*bytes, &read.error);
    if (!document) {
        read.state = FavoritesFileState::Malformed;
        return read;
    }
    read.state = FavoritesFileState::Read;
    read.favorites = favorites_manager::parse_entries(*document);
    return read;
}

// Writes the list over the store (through a temporary file of its own,
// "favorites_a1B2c3.tmp"); on failure logs the warning and fills *error.
bool save_store(const QList<FavoriteApp>& favorites, QString* error) {
    auto fail = [&](const QString& text) {
        module_logger().warning("Impossibile salvare i preferiti: %s", text);
        if (error) *error = text;
        return false;
    };
    QString path;
    try {
        path = favorites_manager::favorites_file_path();
    } catch (const OsError& e) {
        return fail(e.message());
    }

    // A store that is there but cannot be read is never replaced: the user's favourites
    // may be in it. A malformed one is kept as "favorites.json.bad" (replacing an older
    // copy) before it is replaced; when it cannot be kept, nothing is saved.
    const StoreRead current = read_store(path);
    if (current.state == FavoritesFileState::Unreadable) return fail(current.error);
    if (current.state == FavoritesFileState::Malformed) {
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

}  // namespace

QString favorites_file_path() { return QDir(get_app_data_dir()).filePath(kStoreName); }

}  // namespace favorites_manager

QList<FavoriteApp> load_favorites(FavoritesFileState* state, QString* error) {
    favorites_manager::StoreRead read = favorites_manager::read_store(favorites_manager::favorites_file_path());
    if (state) *state = read.state;
    if (error) *error = read.error;
    if (read.state == FavoritesFileState::Malformed || read.state == FavoritesFileState::Unreadable) {
        module_logger().warning("File preferiti non leggibile (%s)", read.error);
        return {};
    }
    return std::move(read.favorites);
}

bool save_favorites(const QList<FavoriteApp>& favorites, QString* error) {
    return favorites_manager::save_store(favorites, error);
}

std::optional<QString> set_aside_malformed_favorites(QString* error) {
    QString path;
    try {
        path = favorites_manager::favorites_file_path();
    } catch (const OsError& e) {
        if (error) *error = e.message();
        return std::nullopt;
    }
    if (favorites_manager::read_store(path).state != FavoritesFileState::Malformed) return std::nullopt;
    if (!favorites_manager::save_store({}, error)) return std::nullopt;
    return file_io::native(file_io::bad_copy_path(path));
}

void export_favorites(const QList<FavoriteApp>& favorites, const QString& path) {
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
    module_logger().info("Esportati %d preferiti in %s", favorites.size(), file_io::native(path));
}

QList<FavoriteApp> read_favorites_import(const QString& path) {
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
    QList<FavoriteApp> entries = favorites_manager::parse_entries(*document);
    // An identifier that a package manager would read as an option, or that holds
    // control characters or blanks, names no package: it never enters the store.
    entries.removeIf([](const FavoriteApp& favorite) {
        if (is_plain_package_id(favorite.package_id)) return false;
        module_logger().warning("Preferito importato ignorato, identificativo non valido: %s", log_quoted(favorite.package_id));
        return true;
    });
    return entries;
}

// ---- the list in memory ----

namespace {

QString sort_key(const FavoriteApp& favorite) { return text::lower(favorite.name); }

}  // namespace

Favorites::Favorites(QList<FavoriteApp> stored) : list_(std::move(stored)) {
    numbers_.reserve(list_.size());
    ids_.reserve(list_.size());
    for (const FavoriteApp& favorite : std::as_const(list_)) {
        ids_.insert(favorite.package_id, next_number_);
        numbers_.append(next_number_++);
    }
    // Each name is lowered once, then the positions are sorted; equal names keep store order.
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(list_.size());
    for (qsizetype i = 0; i < list_.size(); ++i) keys.append({sort_key(list_.at(i)), i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return text::less_code_points(a.first, b.first); });
    by_name_.reserve(list_.size());
    by_name_keys_.reserve(list_.size());
    for (auto& key : keys) {
        by_name_.append(list_.at(key.second));
        by_name_keys_.append(std::move(key.first));
    }
}

qsizetype Favorites::by_name_position(const QString& key) const {
    return std::upper_bound(by_name_keys_.cbegin(), by_name_keys_.cend(), key, text::less_code_points) - by_name_keys_.cbegin();
}

void Favorites::insert_by_name(const FavoriteApp& favorite) {
    QString key = sort_key(favorite);
    const qsizetype at = by_name_position(key);
    by_name_.insert(at, favorite);
    by_name_keys_.insert(at, std::move(key));
}

void Favorites::append(const FavoriteApp& favorite) {
    list_.append(favorite);
    numbers_.append(next_number_);
    ids_.insert(favorite.package_id, next_number_++);
}

bool Favorites::add(const FavoriteApp& favorite) {
    if (contains(favorite.package_id)) return false;
    append(favorite);
    insert_by_name(favorite);
    module_logger().info("Aggiunta '%s' ai preferiti", favorite.name);
    return true;
}

bool Favorites::remove(const QString& package_id) {
    QList<quint64> numbers = ids_.values(package_id);
    if (numbers.isEmpty()) return false;
    ids_.remove(package_id);
    std::sort(numbers.begin(), numbers.end());
    // The entries' places in store order, and the names they are sorted by.
    QList<qsizetype> stored;
    QStringList keys;
    for (const quint64 number : std::as_const(numbers)) {
        const qsizetype at = std::lower_bound(numbers_.cbegin(), numbers_.cend(), number) - numbers_.cbegin();
        stored.append(at);
        const QString key = sort_key(list_.at(at));
        if (!keys.contains(key)) keys.append(key);
    }
    // In the list by name, each of those names is a run of equal keys: the entries of the
    // identifier are looked for there only.
    QList<qsizetype> named;
    for (const QString& key : std::as_const(keys)) {
        const auto range = std::equal_range(by_name_keys_.cbegin(), by_name_keys_.cend(), key, text::less_code_points);
        for (qsizetype i = range.first - by_name_keys_.cbegin(); i < range.second - by_name_keys_.cbegin(); ++i) {
            if (by_name_.at(i).package_id == package_id) named.append(i);
        }
    }
    std::sort(named.begin(), named.end());
    // From the back, so that the places still to go stay where they are.
    for (qsizetype i = named.size() - 1; i >= 0; --i) {
        by_name_.remove(named.at(i));
        by_name_keys_.remove(named.at(i));
    }
    for (qsizetype i = stored.size() - 1; i >= 0; --i) {
        list_.remove(stored.at(i));
        numbers_.remove(stored.at(i));
    }
    module_logger().info("Rimosso il pacchetto '%s' dai preferiti", package_id);
    return true;
}

int Favorites::add_imported(const QList<FavoriteApp>& imported, const QString& from, QList<FavoriteApp>* added_entries) {
    QList<FavoriteApp> added;
    for (const FavoriteApp& favorite : imported) {
        if (contains(favorite.package_id)) continue;
        append(favorite);
        added.append(favorite);
    }
    if (added_entries) *added_entries = added;
    if (added.isEmpty()) return 0;
    if (added.size() == 1) {
        insert_by_name(added.first());
    } else {
        // The new entries sorted among themselves, then merged after equal names already
        // there: one pass over the list, however many were imported.
        const Favorites incoming(added);
        QList<FavoriteApp> merged;
        QList<QString> merged_keys;
        merged.reserve(by_name_.size() + incoming.by_name_.size());
        merged_keys.reserve(merged.capacity());
        qsizetype a = 0;
        qsizetype b = 0;
        while (a < by_name_.size() || b < incoming.by_name_.size()) {
            const bool take_new = a == by_name_.size() ||
                                  (b < incoming.by_name_.size() &&
                                   text::less_code_points(incoming.by_name_keys_.at(b), by_name_keys_.at(a)));
            if (take_new) {
                merged.append(incoming.by_name_.at(b));
                merged_keys.append(incoming.by_name_keys_.at(b++));
            } else {
                merged.append(by_name_.at(a));
                merged_keys.append(by_name_keys_.at(a++));
            }
        }
        by_name_ = std::move(merged);
        by_name_keys_ = std::move(merged_keys);
    }
    module_logger().info("Importati %d nuovi preferiti da %s", added.size(), file_io::native(from));
    return static_cast<int>(added.size());
}

}  // namespace keelgate
