#pragma once
// The user's favourite packages, kept in "favorites.json" in the data folder.
// No state in memory: every operation reads the file again and every change writes it
// whole (through a temporary file of its own and a rename). A store that exists but
// cannot be read is treated as empty, and before a change replaces it the old file is
// kept beside it as "favorites.json.bad" (replacing an older copy), so nothing the user
// had is lost; when the copy cannot be made, the change is not saved.

#include <QList>
#include <QString>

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

// The stored favourites in store order; a missing, unreadable or malformed store gives
// an empty list (the last two with a warning). An entry without a name, identifier or
// source is left out; so is one whose name, identifier or source is a value of another
// kind than text (a number, a list), with a warning. Throws OsError only when the data
// folder cannot be created.
QList<FavoriteApp> load_favorites();

bool is_favorite(const QString& package_id);

// Appends the favourite unless one with its identifier is stored. Returns true when the
// store holds it afterwards (already there, or saved); false when the save failed.
bool add_favorite(const FavoriteApp& favorite);

// Removes every favourite with this identifier. Returns true when the store no longer
// holds it (nothing to remove, or saved); false when the save failed.
bool remove_favorite(const QString& package_id);

// Writes the stored favourites to `path` in the store's layout, through a temporary file
// in the target folder that replaces `path` only once it is complete.
// Throws OsError when the file cannot be written.
void export_favorites(const QString& path);

// The largest file that import_favorites reads (10 MB, room for tens of thousands of
// favourites): a larger one is refused with an OsError before anything of it is read,
// and the store is unchanged.
inline constexpr qint64 kMaxImportFileBytes = 10 * 1024 * 1024;

// Adds the entries of the file at `path` whose identifiers are not stored yet (the first
// of several with one identifier wins) and returns how many were added. Entries are read
// as load_favorites reads the store; one whose identifier is no plain package identifier
// (see is_plain_package_id) is left out with a warning as well.
// Throws OsError when the file cannot be read or the store cannot be saved, and
// FavoritesFormatError when the file is not UTF-8 JSON; the store is then unchanged.
int import_favorites(const QString& path);

}  // namespace keelgate
