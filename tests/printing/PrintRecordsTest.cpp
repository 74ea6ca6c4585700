// What a print leaves behind when the disk is full or the program is killed: the cheque files on
// the desktop, the journal and the stored cheque number must tell the same story, and the user
// must hear of a cheque that may be on paper without its entry.
#include "app/TMainFormQL.h"
#include "core/program/PrintStopPoint.h"
#include "platform/Cp1252.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "support/ChequeRecords.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/ProgramProcessFixture.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using B = Prompter::Button;

namespace {

// AXA account 1 with its next cheque n° 101, the journal on, a payee and an amount that the
// start-up puts on the face, and prints without the confirmation panel; nothing to ask at start.
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumCptEnCours=12345678901\r\n"
                             "NumChqEnCours=101\r\nCompte1AXA=12345678901\r\nCheque1AXA=101\r\n"
                             "[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\n"
                             "[SHOW]\r\nJournal=1\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\nBenefPrior=1\r\n"
                             "BenefPriorText=Jean Dupont\r\nSomPrior=1\r\nSomPriorText=125,50\r\n";
const QString kJournal = QStringLiteral("Param/J_AXA-Banque1.txt");
const QString kFailure = QStringLiteral("Ce chèque n'est pas imprimé : il n'est pas inscrit au journal et son numéro "
                                        "ne change pas.");
const QString kNotice = QStringLiteral("Le programme s'est arrêté pendant l'impression du chèque n° 101 sur le compte "
                                       "AXA Banque n° 12345678901.");
const QString kNoticeNext = QStringLiteral("le prochain chèque de ce compte porte le n° 102.");
// A cheque's PDF, its font embedded, is several times this; the settings file and a few journal
// entries stay below it.
constexpr qint64 kSmallDisk = 4096;

class PrintRecordsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        giveSettings(kSettings);
        writeFile(kJournal, QByteArray()); // an existing journal: no creation box
    }

    void start()
    {
        ASSERT_TRUE(create());
        show();
    }

    // What the user does: Enter in the amount field ("Valider"), then Ctrl+P.
    void printAsTheUser()
    {
        QLineEdit *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
        amount->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    }

    QString desktop() const { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }
    // Every file on the desktop, temporary ones included.
    QStringList desktopFiles() const
    {
        return QDir(desktop()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString storedNumber() const
    {
        return ChequeRecords::storedNumber(path(QStringLiteral("Param/Quilpar.ini")));
    }

    // The numbers of the journal's entries, in file order.
    QStringList journaledNumbers() const
    {
        return ChequeRecords::journaledNumbers(readFile(kJournal));
    }
};

} // namespace

// On a desktop whose files cannot grow past a few kilobytes, Qt writes a cut PDF and says all went
// well: the cheque is not printed, so nothing is journaled, the number stays, no file is left on
// the desktop, and the user is told why.
TEST_F(PrintRecordsTest, APdfCutByAFullDiskIsAFailedPrint)
{
    start();
    prompter().expectMessage(kFailure, B::Ok);
    {
        ScopedFileSizeLimit smallDisk(kSmallDisk);
        printAsTheUser();
    }
    ASSERT_EQ(prompter().pending(), 0);
    const ScriptedPrompter::Record &box = prompter().prompts().last();
    EXPECT_TRUE(box.text.contains(QStringLiteral("n'a pas pu être écrit en entier dans le dossier ") +
                                  QDir::toNativeSeparators(desktop())))
        << box.text.toStdString();
    EXPECT_EQ(box.icon, Prompter::Icon::Error);
    EXPECT_EQ(desktopFiles(), QStringList());
    EXPECT_EQ(readFile(kJournal), QByteArray());
    EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QStringLiteral("101"));
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));
    EXPECT_EQ(w()->printedChequeCount(), 0);

    // Room again: the same cheque prints with its number.
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    ASSERT_EQ(desktopFiles().size(), 1);
    EXPECT_TRUE(PdfText(desktop() + QLatin1Char('/') + desktopFiles().first())
                    .allText()
                    .contains(QStringLiteral("Jean Dupont")));
    EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("101")});
    EXPECT_EQ(storedNumber(), QStringLiteral("102"));
}

// The journal alone cannot grow (it is past the limit already): the cheque is on paper, so the
// number advances, and the box says the entry is missing from that file.
TEST_F(PrintRecordsTest, AJournalThatCannotGrowSaysTheEntryIsMissing)
{
    QByteArray old;
    while (old.size() < 1024 * 1024)
        old += "       IMPRIMÉ SUR CE CHÈQUE (écriture ancienne)\r\n";
    writeFile(kJournal, old);
    start();
    prompter().expectMessage(QStringLiteral("n'a pas pu être enregistrée dans le journal"), B::Ok);
    {
        ScopedFileSizeLimit limit(old.size());
        printAsTheUser();
    }
    ASSERT_EQ(prompter().pending(), 0);
    const QString text = prompter().prompts().last().text;
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path(kJournal)))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Le chèque est imprimé"))) << text.toStdString();
    EXPECT_EQ(readFile(kJournal), old);
    ASSERT_EQ(desktopFiles().size(), 1);
    EXPECT_TRUE(PdfText(desktop() + QLatin1Char('/') + desktopFiles().first()).ok());
    EXPECT_EQ(storedNumber(), QStringLiteral("102"));
    EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QStringLiteral("102"));
}

// The settings file alone cannot be rewritten, while the journal and the cheque's PDF still have
// room, as on a full disk where an append fits in the journal's last block: a cheque printed and
// journaled under a number that was not stored would see its number and its entry again after a
// crash, so it is not printed at all, and the box names the settings file.
TEST_F(PrintRecordsTest, ANumberThatCannotBeStoredPrintsNothing)
{
    QByteArray settings = kSettings + "[NOTES]\r\n";
    for (int i = 0; settings.size() < 64 * 1024; ++i)
        settings += "Note" + QByteArray::number(i) + "=une note que le fichier garde\r\n";
    giveSettings(settings);
    start();
    const QByteArray before = readFile(QStringLiteral("Param/Quilpar.ini"));
    prompter().expectMessage(QStringLiteral("Le numéro de ce chèque ne peut pas être enregistré"), B::Ok);
    {
        // Above a cheque's PDF and the journal, below the settings file.
        ScopedFileSizeLimit limit(32 * 1024);
        printAsTheUser();
    }
    ASSERT_EQ(prompter().pending(), 0);
    const ScriptedPrompter::Record &box = prompter().prompts().last();
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(path(QStringLiteral("Param/Quilpar.ini")))))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("ce chèque n'est pas imprimé"))) << box.text.toStdString();
    EXPECT_EQ(box.icon, Prompter::Icon::Error);
    EXPECT_EQ(desktopFiles(), QStringList());
    EXPECT_EQ(readFile(kJournal), QByteArray());
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), before);
    EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QStringLiteral("101"));
    EXPECT_EQ(w()->printedChequeCount(), 0);

    // Room again: the cheque prints under its number, which is stored.
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(desktopFiles().size(), 1);
    EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("101")});
    EXPECT_EQ(storedNumber(), QStringLiteral("102"));
}

// The real program, run as a process in this program folder.
class ProgramProcessTest : public ProgramProcessFixture<PrintRecordsTest>
{
};

// The real program on a desktop where files cannot pass a few kilobytes: when its print has
// failed, nothing is on the desktop, in the journal or in the stored number.
TEST_F(ProgramProcessTest, APrintOnAFullDiskLeavesNoRecord)
{
    ASSERT_TRUE(runUntil("failed", kSmallDisk));
    EXPECT_EQ(desktopFiles(), QStringList());
    EXPECT_EQ(readFile(kJournal), QByteArray());
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));
    kill();
}

// The real program killed at each point of a print, then started again: the stored number never
// gives a used number again, no two entries share a number, and the user hears of a cheque that
// may be on paper without its entry.
TEST_F(ProgramProcessTest, AKillAtAnyPointOfAPrintLeavesRecordsThatAgree)
{
    struct Case {
        const char *point;
        int files;           // cheque files on the desktop after the kill
        QStringList entries; // journal entries after the kill
        bool notice;         // the restart tells of a cheque without its entry
    };
    const Case cases[] = {
        {"numbered", 0, {}, true},
        {"printed", 1, {}, true},
        {"journaled", 1, {QStringLiteral("101")}, false},
        {"done", 1, {QStringLiteral("101")}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.point);
        giveSettings(kSettings);
        writeFile(kJournal, QByteArray());
        for (const QString &f : desktopFiles())
            QFile::remove(desktop() + QLatin1Char('/') + f);

        ASSERT_TRUE(runUntil(c.point));
        kill();
        QStringList printed = QDir(desktop()).entryList({QStringLiteral("Quillane-*.pdf")}, QDir::Files);
        EXPECT_EQ(printed.size(), c.files);
        EXPECT_EQ(journaledNumbers(), c.entries);
        EXPECT_EQ(storedNumber(), QStringLiteral("102"));

        if (c.notice)
            prompter().expectMessage(kNotice, B::Ok);
        start();
        EXPECT_EQ(prompter().pending(), 0);
        if (c.notice) {
            EXPECT_TRUE(prompter().prompts().last().text.contains(kNoticeNext));
        }
        EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QStringLiteral("102"));

        // The next cheque takes the next number, and is told of no more.
        printAsTheUser();
        EXPECT_EQ(prompter().pending(), 0);
        QStringList expected = c.entries;
        expected << QStringLiteral("102");
        EXPECT_EQ(journaledNumbers(), expected);
        EXPECT_EQ(storedNumber(), QStringLiteral("103"));
        close();
        start();
        EXPECT_EQ(prompter().pending(), 0);
        close();
    }
}

namespace {

// What turns the Param folder unwritable once the cheque is on paper, before its journal entry: a
// refusal of the file helpers, or a disk really full (no file of the process may grow).
enum class ParamFault { ReadOnly, DiskFull, RealDiskFull };
ParamFault g_fault = ParamFault::ReadOnly;
QString g_paramFolder;
std::optional<ScopedFileSizeLimit> g_fullDisk;

void faultOnceOnPaper(const char *point)
{
    if (qstrcmp(point, "printed") != 0)
        return;
    if (g_fault == ParamFault::ReadOnly)
        FileFaults::setReadOnly(g_paramFolder);
    else if (g_fault == ParamFault::DiskFull)
        FileFaults::setDiskFull(true);
    else
        g_fullDisk.emplace(0);
}

} // namespace

// The Param folder read-only, or the disk full, once the cheque is on paper: the user is told once
// that its journal entry is missing; with room again the close saves, and the next start of the
// real program tells of no print cut short, since there was none.
TEST_F(ProgramProcessTest, AJournalWriteThatFailedIsToldOnceAndNotAgainAtTheNextStart)
{
    for (const ParamFault fault : {ParamFault::ReadOnly, ParamFault::DiskFull, ParamFault::RealDiskFull}) {
        SCOPED_TRACE(fault == ParamFault::ReadOnly   ? "read-only Param"
                     : fault == ParamFault::DiskFull ? "full disk"
                                                     : "disk really full");
        giveSettings(kSettings);
        writeFile(kJournal, QByteArray());
        start();
        g_fault = fault;
        g_paramFolder = path(QStringLiteral("Param"));
        PrintStopPoint::install(faultOnceOnPaper);
        const qsizetype before = prompter().prompts().size();
        prompter().expectMessage(QStringLiteral("n'a pas pu être enregistrée dans le journal"), B::Ok);
        printAsTheUser();
        PrintStopPoint::install(nullptr);
        FileFaults::clear();
        g_fullDisk.reset();
        ASSERT_EQ(prompter().pending(), 0);
        EXPECT_EQ(prompter().prompts().size() - before, 1) << "told once";
        EXPECT_EQ(readFile(kJournal), QByteArray()) << "the entry could not be written";
        EXPECT_EQ(desktopFiles().size(), 1) << "the cheque is on paper";
        close();

        QProcess next;
        ASSERT_TRUE(startProgram(next, {QStringLiteral("QUILLANE_QUIT_AFTER_FIRST_PAINT")}));
        const QByteArray said = ProgramProcess::errorsUntil(next, "pendant l'impression");
        EXPECT_FALSE(said.contains("pendant l'impression")) << said.toStdString();
        if (next.state() != QProcess::NotRunning)
            ProgramProcess::killByPid(next);
        EXPECT_EQ(storedNumber(), QStringLiteral("102"));
        for (const QString &f : desktopFiles())
            QFile::remove(desktop() + QLatin1Char('/') + f);
    }
}
