/*
 * Builds a throwaway folder tree for each test and redirects the process to it, first through
 * environment variables, then through the program folder override. The path helpers all derive
 * from the one temporary root, so SetUp must find it valid before anything else. TearDown undoes
 * the override and the file faults but leaves the environment as set.
 */
#include "support/ProgramFolderFixture.h"

#include "platform/FileFaults.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ProgramFolderFixture::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    QDir root(m_root.path());
    for (const char *d : {"home/Desktop", "runtime", "Quillane/Param", "Quillane/Wav", "Quillane/Doc"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(d)));
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    qputenv("HOME", QFile::encodeName(home()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home() + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home() + QStringLiteral("/.cache")));
    qputenv("TMPDIR", QFile::encodeName(m_root.path()));
    // An inherited value would name a desktop folder outside the temporary root.
    qunsetenv("XDG_DESKTOP_DIR");

    ProgramFolder::setForTests(m_root.path() + QStringLiteral("/Quillane/"));
    FileFaults::clear();
}

void ProgramFolderFixture::TearDown()
{
    FileFaults::clear();
    ProgramFolder::setForTests(QString());
}

QString ProgramFolderFixture::programFolder() const
{
    return m_root.path() + QStringLiteral("/Quillane/");
}

QString ProgramFolderFixture::home() const
{
    return m_root.path() + QStringLiteral("/home");
}

QString ProgramFolderFixture::runtimeDir() const
{
    return m_root.path() + QStringLiteral("/runtime");
}

QString ProgramFolderFixture::path(const QString &relative) const
{
    return programFolder() + relative;
}

// Creates missing parent folders and replaces old content. A failed open fails the test but
// returns only from here, so the caller goes on.
void ProgramFolderFixture::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << p.toStdString();
    f.write(bytes);
}

QByteArray ProgramFolderFixture::readFile(const QString &relative) const
{
    QFile f(path(relative));
    // A missing file reads as empty bytes, just like an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
