// The loopback HTTP server with canned answers for the update check's tests.

#include "support/http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace keelgate::testing {

// Builds canned HTTP answers and serves them by path from a loopback QTcpServer. Each accepted
// socket passes its bytes to read(), which gathers them until the header block is complete,
// records the path, picks the route and sends the answer whole, in part or byte by byte. The
// test's calls and the socket handlers share the routes and the held answers without locks, so all
// of them belong on one thread. Accepted sockets are kept until drop_connections(), which keeps
// the pointers in the other containers valid.
QByteArray CannedServer::http_response(int status, const QByteArray& reason, const QByteArray& body,
                                       const QList<QByteArray>& headers, std::optional<qsizetype> content_length) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    for (const QByteArray& header : headers) out += header + "\r\n";
    // A given length replaces the real one, so an answer can announce 100 bytes and carry 10.
    out += "Content-Length: " + QByteArray::number(content_length.value_or(body.size())) + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out + body;
}

QByteArray CannedServer::ok(const QByteArray& body, const QByteArray& type) {
    return http_response(200, "OK", body, {"Content-Type: " + type});
}

bool CannedServer::listen(quint16 port) {
    // A listen() after stop() must not connect the signal a second time.
    if (!connected_) {
        connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
        connected_ = true;
    }
    if (!server_.listen(QHostAddress::LocalHost, port)) return false;
    // Port 0 lets the system choose, so the real number is asked for; it outlives stop() for a
    // restart on the same port.
    port_ = server_.serverPort();
    return true;
}

void CannedServer::stop() {
    server_.close();
    drop_connections();
}

QString CannedServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void CannedServer::route(const QByteArray& path, const QByteArray& response, qsizetype stall_after) {
    routes_[path] = Route{response, stall_after};
}

void CannedServer::trickle(const QByteArray& path, const QByteArray& response, std::chrono::milliseconds every) {
    // The -1 keeps the stall branch off, which read() tests before the trickle.
    routes_[path] = Route{response, -1, every};
}

void CannedServer::release(const QByteArray& path) {
    // Without contains(), operator[] would create an empty route for an unknown path, and its 404
    // would be lost.
    if (routes_.contains(path)) routes_[path].stall_after = -1;
    // Backwards, so that removeAt() shifts only entries already visited.
    for (qsizetype i = stalled_.size() - 1; i >= 0; --i) {
        if (stalled_[i].path != path) continue;
        stalled_[i].socket->write(stalled_[i].rest);
        stalled_[i].socket->disconnectFromHost();
        stalled_.removeAt(i);
    }
}

bool CannedServer::has_stalled(const QByteArray& path) const {
    return std::any_of(stalled_.begin(), stalled_.end(), [&](const Stalled& s) { return s.path == path; });
}

void CannedServer::reset() {
    routes_.clear();
    requests.clear();
    drop_connections();
}

void CannedServer::drop_connections() {
    for (QTcpSocket* socket : std::as_const(sockets_)) {
        socket->abort();
        // Deferred, since a handler of this socket may still be on the stack.
        socket->deleteLater();
    }
    sockets_.clear();
    buffers_.clear();
    stalled_.clear();
}

void CannedServer::accept() {
    // One newConnection signal can stand for several waiting connections.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        sockets_.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void CannedServer::read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // A request may arrive in pieces; nothing is answered before the blank line that ends its
    // headers.
    if (!buffer.contains("\r\n\r\n")) return;
    const QList<QByteArray> request_line = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffers_.remove(socket);
    const QByteArray path = request_line.value(1);
    requests.append(path);
    const Route route = routes_.value(path, Route{http_response(404, "Not Found", "no such page")});
    if (route.stall_after >= 0) {
        socket->write(route.response.left(route.stall_after));  // and then silence, until released
        // With stall_after 10, a 300-byte answer sends 10 bytes and holds 290 for release().
        stalled_.append(Stalled{socket, path, route.response.mid(route.stall_after)});
        return;
    }
    if (route.trickle.count() > 0) {
        auto* timer = new QTimer(socket);  // ends with the socket
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, bytes = route.response] {
            // The tick after the last byte closes: three bytes take four ticks.
            if (*sent >= bytes.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(bytes.mid((*sent)++, 1));
        });
        timer->start(route.trickle);
        return;
    }
    socket->write(route.response);
    // Bytes still queued are sent before the connection closes.
    socket->disconnectFromHost();
}

}  // namespace keelgate::testing
