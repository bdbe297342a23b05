// The claim of the data folder by one running copy, and the request of a later start to
// that copy to show its window.

#include "core/single_instance.h"

#include "platform/platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace keelgate {

namespace {

// What a later start sends, and what the running copy answers once it took the request.
constexpr char kShowRequest[] = "show\n";
constexpr char kShowAnswer[] = "ok\n";
// A request longer than this is no request of ours.
constexpr qint64 kLongestRequest = 64;
// How long one attempt to reach the running copy may take, and the pause between two.
constexpr int kAttemptMs = 5000;
constexpr int kPauseMs = 200;

#if defined(Q_OS_LINUX)
// On the stand-in the socket lives in the abstract name space: no file in a temporary
// folder (whose path may be too long for a socket, and which a killed copy would leave).
constexpr auto kSocketOptions = QLocalServer::AbstractNamespaceOption;
#else
// Only the user who runs the program may connect to it.
constexpr auto kSocketOptions = QLocalServer::UserAccessOption;
#endif

QString lock_path(const QString& data_dir) { return QDir(data_dir).filePath(SingleInstance::lock_file_name()); }

}  // namespace

SingleInstance::SingleInstance(const QString& data_dir, QObject* parent)
    : QObject(parent), data_dir_(data_dir), lock_(lock_path(data_dir)) {
    // Never stale by age: only a claim whose process no longer runs is taken over.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() { release(); }

QString SingleInstance::lock_file_name() { return QStringLiteral("keelgate.lock"); }

QString SingleInstance::server_name(const QString& data_dir) {
    const QFileInfo info(data_dir);
    QString folder = QDir::cleanPath(info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath());
    QString user = QDir::homePath();
#if defined(Q_OS_WIN)
    // Paths differ in letter case only as spellings of the same folder.
    folder = folder.toLower();
    user = user.toLower();
#endif
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(user.toUtf8());
    hash.addData(QByteArrayView("\n"));
    hash.addData(folder.toUtf8());
    return QStringLiteral("TarvelloKeelgate-") + QString::fromLatin1(hash.result().toHex().left(24));
}

SingleInstance::Outcome SingleInstance::claim(int wait_ms) {
    if (claimed_) return Outcome::Claimed;
    error_.clear();
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // A claim whose process no longer runs is removed and taken over here.
        if (lock_.tryLock(0)) {
            claimed_ = true;
            listen();
            return Outcome::Claimed;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            error_ = lock_.error() == QLockFile::PermissionError
                         ? QStringLiteral("Permission denied: '%1'").arg(QDir::toNativeSeparators(lock_path(data_dir_)))
                         : QStringLiteral("Lock file not usable: '%1'").arg(QDir::toNativeSeparators(lock_path(data_dir_)));
            return Outcome::Unclaimed;
        }
        const qint64 left = wait_ms - timer.elapsed();
        if (ask_running_copy(static_cast<int>(std::clamp<qint64>(left, 1, kAttemptMs)))) return Outcome::HandedOver;
        if (timer.elapsed() >= wait_ms) return Outcome::Unanswered;
        QThread::msleep(kPauseMs);
    }
}

bool SingleInstance::ask_running_copy(int wait_ms) {
    // The running copy may raise its window only with the leave of the copy the user
    // just started (Windows' rule for bringing a window to the front).
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock_.getLockInfo(&pid, &host, &application) && pid > 0) platform::allow_foreground_window(static_cast<std::uint32_t>(pid));

    QElapsedTimer timer;
    timer.start();
    const auto left = [&] { return static_cast<int>(std::max<qint64>(1, wait_ms - timer.elapsed())); };
    QLocalSocket socket;
#if defined(Q_OS_LINUX)
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
#endif
    socket.connectToServer(server_name(data_dir_));
    if (!socket.waitForConnected(left())) return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(left())) return false;
    QByteArray answer;
    while (!answer.contains('\n') && timer.elapsed() < wait_ms) {
        if (!socket.waitForReadyRead(left())) break;
        answer += socket.readAll();
    }
    socket.disconnectFromServer();
    return answer == kShowAnswer;
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(kSocketOptions);
    const QString name = server_name(data_dir_);
    // The claim is ours, so is the name: whatever a killed copy left of it goes.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        error_ = server_->errorString();
        delete server_;
        server_ = nullptr;
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::on_new_connection);
}

void SingleInstance::on_new_connection() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (!socket) return;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const QPointer<QLocalSocket> guard(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, guard] {
            if (!guard) return;
            QLocalSocket* s = guard.data();
            const QByteArray request = s->peek(kLongestRequest + 1);
            if (request.size() > kLongestRequest) {
                s->abort();
                return;
            }
            if (!request.contains('\n')) return;  // the rest is still on its way
            s->readAll();
            if (request != kShowRequest) {
                s->disconnectFromServer();
                return;
            }
            s->write(kShowAnswer);
            s->flush();
            s->disconnectFromServer();
            Q_EMIT show_requested();
        });
    }
}

void SingleInstance::release() {
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (claimed_) lock_.unlock();
    claimed_ = false;
}

}  // namespace keelgate
