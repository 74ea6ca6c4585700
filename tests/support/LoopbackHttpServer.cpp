/*
 * Serves canned answers by writing the bytes of each reply to the socket itself. A connection
 * gathers its request in a buffer of its own until the headers end; the path is then recorded and
 * looked up, and the page's mode decides how the answer is sent. It all runs from signals, so the
 * server's thread must keep its event loop turning while a client waits.
 */
#include "support/LoopbackHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

LoopbackHttpServer::LoopbackHttpServer()
{
    // Port 0 lets the system pick a free port, which address() reports.
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = nextPendingConnection()) {
            auto *buffer = new QByteArray;
            connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                delete buffer;
                // Deleted later, since the socket is still emitting the signal being handled.
                socket->deleteLater();
            });
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                // A request may arrive in pieces; nothing is parsed before the blank line that
                // ends its headers.
                if (!buffer->contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> lines = buffer->split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": the query is part of the key. A line
                // without a second word gives an empty path rather than an invalid access.
                QString path = QString::fromLatin1(first.value(1));
                for (const QByteArray &line : lines)
                    if (line.toLower().startsWith("user-agent:"))
                        m_lastUserAgent = line.mid(11).trimmed();
                buffer->clear();
                m_requests.append(path);
                const Page page =
                    m_pages.value(path, Page{404, "<html>\n<body>\nPage introuvable\n</body>\n</html>\n"});
                // The request is already recorded, and the connection stays open without an
                // answer.
                if (page.mode == Mode::Silent)
                    return;
                if (page.mode == Mode::Raw) {
                    socket->write(page.body);
                    socket->disconnectFromHost();
                    return;
                }
                if (page.mode == Mode::EndlessBody || page.mode == Mode::EndlessHeaders) {
                    // As fast as the client takes it, until it hangs up.
                    const bool headers = page.mode == Mode::EndlessHeaders;
                    // The endless headers never get their closing blank line; the endless body has
                    // no Content-Length, so only the end of the connection could finish it.
                    socket->write(headers ? "HTTP/1.1 200 X\r\n" : "HTTP/1.1 200 X\r\nConnection: close\r\n\r\n");
                    const QByteArray chunk =
                        headers ? QByteArray("X-Bourrage: ").append(QByteArray(50, 'x')).append("\r\n").repeated(1000)
                                : QByteArray(64 * 1024, '[');
                    // write() only queues, so the pump stops at 256 KiB pending and bytesWritten
                    // starts it again. From an empty queue that is four body chunks of 65536
                    // bytes, or five header chunks of 64000.
                    auto pump = [socket, chunk] {
                        while (socket->state() == QAbstractSocket::ConnectedState &&
                               socket->bytesToWrite() < 256 * 1024)
                            socket->write(chunk);
                    };
                    connect(socket, &QTcpSocket::bytesWritten, socket, pump);
                    pump();
                    return;
                }
                QByteArray reply = "HTTP/1.1 " + QByteArray::number(page.status) +
                                   " X\r\nContent-Length: " + QByteArray::number(page.body.size()) + "\r\n";
                if (!page.location.isEmpty())
                    reply += "Location: " + page.location + "\r\n";
                reply += "Connection: close\r\n\r\n";
                if (page.mode == Mode::Slow || page.mode == Mode::SlowBody) {
                    // One byte every 100 ms: data keeps coming, the whole answer never in time.
                    auto *drip = new QTimer(socket);
                    // Shared, because the timer's lambda outlives this call. At 100 ms a byte, a
                    // body of 10 bytes takes one second, and the next tick closes the connection.
                    auto rest = std::make_shared<QByteArray>(page.mode == Mode::Slow ? reply + page.body : page.body);
                    if (page.mode == Mode::SlowBody)
                        socket->write(reply);
                    connect(drip, &QTimer::timeout, socket, [socket, drip, rest] {
                        if (rest->isEmpty() || socket->state() != QAbstractSocket::ConnectedState) {
                            drip->stop();
                            socket->disconnectFromHost();
                            return;
                        }
                        socket->write(rest->left(1));
                        rest->remove(0, 1);
                    });
                    drip->start(100);
                    return;
                }
                if (page.mode == Mode::CutShort) {
                    // The Content-Length still announces the whole body: of 101 bytes, 50 are sent
                    // before the close.
                    socket->write(reply + page.body.left(page.body.size() / 2));
                    socket->flush();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(reply + page.body);
                // The socket closes only once the queued bytes are written.
                socket->disconnectFromHost();
            });
        }
    });
}

QString LoopbackHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort());
}
