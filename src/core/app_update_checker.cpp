// The update check: the feed fetched over HTTPS and read, the installer downloaded and its
// digest checked, and its silent start.

#include "core/app_update_checker.h"
#include "core/app_update_checker_internal.h"

#include "core/logger.h"
#include "platform/shell_launch.h"
#include "utils/errors.h"
#include "utils/paths.h"
#include "utils/text.h"
#include "version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <atomic>
#include <cerrno>
#include <functional>
#include <memory>

#ifndef KEELGATE_UPDATE_HOST
// Used only when the build defines no host of its own. url_on_host joins it with the paths of the
// feed and of the installer.
#define KEELGATE_UPDATE_HOST "https://tarvello.example"
#endif
#ifndef KEELGATE_INSTALLER_SIGNER
#define KEELGATE_INSTALLER_SIGNER ""
#endif

namespace keelgate {

namespace {

using namespace app_update_checker;

Logger& module_logger() {
    static Logger& instance = get_logger(QStringLiteral("core.app_update_checker"));
    return instance;
}

// Overrides set through set_read_timeouts, set_deadlines and set_installer_max_bytes; zero or less
// means the built-in limit. They are atomic so that one thread may set them while another starts a
// transfer. Each is read once when a transfer begins, so a change does not touch one already under
// way.
std::atomic<qint64> g_feed_timeout_ms{0};
std::atomic<qint64> g_download_timeout_ms{0};
std::atomic<qint64> g_feed_deadline_ms{0};
std::atomic<qint64> g_download_deadline_ms{0};
std::atomic<qint64> g_installer_max_bytes{0};

std::chrono::milliseconds feed_timeout() {
    const qint64 ms = g_feed_timeout_ms.load();
    return ms > 0 ? std::chrono::milliseconds(ms) : std::chrono::milliseconds(kRequestTimeoutSeconds * 1000);
}

std::chrono::milliseconds download_timeout() {
    const qint64 ms = g_download_timeout_ms.load();
    return ms > 0 ? std::chrono::milliseconds(ms) : std::chrono::milliseconds(kDownloadTimeoutSeconds * 1000);
}

// By default the deadline equals the idle limit of feed_timeout. The two still differ: the idle
// time starts afresh at each sign of life, while the deadline runs from the start of the transfer
// and is never extended.
std::chrono::milliseconds feed_deadline() {
    const qint64 ms = g_feed_deadline_ms.load();
    return ms > 0 ? std::chrono::milliseconds(ms) : std::chrono::milliseconds(kRequestTimeoutSeconds * 1000);
}

std::chrono::milliseconds download_deadline() {
    const qint64 ms = g_download_deadline_ms.load();
    return ms > 0 ? std::chrono::milliseconds(ms) : std::chrono::milliseconds(kDownloadTimeoutSeconds * 1000);
}

qint64 installer_max_bytes() {
    const qint64 bytes = g_installer_max_bytes.load();
    return bytes > 0 ? bytes : kInstallerMaxBytes;
}

// ---- HTTP -----------------------------------------------------------------

// A GET whose body goes to `sink` in pieces of at most kDownloadChunkSize bytes.
// Every hop (the address and each redirect) must pass url_allowed; the connection and
// each read must come within `timeout`, and the whole transfer within `deadline` (a
// server that trickles bytes never lets a read time out); the body may not pass
// `max_bytes`. Returns the error text, or nothing on success.
using Sink = std::function<bool(const QByteArray& chunk, QString* error)>;

// The call blocks its thread in a local event loop until the reply ends, fails or is aborted. The
// sink runs on that same thread, between events, so it may write to the caller's local variables
// without a lock. It may have received part of a body before an error is returned, so callers must
// discard what they collected in that case.
std::optional<QString> http_get(const QUrl& url, std::chrono::milliseconds timeout, std::chrono::milliseconds deadline,
                                qint64 max_bytes, const Sink& sink) {
    QString why;
    // The first address is checked here; redirect targets are checked by the handler of
    // `redirected` below. A refused address returns before any request is made.
    if (!url_allowed(url, kLoopbackHttpAllowed, &why)) return why;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // With this policy Qt stops at each redirect and waits for redirectAllowed(), which lets the
    // handler below judge the target before anything is sent to it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);

    // The order of these locals matters. The reply is declared after the manager, so it is deleted
    // first. The loop, which is the context of every connection, is declared after the reply and
    // goes before it, so no handler can run on destroyed variables while the reply is torn down.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    // Restarted by every redirect, header and arrival of data, so it measures the longest silence.
    // `whole` is started once and measures the total.
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(timeout);
    QTimer whole;
    whole.setSingleShot(true);
    whole.setInterval(deadline);

    QString failure;
    qint64 received = 0;
    auto fail = [&](const QString& text) {
        // The first reason is kept. Aborting makes the reply report an error of its own and emit
        // finished(), which quits the loop; the text stored here is what the caller gets.
        if (failure.isEmpty()) failure = text;
        if (!reply->isFinished()) reply->abort();
    };
    auto status_ok = [&]() {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A status that is not known yet counts as good, so the handlers do not treat a reply as
        // failed before its headers are in.
        if (!status.isValid()) return true;  // not known yet
        const int code = status.toInt();
        return code >= 200 && code <= 299;
    };
    auto drain = [&]() {
        if (!failure.isEmpty()) return;
        if (!status_ok()) {
            // Reading and dropping the page keeps it out of the sink, so an error page never ends
            // up in the feed's text or the installer file. The status itself is reported at the
            // end of http_get.
            reply->readAll();  // an error page: not part of the body
            return;
        }
        while (reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(kDownloadChunkSize);
            if (chunk.isEmpty()) break;
            // Bytes are counted before they reach the sink, so it never receives more than
            // max_bytes. A body of exactly max_bytes passes; one byte more fails.
            received += chunk.size();
            if (received > max_bytes) {
                fail(QStringLiteral("the response is larger than %1 bytes").arg(max_bytes));
                return;
            }
            QString sink_error;
            if (!sink(chunk, &sink_error)) {
                fail(sink_error);
                return;
            }
        }
    };

    QObject::connect(reply.get(), &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        // A redirect may give a relative target, so it is resolved against the current address
        // first; url_allowed needs a scheme and a host to judge.
        const QUrl next = reply->url().resolved(target);
        QString refused;
        if (url_allowed(next, kLoopbackHttpAllowed, &refused)) {
            idle.start();
            Q_EMIT reply->redirectAllowed();
        } else {
            fail(QStringLiteral("redirect refused: %1").arg(refused));
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&]() {
        idle.start();
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // An announced length that is too large ends the transfer before the body is read. The
        // header may be absent or too small, so drain still counts the real bytes.
        if (status_ok() && length.isValid() && length.toLongLong() > max_bytes)
            fail(QStringLiteral("the response is larger than %1 bytes").arg(max_bytes));
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&]() {
        idle.start();
        drain();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&]() { fail(QStringLiteral("timed out")); });
    QObject::connect(&whole, &QTimer::timeout, &loop, [&]() {
        fail(QStringLiteral("the transfer did not end within %1 seconds").arg(QString::number(deadline.count() / 1000.0)));
    });

    idle.start();
    whole.start();
    // For a reply that has already finished, the signal that quits the loop may be gone, and
    // exec() could wait forever. User input is held back while waiting, so the interface cannot
    // act in the middle of a transfer.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    idle.stop();
    whole.stop();
    // The loop also ends when this thread is told to end (the program is quitting): the
    // transfer was cut short then, whatever has arrived so far.
    if (!reply->isFinished()) fail(QStringLiteral("the transfer was interrupted"));

    // Takes what is still buffered when the reply ends, since the last bytes need not have had a
    // readyRead of their own. It is skipped after an error, where the body is incomplete.
    if (failure.isEmpty() && reply->error() == QNetworkReply::NoError) drain();
    // Our own reason comes first: after an abort the reply's error says only that the operation
    // was cancelled, which would hide a timeout or a size limit.
    if (!failure.isEmpty()) return failure;
    if (reply->error() != QNetworkReply::NoError) return reply->errorString();
    // Catches a status outside 200 to 299 for which Qt set no error; drain has already kept its
    // body from the sink.
    if (!status_ok()) {
        return QStringLiteral("HTTP Error %1: %2")
            .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    }
    return std::nullopt;
}

// ---- the feed --------------------------------------------------------------

// The feed's version, or nothing after the matching warning.
std::optional<RemoteVersion> parse_feed(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    int depth = 0;
    bool found = false;
    QXmlStreamAttributes attributes;
    // Reading goes on to the end even after the element was found, so a document that is broken or
    // cut off further down is rejected as a whole instead of yielding a version.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // The root element has depth 1, so the condition below demands at least 2: a root that
            // itself bears the wanted name does not count. Of several matches the first is kept.
            ++depth;
            // The first element of that name below the root, at any depth.
            if (!found && depth >= 2 && reader.namespaceUri().isEmpty() &&
                reader.name() == QLatin1String(kUpdateElementName)) {
                found = true;
                attributes = reader.attributes();
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    if (reader.hasError()) {
        module_logger().warning("updates.xml non è un XML valido: %s",
                         QStringLiteral("%1: line %2, column %3")
                             .arg(reader.errorString())
                             .arg(reader.lineNumber())
                             .arg(reader.columnNumber()));
        return std::nullopt;
    }
    if (!found) {
        module_logger().warning("Elemento '%s' non trovato in updates.xml", kUpdateElementName);
        return std::nullopt;
    }

    RemoteVersion version;
    // The two arrays run in parallel, so a new version part must be added at the same position in
    // both, and the loop's count raised.
    qint64* fields[] = {&version.major, &version.minor, &version.bug, &version.build};
    const char* names[] = {"major", "minor", "bug", "build"};
    for (int i = 0; i < 4; ++i) {
        const QString name = QLatin1String(names[i]);
        // A missing attribute reads as 0, so major="2" minor="1" alone gives 2.1.0 with build 0.
        // One that is present but not an integer rejects the whole feed.
        const QString raw = attributes.hasAttribute(name) ? attributes.value(name).toString() : QStringLiteral("0");
        const std::optional<qint64> value = text::parse_integer(raw);
        if (!value) {
            module_logger().warning("Attributi di versione non validi in updates.xml: %s",
                             QStringLiteral("attribute '%1' is not an integer: '%2'").arg(name, raw));
            return std::nullopt;
        }
        *fields[i] = *value;
    }
    if (attributes.hasAttribute(QStringLiteral("sha256")))
        version.sha256 = text::strip(attributes.value(QStringLiteral("sha256")).toString());
    return version;
}

// The announced digest as bytes, or nothing when it is not 64 hexadecimal digits.
std::optional<QByteArray> parse_sha256(const QString& text) {
    // The checks are needed because fromHex skips characters that are not hexadecimal and would
    // return a shorter digest without complaint. After them, 64 digits always give 32 bytes. Upper
    // and lower case give the same bytes, so the comparison in download_installer does not depend
    // on case.
    if (text.size() != 64) return std::nullopt;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex) return std::nullopt;
    }
    return QByteArray::fromHex(text.toLatin1());
}

bool is_loopback_host(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

}  // namespace

// ---- module internals -------------------------------------------------------

namespace app_update_checker {

QString update_host() {
#ifdef KEELGATE_TEST_BUILD
    const QString override_host = qEnvironmentVariable("KEELGATE_UPDATE_HOST_OVERRIDE");
    if (!override_host.isEmpty()) return override_host;
#endif
    return QStringLiteral(KEELGATE_UPDATE_HOST);
}

static QUrl url_on_host(const char* path) {
    // Trailing slashes are dropped so that a host written with one does not produce a double slash
    // before a path that starts with its own.
    QString host = update_host();
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return QUrl(host + QLatin1String(path));
}

QUrl update_xml_url() { return url_on_host(kUpdateXmlPath); }
QUrl installer_url() { return url_on_host(kInstallerPath); }

// Called by http_get for the first address and for each redirect, so a rule added here holds for
// every hop. `why` may be null, and is written only on refusal.
bool url_allowed(const QUrl& url, bool loopback_http, QString* why) {
    auto refuse = [&](const QString& text) {
        if (why) *why = text;
        return false;
    };
    if (!url.isValid() || url.host().isEmpty()) return refuse(QStringLiteral("not a valid address: %1").arg(url.toString()));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    // Plain HTTP needs both conditions: the caller permits it and the host is this machine. The
    // next line gives all other HTTP addresses a message of their own, and further schemes such as
    // ftp fall through to the last one.
    if (scheme == QLatin1String("http") && loopback_http && is_loopback_host(url.host())) return true;
    if (scheme == QLatin1String("http")) return refuse(QStringLiteral("plain HTTP is not allowed: %1").arg(url.toString()));
    return refuse(QStringLiteral("unsupported address: %1").arg(url.toString()));
}

// "1.2.3" with build 45 gives 1, 2, 3, 45; a fourth part in the text is ignored. With fewer than
// three parts, as in "1.2", the result is 0, 0, 0, 45.
VersionTuple version_tuple_from(const QString& version, qint64 build) {
    const QStringList parts = version.split(QLatin1Char('.'));
    qint64 numbers[3] = {0, 0, 0};
    if (parts.size() >= 3) {
        for (int i = 0; i < 3; ++i) {
            const std::optional<qint64> value = text::parse_integer(parts[i]);
            if (!value) {
                // A bad part also clears those read before it: "1.x.3" gives 0, 0, 0 and not 1, 0,
                // 0, so a half-read version is never compared.
                numbers[0] = numbers[1] = numbers[2] = 0;
                break;
            }
            numbers[i] = *value;
        }
    }
    return {numbers[0], numbers[1], numbers[2], build};
}

VersionTuple current_version_tuple() { return version_tuple_from(QString::fromUtf8(APP_VERSION), APP_BUILD); }

void set_read_timeouts(std::chrono::milliseconds feed, std::chrono::milliseconds download) {
    g_feed_timeout_ms.store(feed.count());
    g_download_timeout_ms.store(download.count());
}

void set_deadlines(std::chrono::milliseconds feed, std::chrono::milliseconds download) {
    g_feed_deadline_ms.store(feed.count());
    g_download_deadline_ms.store(download.count());
}

void set_installer_max_bytes(qint64 bytes) { g_installer_max_bytes.store(bytes); }

}  // namespace app_update_checker

// ---- public operations ---------------------------------------------------------

QString RemoteVersion::display_string() const {
    // The build number is left out, so two releases that differ only in it show the same text
    // although is_update_available can tell them apart.
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(bug);
}

// The body is gathered in memory, which kFeedMaxBytes bounds, and parsed only after the transfer
// has succeeded, so a partial feed is never read. Either failure has been logged by the time
// nothing is returned.
std::optional<RemoteVersion> fetch_remote_version() {
    QByteArray body;
    const std::optional<QString> error =
        http_get(update_xml_url(), feed_timeout(), feed_deadline(), kFeedMaxBytes, [&](const QByteArray& chunk, QString*) {
            body += chunk;
            return true;
        });
    if (error) {
        module_logger().warning("Impossibile scaricare updates.xml: %s", *error);
        return std::nullopt;
    }
    return parse_feed(body);
}

// Strictly greater: an equal version is no update, and neither is an older one in the feed. The
// parts are compared as numbers, so 1.10.0 ranks above 1.9.0.
bool is_update_available(const RemoteVersion& remote) { return remote.as_tuple() > current_version_tuple(); }

namespace {

std::optional<QString> refuse_download(const QString& text) {
    module_logger().warning("Impossibile scaricare l'installer: %s", text);
    return std::nullopt;
}

}  // namespace

// On success the caller owns the file and its private folder: it passes the path to
// run_silent_install, or to remove_downloaded_installer if the installer is not to be started. On
// failure nothing is left to clean up.
std::optional<QString> download_installer(const RemoteVersion& published) {
    std::optional<QByteArray> expected;
    if (published.sha256) {
        // A digest that is present but malformed ends the operation here, before a folder is
        // created or anything is downloaded.
        expected = parse_sha256(*published.sha256);
        if (!expected) return refuse_download(QStringLiteral("the feed's sha256 is not a SHA-256 digest: '%1'").arg(*published.sha256));
    }

    QString folder_error;
    // Declared before `file`, so the file is closed before the folder is deleted on an early
    // return; Windows would not delete a file that is still open.
    std::optional<QTemporaryDir> folder = make_private_temp_folder(QStringLiteral("tarvello_update_"), &folder_error);
    if (!folder) return refuse_download(folder_error);
    const QString destination = QDir::toNativeSeparators(folder->filePath(QLatin1String(kInstallerFilename)));
    QFile file(destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return refuse_download(QStringLiteral("%1: '%2'").arg(file.errorString(), destination));
    }

    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::optional<QString> error =
        http_get(installer_url(), download_timeout(), download_deadline(), installer_max_bytes(), [&](const QByteArray& chunk, QString* why) {
            // A short write, such as on a full disk, returns false, and http_get stops the
            // transfer with this text. The digest is fed after the write and in the same order, so
            // it covers the bytes handed to the file.
            if (file.write(chunk) != chunk.size()) {
                *why = QStringLiteral("%1: '%2'").arg(file.errorString(), destination);
                return false;
            }
            hash.addData(chunk);
            return true;
        });
    // QFile buffers its writes, so a successful write() does not yet mean the data left the
    // program. The flush here and the error test after close() bring out a failure of the last
    // bytes.
    if (!error && !file.flush()) error = QStringLiteral("%1: '%2'").arg(file.errorString(), destination);
    file.close();
    if (!error && file.error() != QFileDevice::NoError) error = QStringLiteral("%1: '%2'").arg(file.errorString(), destination);
    if (!error && expected && hash.result() != *expected) {
        error = QStringLiteral("SHA-256 mismatch: the feed announces %1, the file has %2")
                    .arg(QString::fromLatin1(expected->toHex()), QString::fromLatin1(hash.result().toHex()));
    }
    if (error) return refuse_download(*error);  // the folder and its partial file go with `folder`

    // Runnable by its owner alone (the Linux stand-in starts it as a program; Windows
    // needs no such bit).
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Must stay after every check: until this line the folder's destructor removes the download,
    // which is what cleans up all the failures above.
    folder->setAutoRemove(false);
    module_logger().info("Installer scaricato in %s", destination);
    return destination;
}

void remove_downloaded_installer(const QString& installer_path) {
    const QFileInfo file(installer_path);
    // A file that is already gone is no error, and its folder is still removed. If the file cannot
    // be deleted the function stops, since rmdir would fail on a folder that is not empty.
    if (file.exists() && !QFile::remove(file.absoluteFilePath())) {
        module_logger().warning("Impossibile rimuovere l'installer scaricato: %s", QDir::toNativeSeparators(file.absoluteFilePath()));
        return;
    }
    // The private folder it was saved in, once empty (nothing else of the user's is removed).
    QDir().rmdir(file.absolutePath());
    module_logger().info("Installer non avviato rimosso: %s", QDir::toNativeSeparators(file.absoluteFilePath()));
}

// The path is checked first, then the signature, then the program is started; each failed step
// logs its reason and returns false without reaching the next. The caller keeps the file in every
// case, as nothing is deleted here.
bool run_silent_install(const QString& installer_path) {
    auto refuse = [](const QString& text) {
        module_logger().warning("Impossibile avviare l'installer: %s", text);
        return false;
    };
    const QString path = QDir::toNativeSeparators(installer_path);
    // Only a full path: a relative one would be taken from the current folder.
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile()) return refuse(os_error_text(ENOENT, path));
    // Validly signed and, when the build names the maker's certificate, signed by it.
    const platform::SignatureCheck signature =
        platform::verify_file_signature(path.toStdU16String(), QStringLiteral(KEELGATE_INSTALLER_SIGNER).toStdU16String());
    if (!signature.trusted) {
        return refuse(QStringLiteral("%1: '%2'").arg(QString::fromStdU16String(signature.error), path));
    }

    QProcess process;
    process.setProgram(path);
    process.setArguments({QStringLiteral("/VERYSILENT"), QStringLiteral("/NORESTART")});
    qint64 pid = 0;
    // The installer runs detached, so it outlives this program and can replace its files after it
    // has quit. True means only that it was started; its exit code is not awaited.
    if (!process.startDetached(&pid)) return refuse(QStringLiteral("%1: '%2'").arg(process.errorString(), path));
    return true;
}

}  // namespace keelgate
