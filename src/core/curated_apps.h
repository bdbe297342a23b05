#pragma once
// The built-in catalogue of well-known applications: 14 named categories in a fixed
// order, each a list of display names with their WinGet package identifiers. Pure data,
// fixed when the program is built; readers never change it.

#include <QStringView>

#include <array>
#include <span>

namespace keelgate {

struct CuratedApp {
    QStringView name;        // shown unchanged, never translated
    QStringView package_id;  // the WinGet identifier, passed unchanged to the install command

    friend bool operator==(const CuratedApp& a, const CuratedApp& b) {
        return a.name == b.name && a.package_id == b.package_id;
    }
};

struct CuratedCategory {
    QStringView name;  // English; the screens translate it for display
    std::span<const CuratedApp> apps;
};

// The categories in catalogue order, each with its rows in stored order.
extern const std::array<CuratedCategory, 14> CURATED_CATEGORIES;

// The category of that (English) name, or nullptr.
const CuratedCategory* find_curated_category(QStringView name);

}  // namespace keelgate
