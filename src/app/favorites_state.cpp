// The favourites in memory: the background read, the changes, the one writer, the import
// and export in the background.

#include "app/favorites_state.h"

#include "app/workers.h"
#include "core/exception_hooks.h"
#include "core/logger.h"
#include "utils/errors.h"

#include <QMutex>
#include <QMutexLocker>

#include <exception>
#include <utility>

namespace keelgate {

namespace {

Logger& log() { return get_logger(QStringLiteral("ui.favorites_state")); }

FavoritesState::LoadOutcome read_favorites() {
    FavoritesState::LoadOutcome outcome;
    try {
        QList<FavoriteApp> stored = load_favorites(&outcome.state, &outcome.error);
        // The writer's copy, apart from the one in memory: changing either never copies
        // the other.
        outcome.stored = stored;
        outcome.stored.detach();
        outcome.favorites = Favorites(std::move(stored));
        // A malformed file is kept aside at once, so that the user can be told where it
        // is and the next start reads the file again.
        if (outcome.state == FavoritesFileState::Malformed) outcome.set_aside_copy = set_aside_malformed_favorites();
    } catch (const OsError& e) {
        // The data folder cannot be made: nothing may be written there either.
        outcome.state = FavoritesFileState::Unreadable;
        outcome.error = e.message();
    }
    return outcome;
}

struct ImportOutcome {
    QList<FavoriteApp> entries;
    std::optional<QString> error;
};

}  // namespace

// One change of the list in store order: the favourites of an identifier dropped, or
// entries appended.
struct FavoritesState::Change {
    std::optional<QString> remove;
    QList<FavoriteApp> append;
};

// What the writer is to write next, handed over from the GUI thread: the changes since
// the last write, after the list of a new read when there is one. The writer job runs
// while `writing` is set and ends only once it found nothing left to write, so a change
// handed over while it runs is written by it, and at most one writer runs. `stored` is
// the writer's own list, touched only by the writer job while `writing` is set.
struct FavoritesState::SaveQueue {
    QMutex mutex;
    std::optional<QList<FavoriteApp>> replace;
    QList<Change> changes;
    bool writing = false;
    QList<FavoriteApp> stored;
};

namespace {

// The writer's loop, on its job's thread: applies the changes handed over to its list
// and writes it, until nothing is waiting.
template <class Queue>
void write_queued(Queue& queue) {
    for (;;) {
        decltype(queue.changes) changes;
        {
            QMutexLocker lock(&queue.mutex);
            if (queue.changes.isEmpty()) {
                queue.writing = false;
                return;
            }
            if (queue.replace) queue.stored = *std::exchange(queue.replace, std::nullopt);
            changes = std::exchange(queue.changes, {});
        }
        QList<FavoriteApp>& favorites = queue.stored;
        for (const auto& change : std::as_const(changes)) {
            if (change.remove) {
                favorites.removeIf([&](const FavoriteApp& favorite) { return favorite.package_id == *change.remove; });
            }
            favorites.append(change.append);
        }
        // A failure is logged there; anything unforeseen is logged here, and the loop goes
        // on, so that the writer always ends by clearing `writing`.
        try {
            save_favorites(favorites);
        } catch (...) {
            log().warning("Impossibile salvare i preferiti: %s", exception_message(std::current_exception()));
        }
    }
}

}  // namespace

FavoritesState::FavoritesState(QObject* parent) : QObject(parent), save_queue_(std::make_shared<SaveQueue>()) {}

void FavoritesState::load() {
    if (status_ == Status::Loading) return;
    status_ = Status::Loading;
    run_in_background(
        this, [] { return read_favorites(); }, [this](LoadOutcome outcome) { on_loaded(std::move(outcome)); },
        [this](const QString& message) {
            on_loaded(LoadOutcome{.favorites = {}, .state = FavoritesFileState::Unreadable, .error = message});
        });
}

void FavoritesState::on_loaded(LoadOutcome outcome) {
    const bool readable = outcome.state != FavoritesFileState::Unreadable;
    status_ = readable ? Status::Ready : Status::Unreadable;
    unreadable_error_ = readable ? QString() : outcome.error;
    favorites_ = std::move(outcome.favorites);
    {
        // What memory held before is dropped: so are its changes not written yet.
        QMutexLocker lock(&save_queue_->mutex);
        save_queue_->replace = std::move(outcome.stored);
        save_queue_->changes.clear();
    }
    Q_EMIT changed();
    if (outcome.set_aside_copy) Q_EMIT file_set_aside(*outcome.set_aside_copy);
    const QList<std::function<void()>> steps = std::exchange(after_load_, {});
    for (const std::function<void()>& step : steps) step();
}

void FavoritesState::ensure_loaded() {
    if (status_ == Status::Unknown) load();
}

void FavoritesState::when_loaded(std::function<void()> step) {
    if (status_ == Status::Ready) {
        step();
        return;
    }
    after_load_.append(std::move(step));
    load();
}

void FavoritesState::when_readable(std::function<void()> apply, std::function<void(const QString&)> refused) {
    when_loaded([this, apply = std::move(apply), refused = std::move(refused)] {
        if (status_ == Status::Ready) {
            apply();
            return;
        }
        log().warning("Modifica dei preferiti non salvata, il file dei preferiti non è leggibile: %s", unreadable_error_);
        if (refused) refused(unreadable_error_);
    });
}

void FavoritesState::add(const FavoriteApp& favorite) {
    when_readable([this, favorite] {
        if (!favorites_.add(favorite)) return;
        save(Change{.remove = std::nullopt, .append = {favorite}});
        Q_EMIT changed();
    });
}

void FavoritesState::remove(const QString& package_id) {
    when_readable([this, package_id] {
        if (!favorites_.remove(package_id)) return;
        save(Change{.remove = package_id, .append = {}});
        Q_EMIT changed();
    });
}

void FavoritesState::save(Change change) {
    bool start = false;
    {
        QMutexLocker lock(&save_queue_->mutex);
        save_queue_->changes.append(std::move(change));
        start = !std::exchange(save_queue_->writing, true);
    }
    if (!start) return;
    // Nothing comes back: a failed write is logged by the writer.
    run_in_background(
        this, [queue = save_queue_] { write_queued(*queue); }, [] {}, [](const QString&) {});
}

bool FavoritesState::is_saving() const {
    QMutexLocker lock(&save_queue_->mutex);
    return save_queue_->writing;
}

void FavoritesState::import_file(const QString& path, QObject* context, ImportDone done) {
    const QPointer<QObject> guard(context);
    run_in_background(
        this,
        [path] {
            ImportOutcome outcome;
            try {
                outcome.entries = read_favorites_import(path);
            } catch (const OsError& e) {
                outcome.error = e.message();
            } catch (const FavoritesFormatError& e) {
                outcome.error = e.message();
            }
            return outcome;
        },
        [this, path, guard, done](const ImportOutcome& outcome) {
            if (outcome.error) {
                if (guard) done(std::nullopt, *outcome.error);
                return;
            }
            when_readable(
                [this, entries = outcome.entries, path, guard, done] {
                    QList<FavoriteApp> appended;
                    const int added = favorites_.add_imported(entries, path, &appended);
                    if (added > 0) {
                        save(Change{.remove = std::nullopt, .append = std::move(appended)});
                        Q_EMIT changed();
                    }
                    if (guard) done(added, QString());
                },
                [guard, done](const QString& error) {
                    if (guard) done(std::nullopt, error);
                });
        },
        [guard, done](const QString& message) {
            if (guard) done(std::nullopt, message);
        });
}

void FavoritesState::export_file(const QString& path, QObject* context, ExportDone done) {
    const QPointer<QObject> guard(context);
    when_loaded([this, path, guard, done] {
        run_in_background(
            this,
            [favorites = favorites_.list(), path]() -> std::optional<QString> {
                try {
                    export_favorites(favorites, path);
                } catch (const OsError& e) {
                    return e.message();
                }
                return std::nullopt;
            },
            [guard, done](const std::optional<QString>& error) {
                if (guard) done(error);
            },
            [guard, done](const QString& message) {
                if (guard) done(message);
            });
    });
}

}  // namespace keelgate
