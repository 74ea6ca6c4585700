/*
 * Drives the main window's commands while a recording shell refuses every request, then checks the
 * warning each command leaves. A test writes its settings, creates and shows the window, queues
 * the answer to the coming prompt, acts, and compares the last prompt with the full expected text.
 * The answer has to be queued before the action, because the prompt comes up while the command is
 * still running. One window, one prompter and one shell serve a whole test, so the number of
 * requests adds up from one command to the next.
 */
#include "app/TMainFormQL.h"
#include "core/printing/JournalEntry.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

using B = Prompter::Button;

// A desktop that opens nothing (no xdg-open, no program for the file): every command that hands
// a file, a folder or a page to it says so, with what it named.
class OpenRefusedTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_shell.setSucceeds(false);
    }

    // The settings have to be in place before create(), which starts the window on them. A failed
    // ASSERT_TRUE here leaves only this helper: show() is skipped, but the calling test goes on.
    void start(const QByteArray &settings)
    {
        giveSettings(formatChosen() + settings);
        ASSERT_TRUE(create());
        show();
    }

    // The last prompt's text, and that the desktop was asked.
    void expectTold(const QString &text, qsizetype asked)
    {
        // Guards the last() calls below, which need a non-empty list.
        ASSERT_FALSE(prompter().prompts().isEmpty());
        // The whole text is compared here, since the queued expectation holds only a fragment of
        // it.
        EXPECT_EQ(prompter().prompts().last().text, text);
        EXPECT_EQ(prompter().prompts().last().icon, Prompter::Icon::Warning);
        // A running total since the start of the test, not the requests of the last command alone.
        EXPECT_EQ(m_shell.opened().size(), asked);
        EXPECT_EQ(prompter().pending(), 0);
    }

    static QString file(const QString &path)
    {
        return QStringLiteral("Le fichier suivant n'a pas pu être ouvert :\r\n") + path +
               QStringLiteral("\r\n\r\nAucun programme de votre bureau ne l'a pris en charge : vous pouvez l'ouvrir "
                              "vous-même à partir de ce chemin.");
    }

    RecordingShell m_shell;
};

TEST_F(OpenRefusedTest, EachCommandThatOpensAFileFolderOrPageSaysItCouldNot)
{
    const QString letter = path(QStringLiteral("Doc/Lettre.odt"));
    // Both addresses are expected back from these settings: Site followed by faq_ql.html for the
    // help page, Contact behind "mailto:" for the about box. Progr1 puts the letter on the first
    // launcher.
    start("[WEB]\r\nSite=http://127.0.0.1:9/\r\nContact=ecrire@exemple.fr\r\n[PATH]\r\nProgr1=" + letter.toUtf8() +
          "\r\n");
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), "Chèque n° 1\r\n");
    writeFile(QStringLiteral("Doc/Notes.TXT"), "Mes notes\r\n");
    writeFile(QStringLiteral("Doc/Lettre.odt"), "lettre");
    // The feminine "ouverte" still contains "n'a pas pu être ouvert", so one queued fragment
    // serves files, folders and addresses alike.
    const auto address = [](const QString &url) {
        return QStringLiteral("L'adresse suivante n'a pas pu être ouverte :\r\n") + url +
               QStringLiteral("\r\n\r\nAucun programme de votre bureau ne l'a prise en charge : vous pouvez la "
                              "copier dans votre navigateur ou votre messagerie.");
    };
    const QString journal = path(QStringLiteral("Param/J_AXA-Banque1.txt"));

    struct Case {
        const char *what;
        std::function<void()> act;
        QString told;
        QString before = {}; // a message the command shows first
    };
    const Case cases[] = {
        {"the J button", [&] { QTest::mouseClick(w()->ctl<QPushButton>("BtnJournalDirect"), Qt::LeftButton); },
         file(journal)},
        {"the journal window's panel",
         [&] {
             // The driver is set up before the command because a modal dialog holds trigger()
             // until it closes. The refusal is raised and answered inside the handler, then Escape
             // lets trigger() return; ran() shows that the dialog did appear.
             ModalDriver driver;
             driver.then(QStringLiteral("Journal_QL"), [&](QDialog *d) {
                 QTest::mousePress(d->findChild<QWidget *>(QStringLiteral("RbPanel2")), Qt::LeftButton);
                 QTest::keyClick(d, Qt::Key_Escape);
             });
             trigger("Journal");
             EXPECT_EQ(driver.ran(), 1);
         },
         file(journal)},
        {"the notes", [&] { trigger("Notes"); }, file(path(QStringLiteral("Doc/Notes.TXT")))},
        {"the font list", [&] { trigger("itemListePolices"); },
         file(home() + QStringLiteral("/Desktop/Liste_Polices.rtf")),
         QStringLiteral("\"Liste_Polices.rtf\", de présentation")},
        {"the help page", [&] { trigger("FAQ"); }, address(QStringLiteral("http://127.0.0.1:9/faq_ql.html"))},
        {"the about box's mail link",
         [&] {
             ModalDriver driver;
             driver.then([](QDialog *d) {
                 QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("LabelURL3")), Qt::LeftButton);
                 QTest::keyClick(d, Qt::Key_Escape);
             });
             trigger("Apropos1");
             EXPECT_EQ(driver.ran(), 1);
         },
         address(QStringLiteral("mailto:ecrire@exemple.fr"))},
        {"a launcher holding a document",
         [&] { QTest::mouseClick(w()->ctl<QToolButton>("BtnLance1"), Qt::LeftButton); }, file(letter)},
        {"the console's folder report",
         [&] {
             ModalDriver driver;
             driver.then(QStringLiteral("Supervision"), [&](QDialog *d) {
                 // The command is typed into whichever widget has the focus, while Escape goes to
                 // the dialog itself to close it.
                 typeText(QApplication::focusWidget(), QStringLiteral("PathUser"));
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 QTest::keyClick(d, Qt::Key_Escape);
             });
             QTest::mouseClick(w()->ctl<QToolButton>("btnSupervision"), Qt::LeftButton);
             EXPECT_EQ(driver.ran(), 1);
         },
         QStringLiteral("Le dossier suivant n'a pas pu être ouvert :\r\n") + programFolder() +
             QStringLiteral("Param/\r\n\r\nAucun programme de votre bureau ne l'a pris en charge : vous pouvez "
                            "l'ouvrir vous-même à partir de ce chemin.")},
    };
    qsizetype asked = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Queued ahead of the refusal, in the order the two prompts appear; only the font list has
        // one.
        if (!c.before.isEmpty())
            prompter().expectMessage(c.before, B::Ok);
        prompter().expectMessage(QStringLiteral("n'a pas pu être ouvert"), B::Ok);
        c.act();
        // Incremented before the call: the first case expects 1 request, the eighth 8. A command
        // that asked twice, or not at all, would fail here.
        expectTold(c.told, ++asked);
    }
}

TEST_F(OpenRefusedTest, TheJButtonOnTheSingleJournalSaysItCouldNotOpenIt)
{
    // With JournalUnique=1 the same button names Journal.TXT instead of the account's own journal.
    // The fixture is new for this test, so the count is back to 1.
    start("[SHOW]\r\nJournalUnique=1\r\n");
    writeFile(QStringLiteral("Param/Journal.TXT"), "Chèque n° 1\r\n");
    prompter().expectMessage(QStringLiteral("n'a pas pu être ouvert"), B::Ok);
    QTest::mouseClick(w()->ctl<QPushButton>("BtnJournalDirect"), Qt::LeftButton);
    expectTold(file(path(QStringLiteral("Param/Journal.TXT"))), 1);
}
