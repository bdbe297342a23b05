#pragma once
// In-process widget tests: the program state's favourites read anew from the data folder
// (as the program's start reads them) and their background writes waited for.

#include "app/favorites_state.h"
#include "app/program_state.h"

#include <QTest>

namespace keelgate {

// The favourites' writer as the tests see it.
struct FavoritesStateProbe {
    // A save is being written or waits to be.
    static bool is_saving(const FavoritesState& favorites) { return favorites.is_saving(); }
};

}  // namespace keelgate

namespace keelgate::testing {

// How long a read or a write of the favourites may take on a busy machine (a generous
// limit: the waits end as soon as the condition holds).
inline constexpr int kFavoritesWaitMs = 120000;

// Reads "favorites.json" of the data folder into the program state's favourites, as the
// program's start does, once their writes and a read under way have ended (that read may
// have begun before the file was written); false when that did not end in time.
inline bool reload_favorites() {
    FavoritesState* favorites = get_program_state()->favorites();
    if (!QTest::qWaitFor([&] { return !FavoritesStateProbe::is_saving(*favorites) && !favorites->is_loading(); }, kFavoritesWaitMs)) return false;
    favorites->load();
    return QTest::qWaitFor([&] { return favorites->is_loaded(); }, kFavoritesWaitMs);
}

// The store holds `favorites` (written as the program writes it), and the program state's
// favourites are read from it; false when that did not end in time or failed.
inline bool store_favorites(const QList<FavoriteApp>& favorites);

// Waits until every change of the favourites made so far is written.
inline bool favorites_written() {
    FavoritesState* favorites = get_program_state()->favorites();
    return QTest::qWaitFor([&] { return !FavoritesStateProbe::is_saving(*favorites); }, kFavoritesWaitMs);
}

inline bool store_favorites(const QList<FavoriteApp>& favorites) {
    return favorites_written() && save_favorites(favorites) && reload_favorites();
}

}  // namespace keelgate::testing
