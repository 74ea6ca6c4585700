/*
 * Tests the dialog that sets the print position, opened from the toolbar. It is modal, so the
 * steps are handed to ModalDriver first and run while the click that opened it is still waiting.
 * Choices made in the dialog bring up messages at once, but reach the main window's menu actions
 * after it closes.
 */
#include "app/TMainFormQL.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using B = Prompter::Button;

class ChoixOrientPrintTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startWithFormatChosen();
        // Sets a known starting position, which the first message must name as the former choice.
        trigger("PrintHorizontal");
    }

    // Opens the dialog with the toolbar button and runs the steps inside its modal run.
    void inDialog(const std::function<void(QDialog *)> &steps)
    {
        // The driver must be ready before the click below, which does not return until the dialog
        // has closed.
        ModalDriver driver;
        driver.then(QStringLiteral("ChoixOrientPrint"), [&](QDialog *dialog) {
            steps(dialog);
            // Steps that leave the dialog open would keep the click waiting for good, so it is
            // closed here.
            if (dialog->isVisible())
                dialog->reject();
        });
        QTest::mouseClick(w()->ctl<QToolButton>("btnOrientPrint"), Qt::LeftButton);
        // Without this count, a dialog that never opened would skip the steps and the test would
        // pass.
        EXPECT_EQ(driver.ran(), 1);
    }
};

TEST_F(ChoixOrientPrintTest, ChangesAreToldWithTheFormerChoiceAndKeptOnEscape)
{
    inDialog([this](QDialog *d) {
        // Opening tells nothing and shows the chosen position's help.
        EXPECT_TRUE(prompter().prompts().isEmpty());
        EXPECT_EQ(d->width(), 720);
        auto *memo = d->findChild<QPlainTextEdit *>(QStringLiteral("mmChoixPosPrint"));
        EXPECT_TRUE(memo->toPlainText().contains(
            QStringLiteral("Veuillez consulter attentivement la Foire Aux Questions, dont la n°8 et n°14. ")));
        // Eight line breaks, so the help text has nine lines.
        EXPECT_EQ(memo->toPlainText().count(QLatin1Char('\n')), 8);

        prompter().expectMessage(QStringLiteral("Vous venez de choisir le positionnement suivant :\r\n\r\n"
                                                "Impression verticale standard.\r\n\r\n\r\n(L'ancien choix était le "
                                                "positionnement d'impression horizontale [par défaut])"),
                                 B::Ok);
        QTest::mouseClick(d->findChild<QRadioButton *>(QStringLiteral("rbPrintVertical")), Qt::LeftButton);
        EXPECT_TRUE(memo->toPlainText().startsWith(
            QStringLiteral("Ce positionnnement générique \"Impression verticale standard\" est conseillé")));
        EXPECT_FALSE(d->findChild<QLabel *>(QStringLiteral("imgLogo2"))->isHidden());
        EXPECT_TRUE(d->findChild<QLabel *>(QStringLiteral("imgLogo1"))->isHidden());

        // The former choice is now the vertical position clicked a moment ago, although the main
        // window still has the horizontal one ticked. The dialog thus follows its own last choice.
        prompter().expectMessage(QStringLiteral("(L'ancien choix était le positionnement d'impression verticale "
                                                "standard)\r\n\r\nCE POSITIONNEMENT SÉLECTIONNÉ PERMET D'OBTENIR UN "
                                                "ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES."),
                                 B::Ok);
        QTest::mouseClick(d->findChild<QRadioButton *>(QStringLiteral("rbPrintA4Bas")), Qt::LeftButton);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_TRUE(w()->ctl<QAction>("PrintHorizontal")->isChecked()); // applied when the window closes
        // The key goes to the dialog's focused control.
        ASSERT_NE(d->focusWidget(), nullptr);
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    // Escape does not cancel: the last position clicked in the dialog is applied.
    EXPECT_TRUE(w()->ctl<QAction>("PrintA4Bas")->isChecked());
    EXPECT_FALSE(w()->ctl<QAction>("PrintHorizontal")->isChecked());
    // The focus goes to the amount field, ready for typing.
    EXPECT_EQ(w()->focusWidget(), w()->ctl<QWidget>("EditSaisieSomme"));
}
