#pragma once
// Helpers of the update check shared with its tests only.

#include "core/app_update_checker.h"

#include <QString>
#include <QUrl>

#include <chrono>

namespace keelgate {

namespace app_update_checker {

QUrl update_xml_url();
QUrl installer_url();

// Whether this build lets the update check talk plain HTTP to a loopback address: only a
// test build, whose tests serve the feed and the installer from this machine.
#ifdef KEELGATE_TEST_BUILD
inline constexpr bool kLoopbackHttpAllowed = true;
#else
inline constexpr bool kLoopbackHttpAllowed = false;
#endif

// Whether a request may go to `url`: HTTPS; plain HTTP only to a loopback address, and
// only when `loopback_http` allows it. *why says why not.
bool url_allowed(const QUrl& url, bool loopback_http, QString* why = nullptr);

// The running program's version: APP_VERSION's first three numbers and APP_BUILD.
VersionTuple current_version_tuple();
// The same rule for any version text: fewer than three parts, or a part that is not an
// integer, gives 0, 0, 0.
VersionTuple version_tuple_from(const QString& version, qint64 build);

// The time allowed for the connection and for each read of the feed and of the
// installer. Tests shorten them; a zero duration restores the default.
void set_read_timeouts(std::chrono::milliseconds feed, std::chrono::milliseconds download);
// The time allowed for the whole transfer of the feed (kRequestTimeoutSeconds) and of the
// installer (kDownloadTimeoutSeconds). Tests shorten them; zero restores the default.
void set_deadlines(std::chrono::milliseconds feed, std::chrono::milliseconds download);
// The installer's size cap (kInstallerMaxBytes). Tests lower it; zero restores the default.
void set_installer_max_bytes(qint64 bytes);

}  // namespace app_update_checker

}  // namespace keelgate
