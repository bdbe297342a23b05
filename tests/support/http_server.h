#pragma once
// A small HTTP server on the loopback address for the tests of the update check: each
// path answers with canned bytes (404 for the others), and every request is recorded.
// A route may stall (send a part and then nothing more, until the test releases it) or
// trickle (send a byte at a time, one every so often, so that no read ever waits long).
// It serves from the thread that made it, so that thread must run its event loop (a
// QTRY_ macro, QSignalSpy::wait) while the code under test asks on a worker thread.
//
//   CannedServer server;
//   QVERIFY(server.listen());
//   server.route("/aggiornamenti/updates.xml", CannedServer::ok(feed));
//   qputenv("KEELGATE_UPDATE_HOST_OVERRIDE", server.base().toUtf8());

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <chrono>
#include <optional>

class QTcpSocket;

namespace keelgate::testing {

class CannedServer : public QObject {
public:
    struct Route {
        QByteArray response;
        qsizetype stall_after = -1;  // >= 0: send that many bytes, then nothing more
        std::chrono::milliseconds trickle{0};  // > 0: one byte every `trickle`, then close
    };

    // A whole HTTP/1.1 response that closes the connection.
    static QByteArray http_response(int status, const QByteArray& reason, const QByteArray& body,
                                    const QList<QByteArray>& headers = {},
                                    std::optional<qsizetype> content_length = {});
    static QByteArray ok(const QByteArray& body, const QByteArray& type = "application/xml");

    // Listens on 127.0.0.1, on `port` or any free port.
    bool listen(quint16 port = 0);
    // Stops listening and drops every open connection; listen(port()) starts again.
    void stop();
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>"
    QString base() const;

    void route(const QByteArray& path, const QByteArray& response, qsizetype stall_after = -1);
    // Sends the rest of every answer stalled on `path` and ends it; later requests for
    // `path` are answered whole.
    void release(const QByteArray& path);
    // Whether an answer on `path` has stalled (its first part sent, the rest held).
    bool has_stalled(const QByteArray& path) const;
    void trickle(const QByteArray& path, const QByteArray& response, std::chrono::milliseconds every);
    // Forgets the routes and the recorded requests, drops the connections.
    void reset();

    QList<QByteArray> requests;  // the paths asked for, in order

private:
    void accept();
    void read(QTcpSocket* socket);
    void drop_connections();

    QTcpServer server_;
    quint16 port_ = 0;
    bool connected_ = false;
    QHash<QByteArray, Route> routes_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    QList<QTcpSocket*> sockets_;
    struct Stalled {
        QTcpSocket* socket = nullptr;
        QByteArray path;
        QByteArray rest;
    };
    QList<Stalled> stalled_;
};

}  // namespace keelgate::testing
