/*
 * Fetches an address with an HTTP/1.1 GET written straight to a socket, and finds the machine's
 * IPv4 address. quillaneHttpGet makes one Exchange per hop and gives each the same deadline, so
 * redirects share the time of the first request. Exchange::run waits in a local event loop while
 * the socket's signals bring bytes into m_in, and parse() takes them off phase by phase. finish()
 * records the outcome and ends that loop; the answer reaches the caller only on success.
 */
#include "platform/net/NetModule.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QTimer>
#if QT_CONFIG(ssl)
#include <QSslSocket>
#endif

#include <memory>

namespace {
// Whatever the server sends, no more than this is held: the body is capped by HttpGet::kMaxBytes,
// the status line and headers together by kMaxHeaderBytes, and the socket buffers by kChunk.
constexpr qint64 kMaxHeaderBytes = 64 * 1024;
constexpr qint64 kChunk = 64 * 1024;
// Five redirects make up to six requests, hop 0 to 5; a sixth redirect leaves the default result.
constexpr int kMaxRedirects = 5;

int defaultPort(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") ? 443 : 80;
}

// Only the server asked first is ever reached: its host, on its port, or on the default port of
// the other scheme when both addresses take their scheme's default (http://host to https://host).
bool sameServer(const QUrl &a, const QUrl &b)
{
    if ((b.scheme() != QLatin1String("http") && b.scheme() != QLatin1String("https")) ||
        a.host().compare(b.host(), Qt::CaseInsensitive) != 0)
        return false;
    // From http to https on one host, 80 to 443 passes by the second test and 8080 to 8080 by the
    // first, while 8080 to 443 is refused.
    const int portA = a.port(defaultPort(a));
    const int portB = b.port(defaultPort(b));
    return portA == portB || (portA == defaultPort(a) && portB == defaultPort(b));
}

struct Answer {
    int status = 0;
    QByteArray location;
    QByteArray body;
};

// One request on its own connection, read as it comes with every part capped. Returns true once
// the whole answer came (with reachOnly, once the server took the connection, before any request),
// false on a time-out, a cut, a malformed answer or one that outgrows its caps.
class Exchange
{
public:
    Exchange(const QUrl &url, const QByteArray &userAgent, bool reachOnly)
        : m_url(url), m_userAgent(userAgent), m_reachOnly(reachOnly)
    {
    }

    // Serves for one call: m_finished and the phase are not set back. The answer is left untouched
    // when it returns false.
    bool run(const QDeadlineTimer &deadline, Answer &answer)
    {
        const bool tls = m_url.scheme() == QLatin1String("https");
#if QT_CONFIG(ssl)
        if (tls) {
            if (!QSslSocket::supportsSsl())
                return false;
            auto *ssl = new QSslSocket;
            m_socket.reset(ssl);
            // With TLS the request must wait for the handshake, so encrypted takes the place of
            // connected here.
            QObject::connect(ssl, &QSslSocket::encrypted, ssl, [this] { connected(); });
        }
#else
        if (tls)
            return false;
#endif
        if (!m_socket) {
            m_socket = std::make_unique<QTcpSocket>();
            QObject::connect(m_socket.get(), &QTcpSocket::connected, m_socket.get(), [this] { connected(); });
        }
        // Qt stops taking bytes from the network while this buffer is full, so a fast server waits
        // for parse().
        m_socket->setReadBufferSize(kChunk);
        QEventLoop loop;
        m_loop = &loop;
        QObject::connect(m_socket.get(), &QTcpSocket::readyRead, m_socket.get(), [this] { readAvailable(); });
        QObject::connect(m_socket.get(), &QTcpSocket::disconnected, m_socket.get(), [this] { closed(); });
        // The server closing the connection is the normal end of an answer without a length, so
        // closed() judges it; other errors fail at once.
        QObject::connect(m_socket.get(), &QTcpSocket::errorOccurred, m_socket.get(),
                         [this](QAbstractSocket::SocketError error) {
                             if (error == QAbstractSocket::RemoteHostClosedError)
                                 closed();
                             else
                                 finish(false);
                         });
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, [this] { finish(false); });
        timer.start(std::max<qint64>(1, deadline.remainingTime()));

        const quint16 port = quint16(m_url.port(defaultPort(m_url)));
#if QT_CONFIG(ssl)
        if (tls)
            static_cast<QSslSocket *>(m_socket.get())->connectToHostEncrypted(m_url.host(), port);
        else
#endif
            m_socket->connectToHost(m_url.host(), port);
        // A failure may already be signalled inside the connect call, and a quit() before exec()
        // is lost: without this test the wait would last until the time-out. User input stays
        // queued meanwhile, other events are handled.
        if (!m_finished)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_loop = nullptr;
        timer.stop();
        // No signal of the socket may reach this object once it is gone.
        m_socket->disconnect();
        m_socket->abort();
        if (m_ok)
            answer = std::move(m_answer);
        return m_ok;
    }

private:
    enum class Phase { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers };
    // What ends the body: m_remaining bytes, the chunk of size zero with its trailers, or the
    // closing of the connection.
    enum class Length { Known, Chunked, UntilClose };

    void connected()
    {
        if (m_reachOnly)
            finish(true);
        else
            sendRequest();
    }

    void sendRequest()
    {
        QByteArray target = m_url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (m_url.hasQuery())
            target += '?' + m_url.query(QUrl::FullyEncoded).toLatin1();
        // A line end in the agent would start a header of its own; "a\r\nb" is sent with two
        // blanks between a and b.
        QByteArray agent = m_userAgent;
        agent.replace('\r', ' ').replace('\n', ' ');
        // The Host line carries the port when the address names one, but no user name or password.
        // Connection: close makes the server end the connection after its answer, which a body
        // without a length relies on.
        const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: " +
                                   m_url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() +
                                   "\r\nUser-Agent: " + agent +
                                   "\r\nAccept: */*\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n"
                                   "Connection: close\r\n\r\n";
        m_socket->write(request);
    }

    // The first outcome stands: an error, the close and the time-out can follow each other, and
    // the later ones change nothing.
    void finish(bool ok)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_ok = ok;
        if (m_loop)
            m_loop->quit();
    }

    void closed()
    {
        if (m_finished)
            return;
        // Bytes still in the socket may complete the answer, so they are parsed before the close
        // is judged.
        readAvailable();
        // Without a length the answer ends with the connection; any other cut loses it.
        if (!m_finished)
            finish(m_phase == Phase::Body && m_length == Length::UntilClose);
    }

    void readAvailable()
    {
        while (!m_finished && m_socket->bytesAvailable() > 0) {
            m_in += m_socket->read(kChunk);
            parse();
        }
    }

    // The next line of the answer without its line end, or false while it is not all there.
    bool takeLine(QByteArray &line, qint64 limit)
    {
        const qsizetype end = m_in.indexOf('\n');
        if (end < 0) {
            // A line that has not ended yet is capped too, so m_in cannot grow without end.
            if (m_in.size() > limit)
                finish(false);
            return false;
        }
        if (end > limit) {
            finish(false);
            return false;
        }
        line = m_in.left(end);
        m_in.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        return true;
    }

    // Status lines, headers and trailers draw on one allowance, which interim answers do not
    // refill. The 2 stands for the line end: "HTTP/1.1 200 OK" costs 17 bytes and leaves 65519.
    bool headerLine(QByteArray &line)
    {
        if (!takeLine(line, kMaxHeaderBytes - m_headerBytes))
            return false;
        m_headerBytes += line.size() + 2;
        if (m_headerBytes > kMaxHeaderBytes) {
            finish(false);
            return false;
        }
        return true;
    }

    // Tests the cap before copying, then moves the bytes from the front of m_in; after a refusal
    // m_finished stops the callers.
    void appendBody(qint64 count)
    {
        if (m_answer.body.size() + count > HttpGet::kMaxBytes) {
            finish(false);
            return;
        }
        m_answer.body += m_in.left(count);
        m_in.remove(0, count);
    }

    // Goes through as many phases as the bytes in m_in allow and returns when it needs more. The
    // phase and m_remaining keep the place, so an answer may be cut anywhere between two reads.
    void parse()
    {
        QByteArray line;
        while (!m_finished) {
            switch (m_phase) {
            case Phase::StatusLine: {
                if (!headerLine(line))
                    return;
                // "HTTP/1.1 200 OK"
                const QList<QByteArray> parts = line.split(' ');
                bool number = false;
                const int status = parts.value(1).toInt(&number);
                // The code must have three characters and be 100 or more, so "099" and "-12" fail;
                // a line without a second word gives an empty part and fails too.
                if (!line.startsWith("HTTP/") || !number || parts.value(1).size() != 3 || status < 100) {
                    finish(false);
                    return;
                }
                m_answer.status = status;
                // Set anew here because an interim answer may have left its own length behind.
                m_length = Length::UntilClose;
                m_remaining = 0;
                m_phase = Phase::Headers;
                break;
            }
            case Phase::Headers: {
                if (!headerLine(line))
                    return;
                if (line.isEmpty()) {
                    headersDone();
                    break;
                }
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(std::max<qsizetype>(colon, 0)).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length") {
                    bool number = false;
                    m_remaining = value.toLongLong(&number);
                    if (!number || m_remaining < 0 || m_remaining > HttpGet::kMaxBytes) {
                        finish(false);
                        return;
                    }
                    // Chunked wins over a Content-Length, whichever comes first.
                    if (m_length != Length::Chunked)
                        m_length = Length::Known;
                } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
                    m_length = Length::Chunked;
                } else if (name == "location") {
                    m_answer.location = value;
                }
                break;
            }
            case Phase::Body:
                if (m_length == Length::Known) {
                    // Takes only what the length still lacks: with 7 of 10 bytes held and 5 in
                    // m_in, it takes 3 and is done.
                    appendBody(std::min<qint64>(m_remaining - m_answer.body.size(), m_in.size()));
                    if (!m_finished && m_answer.body.size() == m_remaining)
                        finish(true);
                } else {
                    appendBody(m_in.size());
                }
                return;
            case Phase::ChunkSize: {
                if (!takeLine(line, 1024))
                    return;
                // Text after a semicolon is dropped: "1A;x=y" gives hexadecimal 1A, 26 bytes.
                const qsizetype semicolon = line.indexOf(';');
                bool number = false;
                m_remaining = (semicolon < 0 ? line : line.left(semicolon)).trimmed().toLongLong(&number, 16);
                if (!number || m_remaining < 0 || m_remaining > HttpGet::kMaxBytes) {
                    finish(false);
                    return;
                }
                m_phase = m_remaining == 0 ? Phase::Trailers : Phase::ChunkData;
                break;
            }
            case Phase::ChunkData: {
                const qint64 count = std::min<qint64>(m_remaining, m_in.size());
                appendBody(count);
                m_remaining -= count;
                if (m_remaining > 0)
                    return;
                m_phase = Phase::ChunkEnd;
                break;
            }
            case Phase::ChunkEnd:
                if (!takeLine(line, 2))
                    return;
                // A chunk ends with its line end alone: anything else is a broken answer.
                if (!line.isEmpty()) {
                    finish(false);
                    return;
                }
                m_phase = Phase::ChunkSize;
                break;
            case Phase::Trailers:
                if (!headerLine(line))
                    return;
                if (line.isEmpty())
                    finish(true);
                break;
            }
        }
    }

    void headersDone()
    {
        const int status = m_answer.status;
        if (status < 200) { // an interim answer; the real one follows
            m_answer = Answer();
            m_phase = Phase::StatusLine;
            return;
        }
        // By the HTTP standard 204 and 304 have no body. A 304 may still give the length of the
        // one it leaves out, so waiting for it would lose the answer.
        if (status == 204 || status == 304 || (m_length == Length::Known && m_remaining == 0)) {
            finish(true);
            return;
        }
        m_phase = m_length == Length::Chunked ? Phase::ChunkSize : Phase::Body;
    }

    const QUrl m_url;
    const QByteArray m_userAgent;
    const bool m_reachOnly;
    std::unique_ptr<QTcpSocket> m_socket;
    QEventLoop *m_loop = nullptr;
    QByteArray m_in;
    Answer m_answer;
    Phase m_phase = Phase::StatusLine;
    Length m_length = Length::UntilClose;
    // The full body length with Known, the bytes left in the current chunk with Chunked.
    qint64 m_remaining = 0;
    qint64 m_headerBytes = 0;
    bool m_finished = false;
    bool m_ok = false;
};

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
} // namespace

extern "C" Q_DECL_EXPORT void quillaneHttpGet(const QUrl &url, const QByteArray &userAgent, int timeoutMs,
                                              bool reachOnly, HttpGet::Result &result)
{
    // Cleared first: the early returns below hand back a default Result.
    result = HttpGet::Result();
    const QDeadlineTimer deadline(timeoutMs);
    QUrl target = url;
    for (int hop = 0; hop <= kMaxRedirects && !deadline.hasExpired(); ++hop) {
        Answer answer;
        if (!Exchange(target, userAgent, reachOnly).run(deadline, answer))
            return;
        // A redirect is an answer of the server; it is followed only on the same server.
        if (reachOnly || !isRedirect(answer.status) || answer.location.isEmpty()) {
            // Any complete answer counts, also a 404 or a redirect that names no location; with
            // reachOnly the status stays 0.
            result.ok = true;
            result.status = answer.status;
            result.body = std::move(answer.body);
            return;
        }
        const QUrl next = target.resolved(QUrl(QString::fromLatin1(answer.location)));
        // Compared with the first address, not the last hop, so a chain of redirects cannot drift
        // to another server.
        if (!next.isValid() || !sameServer(url, next))
            return;
        target = next;
    }
}

extern "C" Q_DECL_EXPORT void quillaneLocalIp(QString &address)
{
    // The last IPv4 address of an interface that is up and not the loopback; the host name's own
    // address when there is none.
    QString last;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        if (!(flags & QNetworkInterface::IsUp) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : nic.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                last = entry.ip().toString();
    }
    if (last.isEmpty()) {
        const QHostInfo host = QHostInfo::fromName(QHostInfo::localHostName());
        for (const QHostAddress &hostAddress : host.addresses())
            if (hostAddress.protocol() == QAbstractSocket::IPv4Protocol)
                last = hostAddress.toString();
    }
    address = last;
}
