// The real program as a process, on a copy of the portable folder: a full disk at its closing
// save, and the files a killed write leaves behind at its next start.
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "support/FileSizeLimit.h"
#include "support/KilledWrite.h"
#include "support/ProgramFolderFixture.h"
#include "support/ProgramProcessFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Small, yet holding all that the start-up would write itself (the new-file markers, the giant
// display's font), so only the closing save grows it: AXA chosen, account 1, a cheque number, and
// nothing to ask at start.
const QByteArray kSettings = "[PRINT]\r\nMigr4To5=1\r\n[PASSING]\r\nV6=1\r\n[PATH]\r\nProgr1Name=\r\n"
                             "[SHOW]\r\nBigChiffres_Name=Courier New\r\nBigChiffres_Size=72\r\n"
                             "BigChiffres_Color=8388608\r\nBigChiffres_Style=1\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n"
                             "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumChqEnCours=0012345\r\n";

constexpr int kTimeoutMs = ProgramProcess::TimeoutMs;

class ProgramProcessTest : public ProgramProcessFixture<ProgramFolderFixture>
{
protected:
    void SetUp() override
    {
        ProgramProcessFixture::SetUp();
        writeFile(QStringLiteral("Param/Quilpar.ini"), kSettings);
    }

    // The program started with one of its test switches, closing or quitting after its first paint;
    // with a stop point, it stops itself there (SIGSTOP) for the test to kill it.
    void start(QProcess &p, const char *afterFirstPaint, const char *stopAt = nullptr)
    {
        QStringList switches{QString::fromLatin1(afterFirstPaint)};
        if (stopAt)
            switches << QStringLiteral("QUILLANE_PRINT_STOP_AT=") + QString::fromLatin1(stopAt);
        ASSERT_TRUE(startProgram(p, switches));
    }
    // The standard error until it holds the text or the program ends.
    static QByteArray errorsUntil(QProcess &p, const QByteArray &text) { return ProgramProcess::errorsUntil(p, text); }
    // True once the program has stopped itself at its stop point.
    static bool stopped(QProcess &p) { return ProgramProcess::stopped(p); }
    // SIGKILL by its pid, as at a power cut.
    static void killByPid(QProcess &p) { ProgramProcess::killByPid(p); }
    static void endWithAKill(QProcess &p)
    {
        p.kill();
        p.waitForFinished(kTimeoutMs);
    }
    QStringList files(const QString &folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
    QString desktop() const { return home() + QStringLiteral("/Desktop"); }
};

} // namespace

TEST_F(ProgramProcessTest, AClosingSaveOnAFullDiskKeepsTheSettingsTellsTheUserAndStaysOpen)
{
    QProcess full;
    limitFileSize(full, kSettings.size());
    start(full, "QUILLANE_CLOSE_AFTER_FIRST_PAINT");
    const QByteArray err = errorsUntil(full, "Quitter quand même sans enregistrer les paramètres ?");
    EXPECT_TRUE(err.contains("Les paramètres n'ont pas pu être enregistrés")) << err.toStdString();
    EXPECT_TRUE(err.contains(QFile::encodeName(QDir::toNativeSeparators(path(QStringLiteral("Param/Quilpar.ini"))))))
        << err.toStdString();
    EXPECT_EQ(full.state(), QProcess::Running) << "the window stays open behind its question";
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), kSettings);
    endWithAKill(full);
    EXPECT_EQ(files(path(QStringLiteral("Param"))), QStringList{QStringLiteral("Quilpar.ini")});

    // Room again: the next run finds everything, and its close saves and ends.
    QProcess roomy;
    start(roomy, "QUILLANE_CLOSE_AFTER_FIRST_PAINT");
    ASSERT_TRUE(roomy.waitForFinished(kTimeoutMs)) << roomy.readAllStandardError().toStdString();
    EXPECT_EQ(roomy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(roomy.exitCode(), 0);
    const QByteArray saved = readFile(QStringLiteral("Param/Quilpar.ini"));
    for (const char *key : {"Banque=2", "Compte=1", "NumChqEnCours=0012345", "Ax1=", "Septante="})
        EXPECT_TRUE(saved.contains(key)) << key;
}

// The program killed inside its own atomic write of the settings file, at its closing save, its
// new bytes in the temporary file: the old file is whole, and the next start removes what the
// kill left, while the user's files of look-alike names stay, in Param/ and on the desktop.
TEST_F(ProgramProcessTest, TheNextStartRemovesWhatAKilledWriteLeftAndNothingOfTheUsers)
{
    const QStringList mine = {
        QStringLiteral(".vacances.backup.part"),    QStringLiteral(".notes.txt.ancien.part"),
        QStringLiteral(".Budget.xlsx.a1b2c3.part"), QStringLiteral(".mes-notes.backup.part"),
        QStringLiteral("Quilpar.ini.Backup"),       QStringLiteral("J_AXA-Banque1.txt.Ancien"),
        QStringLiteral("J_AXA-Banque1.csv.Copies"), QStringLiteral("Quillane-20261217-101010-1.pdf")};
    ASSERT_TRUE(QDir().mkpath(desktop()));
    for (const QString &name : mine) {
        writeFile(QStringLiteral("Param/") + name, "a moi");
        QFile f(desktop() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a moi");
    }
    QStringList before = files(path(QStringLiteral("Param")));
    before.sort();

    QProcess killed;
    start(killed, "QUILLANE_CLOSE_AFTER_FIRST_PAINT", "write:Quilpar.ini");
    ASSERT_TRUE(stopped(killed)) << killed.readAllStandardError().toStdString();
    killByPid(killed);
    QStringList left = files(path(QStringLiteral("Param")));
    for (const QString &name : std::as_const(before))
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1) << "the temporary file of the killed write: " << left.join(' ').toStdString() << " / "
                              << files(path(QStringLiteral("Param"))).join(' ').toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), kSettings) << "the old file stays whole";
    EXPECT_GT(QFileInfo(path(QStringLiteral("Param/") + left[0])).size(), kSettings.size()) << "the new bytes";

    QProcess next;
    start(next, "QUILLANE_QUIT_AFTER_FIRST_PAINT");
    ASSERT_TRUE(next.waitForFinished(kTimeoutMs)) << next.readAllStandardError().toStdString();
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    QStringList after = files(path(QStringLiteral("Param")));
    after.sort();
    EXPECT_EQ(after, before);
    QStringList onDesktop = files(desktop());
    onDesktop.sort();
    QStringList expected = mine;
    expected.sort();
    EXPECT_EQ(onDesktop, expected);
    for (const QString &name : mine) {
        EXPECT_EQ(readFile(QStringLiteral("Param/") + name), "a moi") << name.toStdString();
        QFile f(desktop() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == "a moi") << name.toStdString();
    }
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), kSettings);
}

// A series file kept outside the program folder: the next start removes the temporary file a
// killed save left beside it, and nothing else of that folder.
// A desktop set to the home folder itself is not written to: the prints go to HOME/Desktop, and
// the leftovers are looked for there, never among the files of the home folder.
TEST_F(ProgramProcessTest, TheLeftoversAreLookedForInTheDesktopThePrintsGoTo)
{
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/.config")));
    QFile dirs(home() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/\"\n");
    dirs.close();
    ASSERT_TRUE(QDir().mkpath(desktop()));
    killedWithTemporaryFile(FileOps::temporaryTemplate(desktop(), QStringLiteral("Quillane"), QStringLiteral(".pdf")));
    ASSERT_EQ(files(desktop()).size(), 1);
    QFile own(home() + QStringLiteral("/.Quillane") + FileOps::TemporaryMark + QStringLiteral("AbCdEf.pdf"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();

    QProcess p;
    start(p, "QUILLANE_QUIT_AFTER_FIRST_PAINT");
    ASSERT_TRUE(p.waitForFinished(kTimeoutMs)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(files(desktop()), QStringList());
    EXPECT_TRUE(own.exists()) << "the home folder is no desktop";
}

TEST_F(ProgramProcessTest, TheNextStartRemovesTheLeftoverOfAKilledSeriesSaveBesideTheSeriesFile)
{
    const QString folder = home() + QStringLiteral("/Mes séries");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString series = folder + QStringLiteral("/Paie.txt");
    QFile f(series);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<BEN>Durand</BEN><SOM>10</SOM>\r\n");
    f.close();
    writeFile(QStringLiteral("Param/Quilpar.ini"), kSettings + "[SA]\r\nPath=" + Cp1252::encode(series) + "\r\n");
    killedWithTemporaryFile(FileOps::temporaryTemplate(folder, QStringLiteral("Paie.txt")));
    const QString otherFile = QStringLiteral(".Loyer.txt") + FileOps::TemporaryMark + QStringLiteral("AbCdEf");
    const QStringList kept = {otherFile, QStringLiteral("Paie.txt.AbCdEf")};
    for (const QString &name : kept) {
        QFile other(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(files(folder).size(), 4) << files(folder).join(QLatin1Char(' ')).toStdString();

    QProcess p;
    start(p, "QUILLANE_QUIT_AFTER_FIRST_PAINT");
    ASSERT_TRUE(p.waitForFinished(kTimeoutMs)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    QStringList left = files(folder);
    left.sort();
    EXPECT_EQ(left, (QStringList{otherFile, QStringLiteral("Paie.txt"), QStringLiteral("Paie.txt.AbCdEf")}));
}

// The start-up clean-up over every shape a desktop or the Param folder holds: it removes what the
// program's own killed writes leave (a file's temporary copy, a print job's file, the folder of a
// copy to the desktop) and nothing of the user's: no folder, dot-file, link or look-alike name, nor
// anything inside the user's folders.
TEST_F(ProgramProcessTest, TheStartUpCleanUpRemovesOnlyTheProgramsOwnLeftovers)
{
    const QString mark = FileOps::TemporaryMark;
    struct Shape {
        QString where; // below the desktop ("Bureau/") or the program folder
        bool folder;   // a folder holding a file, else a file
        bool removed;
    };
    const QString d = QStringLiteral("Bureau/");
    const Shape shapes[] = {
        // The program's own.
        {QStringLiteral("Param/.Quilpar.ini") + mark + QStringLiteral("AbC123"), false, true},
        {QStringLiteral("Param/Logos/.Logo1.jpg") + mark + QStringLiteral("x9Y8z7"), false, true},
        {d + QStringLiteral(".Quillane") + mark + QStringLiteral("Zz0011.pdf"), false, true},
        {d + QStringLiteral(".Export.csv") + mark + QStringLiteral("Qq1234"), false, true},
        {d + QStringLiteral(".Quillane") + mark + QStringLiteral("Ab12Cd"), true, true},
        // The user's folders, and what they hold.
        {d + QStringLiteral("Photos"), true, false},
        {d + QStringLiteral("Photos/.Quillane") + mark + QStringLiteral("AbCdEf.pdf"), false, false},
        {d + QStringLiteral("Quillane"), true, false},
        {d + QStringLiteral(".config"), true, false},
        {QStringLiteral("Param/Logos"), true, false},
        // Dot-files.
        {d + QStringLiteral(".directory"), false, false},
        {d + QStringLiteral(".Quilpar.ini"), false, false},
        {QStringLiteral("Param/.Quilpar.ini"), false, false},
        // Look-alike names, files and folders.
        {d + QStringLiteral("Quillane") + mark + QStringLiteral("AbCdEf"), false, false},
        {d + QStringLiteral(".Quillane") + mark + QStringLiteral("AbCdE"), false, false},
        {d + QStringLiteral(".Quillane") + mark + QStringLiteral("AbCdEfG"), false, false},
        {d + QStringLiteral(".Quillane") + mark + QStringLiteral("AbC_Ef"), false, false},
        {d + QStringLiteral(".Quillane") + mark + QStringLiteral("AbCdEf.txt"), false, false},
        {d + mark + QStringLiteral("AbCdEf"), false, false},
        {d + QStringLiteral(".Rapport-2026ab"), false, false},
        {d + QStringLiteral(".Vacances.AbC123"), false, false},
        {d + QStringLiteral("Quillane-20261217-101010-1.pdf"), false, false},
        {d + QStringLiteral(".Photos.AbC123"), true, false},
        {d + QStringLiteral("Projet") + mark + QStringLiteral("AbCdEf"), true, false},
        {d + QStringLiteral(".Photos") + mark + QStringLiteral("AbCdEf"), true, false},
        {d + QStringLiteral(".Quillane") + mark + QStringLiteral("AbCdEf.pdf"), true, false},
        {QStringLiteral("Param/.Logos") + mark + QStringLiteral("AbCdEf"), true, false},
    };
    // The desktop is a folder of the home folder's; its test name keeps the table short.
    const auto full = [this](const QString &where) {
        return where.startsWith(QStringLiteral("Bureau/")) ? desktop() + where.mid(6) : path(where);
    };
    for (const Shape &s : shapes) {
        const QString p = full(s.where);
        if (s.folder) {
            ASSERT_TRUE(QDir().mkpath(p)) << p.toStdString();
            QFile inside(p + QStringLiteral("/photo.jpg"));
            ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
            inside.write("a moi");
        } else {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(p).absolutePath()));
            QFile f(p);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
            f.write("a moi");
        }
    }
    // Links of leftover names to the user's files and folders stay, and so do their targets.
    const QString links[] = {desktop() + QStringLiteral("/.Lien") + mark + QStringLiteral("AbCdEf.pdf"),
                             desktop() + QStringLiteral("/.Quillane") + mark + QStringLiteral("Ln1234")};
    ASSERT_TRUE(QFile::link(full(d + QStringLiteral(".directory")), links[0]));
    ASSERT_TRUE(QFile::link(full(d + QStringLiteral("Photos")), links[1]));

    QProcess p;
    start(p, "QUILLANE_QUIT_AFTER_FIRST_PAINT");
    ASSERT_TRUE(p.waitForFinished(kTimeoutMs)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    for (const Shape &s : shapes) {
        const QFileInfo left(full(s.where));
        EXPECT_EQ(left.exists(), !s.removed) << s.where.toStdString();
        if (!s.removed && s.folder) {
            EXPECT_TRUE(QFile::exists(left.filePath() + QStringLiteral("/photo.jpg"))) << s.where.toStdString();
        }
    }
    for (const QString &link : links)
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
    EXPECT_EQ(readFile(QStringLiteral("Param/Quilpar.ini")), kSettings);
}
