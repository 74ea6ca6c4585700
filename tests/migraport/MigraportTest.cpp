/*
 * Drives the whole migration from a classic Quillane folder to a portable one and compares the
 * resulting files byte for byte. A test lays out both folders, adds its own files or faults, takes
 * snapshots, scripts the answers to the expected message boxes, then calls runMigraport, which
 * runs TForm1 from creation to its end callback. Notices and pauses are collected while the form
 * sleeps, and the recording shell keeps the attempts to start Quillane again. The order matters:
 * snapshots and faults come before the run, and the prompter has to be alive during it. The last
 * test needs no folder and checks the witness line alone.
 */
#include "migraport/TForm1.h"
#include "platform/Cp1252.h"
#include "platform/FileFaults.h"
#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"
#include "platform/TransientNotice.h"
#include "support/ErrorBoxRecorder.h"
#include "support/FileSizeLimit.h"
#include "support/KilledWrite.h"
#include "support/ProgramFolderFixture.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using Button = Prompter::Button;
using Snapshot = QMap<QString, QByteArray>;

namespace {
// The classic settings file: a path into the classic folder, one into its sub-folder, a path on
// another drive and one on C: outside it.
const QByteArray kClassicIni = "[RTF]\r\n"
                               "Path=C:\\Users\\jean\\AppData\\Roaming\\Quillane\\entete.rtf\r\n"
                               "[SA]\r\n"
                               "Path=C:\\Users\\jean\\AppData\\Roaming\\Quillane\\Series\\serie1.txt\r\n"
                               "Liste=D:\\Donnees\\liste.txt\r\n"
                               "Logo=C:\\Images\\logo.bmp\r\n"
                               "[GENERAL]\r\n"
                               "Nom=Dupont \xe9\r\n";
const QByteArray kConvertedIni = "[RTF]\r\n"
                                 "Path=Param\\entete.rtf\r\n"
                                 "[SA]\r\n"
                                 "Path=Param\\serie1.txt\r\n"
                                 "Liste=D:\\Donnees\\liste.txt\r\n"
                                 "Logo=Param\\logo.bmp\r\n"
                                 "[GENERAL]\r\n"
                                 "Nom=Dupont \xe9\r\n";
// Holds no path, and differs from both texts above, so a comparison tells at once which edition's
// settings a file contains.
const QByteArray kPortableIni = "[GENERAL]\r\nPortable=1\r\n";

// Creates the missing parent folders first, since opening a file for writing does not make them. A
// failed ASSERT leaves only this helper: the test is marked as failed but runs on.
void writeAt(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Call it after the last write to the file, because writing sets the modification time again.
// Opening for reading is enough to have a handle for setFileTime and leaves the bytes alone.
void setTime(const QString &path, const QDateTime &time)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

// Every file (with its bytes) and folder (ending "/") below the folder.
Snapshot snapshot(const QString &folder)
{
    Snapshot s;
    // Hidden entries are listed too, so a leftover file whose name starts with a dot makes two
    // snapshots differ. Without NoDotAndDotDot the walk would also return the folder itself and
    // its parent.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString rel = QDir(folder).relativeFilePath(info.filePath());
        // The trailing slash keeps a folder distinct from a file of the same name and lets an
        // empty one such as Vide/ count in comparisons. Its value is an empty array.
        if (info.isDir()) {
            s.insert(rel + QLatin1Char('/'), {});
        } else {
            QFile f(info.filePath());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            s.insert(rel, f.readAll());
        }
    }
    return s;
}

// A transient box as the user sees it: caption, size, whether it has an icon or a button.
struct Notice {
    QString caption;
    QSize size;
    bool icon = false, button = false;
    // Compares all four fields; runMigraport relies on it to tell a new box from the one it has
    // already noted.
    bool operator==(const Notice &) const = default;
};

// Searches the application's top-level windows for one that carries the notice's object name and
// is showing. The result is empty between two boxes, which the caller has to allow for.
std::optional<Notice> visibleNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(TransientNotice::kObjectName) && w->isVisible())
            return Notice{w->windowTitle(), w->size(), w->findChild<QLabel *>(QStringLiteral("Image")) != nullptr,
                          w->findChild<QPushButton *>() != nullptr};
    return std::nullopt;
}
} // namespace

class Migraport : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        // Migraport runs from Syst/ of the portable folder.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Syst"))));
        // The program's own folder is Syst/, one level below the portable root. The files checked
        // in these tests are named from the root, hence the Syst/ and Param/ prefixes.
        ProgramFolder::setForTests(path(QStringLiteral("Syst/")));
        writeFile(QStringLiteral("Quillane"), "#!/bin/sh\n");
        // The owner's execute right is added to the rights the file already has, so that Quillane
        // looks like a program that can be started.
        QFile::setPermissions(path(QStringLiteral("Quillane")),
                              QFile::permissions(path(QStringLiteral("Quillane"))) | QFileDevice::ExeOwner);
        m_classic = home() + QStringLiteral("/.local/share/Quillane");
    }

    QString classic(const QString &relative = {}) const { return m_classic + QLatin1Char('/') + relative; }

    // A classic edition with its settings, a journal, a list and files in two sub-folders (one
    // empty); a portable folder with settings of its own and a journal the classic one lacks.
    void makeBothLayouts()
    {
        // Of the files laid out here, only Quilpar.ini exists on both sides, and it is replaced
        // without a question. A test that wants a question has to add a second common file to
        // Param/.
        writeAt(classic(QStringLiteral("Quilpar.ini")), kClassicIni);
        writeAt(classic(QStringLiteral("J_AXA-Banque1.txt")), "entree classique\r\n");
        writeAt(classic(QStringLiteral("ListRec.cfg")), "[LISTE]\r\n");
        writeAt(classic(QStringLiteral("Modeles/entete.rtf")), "{\\rtf1 entete}");
        writeAt(classic(QStringLiteral("Series/serie1.txt")), "<START>\r\n");
        QDir().mkpath(classic(QStringLiteral("Vide")));
        // A fixed time, set after the file is written, lets tests check that the copy keeps it and
        // place other journals before or after it.
        setTime(classic(QStringLiteral("J_AXA-Banque1.txt")), QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        writeFile(QStringLiteral("Param/Quilpar.ini"), kPortableIni);
        writeFile(QStringLiteral("Param/J_BNP1.txt"), "entree portable\r\n");
    }

    // Runs Migraport as its start does, recording its transient boxes.
    void runMigraport()
    {
        TestClock clock;
        // The form shows its boxes while it sleeps, so the sleep callback is the moment to look at
        // them. One box lasts many sleeps and is noted once, when it differs from the last one
        // noted; two identical boxes in a row would count as one.
        clock.onSleep = [this](int) {
            const std::optional<Notice> notice = visibleNotice();
            if (notice && (m_notices.isEmpty() || !(m_notices.constLast() == *notice))) {
                m_notices << *notice;
                if (m_onNotice)
                    m_onNotice(notice->caption);
            }
        };
        bool ended = false;
        // The form reports its end through this callback. FormCreate carries out the whole
        // procedure before it returns, so the flag can be checked straight after.
        TForm1 form([&ended] { ended = true; });
        form.FormCreate();
        EXPECT_TRUE(ended);
        // Replaced at each run, whereas m_notices goes on growing if a test runs Migraport several
        // times.
        m_sleeps = clock.sleeps();
    }

    // The count covers the whole test, since the shell belongs to the fixture: after three runs it
    // is 3. Quillane is started from the portable root, not from Syst/, and without arguments.
    void expectQuillaneStarted(int times = 1) const
    {
        ASSERT_EQ(m_shell.started().size(), times);
        for (const RecordingShell::Started &s : m_shell.started()) {
            EXPECT_EQ(s.program, path(QStringLiteral("Quillane")));
            EXPECT_TRUE(s.arguments.isEmpty());
        }
    }

    // Covers the whole portable root, Syst/ included, so an equal snapshot also proves that no
    // backup or settings copy was made.
    Snapshot portable() const { return snapshot(programFolder()); }
    QByteArray witness() const { return readAt(classic(QStringLiteral("Witness.txt"))); }
    // Gives an empty array both for a file that cannot be opened and for one without content. A
    // test that has to tell them apart checks that the file exists as well.
    static QByteArray readAt(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString m_classic;
    QList<Notice> m_notices;
    // Runs when a transient box first shows, with its caption.
    std::function<void(const QString &)> m_onNotice;
    // The length of each pause in the latest run, in the order they were asked for.
    std::vector<int> m_sleeps;
    RecordingShell m_shell;
};

TEST_F(Migraport, ConvertsTheClassicDataIntoParamAndStartsQuillaneAgain)
{
    makeBothLayouts();
    // Gives the [RTF] path a target: once rewritten to Param\entete.rtf it names a file that is
    // copied, so the final message leaves it out of its warning. The layout alone has this file
    // only under Modeles/.
    writeAt(classic(QStringLiteral("entete.rtf")), "{\\rtf1 entete}");
    const Snapshot classicBefore = snapshot(m_classic);
    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("FÉLICITATIONS !"), Button::Ok);
    runMigraport();

    // Param holds the classic folder file by file, the settings converted, and keeps its own journal.
    Snapshot expected = classicBefore;
    // Inserting under an existing key replaces its value, so the classic settings give way to the
    // converted text while the other classic entries, folders included, stay as expected.
    expected.insert(QStringLiteral("Quilpar.ini"), kConvertedIni);
    expected.insert(QStringLiteral("J_BNP1.txt"), "entree portable\r\n");
    EXPECT_EQ(snapshot(path(QStringLiteral("Param"))), expected);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("Param/J_AXA-Banque1.txt"))).lastModified(),
              QDateTime(QDate(2026, 3, 1), QTime(10, 0)));

    // Both settings files are kept in Syst/ before anything is replaced.
    EXPECT_EQ(readFile(QStringLiteral("Syst/Quilpar_SAV_ONE.ini")), kPortableIni);
    EXPECT_EQ(readFile(QStringLiteral("Syst/Quilpar_SAV_ROAMING.ini")),
              classicBefore.value(QStringLiteral("Quilpar.ini")));
    // The backup holds only what the copy replaced. The portable journal J_BNP1.txt has no classic
    // counterpart and is therefore absent from it.
    EXPECT_EQ(snapshot(path(QStringLiteral("Syst/Param_SAV_1"))),
              (Snapshot{{QStringLiteral("Quilpar.ini"), kPortableIni}}));

    // The classic folder only gains its witness.
    Snapshot classicAfter = snapshot(m_classic);
    // Taking the witness out of the snapshot leaves the rest to be compared with the state before
    // the run, which proves that no classic file was changed, added or removed.
    const QString line = Cp1252::decode(classicAfter.take(QStringLiteral("Witness.txt")));
    EXPECT_EQ(classicAfter, classicBefore);
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Témoin de portabilité Quillane portable ajouté le .+ à \\d\\d:\\d\\d\\.\r\n$"))
                    .match(line)
                    .hasMatch())
        << line.toStdString();

    ASSERT_EQ(prompter.prompts().size(), 1);
    const QString text = prompter.prompts().at(0).text;
    // The paths that lead nowhere in Param are named, with their section.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n3 lignes traitées pour adaptation chemin de portabilité.\r\n"
                                             "8 lignes totales vérifiées composant ce fichier Quilpar.ini.\r\n\r\n"
                                             "ATTENTION : ces chemins adaptés ne désignent aucun fichier du dossier "
                                             "portable, à régler de nouveau dans Quillane :\r\n"
                                             "    [SA] Path=Param\\serie1.txt\r\n"
                                             "    [SA] Logo=Param\\logo.bmp\r\n\r\nVous pouvez désormais")))
        << text.toStdString();
    EXPECT_EQ(prompter.prompts().at(0).icon, Prompter::Icon::Information);
    // Four information boxes without a button, about two seconds each.
    EXPECT_EQ(m_notices, (QList<Notice>{{QStringLiteral("Étape une effectuée..."), {490, 100}, true, false},
                                        {QStringLiteral("Étape Deux effectuée..."), {360, 100}, true, false},
                                        {QStringLiteral("Étape Trois effectuée..."), {490, 100}, true, false},
                                        {QStringLiteral("Re lancement..."), {550, 100}, true, false}}));
    // Each of the four boxes is held for 101 pauses of 20 ms, that is 2020 ms, which makes 404
    // equal entries in all.
    EXPECT_EQ(m_sleeps, std::vector<int>(4 * 101, 20));
    expectQuillaneStarted();
}

TEST_F(Migraport, ARunRemovesWhatAKilledRunLeftBesideItsCopiesAndNothingElse)
{
    makeBothLayouts();
    // A run killed at the last step of its writes: the settings copies, a backup, the witness.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Syst/Param_SAV_1/Modeles"))));
    killedWithTemporaryFile(
        FileOps::temporaryTemplate(path(QStringLiteral("Syst")), QStringLiteral("Quilpar_SAV_ONE.ini")));
    killedWithTemporaryFile(
        FileOps::temporaryTemplate(path(QStringLiteral("Syst/Param_SAV_1/Modeles")), QStringLiteral("entete.rtf")));
    // The leftovers lie in three different places: Syst/ itself, a sub-folder of an earlier
    // backup, and the classic folder. Cleaning has to reach each of them.
    killedWithTemporaryFile(FileOps::temporaryTemplate(m_classic, QStringLiteral("Witness.txt")));
    // Names of the user's that look like leftovers, and one of another file beside the witness.
    const QStringList kept = {
        path(QStringLiteral("Syst/.notes.txt")),
        path(QStringLiteral("Syst/Quilpar_SAV_ONE.ini.AbCdEf")),
        path(QStringLiteral("Syst/.Quilpar_SAV_ONE.ini.AbCdEf.part")),
        path(QStringLiteral("Syst/.mes-notes.backup.part")),
        classic(QStringLiteral(".Budget.xlsx.a1b2c3.part")),
        classic(QStringLiteral(".notes.txt") + FileOps::TemporaryMark + QStringLiteral("AbCdEf"))};
    for (const QString &file : kept)
        writeAt(file, "a moi");
    // Searches both folders at any depth for names with the temporary mark. The .notes.txt file
    // carries the mark too, but belongs to a file the program does not write, so it is excluded
    // here and has to survive with the kept ones.
    const auto leftovers = [this] {
        QStringList found;
        for (const QString &folder : {path(QStringLiteral("Syst")), m_classic}) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                if (file.contains(FileOps::TemporaryMark) && !file.contains(QStringLiteral(".notes.txt")))
                    found << file;
            }
        }
        return found;
    };
    // Makes sure the three leftovers are really there before the run; otherwise the empty list
    // expected afterwards would prove nothing.
    ASSERT_EQ(leftovers().size(), 3) << leftovers().join(QLatin1Char(' ')).toStdString();

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("FÉLICITATIONS !"), Button::Ok);
    runMigraport();

    EXPECT_EQ(prompter.pending(), 0);
    EXPECT_EQ(leftovers(), QStringList()) << leftovers().join(QLatin1Char(' ')).toStdString();
    for (const QString &file : kept)
        EXPECT_EQ(readAt(file), QByteArray("a moi")) << file.toStdString();
    EXPECT_FALSE(witness().isEmpty());
    // Param_SAV_1 already exists from the killed run, so this run takes the next number instead of
    // mixing its files into that folder.
    EXPECT_EQ(snapshot(path(QStringLiteral("Syst/Param_SAV_2"))),
              (Snapshot{{QStringLiteral("Quilpar.ini"), kPortableIni}}));
}

TEST_F(Migraport, SecondRunStopsAtTheWitnessAndAgainOnceItIsDeletedKeepsTheFirstBackups)
{
    makeBothLayouts();
    {
        ScriptedPrompter prompter;
        prompter.expectMessage(QStringLiteral("FÉLICITATIONS !"), Button::Ok);
        runMigraport();
    }
    const Snapshot afterFirst = portable();
    const QString witnessLine = Cp1252::decode(witness()).trimmed();
    {
        ScriptedPrompter prompter;
        prompter.expectMessage(QStringLiteral("Oupsss, la procédure de portabilité de Quillane a déjà été effectuée"),
                               Button::Ok);
        runMigraport();
        ASSERT_EQ(prompter.prompts().size(), 1);
        EXPECT_TRUE(prompter.prompts().at(0).text.contains(
            witnessLine + QStringLiteral("\r\n\r\nLe fichier nommé Witness.txt situé en :\r\n") +
            QDir::toNativeSeparators(classic(QStringLiteral("Witness.txt")))));
    }
    // Stopping at the witness comes before any write: not even a further backup folder appears
    // under Syst/.
    EXPECT_EQ(portable(), afterFirst);

    // The user deletes the witness; meanwhile both editions changed their settings.
    ASSERT_TRUE(QFile::remove(classic(QStringLiteral("Witness.txt"))));
    writeAt(classic(QStringLiteral("Quilpar.ini")), "[GENERAL]\r\nClassique=2\r\n");
    writeFile(QStringLiteral("Param/Quilpar.ini"), "[GENERAL]\r\nPortable=2\r\n");
    {
        ScriptedPrompter prompter;
        // The first file already there is asked about; "Oui pour tout" answers for the others.
        prompter.expectMessage(QStringLiteral("« J_AXA-Banque1.txt »"), Button::YesToAll)
            .expectMessage(QStringLiteral("FÉLICITATIONS !"), Button::Ok);
        runMigraport();
        EXPECT_EQ(prompter.prompts().at(0).caption, QStringLiteral("Confirmer le remplacement du fichier"));
        EXPECT_EQ(prompter.prompts().at(0).buttons,
                  (Prompter::Buttons{Button::Yes, Button::YesToAll, Button::No, Button::Cancel}));
    }
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), "[GENERAL]\r\nClassique=2\r\n");
    // The two settings copies in Syst/ still hold the state before the very first run. Overwriting
    // them now would lose the user's original settings; the later state goes to the numbered
    // backup instead.
    EXPECT_EQ(readFile(QStringLiteral("Syst/Quilpar_SAV_ONE.ini")), kPortableIni);
    EXPECT_EQ(readFile(QStringLiteral("Syst/Quilpar_SAV_ROAMING.ini")), kClassicIni);
    EXPECT_EQ(snapshot(path(QStringLiteral("Syst/Param_SAV_1"))),
              (Snapshot{{QStringLiteral("Quilpar.ini"), kPortableIni}}));
    // The second run's own backup holds every file it replaced, as it was.
    Snapshot replaced;
    for (const QString &f :
         {QStringLiteral("Quilpar.ini"), QStringLiteral("J_AXA-Banque1.txt"), QStringLiteral("ListRec.cfg"),
          QStringLiteral("Modeles/entete.rtf"), QStringLiteral("Series/serie1.txt")})
        replaced.insert(f, f == QLatin1String("Quilpar.ini") ? QByteArray("[GENERAL]\r\nPortable=2\r\n")
                                                             : afterFirst.value(QStringLiteral("Param/") + f));
    // Folders appear in the backup only where a replaced file needs them, so the empty Vide/ is
    // missing from it.
    replaced.insert(QStringLiteral("Modeles/"), {});
    replaced.insert(QStringLiteral("Series/"), {});
    EXPECT_EQ(snapshot(path(QStringLiteral("Syst/Param_SAV_2"))), replaced);
    EXPECT_FALSE(witness().isEmpty());
    // Quillane is started after each of the three runs, including the one that stopped at the
    // witness.
    expectQuillaneStarted(3);
}

TEST_F(Migraport, NewerPortableJournalIsKeptWithoutQuestionOthersAreAsked)
{
    makeBothLayouts();
    const QDateTime classicTime(QDate(2026, 3, 1), QTime(10, 0));
    writeAt(classic(QStringLiteral("J_CIC2.txt")), "cic classique plus recent\r\n");
    // The two journals cover both directions. For J_AXA-Banque1 the portable side is an hour
    // newer, 11:00 against 10:00, and is kept without a question; for J_CIC2 the classic side is
    // two days newer, so the user decides.
    setTime(classic(QStringLiteral("J_CIC2.txt")), classicTime.addDays(2));
    // Same names in another case, as files from Windows may come.
    writeFile(QStringLiteral("Param/j_axa-banque1.TXT"), "entree portable plus recente\r\n");
    setTime(path(QStringLiteral("Param/j_axa-banque1.TXT")), classicTime.addSecs(3600));
    writeFile(QStringLiteral("Param/J_CIC2.txt"), "cic portable\r\n");
    setTime(path(QStringLiteral("Param/J_CIC2.txt")), classicTime);
    writeFile(QStringLiteral("Param/listrec.cfg"), "[LISTE PORTABLE]\r\n");

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("« J_CIC2.txt »"), Button::Yes)
        .expectMessage(QStringLiteral("« ListRec.cfg »"), Button::No)
        .expectMessage(QStringLiteral("Journaux portables plus récents conservés tels quels : j_axa-banque1.TXT."),
                       Button::Ok);
    runMigraport();

    EXPECT_EQ(readFile(QStringLiteral("Param/j_axa-banque1.TXT")), "entree portable plus recente\r\n");
    // Names are matched without regard to case. On a file system that distinguishes case, an exact
    // match would have put a second journal beside the portable one.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Param/J_AXA-Banque1.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_CIC2.txt")), "cic classique plus recent\r\n");
    EXPECT_EQ(readFile(QStringLiteral("Param/listrec.cfg")), "[LISTE PORTABLE]\r\n");
    // The refused list and the newer journal were not replaced, so neither is in the backup.
    EXPECT_EQ(
        snapshot(path(QStringLiteral("Syst/Param_SAV_1"))),
        (Snapshot{{QStringLiteral("Quilpar.ini"), kPortableIni}, {QStringLiteral("J_CIC2.txt"), "cic portable\r\n"}}));
    expectQuillaneStarted();
}

TEST_F(Migraport, CopyFailingHalfwayLeavesParamAsItWasWithItsBackup)
{
    makeBothLayouts();
    writeFile(QStringLiteral("Param/ListRec.cfg"), "[LISTE PORTABLE]\r\n");
    const Snapshot paramBefore = snapshot(path(QStringLiteral("Param")));
    const Snapshot classicBefore = snapshot(m_classic);
    // Series/ comes after the journal, the list, Modeles/ and the settings: it cannot be made.
    FileFaults::setReadOnly(path(QStringLiteral("Param/Series")));

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("« ListRec.cfg »"), Button::Yes)
        .expectMessage(QStringLiteral("Opération de copie interrompue :"), Button::Ok);
    runMigraport();

    // Equality covers both kinds of change: the list is back to its portable text, and the classic
    // journal, which Param/ did not have before, is not there. The backup nevertheless remains.
    EXPECT_EQ(snapshot(path(QStringLiteral("Param"))), paramBefore);
    EXPECT_EQ(snapshot(path(QStringLiteral("Syst/Param_SAV_1"))),
              (Snapshot{{QStringLiteral("Quilpar.ini"), kPortableIni},
                        {QStringLiteral("ListRec.cfg"), "[LISTE PORTABLE]\r\n"}}));
    EXPECT_EQ(prompter.prompts().at(1).caption, QStringLiteral("Copie stoppée..."));
    EXPECT_TRUE(
        prompter.prompts().at(1).text.contains(QDir::toNativeSeparators(path(QStringLiteral("Syst/Param_SAV_1")))));
    // No witness: the procedure can be run again.
    EXPECT_EQ(snapshot(m_classic), classicBefore);
    expectQuillaneStarted();
}

TEST_F(Migraport, FullDiskStopsTheCopyWithParamAsItWasAndNoWitness)
{
    makeBothLayouts();
    writeFile(QStringLiteral("Param/ListRec.cfg"), "[LISTE PORTABLE]\r\n");
    // Comes after the settings and the list, neither of which may have changed when it fails.
    // Small enough for Qt to keep in its buffer, so that only the flush at the end meets the limit.
    writeAt(classic(QStringLiteral("Series/serie1.txt")), QByteArray(12 * 1024, 'x'));
    const Snapshot paramBefore = snapshot(path(QStringLiteral("Param")));
    const Snapshot classicBefore = snapshot(m_classic);

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("« ListRec.cfg »"), Button::Yes)
        .expectMessage(QStringLiteral("Opération de copie interrompue :"), Button::Ok);
    {
        // The 12 KiB series file exceeds the limit of 8 KiB while the other files are far below
        // it, so it is the one that fails. The braces lift the limit before the checks.
        ScopedFileSizeLimit full(8 * 1024);
        runMigraport();
    }
    EXPECT_EQ(prompter.pending(), 0);
    for (const ScriptedPrompter::Record &r : prompter.prompts())
        EXPECT_FALSE(r.text.contains(QStringLiteral("FÉLICITATIONS"))) << r.text.toStdString();
    ASSERT_EQ(prompter.prompts().size(), 2);
    EXPECT_TRUE(prompter.prompts().at(1).text.contains(
        QDir::toNativeSeparators(path(QStringLiteral("Param/Series/serie1.txt")))))
        << prompter.prompts().at(1).text.toStdString();
    EXPECT_EQ(snapshot(path(QStringLiteral("Param"))), paramBefore);
    // The backup written under the same limit holds the files the copy replaced, as they were.
    const Snapshot backup = snapshot(path(QStringLiteral("Syst/Param_SAV_1")));
    EXPECT_EQ(backup.value(QStringLiteral("Quilpar.ini")), paramBefore.value(QStringLiteral("Quilpar.ini")));
    EXPECT_EQ(backup.value(QStringLiteral("ListRec.cfg")), QByteArray("[LISTE PORTABLE]\r\n"));
    EXPECT_EQ(snapshot(m_classic), classicBefore) << "no witness: the procedure can be run again";
    expectQuillaneStarted();
}

// Param/ on a disk of its own with room for only five more entries, fewer than the copy needs: it
// stops, and nothing of Param/ has changed, as the message says. Had the settings file been
// replaced on the way, the full disk would not even let it be put back.
TEST_F(Migraport, AFullParamDiskKeepsTheSettingsFileAsTheMessageSays)
{
    makeBothLayouts();
    const QString param = path(QStringLiteral("Param"));
    const QByteArray portableBytes = readFile(QStringLiteral("Param/Quilpar.ini"));
    const QByteArray journal = readFile(QStringLiteral("Param/J_BNP1.txt"));
    // The mount hides whatever the folder held, so the two files are read beforehand and written
    // again once the small disk is in place.
    ASSERT_TRUE(QDir(param).removeRecursively() && QDir().mkpath(param));
    const QByteArray at = QFile::encodeName(param);
    if (::mount("tmpfs", at.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a small disk needs the right to mount one";
    struct Unmount {
        QByteArray at;
        // Runs on each way out of the test, a failed ASSERT included, so the disk does not stay
        // mounted over Param/. Detaching succeeds even if something still has a file open there.
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{at};
    writeFile(QStringLiteral("Param/Quilpar.ini"), portableBytes);
    writeFile(QStringLiteral("Param/J_BNP1.txt"), journal);
    // Room for the journal, the list, Modeles/ and its file and one temporary file, no more.
    struct statvfs disk {
    };
    ASSERT_EQ(::statvfs(at.constData(), &disk), 0);
    // The limit counts entries, not bytes: total minus free gives those in use, plus five. With 3
    // in use it would be 8, and creating a sixth new entry fails as on a full disk although bytes
    // remain.
    const QByteArray limit = "nr_inodes=" + QByteArray::number(qulonglong(disk.f_files - disk.f_ffree + 5));
    ASSERT_EQ(::mount("tmpfs", at.constData(), "tmpfs", MS_REMOUNT, limit.constData()), 0);
    const Snapshot before = snapshot(param);

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("Opération de copie interrompue :"), Button::Ok);
    runMigraport();
    // Also guarantees that at least one message was recorded before the last one is read.
    ASSERT_EQ(prompter.pending(), 0);
    const QString told = prompter.prompts().last().text;
    EXPECT_TRUE(told.contains(QStringLiteral("le disque est plein"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Le dossier Param est resté tel qu'il était"))) << told.toStdString();
    EXPECT_EQ(snapshot(param), before);
    EXPECT_TRUE(witness().isEmpty());
}

TEST_F(Migraport, CancelledAtAQuestionChangesNothing)
{
    makeBothLayouts();
    writeFile(QStringLiteral("Param/Modeles/entete.rtf"), "{\\rtf1 portable}");
    const Snapshot before = portable();

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("« Modeles/entete.rtf »"), Button::Cancel)
        .expectMessage(QStringLiteral("Opération de copie interrompue par l'utilisateur..."), Button::Ok);
    runMigraport();

    // The question comes up in a sub-folder, yet nothing has been written by then, in Param/ or in
    // Syst/. The questions are thus settled before the first backup or copy.
    EXPECT_EQ(portable(), before);
    EXPECT_TRUE(witness().isEmpty());
    expectQuillaneStarted();
}

TEST_F(Migraport, WithoutClassicSettingsNothingChanges)
{
    writeAt(classic(QStringLiteral("J_AXA-Banque1.txt")), "entree\r\n");
    writeFile(QStringLiteral("Param/Quilpar.ini"), kPortableIni);
    const Snapshot before = portable();

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("Le fichier Quilpar.ini est absent en dossier Roaming\\Quillane."),
                           Button::Ok);
    runMigraport();

    EXPECT_EQ(prompter.prompts().at(0).caption, QStringLiteral("Fichier absent..."));
    EXPECT_EQ(prompter.prompts().at(0).icon, Prompter::Icon::Error);
    // The classic folder exists and holds a journal, but without its settings file nothing is
    // copied from it, and Syst/ gains nothing either.
    EXPECT_EQ(portable(), before);
    expectQuillaneStarted();
}

TEST_F(Migraport, WitnessThatCannotBeWrittenIsToldAndLeavesTheConversion)
{
    makeBothLayouts();
    FileFaults::setReadOnly(classic(QStringLiteral("Witness.txt")));

    ScriptedPrompter prompter;
    // The write failure is reported through an error box, which is recorded apart from the
    // scripted messages. That is why the prompter expects none.
    ErrorBoxRecorder errors;
    runMigraport();

    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts().at(0).contains(QStringLiteral("Witness.txt")));
    EXPECT_TRUE(prompter.prompts().isEmpty()); // no congratulations
    // The witness is written last, after the conversion, so its failure does not undo the work in
    // Param/.
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), kConvertedIni);
    EXPECT_TRUE(witness().isEmpty());
    expectQuillaneStarted();
}

TEST_F(Migraport, RewriteThatFailsLeavesNoWitness)
{
    makeBothLayouts();
    // The disk fills up once the copy is done, before the settings are rewritten.
    m_onNotice = [](const QString &caption) {
        if (caption == QStringLiteral("Étape Deux effectuée..."))
            FileFaults::setDiskFull(true);
    };
    ScriptedPrompter prompter;
    ErrorBoxRecorder errors;
    runMigraport();
    // The simulated full disk is lifted as soon as the run ends, so that it does not outlast the
    // part being tested.
    FileFaults::clear();

    EXPECT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(prompter.prompts().isEmpty()); // no congratulations
    // The copy stays, its settings not yet converted, with the backup of what it replaced.
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), kClassicIni);
    EXPECT_EQ(readFile(QStringLiteral("Syst/Param_SAV_1/Quilpar.ini")), kPortableIni);
    EXPECT_TRUE(witness().isEmpty());
    // witness() alone cannot tell a missing file from an empty one, and an empty witness left
    // behind is excluded only by this check.
    EXPECT_FALSE(QFileInfo::exists(classic(QStringLiteral("Witness.txt"))));
    expectQuillaneStarted();
}

TEST_F(Migraport, SaysWhyQuillaneCannotBeStartedAgain)
{
    makeBothLayouts();
    // The migration itself does not need the program file, so it still ends with its
    // congratulations; only the restart afterwards fails, and its message names the full path.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("Quillane"))));

    ScriptedPrompter prompter;
    prompter.expectMessage(QStringLiteral("FÉLICITATIONS !"), Button::Ok)
        .expectMessage(QStringLiteral("Quillane n'a pas pu être relancé automatiquement :\r\n") +
                           QDir::toNativeSeparators(path(QStringLiteral("Quillane"))),
                       Button::Ok);
    runMigraport();
    EXPECT_TRUE(m_shell.started().isEmpty());
}

TEST(MigraportWitness, LineGivesTheLongDateAndTheTime)
{
    // A fixed moment makes the text predictable. The time takes two digits for the hour, 09 and
    // not 9, and drops the 42 seconds; the day and month in between are left unchecked.
    const QString line = TForm1::WitnessLine(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 42)));
    EXPECT_TRUE(line.startsWith(QStringLiteral("Témoin de portabilité Quillane portable ajouté le ")));
    EXPECT_TRUE(line.endsWith(QStringLiteral("2026 à 09:05."))) << line.toStdString();
}
