#pragma once
// The user's favourites as the program keeps them: read once from "favorites.json" in
// the background, then held in memory, so that the Favorites list, every card's menu and
// the favourite toggle never wait for the file. Each change is applied in memory at once
// and written in the background: one writer at a time, which always ends with the latest
// list (changes made while it writes are written right after, together).
//
// The writer keeps a copy of its own of the list in store order, made in the background
// with the read, and is handed each change rather than the list: a change costs the
// window the same whether the list holds ten favourites or tens of thousands, also while
// a write of the whole list runs.
//
// Before the file has been read, a change waits for the read. While the file cannot be
// read (its permissions, a lock, a folder in its place), a change reads it again first,
// and is dropped with a warning when it still cannot: nothing ever replaces a file that
// could not be read. A malformed file reads as no favourites: the read keeps it as
// "favorites.json.bad" and replaces it with an empty list (see
// set_aside_malformed_favorites), and file_set_aside() tells where the copy is.
//
// The program state owns the one instance (ProgramState::favorites()). GUI thread only.

#include "core/favorites_manager.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace keelgate {

class FavoritesState : public QObject {
    Q_OBJECT
public:
    explicit FavoritesState(QObject* parent = nullptr);

    // Reads the file in the background; once read, the list in memory is what it holds
    // and changed() follows. A read under way is joined. The program reads it once, at
    // its start; reading it again (tests) drops what memory held.
    void load();
    // load(), unless the file has been read or a read is under way.
    void ensure_loaded();
    // A read has ended: the favourites are known, or the file could not be read.
    bool is_loaded() const { return status_ == Status::Ready || status_ == Status::Unreadable; }
    bool is_loading() const { return status_ == Status::Loading; }

    const Favorites& favorites() const { return favorites_; }
    bool contains(const QString& package_id) const { return favorites_.contains(package_id); }

    // Adds the favourite (unless its identifier is stored) or removes every favourite of
    // the identifier, then saves in the background; changed() follows a change.
    void add(const FavoriteApp& favorite);
    void remove(const QString& package_id);

    // Reads the file at `path` in the background and adds its new entries (see
    // Favorites::add_imported), then saves. `done` gets the number added, or absent and
    // the failure's text (the file could not be read or is not UTF-8 JSON, or the
    // favourites file cannot be read); it is called on the GUI thread, only while
    // `context` lives.
    using ImportDone = std::function<void(std::optional<int> added, const QString& error)>;
    void import_file(const QString& path, QObject* context, ImportDone done);
    // Writes the favourites, as memory holds them, to `path` in the background (an
    // unreadable favourites file exports none). `done` gets absent, or the failure's
    // text; called as import_file's.
    using ExportDone = std::function<void(const std::optional<QString>& error)>;
    void export_file(const QString& path, QObject* context, ExportDone done);

    // What a read found (the background read's result), with the writer's copy of the list.
    struct LoadOutcome {
        Favorites favorites;
        QList<FavoriteApp> stored;
        FavoritesFileState state = FavoritesFileState::Absent;
        QString error;
        // A malformed file's copy, when the read kept one.
        std::optional<QString> set_aside_copy;
    };

Q_SIGNALS:
    // The list in memory changed (a read ended, an addition, a removal, an import).
    void changed();
    // The read found a malformed file and kept it at `copy_path` (native separators);
    // the list starts empty. Emitted right after the changed() of that read.
    void file_set_aside(const QString& copy_path);

private:
    // The tests and the benchmarks wait for the writer through it (they define it).
    friend struct FavoritesStateProbe;

    enum class Status { Unknown, Loading, Ready, Unreadable };
    struct SaveQueue;
    struct Change;

    void on_loaded(LoadOutcome outcome);
    // Runs `step` once the file is read: at once when it is, else after the next read
    // (started now when none runs; the file is read again when it could not be read).
    void when_loaded(std::function<void()> step);
    // Runs `apply` once the favourites are known; when the file cannot be read, logs that
    // the change is dropped and runs `refused` with the reason instead.
    void when_readable(std::function<void()> apply, std::function<void(const QString& error)> refused = {});
    // Hands the change to the writer, which starts unless it runs.
    void save(Change change);
    // A save is being written or waits to be.
    bool is_saving() const;

    Status status_ = Status::Unknown;
    QString unreadable_error_;
    Favorites favorites_;
    QList<std::function<void()>> after_load_;
    std::shared_ptr<SaveQueue> save_queue_;
};

}  // namespace keelgate
