// The detection records' display and update helpers, and the source-keyed package identifiers.

#include "core/scanning/models.h"

#include "core/scanning/merge_engine.h"

#include <utility>

namespace keelgate {

namespace {
// An absent text and an empty one look the same here: both give "-".
QString shown_or_dash(const OptText& value) {
    return value && !value->isEmpty() ? *value : QStringLiteral("-");
}
// Versions are compared as texts, not ranked: installed "2.0" with "1.9" on offer gives true. An
// absent installed version makes any non-empty offer count.
bool offers_update(const OptText& available, const OptText& installed) {
    return available && !available->isEmpty() && (!installed || *installed != *available);
}
}  // namespace

QString InstalledApp::display_version() const { return shown_or_dash(version); }
QString InstalledApp::display_publisher() const { return shown_or_dash(publisher); }
bool InstalledApp::has_update_available() const { return offers_update(available_version, version); }

// An identifier stored as "" is still found, so contains() holds for it.
std::optional<QString> PackageIds::get(const QString& source) const {
    for (const auto& [key, id] : items_)
        if (key == source) return id;
    return std::nullopt;
}

// Overwriting on a match keeps each source key single, which lets get() stop at the first hit.
void PackageIds::set(const QString& source, QString id) {
    for (auto& item : items_) {
        if (item.first == source) {
            item.second = std::move(id);
            return;
        }
    }
    // Equality follows list order: the same pairs appended in another order compare unequal.
    items_.append({source, std::move(id)});
}

bool MergedApp::has_update_available() const { return offers_update(available_version, version); }
QString MergedApp::display_version() const { return shown_or_dash(version); }
QString MergedApp::display_publisher() const { return shown_or_dash(publisher); }
MergedApp MergedApp::named(QString name) {
    MergedApp app;
    // Computed before the move below, which leaves `name` without dependable content.
    app.signature = name_signature(name);
    app.name = std::move(name);
    return app;
}

// No sources give an empty text, not "-".
QString MergedApp::display_sources() const { return sources.join(QStringLiteral(", ")); }

}  // namespace keelgate
