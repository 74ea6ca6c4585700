/*
 * Checks that extra zeros after an amount's decimals are accepted when a cheque series is read.
 * The first test parses single lines in memory under each decimals mode and compares the line's
 * kind and amount. The second runs the main window on a two-cheque file: it queues the expected
 * prompts and a handler for the runner dialog, then triggers the action that opens it, and the
 * handler steps through the cheques.
 */
#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "core/series/SeriesFile.h"
#include "platform/Cp1252.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// Wraps one cheque between the start and end marks, so line(1), counted from zero, is the cheque
// line itself.
SeriesLine chequeLine(const QString &amount, AmountDecimals decimals)
{
    SeriesRules rules;
    rules.decimals = decimals;
    const QString line = QStringLiteral("<BEN>Dupont</BEN><SOM>%1</SOM><PRINT>").arg(amount);
    return SeriesFile({QStringLiteral("<START>"), line, QStringLiteral("</END>")}, rules).line(1);
}

} // namespace

// Zeros after the decimals of the mode change nothing of the value: such a line is a cheque;
// decimals that would change the value are still refused.
TEST(SeriesZeroDecimalsTest, ZerosAfterTheDecimalsPassTheLineCheck)
{
    struct Case {
        const char *amount;
        AmountDecimals decimals;
        const char *taken; // the amount the cheque gets; nullptr: refused
    };
    // An accepted amount is rewritten to the mode's length: 12,0000 becomes 12,000 with three
    // decimals and plain 12 with none, while the last 1 of 12,001 would be lost with two, so it is
    // refused.
    const Case cases[] = {
        {"85,0000", AmountDecimals::Two, "85,00"},   {"12,5000", AmountDecimals::Two, "12,50"},
        {"12,001", AmountDecimals::Two, nullptr},    {"12,0000", AmountDecimals::Three, "12,000"},
        {"12,0001", AmountDecimals::Three, nullptr}, {"12,0000", AmountDecimals::None, "12"},
        {"12,500", AmountDecimals::None, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        const SeriesLine l = chequeLine(QString::fromLatin1(c.amount), c.decimals);
        if (!c.taken) {
            EXPECT_EQ(l.kind, SeriesLine::Kind::Refused);
            continue;
        }
        EXPECT_EQ(l.kind, SeriesLine::Kind::Cheque);
        EXPECT_EQ(l.cheque.amount, QString::fromLatin1(c.taken));
    }
}

class SeriesZeroDecimalsRunTest : public MainWindowFixture
{
};

// A debug pass converts 85,0000 as 85 euros, without a refusal.
TEST_F(SeriesZeroDecimalsRunTest, ADebugPassConvertsZeroExtraDecimalsAsTheValue)
{
    giveSettings("[PRINT]\r\nMigr4To5=1\r\n");
    ASSERT_TRUE(create());
    show();
    trigger("AXA");
    settle();
    writeFile(QStringLiteral("Doc/serie.txt"),
              Cp1252::encode(QStringLiteral("<START>\r\n<BEN>EDF</BEN><SOM>85,0000</SOM><PRINT>\r\n"
                                            "<BEN>MAAF</BEN><SOM>12,5000</SOM><PRINT>\r\n</END>\r\n")));
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(path(QStringLiteral("Doc/serie.txt")));
    // Prompts and handler must be in place before SerieAuto is triggered, because the dialog is
    // driven while that call runs.
    prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("simulant l'impression de 2 chèques."), B::Ok);
    bool ran = false;
    ModalDriver driver;
    driver.then(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
        ran = true;
        auto &r = *static_cast<TSerieAutomatique *>(d);
        QTest::mouseClick(r.findChild<QPushButton *>(QStringLiteral("BtnPrintChq_DEBUG")), Qt::LeftButton);
        const char *words[] = {"QUATRE-VINGT-CINQ EUROS", "DOUZE EUROS ET CINQUANTE"};
        for (int i = 0; i < 2; ++i) {
            // Calling the timer's handler directly converts one cheque per turn without waiting
            // for real time; after the second, the runner must have stopped.
            r.TimerBoucleTimer();
            const QString line =
                w()->ctl<QLabel>(QStringLiteral("Label8"))->text() + w()->ctl<QLabel>(QStringLiteral("Label9"))->text();
            EXPECT_TRUE(line.contains(QLatin1String(words[i]))) << line.toStdString();
        }
        EXPECT_TRUE(r.stopped());
        // Esc in the runner closes it.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    trigger("SerieAuto");
    // The checks inside the handler count for nothing if it was not called, hence this flag.
    EXPECT_TRUE(ran);
    EXPECT_EQ(prompter().pending(), 0);
}
