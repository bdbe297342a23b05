#pragma once
// The check for a newer version of the program: the maker's XML feed, the download of
// the published installer and its silent start.
//
// Only what the maker published is started: the feed and the installer come over HTTPS
// (a redirect to plain HTTP is refused), each body is capped in size and each transfer in
// time (a read that waits too long, or the whole transfer), the installer lands
// in a new private folder, its SHA-256 must match the feed's `sha256` attribute when the
// feed gives one, and on Windows its Authenticode signature must be valid and, when the
// build names one (the CMake setting KEELGATE_INSTALLER_SIGNER), by that signer.
//
// fetch_remote_version and download_installer block on the network: call them on a
// worker thread (they run their own event loop there).

#include <QString>

#include <optional>
#include <tuple>

namespace keelgate {

using VersionTuple = std::tuple<qint64, qint64, qint64, qint64>;

struct RemoteVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 bug = 0;
    qint64 build = 0;
    // The installer's SHA-256 (hexadecimal) when the feed announces one.
    std::optional<QString> sha256;

    VersionTuple as_tuple() const { return {major, minor, bug, build}; }
    // "major.minor.bug"; the build is not shown.
    QString display_string() const;
};

// The version the feed announces, or nothing after a warning.
std::optional<RemoteVersion> fetch_remote_version();

// True when `remote` is strictly newer than the running program (build number last).
bool is_update_available(const RemoteVersion& remote);

// Downloads the installer of the version a check has just read from the feed into a new
// private folder of the temporary folder and returns its path, or nothing after a warning
// (nothing partial is left behind). The file must match the digest `published` carries,
// when the feed gave one; the feed is not asked again.
std::optional<QString> download_installer(const RemoteVersion& published);

// Removes an installer that download_installer saved, and the private folder it made for
// it. For a download that will not be started.
void remove_downloaded_installer(const QString& installer_path);

// Starts the installer with "/VERYSILENT" and "/NORESTART" without waiting for it.
// False after a warning when the file is missing, not validly signed (Windows) or cannot
// be started.
bool run_silent_install(const QString& installer_path);

namespace app_update_checker {

inline constexpr char kUpdateXmlPath[] = "/aggiornamenti/updates.xml";
inline constexpr char kInstallerPath[] = "/keelgate_installer.exe";
inline constexpr char kUpdateElementName[] = "keelgate";
inline constexpr int kRequestTimeoutSeconds = 15;
inline constexpr int kDownloadTimeoutSeconds = 120;
inline constexpr qint64 kDownloadChunkSize = 65536;
inline constexpr char kInstallerFilename[] = "TarvelloKeelgate_installer.exe";
inline constexpr qint64 kFeedMaxBytes = 1024 * 1024;
inline constexpr qint64 kInstallerMaxBytes = 512ll * 1024 * 1024;

// The maker's web host (the build's KEELGATE_UPDATE_HOST; a test build may take it from
// KEELGATE_UPDATE_HOST_OVERRIDE).
QString update_host();

}  // namespace app_update_checker

}  // namespace keelgate
