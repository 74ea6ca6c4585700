#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

#include <utility>

// A small HTTP server on 127.0.0.1 for tests of the online services: each path answers with
// its page; a path can stay silent (a server that never answers), be cut short, trickle its
// answer a byte at a time (a slow server), send its headers at once and then trickle its body (a
// slow page), send the client elsewhere (a redirect), send its body or its header lines without
// end, or send the body bytes as the whole answer, status line and headers included.
class LoopbackHttpServer : public QTcpServer
{
public:
    enum class Mode { Normal, Silent, CutShort, Slow, SlowBody, EndlessBody, EndlessHeaders, Raw };
    struct Page {
        Page(int status = 200, QByteArray body = {}, Mode mode = Mode::Normal, QByteArray location = {})
            : status(status), body(std::move(body)), mode(mode), location(std::move(location))
        {
        }
        int status;
        QByteArray body;
        Mode mode;
        QByteArray location; // sent as the Location header when set
    };

    LoopbackHttpServer();

    // "http://127.0.0.1:<port>/"
    QString address() const;
    void setPage(const QString &path, const Page &page) { m_pages.insert(path, page); }
    // The paths asked for, in order.
    const QStringList &requests() const { return m_requests; }
    QByteArray lastUserAgent() const { return m_lastUserAgent; }

private:
    void answer(class QTcpSocket *socket);

    QHash<QString, Page> m_pages;
    QStringList m_requests;
    QByteArray m_lastUserAgent;
};
