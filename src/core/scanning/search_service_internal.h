#pragma once
// Helpers of the package search shared with its tests only.

#include "core/scanning/search_service.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate {

namespace search_service {

// One manager's search; `timeout_seconds` other than the default only in tests.
QList<SearchResult> search_winget(const QString& query, int timeout_seconds = kSearchTimeoutSeconds);
QList<SearchResult> search_chocolatey(const QString& query, int timeout_seconds = kSearchTimeoutSeconds);

QList<SearchResult> parse_winget_search_output(const QString& raw_output);
QList<SearchResult> parse_chocolatey_search_output(const QString& raw_output);

// The rest of the first line that begins with one of `labels` (lower case), trimmed;
// absent when that rest is empty or no line is labelled.
std::optional<QString> extract_labeled_line(const QString& output, const QStringList& labels);

std::optional<QString> fetch_winget_description_within(const QString& package_id, int timeout_seconds);

}  // namespace search_service

}  // namespace keelgate
