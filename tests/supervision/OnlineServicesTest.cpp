/*
 * Runs the main window's IP lookup, update check and web page commands against a loopback server
 * and checks the notices, the requests received and the addresses opened. The server's replies are
 * set by path, some of them broken on purpose. startWithServer() writes its address into the
 * settings and has recordNotice() collect the notices while the program waits on the test clock. A
 * second server plays a foreign host and must receive no request. Modal dialogs are answered by a
 * ModalDriver, which has to be ready before the command, and a RecordingShell keeps the addresses
 * that would go to the browser.
 */
#include "app/TMainFormQL.h"
#include "areas/supervision/IpLookup.h"
#include "platform/HttpGet.h"
#include "platform/TransientNotice.h"
#include "support/FileSizeLimit.h"
#include "support/LoopbackHttpServer.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {
using Page = LoopbackHttpServer::Page;
using Mode = LoopbackHttpServer::Mode;

class OnlineServicesTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Short enough for the silent server's case, long enough for a loaded machine.
        HttpGet::setTimeoutMs(1500);
        // The program asks for the home page first to find out whether there is a connection. It
        // answers by default, so that a test can concentrate on the page requested after it.
        m_server.setPage(QStringLiteral("/"), Page{200, "<html>Quillane</html>"});
    }
    void TearDown() override
    {
        HttpGet::setTimeoutMs(HttpGet::kDefaultTimeoutMs);
        MainWindowFixture::TearDown();
    }

    // A folder whose settings name the loopback server, and the window started on it.
    void startWithServer(bool withServer = true)
    {
        // Without a server the [WEB] section is left out altogether, not written with an empty
        // address.
        giveSettings(formatChosen() +
                     (withServer ? ("[WEB]\r\nSite=" + m_server.address().toLatin1() + "\r\n") : QByteArray()));
        ASSERT_TRUE(create());
        show();
        // A notice is gone by itself after a while, so it is read during the program's waits and
        // not after the command has returned.
        clock().onSleep = [this](int) { recordNotice(); };
    }

    // The texts of the notices shown, each once.
    void recordNotice()
    {
        // A notice stays up over several waits. The window, not its text, marks it as seen, so two
        // notices with the same words are recorded twice.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible() &&
                !m_seen.contains(top)) {
                m_seen.append(top);
                m_notices.append(top->windowTitle() + QStringLiteral(" | ") +
                                 top->findChild<QLabel *>(QStringLiteral("Message"))->text());
            }
    }

    LoopbackHttpServer m_server;
    // Another server on the same machine, which the program must never reach.
    LoopbackHttpServer m_other;
    QStringList m_notices;
    // Guarded: a later notice can be allocated where a released one was.
    QList<QPointer<QWidget>> m_seen;
};

// Acts on the update notice once it is the modal window, as the user would; any other modal
// window fails the test while the driver lives.
void whenNoticeOpens(ModalDriver &driver, std::function<void(QDialog *)> act)
{
    driver.then(QStringLiteral("UpdateVersion"), std::move(act));
}

// Builds ten filler lines, then the given line, then a last one, so that the text under test
// stands exactly on the eleventh line.
QByteArray addressPage(const QByteArray &line11)
{
    QByteArray page;
    for (int n = 1; n <= 10; ++n)
        page += "ligne " + QByteArray::number(n) + "\n";
    return page + line11 + "\nfin\n";
}
} // namespace

TEST_F(OnlineServicesTest, TheIpLookupReadsTheEleventhLineOfTheAddressPage)
{
    struct Case {
        const char *name;
        Page page;
        QString shown;
    };
    // Blanks around the address are dropped. Markup on the eleventh line is shown as "Échoué 404"
    // even when the status is 200, while the other failures give a plain "échoué". A redirect is
    // followed on the same server, whether given as a path or as a full address.
    const Case cases[] = {
        {"address", Page{200, addressPage("  203.0.113.7 \t")}, QStringLiteral("203.0.113.7")},
        {"html error page", Page{200, addressPage("<body>")}, QStringLiteral("Échoué 404")},
        {"empty eleventh line", Page{200, addressPage("")}, QStringLiteral("échoué")},
        {"short page", Page{200, "un\ndeux\n"}, QStringLiteral("échoué")},
        {"server that never answers", Page{200, addressPage("203.0.113.7"), Mode::Silent}, QStringLiteral("échoué")},
        {"answer cut short", Page{200, addressPage("203.0.113.7") + QByteArray(200, 'x'), Mode::CutShort},
         QStringLiteral("échoué")},
        {"server too slow", Page{200, addressPage("203.0.113.7"), Mode::Slow}, QStringLiteral("échoué")},
        {"html error page with its status", Page{404, addressPage("<body>")}, QStringLiteral("Échoué 404")},
        {"redirect on the server", Page{302, {}, Mode::Normal, "/ip/moved.php"}, QStringLiteral("198.51.100.4")},
        {"redirect on the server by its full address",
         Page{307, {}, Mode::Normal, m_server.address().toLatin1() + "ip/moved.php"}, QStringLiteral("198.51.100.4")},
        {"redirect to another server", Page{302, {}, Mode::Normal, m_other.address().toLatin1() + "getip.php"},
         QStringLiteral("échoué")},
        {"endless answer", Page{200, {}, Mode::EndlessBody}, QStringLiteral("échoué")},
    };
    // Its address differs from the one used in the other cases, so the notice tells that the
    // redirect was followed to this page.
    m_server.setPage(QStringLiteral("/ip/moved.php"), Page{200, addressPage("198.51.100.4")});
    m_other.setPage(QStringLiteral("/getip.php"), Page{200, addressPage("192.0.2.66")});
    startWithServer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        m_server.setPage(QStringLiteral("/getip.php"), c.page);
        trigger("DetectIP");
        // One command gives one notice, whatever the server did.
        ASSERT_EQ(m_notices.size(), 1);
        EXPECT_TRUE(m_notices[0].startsWith(QStringLiteral("Service IP de Quillane | IP locale de ce réseau :  ")));
        EXPECT_TRUE(
            m_notices[0].contains(QStringLiteral("\nIP Internet de ce PC :     ") + c.shown + QStringLiteral("\n")))
            << m_notices[0].toStdString();
        EXPECT_TRUE(
            m_notices[0].contains(QStringLiteral("taper ou sélectionner la commande \"IP PCR\" via Supervision.")));
        EXPECT_FALSE(QApplication::overrideCursor()) << "the busy cursor is given back";
    }
    // Each case asks for the page exactly once, so a failure is not followed by a second attempt.
    // The redirect targets have other paths and do not count here.
    EXPECT_EQ(m_server.requests().count(QStringLiteral("/getip.php")), int(std::size(cases)));
    EXPECT_TRUE(m_other.requests().isEmpty()) << "only the server of the settings is reached";
    // The page lands in a folder of this user alone, not under a fixed name in the shared /tmp.
    const QFileInfo page(IpLookup::GetIpTempFile());
    EXPECT_TRUE(page.absoluteFilePath().startsWith(home() + QLatin1Char('/'))) << page.absoluteFilePath().toStdString();
    // The mask keeps the rights of the group and of others. The result is empty only if the folder
    // gives them none at all.
    EXPECT_EQ(QFile::permissions(page.absolutePath()) &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
}

TEST_F(OnlineServicesTest, WithoutConnectionNothingIsDownloaded)
{
    startWithServer();
    // Closed after the window has started, so the settings still name a server but nothing listens
    // at its address.
    m_server.close(); // the probe finds no one
    trigger("DetectIP");
    trigger("ppmMisesAJour");
    // Two commands give two notices, in the order triggered, each under the title of its own
    // service.
    EXPECT_EQ(m_notices,
              (QStringList{QStringLiteral("Service IP de Quillane | Cette machine n'est pas connectée à Internet"),
                           QStringLiteral("Service de mise à jour de Quillane | Cette machine n'est pas "
                                          "connectée à Internet")}));
    // Covers the time before close() as well: starting the window sent no request of its own.
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(OnlineServicesTest, NoServerSetIsSaidPlainlyAndNothingIsAsked)
{
    startWithServer(false);
    trigger("DetectIP");
    trigger("ppmMisesAJour");
    // A missing setting and a missing connection are different situations with different texts:
    // here the program stops before it tries to reach anything.
    ASSERT_EQ(m_notices.size(), 2);
    for (const QString &n : m_notices)
        EXPECT_TRUE(n.contains(QStringLiteral("Aucun serveur n'est indiqué pour ce service."))) << n.toStdString();
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(OnlineServicesTest, APublishedVersionNotNewerSaysTheProgramIsUpToDate)
{
    // 6002000 is the highest code that does not count as newer, as 6002001 opens the notice in
    // other tests. The second file also changes the letter case and puts spaces around the equals
    // sign, and must be read all the same.
    const QByteArray files[] = {"[version]\r\ndispo=6002000\r\n[info]\r\nline1=6.2.0\r\n",
                                "[Version]\r\nDISPO = 6001999\r\n", "[version]\r\ndispo=0\r\n"};
    startWithServer();
    for (const QByteArray &file : files) {
        SCOPED_TRACE(file.toStdString());
        m_notices.clear();
        m_server.setPage(QStringLiteral("/version/v_ql_p.txt"), Page{200, file});
        trigger("ppmMisesAJour");
        EXPECT_EQ(m_notices, QStringList{QStringLiteral("Service de mise à jour de Quillane | Ce programme ") +
                                         w()->windowTitle() + QStringLiteral(" est à jour.")});
        EXPECT_FALSE(QApplication::overrideCursor());
    }
}

TEST_F(OnlineServicesTest, AnAnswerWithoutAVersionCodeIsNeverReportedAsUpToDate)
{
    struct Case {
        const char *name;
        std::optional<Page> page; // none: the server's own 404 page
    };
    // The little-endian byte order mark, then each character followed by a zero byte: the right
    // text for a UTF-16 reader, but not the plain bytes the program looks for.
    QByteArray utf16 = QByteArray("\xff\xfe", 2);
    for (char c : QByteArray("[version]\r\ndispo=6002000\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    // Computed, not drawn at random, so a failure can be repeated: each run gives the same 4096
    // values between 0 and 250.
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise += char((i * 7919 + 13) % 251);
    // Several replies carry a valid code on purpose, such as the 500 page and the one cut short.
    // They must fail because of how they were delivered, not because of their text. The code with
    // a suffix must not be read as its leading digits, and 99999999999 is more than a 32-bit
    // integer holds.
    const Case cases[] = {
        {"missing page", std::nullopt},
        {"server error", Page{500, "[version]\r\ndispo=0\r\n"}},
        {"server that never answers", Page{200, "[version]\r\ndispo=6002000\r\n", Mode::Silent}},
        {"answer cut short", Page{200, "[version]\r\ndispo=6002000\r\n" + QByteArray(300, ';'), Mode::CutShort}},
        {"server too slow", Page{200, "[version]\r\ndispo=6002000\r\n", Mode::Slow}},
        {"redirect without end", Page{302, {}, Mode::Normal, "/version/v_ql_p.txt"}},
        {"redirect to another server",
         Page{302, {}, Mode::Normal, m_other.address().toLatin1() + "version/v_ql_p.txt"}},
        {"empty answer", Page{200, {}}},
        {"login page of a public access point",
         Page{200, "<!DOCTYPE html>\n<html><head><title>Connexion</title></head>\n<body><form action=\"/login\">"
                   "<input name=\"code\"></form></body></html>\n"}},
        {"random bytes", Page{200, noise}},
        {"file in UTF-16", Page{200, utf16}},
        {"version file without its version", Page{200, "[info]\r\nline1=9.9.9\r\n"}},
        {"code with a suffix", Page{200, "[version]\r\ndispo=6002001abc\r\n"}},
        {"negative code", Page{200, "[version]\r\ndispo=-6002001\r\n"}},
        {"code beyond range", Page{200, "[version]\r\ndispo=99999999999\r\n"}},
        {"code in words", Page{200, "[version]\r\ndispo=abc\r\n"}},
        {"answer over a mebibyte", Page{200, "[version]\r\ndispo=6002000\r\n;" + QByteArray(2 << 20, 'x') + "\r\n"}},
        {"endless answer", Page{200, {}, Mode::EndlessBody}},
        {"endless header lines", Page{200, {}, Mode::EndlessHeaders}},
    };
    // The other server offers a readable version, so a redirect followed to it would end in the
    // "up to date" text and fail its case.
    m_other.setPage(QStringLiteral("/version/v_ql_p.txt"), Page{200, "[version]\r\ndispo=6002000\r\n"});
    startWithServer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_notices.clear();
        // The case without a page has to come first: nothing has been set for the path yet, so the
        // server gives its own 404. Later in the list the path would still hold the previous
        // reply.
        if (c.page)
            m_server.setPage(QStringLiteral("/version/v_ql_p.txt"), *c.page);
        trigger("ppmMisesAJour");
        // Neither up to date nor without connection: the server answered, the version was not read.
        EXPECT_EQ(m_notices, QStringList{QStringLiteral("Service de mise à jour de Quillane | La version publiée n'a "
                                                        "pas pu être lue sur le serveur :\nla mise à jour n'a pas "
                                                        "pu être vérifiée.")});
        EXPECT_FALSE(QApplication::overrideCursor());
    }
    EXPECT_TRUE(m_other.requests().isEmpty()) << "only the server of the settings is reached";
}

TEST_F(OnlineServicesTest, AnyAnswerOfTheServerIsAConnection)
{
    // The home page is never needed whole: slow, refused, large or endless, the server answers.
    const struct {
        const char *name;
        Page home;
    } homes[] = {
        {"page slower than the time-out", Page{200, QByteArray(1000, 'x'), Mode::SlowBody}},
        {"page that does not begin within the time-out", Page{200, {}, Mode::Silent}},
        {"page refused", Page{403, "<html>Interdit</html>"}},
        {"page missing", Page{404, {}}},
        {"page of two mebibytes", Page{200, QByteArray(2 << 20, 'x')}},
        {"endless page", Page{200, {}, Mode::EndlessBody}},
    };
    // This page and the version file stay the same throughout, so a difference between the cases
    // can only come from the home page.
    m_server.setPage(QStringLiteral("/getip.php"), Page{200, addressPage("203.0.113.7")});
    // 6002001 counts as newer, so the update check must end in its dialog, which shows that it
    // went past the home page and read the version.
    m_server.setPage(QStringLiteral("/version/v_ql_p.txt"),
                     Page{200, "[version]\r\ndispo=6002001\r\n[info]\r\nline1=6.2.1\r\n"});
    startWithServer();
    for (const auto &h : homes) {
        SCOPED_TRACE(h.name);
        m_server.setPage(QStringLiteral("/"), h.home);
        m_notices.clear();
        trigger("DetectIP");
        ASSERT_EQ(m_notices.size(), 1);
        EXPECT_TRUE(m_notices[0].contains(QStringLiteral("\nIP Internet de ce PC :     203.0.113.7\n")))
            << m_notices[0].toStdString();

        // Declared inside the loop, so a dialog that fails to open leaves it empty and the
        // previous case's text cannot pass for this one's.
        QString announced;
        ModalDriver driver;
        // The dialog is modal, so trigger() returns after this action has closed it. The label is
        // read here, while the dialog is open.
        whenNoticeOpens(driver, [&](QDialog *dialog) {
            announced = dialog->findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancelDownload")), Qt::LeftButton);
        });
        trigger("ppmMisesAJour");
        EXPECT_EQ(announced, QStringLiteral("6.2.1"));
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
}

TEST_F(OnlineServicesTest, ARedirectOnTheServerIsFollowed)
{
    startWithServer();
    // The target is a path without a host, so it is resolved against the server that sent it.
    m_server.setPage(QStringLiteral("/version/v_ql_p.txt"), Page{301, {}, Mode::Normal, "/version/moved.txt"});
    m_server.setPage(QStringLiteral("/version/moved.txt"), Page{200, "[version]\r\ndispo=6002000\r\n"});
    trigger("ppmMisesAJour");
    EXPECT_EQ(m_notices, QStringList{QStringLiteral("Service de mise à jour de Quillane | Ce programme ") +
                                     w()->windowTitle() + QStringLiteral(" est à jour.")});
    // Shows that the code came from the second page and that it was fetched once.
    EXPECT_EQ(m_server.requests().count(QStringLiteral("/version/moved.txt")), 1);
}

TEST_F(OnlineServicesTest, TheFirstPaintChecksOnceWhenTheSettingAsksForIt)
{
    // Written out here and not through startWithServer(), which shows the window and connects the
    // recorder afterwards. In this test the check runs by itself at the first paint, so the reply
    // and the recorder must be in place before show().
    giveSettings(formatChosen() + "[SHOW]\r\nVerifMaJ=1\r\n[WEB]\r\nSite=" + m_server.address().toLatin1() + "\r\n");
    m_server.setPage(QStringLiteral("/version/v_ql_p.txt"), Page{200, "[version]\r\ndispo=6002000\r\n"});
    ASSERT_TRUE(create());
    clock().onSleep = [this](int) { recordNotice(); };
    show();
    // A second paint must not start a second check, so the count below stays at 1.
    w()->repaint();
    settle();
    EXPECT_EQ(m_server.requests().count(QStringLiteral("/version/v_ql_p.txt")), 1);
    EXPECT_EQ(m_notices, QStringList{QStringLiteral("Service de mise à jour de Quillane | Ce programme ") +
                                     w()->windowTitle() + QStringLiteral(" est à jour.")});
}

TEST_F(OnlineServicesTest, ANewerVersionOpensItsNoticeWithWhatIsNew)
{
    startWithServer();
    // line1 goes into the version label and the others into the text box. line3 is missing from
    // the file, and the expected text has an empty line in its place.
    m_server.setPage(QStringLiteral("/version/v_ql_p.txt"),
                     Page{200, "[version]\r\ndispo=6002001\r\n[info]\r\nline1=6.2.1\r\nline2=Corrections\r\n"
                               "line4=Nouveau format\r\n"});
    RecordingShell shell;
    QString version, memo;
    bool busyWhileOpen = false, plainVersion = false;
    // Answer the modal notice as the user does: "Je télécharge le zip de ce programme ".
    ModalDriver driver;
    // Everything is copied out of the dialog while it is open; the checks follow once trigger()
    // has returned.
    whenNoticeOpens(driver, [&](QDialog *dialog) {
        version = dialog->findChild<QLabel *>(QStringLiteral("lblVersion"))->text();
        plainVersion = dialog->findChild<QLabel *>(QStringLiteral("lblVersion"))->textFormat() == Qt::PlainText;
        memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("memoUpdate"))->toPlainText();
        // overrideCursor() is null when no cursor is set. The busy cursor stays on behind the open
        // notice and must be gone after the command.
        busyWhileOpen = QApplication::overrideCursor() != nullptr;
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnUpdate")), Qt::LeftButton);
    });
    trigger("ppmMisesAJour");
    EXPECT_EQ(version, QStringLiteral("6.2.1"));
    EXPECT_TRUE(plainVersion) << "text from the server is never taken as markup";
    EXPECT_TRUE(
        memo.startsWith(QStringLiteral("\nCorrections\n\nNouveau format\n\n\n\n\n\nCette version de Quillane est "
                                       "portable.\n")))
        << memo.toStdString();
    EXPECT_TRUE(busyWhileOpen);
    EXPECT_FALSE(QApplication::overrideCursor());
    // The update button opens two addresses in a fixed order, the update page first and the
    // archive second.
    ASSERT_EQ(shell.opened().size(), 2);
    EXPECT_EQ(shell.opened()[0].toString(), m_server.address() + QStringLiteral("quillane_p_update.php"));
    EXPECT_EQ(shell.opened()[1].toString(), m_server.address() + QStringLiteral("download/quillane_p.zip"));
    EXPECT_TRUE(shell.started().isEmpty()) << "nothing downloaded is run";
    // A newer version is announced by the dialog alone, without a passing notice beside it.
    EXPECT_TRUE(m_notices.isEmpty());
}

TEST_F(OnlineServicesTest, EscAndLaterCloseTheNoticeWithoutOpeningAnything)
{
    startWithServer();
    // A bare code is enough to open the dialog; the file has no [info] section.
    m_server.setPage(QStringLiteral("/version/v_ql_p.txt"), Page{200, "[version]\r\ndispo=7000000\r\n"});
    RecordingShell shell;
    // The same server reply serves both rounds, and the shell outlives them, so its final check
    // covers Esc as well as the button.
    for (bool esc : {true, false}) {
        ModalDriver driver;
        whenNoticeOpens(driver, [esc](QDialog *dialog) {
            // The key goes to the widget that has the focus, as a real key press would, and to the
            // dialog itself when none has it.
            if (esc)
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancelDownload")),
                                  Qt::LeftButton);
        });
        trigger("ppmMisesAJour");
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
    EXPECT_TRUE(shell.opened().isEmpty());
}

TEST_F(OnlineServicesTest, PagesOfTheMainWindowOpenOnlyOnTheServerOfTheSettings)
{
    startWithServer(false);
    RecordingShell shell;
    QWidget *payee = w()->ctl<QWidget>(QStringLiteral("EditBeneficiaire"));
    // The commands run in a fixed order, F1 in the payee field, then the two menu items, and the
    // indexes checked at the end of the test depend on it.
    const auto openAll = [&] {
        // Back to the main window after a notice, as the user clicks it.
        for (int i = 0; i < 100 && QApplication::activeWindow() != w(); ++i) {
            // Tried at most 100 times, so a desktop that does not activate the window cannot hang
            // the test.
            w()->activateWindow();
            QApplication::processEvents();
        }
        payee->setFocus();
        QTest::keyClick(payee, Qt::Key_F1);
        trigger("PrincipeFonctionnement");
        trigger("SurLeWeb");
    };
    // No section, an empty address, and three addresses whose scheme is not a web one. All five
    // must be treated as if no server were set.
    const QByteArray refused[] = {"", "[WEB]\r\nSite=\r\n", "[WEB]\r\nSite=file:///etc/\r\n",
                                  "[WEB]\r\nSite=javascript:alert(1)\r\n", "[WEB]\r\nSite=ftp://127.0.0.1/\r\n"};
    for (const QByteArray &settings : refused) {
        SCOPED_TRACE(settings.toStdString());
        // The settings change while the window stays open, so the commands have to read the
        // address again each time they run.
        giveSettings(settings);
        m_notices.clear();
        openAll();
        // One notice for each of the three commands: none of them may fail silently.
        ASSERT_EQ(m_notices.size(), 3);
        for (const QString &n : m_notices)
            EXPECT_TRUE(n.contains(QStringLiteral("Aucun serveur n'est indiqué pour ce service."))) << n.toStdString();
        EXPECT_TRUE(shell.opened().isEmpty());
    }

    giveSettings("[WEB]\r\nSite=" + m_server.address().toLatin1() + "\r\n");
    m_notices.clear();
    openAll();
    EXPECT_TRUE(m_notices.isEmpty());
    // The refused rounds left the list empty, so these three entries all come from the last round.
    ASSERT_EQ(shell.opened().size(), 3);
    EXPECT_EQ(shell.opened()[0].toString(), m_server.address() + QStringLiteral("faq_ql.html"));
    EXPECT_EQ(shell.opened()[1].toString(), m_server.address() + QStringLiteral("pf_ql.html"));
    EXPECT_EQ(shell.opened()[2].toString(), m_server.address() + QStringLiteral("quillane.php"));
    EXPECT_TRUE(m_server.requests().isEmpty()) << "opening a page is the browser's business";
}

// The about box's site link is a page of the configured server too: without one, its notice.
TEST_F(OnlineServicesTest, TheAboutBoxLinkOpensOnlyTheServerOfTheSettings)
{
    startWithServer(false);
    RecordingShell shell;
    // The about box is modal. The driver clicks the link and then presses Esc, without which
    // trigger() would not return.
    const auto clickSite = [&] {
        ModalDriver driver;
        driver.then([](QDialog *d) {
            QTest::mouseClick(d->findChild<QLabel *>(QStringLiteral("LabelURL2")), Qt::LeftButton);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        trigger("Apropos1");
        // Proves that the box opened and the click took place; otherwise finding nothing opened
        // would mean little.
        EXPECT_EQ(driver.ran(), 1);
    };
    for (const QByteArray &settings : {QByteArray(), QByteArray("[WEB]\r\nSite=file:///etc/\r\n")}) {
        SCOPED_TRACE(settings.toStdString());
        giveSettings(settings);
        m_notices.clear();
        clickSite();
        ASSERT_EQ(m_notices.size(), 1);
        EXPECT_TRUE(m_notices[0].contains(QStringLiteral("Aucun serveur n'est indiqué pour ce service.")));
        EXPECT_TRUE(shell.opened().isEmpty());
    }
    giveSettings("[WEB]\r\nSite=" + m_server.address().toLatin1() + "\r\n");
    m_notices.clear();
    clickSite();
    EXPECT_TRUE(m_notices.isEmpty());
    ASSERT_EQ(shell.opened().size(), 1);
    // The link leads to the server's root, with no page name added.
    EXPECT_EQ(shell.opened()[0].toString(), m_server.address());
}

// Answers as servers write them beside the plain ones: chunked bodies, with trailers, after an
// interim answer, or without a body; a chunk followed by other bytes than its line end is broken.
TEST_F(OnlineServicesTest, TheClientReadsChunkedAndInterimAnswersAndRefusesABrokenChunk)
{
    // In the first case the sizes are hexadecimal: 5 covers "[vers", and 0b, which is 11, covers
    // "ion]", a line end and "dispo". The ";x=1" after the size is an extension to be skipped. In
    // the last case "XY" stands where the line end of a three-byte chunk should be.
    const struct {
        const char *name;
        QByteArray raw;
        bool ok;
        int status;
        QByteArray body;
    } cases[] = {
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n[vers\r\n0b;x=1\r\nion]\r\ndispo\r\n0\r\n\r\n",
         true, 200, "[version]\r\ndispo"},
        {"chunked with trailers",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Fin: 1\r\n\r\n", true, 200, "abc"},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true,
         200, "ok"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", true, 204, ""},
        {"bytes after a chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcXY\r\n0\r\n\r\n", false,
         0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The raw bytes bring their own status line, so the 200 given here does not count: the "no
        // content" case expects 204.
        m_server.setPage(QStringLiteral("/brut"), Page{200, c.raw, Mode::Raw});
        // Calls the client directly, without a window or settings, so the result shows how the
        // answer itself was read.
        const HttpGet::Result r = HttpGet::get(QUrl(m_server.address() + QStringLiteral("brut")), "test");
        EXPECT_EQ(r.ok, c.ok);
        // After a refusal neither status nor body is compared; the 0 and the empty text in the
        // table merely fill the fields.
        if (c.ok) {
            EXPECT_EQ(r.status, c.status);
            EXPECT_EQ(r.body, c.body);
        }
    }
}

// A version file that cannot reach the disk whole is not read, and says so: a real write failure.
TEST_F(OnlineServicesTest, AVersionFileThatCannotBeWrittenIsNotReportedAsRead)
{
    startWithServer();
    // Its first bytes alone, which fit, would announce a newer version.
    m_server.setPage(QStringLiteral("/version/v_ql_p.txt"),
                     Page{200, "[version]\r\ndispo=9999999\r\n;" + QByteArray(200, 'x') + "\r\n"});
    m_notices.clear();
    {
        // The code stands within the first 26 of the page's 229 bytes, so a partial file would
        // look complete to a reader that ignored the failed write. The inner scope ends the limit
        // as soon as the command is done.
        ScopedFileSizeLimit full(64);
        trigger("ppmMisesAJour");
    }
    EXPECT_EQ(m_notices,
              QStringList{QStringLiteral("Service de mise à jour de Quillane | La version publiée n'a pas pu "
                                         "être lue sur le serveur :\nla mise à jour n'a pas pu être "
                                         "vérifiée.")});
    EXPECT_FALSE(QApplication::activeModalWidget()) << "no notice of a new version";
}
