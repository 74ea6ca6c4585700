// What FileOps does with paths that hold no regular file, and the names of its temporary files.
#include "platform/FileOps.h"
#include "support/KilledWrite.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

using FileKindsTest = ProgramFolderFixture;

// A named pipe and a folder at a path: every read, write, append and copy is refused at once,
// never opened (a pipe without a writer would block open() for ever), and the text says what is
// there. The pipe is held open both ways, so a call that did open it would return, not hang.
TEST_F(FileKindsTest, WhatIsNoFileIsRefusedAtOnceSayingWhatIsThere)
{
    writeFile("Param/Quilpar.ini", "[SHOW]\r\n");
    const QString pipe = path("Param/J_AXA-Banque1.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    const int held = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    const QString folder = path("Param/ListRec.cfg");
    ASSERT_TRUE(QDir().mkpath(folder));

    struct Case {
        const char *what;
        std::function<bool(const QString &, QString *)> call;
    };
    const Case calls[] = {
        {"read",
         [](const QString &p, QString *e) {
             QByteArray b;
             return FileOps::read(p, &b, e);
         }},
        {"append", [](const QString &p, QString *e) { return FileOps::append(p, "x", e); }},
        {"writeAtomically", [](const QString &p, QString *e) { return FileOps::writeAtomically(p, "x", e); }},
        {"copy from",
         [this](const QString &p, QString *e) { return FileOps::copy(p, path("Param/copie.txt"), true, e); }},
        {"copy to",
         [this](const QString &p, QString *e) { return FileOps::copy(path("Param/Quilpar.ini"), p, true, e); }},
    };
    for (const auto &[at, said] : {std::pair{pipe, QStringLiteral("c'est un tube nommé (FIFO)")},
                                   std::pair{folder, QStringLiteral("c'est un dossier")}})
        for (const Case &c : calls) {
            QString error;
            EXPECT_FALSE(c.call(at, &error)) << c.what;
            EXPECT_TRUE(
                error.contains(QDir::toNativeSeparators(at) + QStringLiteral(" n'est pas un fichier : ") + said))
                << c.what << ": " << error.toStdString();
        }
    char byte = 0;
    EXPECT_EQ(::read(held, &byte, 1), -1) << "nothing was written into the pipe";
    ::close(held);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("Param/copie.txt")));
    EXPECT_EQ(QDir(path("Param")).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";

    // A socket says so; a link to a file is a file.
    const QString socketPath = path("Param/Logo1.jpg");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(encoded.size()), sizeof(addr.sun_path));
    std::copy(encoded.begin(), encoded.end(), addr.sun_path);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)), 0);
    EXPECT_EQ(FileOps::notAFile(socketPath), QStringLiteral("une prise de communication (socket)"));
    ::close(s);
    ASSERT_TRUE(QFile::link(path("Param/Quilpar.ini"), path("Param/lien.ini")));
    EXPECT_EQ(FileOps::notAFile(path("Param/lien.ini")), QString());
    EXPECT_EQ(FileOps::notAFile(path("Param/absent.ini")), QString());
}

// The temporary files carry a mark that no name of the user's carries: the start-up tells them
// apart by it alone.
TEST_F(FileKindsTest, OnlyTheProgramsTemporaryNamesCarryItsMark)
{
    for (const char *name :
         {".vacances.backup.part", ".notes.txt.ancien.part", ".Budget.xlsx.a1b2c3.part", ".mes-notes.backup.part",
          "Quilpar.ini.Backup", "J_AXA-Banque1.txt.Ancien", "J_AXA-Banque1.csv.Copies", ".Quilpar.ini.AbCdEf.part",
          ".Quillane-AbCdEf.part.pdf", "Quilpar.ini.quillane-tmp-AbCdEf", ".Quilpar.ini.quillane-tmp-AbCdEf.bak"})
        EXPECT_FALSE(FileOps::isTemporaryName(QString::fromLatin1(name))) << name;
    // What a write killed with its temporary file open leaves, for a file and for a print job.
    killedWithTemporaryFile(FileOps::temporaryTemplate(path("Param"), QStringLiteral("Quilpar.ini")));
    killedWithTemporaryFile(
        FileOps::temporaryTemplate(path("Param"), QStringLiteral("Quillane"), QStringLiteral(".pdf")));
    const QStringList left = QDir(path("Param")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 2);
    for (const QString &name : left)
        EXPECT_TRUE(FileOps::isTemporaryName(name)) << name.toStdString();
}
