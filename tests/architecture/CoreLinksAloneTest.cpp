#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

// The core library and the programs that test it load Qt Core and Gui, never Widgets, the other
// Qt modules that need them, or the platform and window libraries: so the core's tests prove the
// core works without windows, and a core file that calls window code does not link.
TEST(Architecture, TheCoreAndItsTestsLoadNoWidgetsNorWindowLibrary)
{
    QFile list(QStringLiteral(CORE_PROGRAMS_LIST));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList files = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(files.size(), 1);
    const char *forbidden[] = {"libQt6Widgets",    "libQt6PrintSupport",   "libQt6Network",
                               "libQt6Multimedia", "libquillane_platform", "libquillane_gui"};
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {file});
        ASSERT_TRUE(ldd.waitForFinished(30000));
        ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
        const QByteArray loaded = ldd.readAllStandardOutput();
        EXPECT_TRUE(loaded.contains("libQt6Core")) << loaded.toStdString();
        if (!file.endsWith(QStringLiteral(".so"))) {
            EXPECT_TRUE(loaded.contains("libquillane_core")) << loaded.toStdString();
        }
        for (const char *name : forbidden)
            EXPECT_FALSE(loaded.contains(name)) << name << " in\n" << loaded.toStdString();
    }
}

// The same on the build's own terms, what each of them is linked with, all the way down: the
// linker drops a library nothing calls yet, which the loader then never shows.
TEST(Architecture, TheCoreAndItsTestsAreLinkedWithNoWidgetsNorWindowLibrary)
{
    QFile list(QStringLiteral(CORE_LINKS_LIST));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList programs = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(programs.size(), 1);
    const QStringList forbidden = {QStringLiteral("Qt6::Widgets"),         QStringLiteral("Qt6::PrintSupport"),
                                   QStringLiteral("Qt6::Network"),         QStringLiteral("Qt6::Multimedia"),
                                   QStringLiteral("quillane_platform"),    QStringLiteral("quillane_gui"),
                                   QStringLiteral("quillane_test_support")};
    for (const QString &line : programs) {
        const QStringList targets = line.split(' ', Qt::SkipEmptyParts);
        SCOPED_TRACE(targets.value(0).toStdString());
        EXPECT_TRUE(targets.contains(QStringLiteral("quillane_core")));
        for (const QString &name : forbidden)
            EXPECT_FALSE(targets.contains(name)) << name.toStdString() << " in " << line.toStdString();
    }
}
