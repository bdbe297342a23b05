#pragma once
// The records of detection: one raw detection per source entry (InstalledApp), and one
// installed application after the merge (MergedApp).

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace keelgate {

using OptText = std::optional<QString>;

struct InstalledApp {
    QString name;
    OptText version;
    OptText publisher;
    OptText install_location;
    OptText uninstall_string;
    OptText quiet_uninstall_string;
    OptText install_date;
    std::optional<qint64> estimated_size_kb;
    OptText icon_path;
    OptText website_url;
    OptText available_version;
    OptText package_id;
    OptText registry_key;
    OptText hive;
    OptText architecture;
    QString source = QStringLiteral("registry");

    QString display_version() const;
    QString display_publisher() const;
    bool has_update_available() const;

    bool operator==(const InstalledApp&) const = default;
};

// Source key to package identifier, in insertion order.
class PackageIds {
public:
    std::optional<QString> get(const QString& source) const;
    void set(const QString& source, QString id);  // replaces in place, or appends
    bool contains(const QString& source) const { return get(source).has_value(); }
    bool isEmpty() const { return items_.isEmpty(); }
    qsizetype size() const { return items_.size(); }
    const QList<std::pair<QString, QString>>& items() const { return items_; }
    bool operator==(const PackageIds&) const = default;

private:
    QList<std::pair<QString, QString>> items_;
};

struct MergedApp {
    QString name;
    // The name signature of `name` (see name_signature): the application's identity. The
    // merge sets both together; a record made elsewhere sets it with named().
    QString signature;
    OptText version;
    OptText available_version;
    OptText publisher;
    OptText install_location;
    OptText uninstall_string;
    OptText quiet_uninstall_string;
    OptText icon_path;
    OptText website_url;
    OptText install_date;
    OptText registry_key;
    OptText hive;
    OptText architecture;
    QStringList sources;
    PackageIds package_ids;

    // A record with this name and its signature, every other field empty.
    static MergedApp named(QString name);

    bool has_update_available() const;
    QString display_version() const;
    QString display_publisher() const;
    QString display_sources() const;

    bool operator==(const MergedApp&) const = default;
};

// The merged list is shared by reference between the program state and every screen:
// a change one holder makes to a record is seen by all.
using MergedAppPtr = std::shared_ptr<MergedApp>;
using MergedAppList = QList<MergedAppPtr>;

}  // namespace keelgate
