#pragma once
// Helpers of the merge shared with its tests only.

#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate {

namespace merge_engine {

// The runs of decimal digits (any script), as numbers without leading zeros, in
// decimal ("007" gives "7"); absent when the text holds no digit.
std::optional<QStringList> parse_version_tuple(const QString& version);
// `candidate` only when its numbers are strictly greater, else `current`.
QString pick_higher_version(const QString& current, const QString& candidate);
// The place of a source in "registry", "winget", "chocolatey", "scoop"; an unknown
// source comes after them all.
int source_rank(const QString& source);

}  // namespace merge_engine

}  // namespace keelgate
