#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTcpServer>

// A small HTTP server on 127.0.0.1 for tests of the online services: each path answers with
// its page; a path can stay silent (a server that never answers) or be cut short.
class LoopbackHttpServer : public QTcpServer
{
public:
    enum class Mode { Normal, Silent, CutShort };
    struct Page {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Normal;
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
