/*
 * Tests that closing the window either saves the settings or leaves the old file intact. A file
 * size limit plays the full disk and the scripted prompter answers the warning: No keeps the
 * window open for another try, Yes closes it without saving. The file's bytes, the listing of
 * Param and the window's visibility show the outcome.
 */
#include "app/TMainFormQL.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// AXA chosen, account 1, a cheque number: what a user finds again at the next start.
const QByteArray kAxa = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumChqEnCours=0012345\r\n";

// Each test starts from a shown window loaded with kAxa, so it only has to change the cheque
// number and close.
class ClosingSaveTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        giveSettings(kAxa);
        ASSERT_TRUE(create());
        show();
    }
    // Ctrl+Q from the amount field, as the user quits.
    void quit()
    {
        // The key goes to whichever widget has the focus, so the window is activated and the field
        // focused first.
        w()->activateWindow();
        w()->ctl<QLineEdit>("EditSaisieSomme")->setFocus();
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        settle();
    }
    // Hidden files are included so that a temporary file with a leading dot would be noticed.
    QStringList paramFiles() const { return QDir(path(QStringLiteral("Param"))).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(ClosingSaveTest, AFullDiskKeepsTheOldFileAndTheWindowUntilAClosingSaveSucceeds)
{
    const QByteArray before = settingsBytes();
    // Makes the later comparison meaningful: the old number is in the file, so unchanged bytes
    // mean the new one was not written.
    ASSERT_TRUE(before.contains("NumChqEnCours=0012345"));
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("0012346"));
    {
        // The file cannot grow: every write of the closing save adds keys.
        ScopedFileSizeLimit full(before.size());
        prompter().expectMessage(QStringLiteral("n'ont pas pu être enregistrés"), B::No);
        quit();
    }
    // Nothing pending means that the expected warning was really shown.
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(w()->isVisible()) << "the user can free space and close again";
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(paramFiles(), QStringList{QStringLiteral("Quilpar.ini")}) << "no temporary file left beside it";
    ASSERT_EQ(prompter().prompts().size(), 1);
    const ScriptedPrompter::Record &told = prompter().prompts().at(0);
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(path(QStringLiteral("Param/Quilpar.ini")))))
        << told.text.toStdString();
    EXPECT_EQ(told.icon, Prompter::Icon::Warning);
    EXPECT_EQ(told.defaultButton, B::No);
    EXPECT_TRUE(cues().contains(QStringLiteral("Son004.wav")));

    // Space freed: the next close saves everything and ends.
    quit();
    EXPECT_FALSE(w()->isVisible());
    EXPECT_EQ(prompter().prompts().size(), 1);
    EXPECT_TRUE(settingsBytes().contains("NumChqEnCours=0012346"));
    // kAxa has no such key, so finding it shows that the save wrote more than the changed number.
    EXPECT_TRUE(settingsBytes().contains("Ax1="));
}

TEST_F(ClosingSaveTest, QuittingAnywayAfterAFailedSaveEndsWithTheOldFile)
{
    const QByteArray before = settingsBytes();
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("0012346"));
    {
        ScopedFileSizeLimit full(before.size());
        // Only the answer differs from the test above: Yes gives up the new number and lets the
        // window close.
        prompter().expectMessage(QStringLiteral("Quitter quand même sans enregistrer les paramètres ?"), B::Yes);
        quit();
    }
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(w()->isVisible());
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(paramFiles(), QStringList{QStringLiteral("Quilpar.ini")});
}

TEST_F(ClosingSaveTest, TheToolbarsQuitButtonSavesAndEnds)
{
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("0012346"));
    // The mouse takes the place of Ctrl+Q; with no size limit, no message is expected.
    QTest::mouseClick(w()->ctl<QWidget>("btnQuit"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(w()->isVisible());
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(settingsBytes().contains("NumChqEnCours=0012346"));
}
