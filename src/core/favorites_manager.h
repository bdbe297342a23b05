#pragma once
// The user's favourite packages: the file "favorites.json" in the data folder, its
// import and export files, and the list in memory with its rules.
//
// The program reads the file once and keeps the list in memory (Favorites); each change
// is written whole through save_favorites (a temporary file of its own and a rename).
// A store that is there but holds no JSON is kept beside it as "favorites.json.bad"
// (replacing an older copy) before a save replaces it; a store that cannot be read at
// all (its permissions, a lock, a folder in its place) is never replaced.

#include <QList>
#include <QMultiHash>
#include <QString>

#include <optional>
#include <stdexcept>

namespace keelgate {

struct FavoriteApp {
    QString name;
    QString package_id;  // the identity of a favourite (exact, letter case included)
    QString source;      // "winget", "chocolatey"
    QString description;

    bool operator==(const FavoriteApp& other) const = default;
};

// The content of a file to import is not UTF-8 JSON (malformed, a byte-order mark,
// bytes that are not UTF-8). what() is the parser's message in UTF-8.
class FavoritesFormatError : public std::runtime_error {
public:
    explicit FavoritesFormatError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// What a load found where the store belongs.
enum class FavoritesFileState {
    Absent,      // no file: no favourites
    Read,        // the file's favourites
    Malformed,   // read, but no JSON (or a byte-order mark, or bytes that are not UTF-8)
    Unreadable,  // there, but it could not be read: nothing may replace it
};

// The stored favourites in store order; a missing, malformed or unreadable store gives
// an empty list (the last two with the warning "File preferiti non leggibile (%s)").
// An entry without a name, identifier or source is left out; so is one whose name,
// identifier or source is a value of another kind than text (a number, a list), with a
// warning. `state` and `error` (the failure's text), when given, tell what was found.
// Throws OsError only when the data folder cannot be created.
QList<FavoriteApp> load_favorites(FavoritesFileState* state = nullptr, QString* error = nullptr);

// Writes the list over the store, in the store's layout. A store that is there but
// cannot be read is left as it is; a malformed one is kept as "favorites.json.bad"
// first (when that copy cannot be made, nothing is written). Returns false, with the
// warning "Impossibile salvare i preferiti: %s" logged and the text in *error, when the
// list was not stored. Never throws.
bool save_favorites(const QList<FavoriteApp>& favorites, QString* error = nullptr);

// Keeps a malformed store (one that load_favorites found Malformed) as
// "favorites.json.bad" and replaces it with an empty list, so that the next start reads
// the store again without a fault. The copy's path, in native separators. Absent when
// the store is not malformed (any more), or, with the warning of save_favorites logged
// and the text in *error, when the copy or the write failed.
std::optional<QString> set_aside_malformed_favorites(QString* error = nullptr);

// Writes the list to `path` in the store's layout, through a temporary file in the
// target folder that replaces `path` only once it is complete; logs "Esportati %d
// preferiti in %s". Throws OsError when the file cannot be written.
void export_favorites(const QList<FavoriteApp>& favorites, const QString& path);

// The largest file that read_favorites_import reads (10 MB, room for tens of thousands
// of favourites): a larger one is refused with an OsError before anything of it is read.
inline constexpr qint64 kMaxImportFileBytes = 10 * 1024 * 1024;

// The entries of a file to import, in file order, read as load_favorites reads the
// store; one whose identifier is no plain package identifier (see is_plain_package_id)
// is left out with a warning as well. Throws OsError when the file cannot be read and
// FavoritesFormatError when it is not UTF-8 JSON. A document that is no array gives none.
QList<FavoriteApp> read_favorites_import(const QString& path);

// The favourites in memory: the store's list in store order, where each identifier's
// entries stand, and the list by name, so that asking for one, adding and removing find
// their places by lookup and binary search, never by walking the list, and showing them
// sorted costs no sort. A plain value; any thread.
class Favorites {
public:
    Favorites() = default;
    explicit Favorites(QList<FavoriteApp> stored);

    // Store order, as the file holds them.
    const QList<FavoriteApp>& list() const { return list_; }
    // By name in lower case, compared code point by code point; equal names in store order.
    const QList<FavoriteApp>& by_name() const { return by_name_; }
    qsizetype size() const { return list_.size(); }
    bool contains(const QString& package_id) const { return ids_.contains(package_id); }

    // Appends the favourite unless one with its identifier is stored (then nothing
    // changes, even when its name or source differ). Logs "Aggiunta '%s' ai preferiti".
    // Returns whether it was added.
    bool add(const FavoriteApp& favorite);
    // Drops every favourite with this identifier, whatever its source. Logs "Rimosso il
    // pacchetto '%s' dai preferiti". Returns whether any was dropped.
    bool remove(const QString& package_id);
    // Appends the imported entries whose identifiers are not stored yet, in their order
    // (the first of several with one identifier wins); logs "Importati %d nuovi
    // preferiti da %s" with `from` when any was added. Returns how many were added;
    // `added`, when given, gets them in their order.
    int add_imported(const QList<FavoriteApp>& imported, const QString& from, QList<FavoriteApp>* added = nullptr);

private:
    // Where a favourite of this sort key goes in by_name_: after every equal key.
    qsizetype by_name_position(const QString& key) const;
    void insert_by_name(const FavoriteApp& favorite);
    void append(const FavoriteApp& favorite);

    QList<FavoriteApp> list_;
    // The entries' numbers, in the order of list_: they only grow, so an entry's place in
    // list_ is found by binary search.
    QList<quint64> numbers_;
    quint64 next_number_ = 0;
    QMultiHash<QString, quint64> ids_;  // identifier -> the numbers of the entries that carry it
    QList<FavoriteApp> by_name_;
    QList<QString> by_name_keys_;  // the lower-case names of by_name_, in its order
};

}  // namespace keelgate

// Moved in memory as bytes when a long list closes a gap.
Q_DECLARE_TYPEINFO(keelgate::FavoriteApp, Q_RELOCATABLE_TYPE);
