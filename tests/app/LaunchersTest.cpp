/*
 * Drives the window that remembers two programs and the two buttons that start them, on a main
 * window built anew for each test. Actions inside a modal window are queued before the click or
 * menu entry that opens it, and the checks on what was stored follow once it has closed. Chosen
 * paths and names go to the [PATH] section of the settings; the launcher buttons then hand a
 * program or a document to the recording shell, where the tests read it. The last test swaps the
 * scripted prompter for the real chooser and box, and puts it back before its final checks.
 */
#include "app/TLiensProgrLance.h"
#include "app/TMainFormQL.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using B = Prompter::Button;

class LaunchersTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The two names are present but empty and the two paths have no key at all, so key() tells
        // "not stored" from "stored empty". The settings are given before create() so that the
        // window starts from them.
        giveSettings(formatChosen() + "[PATH]\r\nProgr1Name=\r\nProgr2Name=\r\n[PASSING]\r\nV6=1\r\n");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use w()
        // without checking it.
        ASSERT_TRUE(create());
        show();
    }
    QString key(const char *k) const
    {
        // The settings are opened again at each call, so a test can look at what is stored while
        // the window is still open.
        return IniFile(path("Param/Quilpar.ini")).ReadString("PATH", QString::fromLatin1(k), QStringLiteral("absent"));
    }
    template <typename T> static T *in(QWidget *d, const char *name)
    {
        return d->findChild<T *>(QString::fromLatin1(name));
    }
    QToolButton *launcher(int k) const { return w()->ctl<QToolButton>(QStringLiteral("BtnLance%1").arg(k)); }
};

TEST_F(LaunchersTest, ARememberedProgramStartsWithOneClick)
{
    const QString program = path("outil.sh");
    writeFile("outil.sh", "#!/bin/sh\n");
    // The script gets the owner's execute right and page.htm does not: at the end the first is
    // found in started() and the second in opened().
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString page = path("page.htm");
    writeFile("page.htm", "<p>");

    prompter()
        .expectOpenFile(QString(), program)
        .expectMessage(QStringLiteral("Le chemin de ce premier programme à lancer est enregistré."), B::Ok)
        .expectOpenFile(QString(), page)
        .expectMessage(QStringLiteral("Le chemin de ce second programme à lancer est enregistré."), B::Ok);
    ModalDriver act;
    act.thenOn<TLiensProgrLance>([&](TLiensProgrLance *d) {
        QTest::mouseClick(in<QPushButton>(d, "BtnChemin1"), Qt::LeftButton);
        EXPECT_EQ(in<QLabel>(d, "EditLienProgr1")->text(), program);
        EXPECT_EQ(key("Progr1"), QStringLiteral("absent")) << "nothing written before the window closes";
        QTest::mouseClick(in<QPushButton>(d, "BtnChemin2"), Qt::LeftButton);
        QLineEdit *name = in<QLineEdit>(d, "EditNameLien1");
        typeText(name, QStringLiteral("Mon outil"));
        // The name is typed without Enter, so closing with Esc has to store it too, as the checks
        // after the window show.
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Esc closes the window";
    });
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemMemoryProgrLanc")));
    // Without this count, a window that did not open would leave the expectations inside the
    // lambda unchecked.
    ASSERT_EQ(act.ran(), 1);
    EXPECT_EQ(key("Progr1"), program);
    EXPECT_EQ(key("Progr1Name"), QStringLiteral("Mon outil"));
    EXPECT_EQ(key("Progr2"), page);
    EXPECT_EQ(w()->ctl<QLabel>("LabelNameLien1")->text(), QStringLiteral("Mon outil"));

    RecordingShell shell;
    QTest::mouseClick(launcher(1), Qt::LeftButton);
    QTest::mouseClick(launcher(2), Qt::LeftButton);
    ASSERT_EQ(shell.started().size(), 1);
    EXPECT_EQ(shell.started()[0].program, program);
    ASSERT_EQ(shell.opened().size(), 1) << "a document opens with its usual program";
    EXPECT_EQ(shell.opened()[0].toLocalFile(), page);

    // The hint of a named launcher is its name, the other's the default text.
    QTest::mouseMove(launcher(1), QPoint(5, 5));
    QTest::mouseMove(launcher(2), QPoint(5, 5));
    EXPECT_EQ(launcher(1)->toolTip(), QStringLiteral("Mon outil"));
    EXPECT_EQ(launcher(2)->toolTip(), QStringLiteral("Lancement direct du programme n°2"));
    EXPECT_TRUE(cues().contains("Son008.wav"));
    EXPECT_TRUE(cues().contains("Son009.wav"));
}

TEST_F(LaunchersTest, ErasingThePathDeletesItAtOnceAndTheButtonSaysSo)
{
    IniFile(path("Param/Quilpar.ini")).WriteString("PATH", "Progr1", path("outil.sh"));
    IniFile(path("Param/Quilpar.ini")).WriteString("PATH", "Progr1Name", "Outil");
    // SetUp built the window before these keys were written, so its label is brought in line by
    // hand.
    w()->ctl<QLabel>("LabelNameLien1")->setText(QStringLiteral("Outil"));

    prompter().expectMessage(QStringLiteral("Désirez-vous vraiment effacer ce chemin de lancement ?"), B::Yes);
    ModalDriver act;
    act.thenOn<TLiensProgrLance>([&](TLiensProgrLance *d) {
        EXPECT_EQ(in<QLabel>(d, "EditLienProgr1")->text(), path("outil.sh"));
        EXPECT_EQ(in<QLineEdit>(d, "EditNameLien1")->text(), QStringLiteral("Outil"));
        QTest::mouseClick(in<QToolButton>(d, "GommeProgr1"), Qt::LeftButton);
        // Unlike a new path, which waits for the window to close, an erased one is gone from the
        // settings while the window is still open.
        EXPECT_EQ(key("Progr1"), QStringLiteral("absent"));
        EXPECT_TRUE(in<QLineEdit>(d, "EditNameLien1")->text().isEmpty());
        QTest::mouseClick(in<QToolButton>(d, "GommeProgr2"), Qt::LeftButton); // empty: no question
        d->reject();
    });
    trigger("Mmoriserdeuxprogrammeslancer1");
    ASSERT_EQ(act.ran(), 1);
    EXPECT_TRUE(cues().contains("Son003.wav"));

    prompter().expectMessage(QStringLiteral("AUCUN CHEMIN N°1 N'EST ENCORE MÉMORISÉ !"), B::Ok);
    QTest::mouseClick(launcher(1), Qt::LeftButton);
    prompter().expectMessage(QStringLiteral("AUCUN CHEMIN N°2 N'EST ENCORE MÉMORISÉ !"), B::Ok);
    QTest::mouseClick(launcher(2), Qt::LeftButton);
    // A plain box: no icon, OK alone.
    for (qsizetype i = prompter().prompts().size() - 2; i < prompter().prompts().size(); ++i) {
        EXPECT_EQ(prompter().prompts()[i].icon, Prompter::Icon::None);
        EXPECT_EQ(prompter().prompts()[i].buttons, Prompter::Buttons{B::Ok});
    }
    close();
    EXPECT_EQ(key("Progr1Name"), QStringLiteral("Outil")) << "the name stays unless its own eraser is used";
}

TEST_F(LaunchersTest, AProgramWithoutExtensionIsChosenInTheChooserAndStarted)
{
    writeFile("bin/mytool", "#!/bin/sh\n");
    const QString program = path("bin/mytool");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The real chooser, opened in the program's folder: its name typed and Enter, as the user does;
    // the suffix filter shown leaves it out of the list. Then the real box.
    const bool hadProgramFiles = qEnvironmentVariableIsSet("ProgramFiles");
    const QByteArray programFiles = qgetenv("ProgramFiles");
    // The chooser starts in the folder this variable names, so the bare name typed below resolves
    // to bin/mytool. The guard puts the old value back on each way out, and removes the variable
    // if there was none.
    qputenv("ProgramFiles", path("bin").toLocal8Bit());
    const auto restore = qScopeGuard([&] {
        if (hadProgramFiles)
            qputenv("ProgramFiles", programFiles);
        else
            qunsetenv("ProgramFiles");
    });
    Prompter *const scripted = Prompter::instance();
    // With no instance set, the real chooser and message box appear and the driver has to answer
    // them. A failed ASSERT in the lambdas leaves just the lambda, so the line that restores the
    // scripted prompter is still reached.
    Prompter::setInstance(nullptr);
    QString told;
    ModalDriver act;
    act.thenOn<TLiensProgrLance>([&](TLiensProgrLance *d) {
        ModalDriver chooserThenBox;
        chooserThenBox.thenOn<QFileDialog>([&](QFileDialog *f) {
            // The name box takes the focus once the chooser is on screen.
            auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Waits at most 200 times 5 ms, about one second, and stops as soon as the field has
            // the focus.
            for (int i = 0; i < 200 && QApplication::focusWidget() != name; ++i)
                QTest::qWait(5);
            ASSERT_EQ(QApplication::focusWidget(), name);
            typeText(QStringLiteral("mytool"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // A chooser left open would keep its modal loop running, so the failure is noted and
            // the chooser is closed to let the test end.
            if (f->isVisible()) {
                ADD_FAILURE() << "the chooser stayed open";
                f->reject();
            }
        });
        chooserThenBox.thenOn<QMessageBox>([&](QMessageBox *b) {
            told = b->text();
            QTest::keyClick(b, Qt::Key_Return);
        });
        QTest::mouseClick(in<QPushButton>(d, "BtnChemin1"), Qt::LeftButton);
        EXPECT_EQ(chooserThenBox.ran(), 2);
        EXPECT_EQ(in<QLabel>(d, "EditLienProgr1")->text(), program);
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Esc closes the window";
    });
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemMemoryProgrLanc")));
    Prompter::setInstance(scripted);
    ASSERT_EQ(act.ran(), 1);
    EXPECT_EQ(told, QStringLiteral("Le chemin de ce premier programme à lancer est enregistré."));
    EXPECT_EQ(key("Progr1"), program);

    RecordingShell shell;
    QTest::mouseClick(launcher(1), Qt::LeftButton);
    ASSERT_EQ(shell.started().size(), 1);
    EXPECT_EQ(shell.started()[0].program, program);
}
