// "Information pilote imprimante sélectionnée" of the printer chooser shows the settings of the
// chosen printer only: the print system's dialog offers no other printer, which would be dropped.
#include "app/TMainFormQL.h"
#include "platform/Printers.h"
#include "support/CupsWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PrivateCupsScheduler.h"
#include "support/ScriptedPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using Backend = PrivateCupsScheduler::Backend;

namespace {

class PrinterPropertiesTest : public CupsWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Two printers are needed: with Cheques alone, a dialog that let the user switch would
        // have nothing to switch to.
        startCups({QStringLiteral("Bureau"), QStringLiteral("Cheques")});
        // A skip or fatal failure inside a helper only returns from that helper, so it is tested
        // here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Written before the window is created, so that it starts with Cheques as its printer.
        giveSettings(formatChosen() + "[PRINT]\r\nMigr4To5=1\r\nPrinterName=Cheques\r\n");
    }
};

} // namespace

TEST_F(PrinterPropertiesTest, TheDriverInformationShowsTheChosenPrinterOnly)
{
    ASSERT_TRUE(create());
    show();
    ASSERT_NE(Printers::current(), nullptr);
    ASSERT_EQ(Printers::current()->name(), QStringLiteral("Cheques"));
    QApplication::setActiveWindow(w());

    // Starts as true so that the check below fails if the inner dialog never sets it.
    bool offered = true;
    QString shown, afterTry;
    ModalDriver driver;
    // The answers are registered before the click that opens the dialog, because that click does
    // not return until the dialog closes. The inner dialog follows the same rule with a driver of
    // its own.
    driver.then(QStringLiteral("Printeuses"), [&](QDialog *chooser) {
        ModalDriver properties;
        properties.then([&](QDialog *dialog) {
            QComboBox *printers = nullptr;
            // The printer list is recognised by holding the other printer's name, as the dialog
            // may have further combo boxes.
            for (QComboBox *c : dialog->findChildren<QComboBox *>())
                if (c->findText(QStringLiteral("Bureau")) >= 0)
                    printers = c;
            ASSERT_NE(printers, nullptr) << ModalDriver::describe(dialog).toStdString();
            offered = printers->isEnabled();
            shown = printers->currentText();
            // The user tries to pick the other printer, then confirms.
            QTest::mouseClick(printers, Qt::LeftButton);
            // An open list would take the keys meant for the combo box, so it is closed first.
            if (QWidget *popup = QApplication::activePopupWidget())
                QTest::keyClick(popup, Qt::Key_Escape);
            printers->setFocus();
            // The arrow points to the neighbour that exists: down from the first entry, up from
            // the second.
            QTest::keyClick(printers, printers->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
            afterTry = printers->currentText();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            ASSERT_NE(buttons, nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(chooser->findChild<QWidget *>(QStringLiteral("lblInfoPrintSelect")), Qt::LeftButton);
        EXPECT_EQ(properties.ran(), 1) << "the printer's dialog opened";
        QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(w()->ctl<QToolButton>("btnChoixPrinter"), Qt::LeftButton);
    ASSERT_EQ(driver.ran(), 1) << "the chooser opened";
    EXPECT_FALSE(offered) << "another printer can be picked";
    EXPECT_EQ(shown, QStringLiteral("Cheques"));
    EXPECT_EQ(afterTry, QStringLiteral("Cheques"));
    EXPECT_EQ(prompter().prompts().size(), 0);
    EXPECT_EQ(Printers::current()->name(), QStringLiteral("Cheques"));
    close();
    // The name is read after closing, so a printer changed by the dialog and saved on the way out
    // would show here.
    EXPECT_TRUE(settingsBytes().contains("PrinterName=Cheques\r\n")) << settingsBytes().toStdString();
}
