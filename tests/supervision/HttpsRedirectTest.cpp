// A server set as http://host/ that sends its visitors to https://host/ is the same server: the
// update check follows it there, over TLS on the scheme's default port. Another host stays
// refused. The two servers listen on ports 80 and 443 of a loopback address of their own, with a
// certificate made for it that this test trusts.
#include "app/TMainFormQL.h"
#include "platform/HttpGet.h"
#include "platform/TransientNotice.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

// Answers each request with the raw reply of its path (a 404 for any other) and hangs up.
class PageServer
{
public:
    // Takes any QTcpServer, so one class serves both plain HTTP and, when given a QSslServer,
    // HTTPS.
    explicit PageServer(std::unique_ptr<QTcpServer> server) : m_server(std::move(server))
    {
        // Fires once a connection is in the queue, which for a QSslServer means after the TLS
        // handshake; newConnection() can come earlier. The server is the context object too, so
        // the connection ends with it.
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                // Each connection has its own buffer, kept alive by the lambda, because a request
                // may arrive in several pieces.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    // A blank line ends the request's headers. Until it has come, the next
                    // readyRead adds to the buffer.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    // "GET /version/moved.txt HTTP/1.1" is cut at its spaces and part 1 is the
                    // path. value() gives an empty target, not a crash, when there is no such
                    // part.
                    const QString target = QString::fromLatin1(buffer->split(' ').value(1));
                    buffer->clear();
                    m_requests << target;
                    socket->write(m_replies.value(target, "HTTP/1.1 404 X\r\nContent-Length: 0\r\n\r\n"));
                    // The socket closes after the written bytes have gone out, so the reply is not
                    // cut. Its disconnected signal then deletes it.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen(const QHostAddress &host, quint16 port) { return m_server->listen(host, port); }
    void setReply(const QString &target, const QByteArray &reply) { m_replies.insert(target, reply); }
    const QStringList &requests() const { return m_requests; }

private:
    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, QByteArray> m_replies;
    // Paths in the order they came, those answered with a 404 included.
    QStringList m_requests;
};

// Brings up one plain server and two TLS servers before the window is created, and skips the test
// where Qt has no TLS or the ports cannot be taken.
class HttpsRedirectTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // TearDown() runs after a skip as well. m_savedTls is still null at this point, which is
        // why TearDown() tests it before putting it back.
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend in Qt";
        HttpGet::setTimeoutMs(3000);
        m_savedTls = QSslConfiguration::defaultConfiguration();
        // Two hosts of the loopback network, unlikely to be taken by a test run beside this one.
        const quint32 base = (127u << 24) | (QRandomGenerator::global()->bounded(1u, 255u) << 16) |
                             (QRandomGenerator::global()->bounded(1u, 255u) << 8);
        // base is 127.x.y.0 with x and y between 1 and 254, so the two hosts are 127.x.y.10 and
        // 127.x.y.11.
        m_host = QHostAddress(base | 10u).toString();
        m_other = QHostAddress(base | 11u).toString();
        const QString cert = home() + QStringLiteral("/cert.pem");
        const QString key = home() + QStringLiteral("/key.pem");
        QProcess openssl;
        // The certificate names both addresses in subjectAltName, where a client looks for an IP
        // address. The other host's certificate is thus as good as the first one's, and a refusal
        // cannot be blamed on it.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=Quillane test"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:%1,IP:%2").arg(m_host, m_other), QStringLiteral("-keyout"),
                       key, QStringLiteral("-out"), cert});
        // Also fails when openssl is not installed, since waitForFinished() then returns false.
        ASSERT_TRUE(openssl.waitForFinished(30000) && openssl.exitCode() == 0) << openssl.readAllStandardError().data();
        const QList<QSslCertificate> certs = QSslCertificate::fromPath(cert);
        ASSERT_EQ(certs.size(), 1);
        QFile keyFile(key);
        ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
        QSslConfiguration serverTls = QSslConfiguration::defaultConfiguration();
        serverTls.setLocalCertificate(certs.first());
        serverTls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        // The server asks its clients for no certificate of their own.
        serverTls.setPeerVerifyMode(QSslSocket::VerifyNone);
        // The program's client trusts this certificate, as a machine trusts its authorities.
        QSslConfiguration trusting = m_savedTls;
        trusting.addCaCertificate(certs.first());
        // The default holds for the whole process, which is how the program's own client receives
        // it. TearDown() must put the saved one back for the tests that follow.
        QSslConfiguration::setDefaultConfiguration(trusting);

        m_http = std::make_unique<PageServer>(std::make_unique<QTcpServer>());
        for (const QString &host : {m_host, m_other}) {
            auto tls = std::make_unique<QSslServer>();
            tls->setSslConfiguration(serverTls);
            m_https.push_back(std::make_unique<PageServer>(std::move(tls)));
            if (!m_https.back()->listen(QHostAddress(host), 443))
                GTEST_SKIP() << "port 443 of " << host.toStdString() << " cannot be taken (not root?)";
        }
        if (!m_http->listen(QHostAddress(m_host), 80))
            GTEST_SKIP() << "port 80 of " << m_host.toStdString() << " cannot be taken (not root?)";
        // The body is 26 bytes, 11 for the section line and 15 for the code, line ends included.
        // Both servers hold the page, so a redirect followed to the wrong host would succeed and
        // be noticed.
        for (auto &server : m_https)
            server->setReply(QStringLiteral("/version/moved.txt"),
                             "HTTP/1.1 200 OK\r\nContent-Length: 26\r\n\r\n[version]\r\ndispo=6002000\r\n");

        // VerifMaJ=0 keeps the window from checking at its first paint, so the requests counted
        // come from the command the test triggers.
        giveSettings("[SHOW]\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n[WEB]\r\nSite=http://" + m_host.toLatin1() + "/\r\n");
        ASSERT_TRUE(create());
        show();
        // Notices are read while the program waits on the test clock, when they are on screen. One
        // notice can last several waits, so a text already recorded is not added again.
        clock().onSleep = [this](int) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible() &&
                    !m_notices.contains(top->findChild<QLabel *>(QStringLiteral("Message"))->text()))
                    m_notices << top->findChild<QLabel *>(QStringLiteral("Message"))->text();
        };
    }

    void TearDown() override
    {
        if (!m_savedTls.isNull())
            QSslConfiguration::setDefaultConfiguration(m_savedTls);
        HttpGet::setTimeoutMs(HttpGet::kDefaultTimeoutMs);
        MainWindowFixture::TearDown();
    }

    QSslConfiguration m_savedTls;
    QString m_host;
    QString m_other;
    std::unique_ptr<PageServer> m_http;
    std::vector<std::unique_ptr<PageServer>> m_https; // on m_host, then on m_other
    QStringList m_notices;
};

} // namespace

TEST_F(HttpsRedirectTest, TheUpdateCheckFollowsTheServerToHttpsOnItsHostOnly)
{
    const struct {
        const char *name;
        QString location;
        std::size_t reached; // the https server that serves the page, or none
        QString notice;
    } cases[] = {
        {"https on the same host", QStringLiteral("https://%1/version/moved.txt").arg(m_host), 0,
         QStringLiteral("Ce programme ") + w()->windowTitle() + QStringLiteral(" est à jour.")},
        {"https on another host", QStringLiteral("https://%1/version/moved.txt").arg(m_other), 2,
         QStringLiteral("La version publiée n'a pas pu être lue sur le serveur :\nla mise à jour n'a pas pu être "
                        "vérifiée.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        // The servers keep their requests from one case to the next, so each case compares with
        // the count at its start.
        const qsizetype before[] = {m_https[0]->requests().size(), m_https[1]->requests().size()};
        m_http->setReply(QStringLiteral("/version/v_ql_p.txt"),
                         "HTTP/1.1 301 Moved Permanently\r\nLocation: " + c.location.toLatin1() +
                             "\r\nContent-Length: 0\r\n\r\n");
        trigger("ppmMisesAJour");
        EXPECT_EQ(m_notices, QStringList{c.notice});
        // reached is compared with 0 and 1 only, so the 2 of the second case matches neither
        // server and both must stay without a request.
        for (std::size_t s = 0; s < 2; ++s)
            EXPECT_EQ(m_https[s]->requests().size() - before[s], s == c.reached ? 1 : 0) << "server " << s;
    }
    // Shows that the check began on the plain server and reached HTTPS through its reply.
    EXPECT_TRUE(m_http->requests().contains(QStringLiteral("/version/v_ql_p.txt")));
}
