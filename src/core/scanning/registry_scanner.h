#pragma once
// Detection from the uninstall entries of the registry: three views (machine 64-bit,
// machine 32-bit, current user), entries that are not applications of their own left
// out, every other entry one InstalledApp with source "registry". Read only.

#include "core/scanning/models.h"
#include "core/scanning/source_scan.h"
#include "platform/platform.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace keelgate {

// Reads the registry of this machine. On a platform without one, logs the one ERROR
// line and returns an empty list. Failures are logged, never thrown.
QList<InstalledApp> scan_registry_installed_apps();
// The same scan over the given registry (the system's, or an in-memory one in tests).
QList<InstalledApp> scan_registry_installed_apps(const platform::Registry& registry);

// The same two, telling also whether the scan saw the whole registry: `completed` is
// false when there is no registry, when a view's Uninstall key refused to open, or when
// the listing of a view's entries stopped on an error. The registry offers no versions,
// so `offers_completed` follows `completed`.
SourceScan run_registry_scan();
SourceScan run_registry_scan(const platform::Registry& registry);

namespace registry_scanner {

inline constexpr char16_t kUninstallSubkey[] = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
inline constexpr char kKbOnlyNameRe[] = "^KB\\d{6,}$";

struct ScanTarget {
    platform::RegRoot hive;
    platform::RegView view;
    QString hive_label;
    QString arch_label;
};

// One registry value as the scanner reads it: text (REG_SZ, REG_EXPAND_SZ, up to the
// first NUL), integer (REG_DWORD, REG_QWORD), list of texts (REG_MULTI_SZ), raw bytes
// (every other type), or absent (another type with no data).
struct Value {
    enum class Kind { Absent, Text, Integer, List, Bytes };
    Kind kind = Kind::Absent;
    QString text;
    quint64 number = 0;
    QStringList list;
    QByteArray bytes;

    static Value from_text(QString t) { Value v; v.kind = Kind::Text; v.text = std::move(t); return v; }
    static Value from_integer(quint64 n) { Value v; v.kind = Kind::Integer; v.number = n; return v; }
    static Value from_list(QStringList l) { Value v; v.kind = Kind::List; v.list = std::move(l); return v; }
    static Value from_bytes(const QByteArray& b) { Value v; v.kind = b.isEmpty() ? Kind::Absent : Kind::Bytes; v.bytes = b; return v; }
    // A value read from its type and raw data, as the registry holds them.
    static Value from_data(std::uint32_t type, std::span<const std::uint8_t> data);
};

}  // namespace registry_scanner

}  // namespace keelgate
