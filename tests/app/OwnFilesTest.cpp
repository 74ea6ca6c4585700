// The program's own files against what the machine puts in their place: a restored backup whose
// numbers the journal already holds, a restore stopped halfway or on a full disk, a backup made
// before the first close, a folder copy that runs out of room, and paths that are no files.
#include "app/ProgramRestart.h"
#include "app/TMainFormQL.h"
#include "app/TRestauration.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "support/EndCounter.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using B = Prompter::Button;

namespace {

// AXA chosen, account 1 current with its next cheque n° 0000100, account 2 at n° 0000050.
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumCptEnCours=12345678901\r\n"
                             "NumChqEnCours=0000100\r\nCompte1AXA=12345678901\r\nCheque1AXA=0000100\r\n"
                             "Cheque2AXA=0000050\r\n[PRINT]\r\nMigr4To5=1\r\n[PASSING]\r\nV6=1\r\n[PATH]\r\n"
                             "Progr1Name=\r\n[SHOW]\r\nJournal=1\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n";

QByteArray journalOf(const QStringList &numbers, int account = 1)
{
    QByteArray bytes;
    for (const QString &n : numbers)
        bytes += Cp1252::encode(QStringLiteral("Ligne optionnelle : \r\nCompte%1AXA Banque n° 12345678901\r\n"
                                               "Chèque n° %2\r\n       IMPRIMÉ SUR CE CHÈQUE\r\n\r\n\r\n\r\n")
                                    .arg(account == 1 ? QStringLiteral(" ") : QStringLiteral(" %1 ").arg(account), n));
    return bytes;
}

// Every entry below the folder, "/" after a folder, with the bytes of each file.
QMap<QString, QByteArray> tree(const QString &folder)
{
    QMap<QString, QByteArray> t;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString rel = QDir(folder).relativeFilePath(info.filePath());
        if (info.isDir()) {
            t.insert(rel + QLatin1Char('/'), {});
        } else {
            QFile f(info.filePath());
            t.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>"));
        }
    }
    return t;
}

class OwnFilesTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        giveSettings(kSettings);
    }
    void start()
    {
        ASSERT_TRUE(create());
        show();
    }
    QString desktop(const QString &name = {}) const { return home() + QStringLiteral("/Desktop/") + name; }
    QString chequeKey(const char *key) const
    {
        return IniFile(path(QStringLiteral("Param/Quilpar.ini")))
            .ReadString(QStringLiteral("CHOIX BANQUE"), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }

    static QStringList listed(TRestauration *d)
    {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("ShellListView1"));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        return shown;
    }
    // Drags the named backup of the list onto the yellow zone, as the mouse does, then presses
    // "Validation..."; the dialog is closed afterwards, as the ending program takes it.
    static void dropAndValidate(TRestauration *d, const QString &name)
    {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("ShellListView1"));
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        std::unique_ptr<QMimeData> mime(d->dragData());
        QWidget *zone = d->findChild<QListWidget *>(QStringLiteral("ListBox1"))->viewport();
        const QPoint at(10, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(zone, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(zone, &move);
        QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(zone, &drop);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnRestaur")), Qt::LeftButton);
    }
    // The backup restored through the dialog, the confirmation answered Oui; how many times the
    // program was ended for its restart.
    // then expects what comes after the confirmation.
    int restore(const QString &backup, const std::function<void()> &then = {},
                const std::function<void(TRestauration *)> &before = {})
    {
        EndCounter ends;
        prompter().expectMessage(QStringLiteral("Vous venez de choisir le fichier nommé \"%1\"").arg(backup), B::Yes);
        if (then)
            then();
        ModalDriver act;
        act.thenOn<TRestauration>([&](TRestauration *d) {
            if (before)
                before(d);
            dropAndValidate(d, backup);
            d->reject();
        });
        trigger("Restaurationdesparamtresderglages1");
        EXPECT_EQ(act.ran(), 1);
        return ends.ends();
    }
};

} // namespace

// The journal holds n° 0000098 and 0000099, the backup still says 0000098: restored as it is, the
// next cheque would be journaled 0000098 again. One notice names the account and proposes 0000100;
// an account whose backup number is past its journal is not named.
TEST_F(OwnFilesTest, ARestoredBackupNamesEachAccountWhoseNumberItsJournalHoldsAndProposesTheNextFree)
{
    writeFile("Param/J_AXA-Banque1.txt", journalOf({QStringLiteral("0000098"), QStringLiteral("0000099")}));
    writeFile("Param/J_AXA-Banque2.txt", journalOf({QStringLiteral("0000049")}, 2));
    writeFile("Param/J_AXA-Banque3.txt", journalOf({QStringLiteral("0000007")}, 3));
    QByteArray backup = kSettings;
    backup.replace("0000100", "0000098");
    backup.replace("Cheque2AXA=0000050\r\n", "Cheque2AXA=0000050\r\nCheque3AXA=0000007\r\n");
    writeFile("Param/Quilpar1.bak", backup);
    writeFile("Param/Quilpar2.bak", backup);
    start();
    RecordingShell shell;

    const QString named = QStringLiteral("AXA Banque, compte 1 : n° 0000098, alors que le journal J_AXA-Banque1.txt va "
                                         "jusqu'au n° 0000099 ; prochain numéro libre : 0000100.");
    ASSERT_EQ(restore(QStringLiteral("Quilpar1.bak"), [&] { prompter().expectMessage(named, B::Yes); }), 1);
    ASSERT_EQ(prompter().pending(), 0);
    const QString notice = prompter().prompts().last().text;
    EXPECT_TRUE(notice.contains(QStringLiteral("AXA Banque, compte 3 : n° 0000007"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("compte 2"))) << notice.toStdString();
    EXPECT_EQ(prompter().prompts().last().defaultButton, B::Yes);
    EXPECT_EQ(chequeKey("NumChqEnCours"), QStringLiteral("0000100")) << "the number the start shows";
    EXPECT_EQ(chequeKey("Cheque1AXA"), QStringLiteral("0000100"));
    EXPECT_EQ(chequeKey("Cheque3AXA"), QStringLiteral("0000008"));
    EXPECT_EQ(chequeKey("Cheque2AXA"), QStringLiteral("0000050"));
    EXPECT_EQ(readFile("Param/Quilpar1.bak"), backup) << "the backup itself stays as it was";

    // Non: the user keeps the backup's numbers, knowingly.
    ASSERT_EQ(restore(QStringLiteral("Quilpar2.bak"), [&] { prompter().expectMessage(named, B::No); }), 1);
    EXPECT_EQ(chequeKey("NumChqEnCours"), QStringLiteral("0000098"));
    EXPECT_EQ(chequeKey("Cheque1AXA"), QStringLiteral("0000098"));
}

// A restore killed as its copy QuilparCopie.bak appeared left that copy in Param/: it is not
// offered as a backup, and the next restore replaces it instead of failing at its first step.
TEST_F(OwnFilesTest, TheCopyOfAKilledRestoreIsNotOfferedAndDoesNotBlockTheNext)
{
    const QByteArray backup = "[SHOW]\r\nBack=65280\r\n[PRINT]\r\nMigr4To5=1\r\n";
    writeFile("Param/Quilpar1.bak", backup);
    writeFile("Param/QuilparCopie.bak", "[SHOW]\r\nBack=1\r\nBakIni=Quilpar9.bak\r\n");
    start();
    RecordingShell shell;
    QStringList offered;
    EXPECT_EQ(restore(QStringLiteral("Quilpar1.bak"), {}, [&](TRestauration *d) { offered = listed(d); }), 1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("Quilpar1.bak")});
    EXPECT_EQ(settingsBytes(), "[SHOW]\r\nBack=65280\r\nBakIni=Quilpar1.bak\r\n[PRINT]\r\nMigr4To5=1\r\n");
    EXPECT_FALSE(QFileInfo::exists(path("Param/QuilparCopie.bak")));
}

// On a full Param/, the failed step says which file could not be written and why; nothing changed.
TEST_F(OwnFilesTest, ARestoreStepThatFailsNamesTheFileAndTheReason)
{
    QByteArray backup = "[SHOW]\r\nBack=65280\r\n[NOTES]\r\n";
    while (backup.size() < 12 * 1024)
        backup += "Note=une note que le fichier garde\r\n";
    writeFile("Param/Quilpar1.bak", backup);
    start();
    RecordingShell shell;
    const QByteArray before = settingsBytes();
    {
        ScopedFileSizeLimit full(8 * 1024);
        EXPECT_EQ(restore(QStringLiteral("Quilpar1.bak"),
                          [&] {
                              prompter().expectMessage(
                                  QStringLiteral("Échec sur opération 1/3 de restauration du fichier Quilpar.ini."),
                                  B::Ok);
                          }),
                  0);
    }
    ASSERT_EQ(prompter().pending(), 0);
    const QString told = prompter().prompts().last().text;
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(path("Param/QuilparCopie.bak")))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("le disque est plein"))) << told.toStdString();
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(QDir(path("Param")).entryList(QDir::Files | QDir::Hidden).size(), 2) << "nothing left behind";

    // A backup just below the limit is copied, but the name of the restored file no longer fits in it.
    QByteArray tight = "[SHOW]\r\nBack=65280\r\n[NOTES]\r\n";
    tight += "Note=" + QByteArray(8 * 1024 - 4 - tight.size() - 5, 'n') + "\r\n";
    writeFile("Param/Quilpar2.bak", tight);
    {
        ScopedFileSizeLimit full(8 * 1024);
        EXPECT_EQ(restore(QStringLiteral("Quilpar2.bak"),
                          [&] {
                              prompter().expectMessage(
                                  QStringLiteral("Échec sur opération 2/3 de restauration du fichier Quilpar.ini."),
                                  B::Ok);
                          }),
                  0);
    }
    ASSERT_EQ(prompter().pending(), 0);
    const QString second = prompter().prompts().last().text;
    EXPECT_TRUE(second.contains(QDir::toNativeSeparators(path("Param/QuilparCopie.bak")))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("le disque est plein"))) << second.toStdString();
    EXPECT_EQ(settingsBytes(), before);

    // Room again: the same restore goes through.
    EXPECT_EQ(restore(QStringLiteral("Quilpar1.bak")), 1);
    EXPECT_TRUE(settingsBytes().startsWith("[SHOW]\r\nBack=65280\r\nBakIni=Quilpar1.bak\r\n"));
}

// The settings reach their file at the close: a backup made before the first close holds what
// the user has set up since the start, here the place typed on the cheque.
TEST_F(OwnFilesTest, ABackupMadeBeforeTheFirstCloseHoldsTheSettingsOfNow)
{
    start();
    auto *place = w()->ctl<QLineEdit>(QStringLiteral("EditLieu"));
    place->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    for (qsizetype i = place->text().size(); i > 0; --i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    typeText(QStringLiteral("Lyon"));
    ASSERT_EQ(place->text(), QStringLiteral("Lyon"));
    prompter().expectMessage(QStringLiteral("\"Quilpar1.bak\""), B::Yes);
    trigger("Sauv_Restaur");
    ASSERT_EQ(prompter().pending(), 0);
    EXPECT_EQ(IniFile(path("Param/Quilpar1.bak")).ReadString("SAISIE LIEU", "Lieu", QString()), QStringLiteral("Lyon"));
    EXPECT_EQ(readFile("Param/Quilpar1.bak"), settingsBytes());
}

// The desktop cannot take the journal: the copy fails, and the desktop holds no half copy that a
// user would take for a backup, neither a new one nor a changed older one.
TEST_F(OwnFilesTest, AFolderCopyThatRunsOutOfRoomLeavesTheDesktopAsItWas)
{
    QByteArray journal;
    while (journal.size() < 12 * 1024)
        journal += journalOf({QStringLiteral("0000042")});
    writeFile("Param/J_AXA-Banque1.txt", journal);
    writeFile("Param/Images/logo.png", "png");
    start();
    ASSERT_TRUE(QDir().mkpath(desktop()));
    prompter().expectMessage(QStringLiteral("Le dossier Quillane n'a pas été copié !"), B::Ok);
    {
        ScopedFileSizeLimit nearlyFull(8 * 1024);
        trigger("CopyFolderPersoToDesktop");
    }
    ASSERT_EQ(prompter().pending(), 0);
    EXPECT_EQ(QDir(desktop()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // An older copy, replaced after the question: it stays whole as it was.
    writeFile("Param/J_AXA-Banque1.txt", journal + "plus");
    ASSERT_TRUE(QDir().mkpath(desktop("Quillane")));
    QFile older(desktop("Quillane/J_AXA-Banque1.txt"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("ancienne copie");
    older.close();
    const auto before = tree(desktop());
    prompter().expectMessage(QStringLiteral("DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE DOSSIER ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("n'a pas été copié !"), B::Ok);
    {
        ScopedFileSizeLimit nearlyFull(8 * 1024);
        trigger("CopyFolderPersoToDesktop");
    }
    ASSERT_EQ(prompter().pending(), 0);
    EXPECT_EQ(tree(desktop()), before);

    // With room, the copy replaces the files of that name and adds the others.
    prompter().expectMessage(QStringLiteral("DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE DOSSIER ?"), B::Yes);
    trigger("CopyFolderPersoToDesktop");
    EXPECT_EQ(tree(desktop("Quillane")), tree(path("Param")));
}

// A folder named Quilpar.ini could be neither read nor replaced: the start says so, what is
// there, and the program does not start on it instead of asking for a format again and again.
TEST_F(OwnFilesTest, AFolderInPlaceOfTheSettingsFileIsToldAtTheStart)
{
    ASSERT_TRUE(QFile::remove(path("Param/Quilpar.ini")));
    ASSERT_TRUE(QDir().mkpath(path("Param/Quilpar.ini")));
    prompter().expectMessage(QStringLiteral("n'est pas un fichier : c'est un dossier."), B::Ok);
    EXPECT_FALSE(create());
    ASSERT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(prompter().prompts().last().text.contains(QDir::toNativeSeparators(path("Param/Quilpar.ini"))));
    EXPECT_EQ(prompter().prompts().size(), 1);
}

// A named pipe where the journal should be: the print would freeze for good in open(). It is
// refused at once, with the path and what is there; nothing is written into the pipe.
TEST_F(OwnFilesTest, APipeInPlaceOfTheJournalIsRefusedAtOnce)
{
    // The face holds a payee and an amount from the start and prints without the confirmation panel.
    QByteArray settings = kSettings;
    settings.replace("Migr4To5=1\r\n", "Migr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\n");
    giveSettings(settings + "BenefPrior=1\r\nBenefPriorText=Jean Dupont\r\nSomPrior=1\r\nSomPriorText=125,50\r\n");
    const QString pipe = path("Param/J_AXA-Banque1.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    // Held open both ways, so that a program that opened it would not block the test but write into it.
    const int held = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    start();
    prompter().expectMessage(QStringLiteral("n'est pas un fichier : c'est un tube nommé (FIFO)."), B::Ok);
    auto *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
    amount->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(prompter().prompts().last().text.contains(QDir::toNativeSeparators(pipe)));
    char byte = 0;
    EXPECT_EQ(::read(held, &byte, 1), -1) << "nothing went into the pipe";
    ::close(held);
}
