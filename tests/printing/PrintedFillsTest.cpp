#include "app/TMainFormQL.h"
#include "areas/printing/PrintingArea.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"
#include "platform/Cp1252.h"
#include "platform/Printers.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <iostream>
#include <optional>

using B = Prompter::Button;

namespace {

// Fields side by side (the third words line and the figure) are apart by more than a few
// millimetres.
std::vector<PdfLine> pageLines(const PdfText &pdf)
{
    return pdf.lines(4.0);
}

const PdfLine *lineWith(const std::vector<PdfLine> &lines, const QString &part)
{
    for (const PdfLine &l : lines)
        if (l.text.contains(part))
            return &l;
    return nullptr;
}

bool endsInStars(const QString &text)
{
    static const QRegularExpression stars(QStringLiteral("\\*{4,}$"));
    return stars.match(text).hasMatch();
}

class PrintedFillsTest : public MainWindowFixture
{
protected:
    void start(const char *tags)
    {
        VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 600, 71, 95, path(QStringLiteral("cheque.pdf")));
        // Printing without the confirmation panel, as the user left it.
        giveSettings(QByteArray("[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\nTags=") + tags + "\r\n");
        ASSERT_TRUE(create());
        show();
    }

    void choose(const char *format) { chooseFormat(w(), QString::fromLatin1(format)); }

    int length(const char *format, int n) const
    {
        const BankFormat &f = *BankFormatTable::byMenuItem(QString::fromLatin1(format));
        return w()->ctl<QLineEdit>(FormatLayout(f).editName(n))->text().toInt();
    }

    // Payee and amount typed as the user does, Enter converts, the print button prints.
    PdfText fillAndPrint(const QString &payee, const QString &amount)
    {
        // Back to the cheque after the last print's notices, as the user clicks on it.
        QApplication::setActiveWindow(w());
        if (!payee.isEmpty()) {
            typeText(w()->ctl<QLineEdit>("EditBeneficiaire"), payee);
            settle();
        }
        QLineEdit *a = w()->ctl<QLineEdit>("EditSaisieSomme");
        typeOver(a, amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *print = w()->ctl<QPushButton>("BtnPrintCheque");
        EXPECT_FALSE(print->isHidden());
        QTest::mouseClick(print, Qt::LeftButton);
        return PdfText(path(QStringLiteral("cheque.pdf")));
    }
};

} // namespace

// The free space after the words and after the payee is closed on the printed page: the last
// words line and every line after it end in stars at their length.
TEST_F(PrintedFillsTest, TheWordsLinesAndThePayeeEndInTagsOnThePage)
{
    start("1");
    struct Case {
        const char *format;
        const char *amount;
        const char *lastWord; // the end of the words on their last line
        int wordsLine;        // the line it stands on, counted from 1
    };
    const Case cases[] = {
        {"AXA", "1234,5", "CENTIMES", 2},
        {"AXA", "12", "EUROS", 1},
        {"CreditAgricole3L", "12", "EUROS", 1},
        {"CreditAgricole3L", "1234", "EUROS", 2},
        {"CreditAgricole3L", "1234,5", "CENTIMES", 3},
    };
    QString journalMade;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.amount);
        choose(c.format);
        if (journalMade != QLatin1String(c.format))
            prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        journalMade = QString::fromLatin1(c.format);
        w()->ctl<QLineEdit>("EditBeneficiaire")->clear();
        const PdfText pdf = fillAndPrint(QStringLiteral("Dupont SA"), QString::fromLatin1(c.amount));
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        const std::vector<PdfLine> lines = pageLines(pdf);

        const PdfLine *words = lineWith(lines, QString::fromLatin1(c.lastWord));
        ASSERT_NE(words, nullptr) << pdf.allText().toStdString();

        EXPECT_TRUE(endsInStars(words->text)) << words->text.toStdString();
        // Lengths 13, 14 and 15 of the words lines; filled to the first star at or past them.
        EXPECT_NEAR(words->right - words->left, length(c.format, 12 + c.wordsLine), 2.0) << words->text.toStdString();
        EXPECT_TRUE(w()->ctl<QLabel>(QStringLiteral("Label%1").arg(7 + c.wordsLine))->text().endsWith("****"));

        // Every words line after it is all stars over its length.
        const int lastLine = QString::fromLatin1(c.format) == QLatin1String("CreditAgricole3L") ? 3 : 2;
        int starLines = 0;
        for (const PdfLine &l : lines)
            if (!l.text.isEmpty() && l.text.count(QLatin1Char('*')) == l.text.size()) {
                ++starLines;
                EXPECT_NEAR(l.right - l.left, length(c.format, 12 + c.wordsLine + starLines), 2.0);
            }
        EXPECT_EQ(starLines, lastLine - c.wordsLine);

        const PdfLine *payee = lineWith(lines, QStringLiteral("Dupont"));
        ASSERT_NE(payee, nullptr);
        EXPECT_TRUE(payee->text.startsWith(QStringLiteral("Dupont SA *"))) << payee->text.toStdString();
        EXPECT_NEAR(payee->right - payee->left, length(c.format, 16), 2.5) << payee->text.toStdString();
    }
}

// The following-text mode repeats the payee after it, up to 5 mm before its line's end; with
// tags refused the payee is printed as typed.
TEST_F(PrintedFillsTest, ThePayeeFillFollowsItsMode)
{
    start("3");
    choose("AXA");
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    PdfText pdf = fillAndPrint(QStringLiteral("Dupont SA"), QStringLiteral("12"));
    ASSERT_TRUE(pdf.ok());
    std::vector<PdfLine> lines = pageLines(pdf);
    const PdfLine *payee = lineWith(lines, QStringLiteral("Dupont"));
    ASSERT_NE(payee, nullptr);
    EXPECT_TRUE(payee->text.startsWith(QStringLiteral("Dupont SA Dupont SA"))) << payee->text.toStdString();
    EXPECT_NEAR(payee->right - payee->left, length("AXA", 16) - 5, 3.0) << payee->text.toStdString();
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("Dupont SA"));
    // The filled field shows the name from its first letter, not the end of its stars.
    EXPECT_EQ(w()->ctl<QLineEdit>("EditBeneficiaire")->cursorPosition(), 0);

    w()->ctl<QRadioButton>("rbTags")->click();
    EXPECT_EQ(w()->ctl<QLineEdit>("EditBeneficiaire")->text(), QStringLiteral("Dupont SA"));
    w()->ctl<QLineEdit>("EditBeneficiaire")->clear();
    pdf = fillAndPrint(QStringLiteral("Dupont SA"), QStringLiteral("12"));
    lines = pageLines(pdf);
    payee = lineWith(lines, QStringLiteral("Dupont"));
    ASSERT_NE(payee, nullptr);
    EXPECT_EQ(payee->text, QStringLiteral("Dupont SA"));
}

// Keys that change nothing in the filled payee (a look with the arrows, a copy) leave the payee as
// typed: the stub, the journal and the next fill never take the stars for part of the name.
TEST_F(PrintedFillsTest, KeysThatChangeNothingLeaveThePayeeAsTyped)
{
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 600, 71, 95, path(QStringLiteral("cheque.pdf")));
    giveSettings("[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\nTags=1\r\n[SHOW]\r\nJournal=1\r\n"
                 "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n"
                 "AXACpt1SoucheL1Text=Pour $ben$\r\n");
    ASSERT_TRUE(create());
    show();
    QApplication::setActiveWindow(w());
    auto *payee = w()->ctl<QLineEdit>("EditBeneficiaire");
    typeText(payee, QStringLiteral("Dupont SA"));
    QLineEdit *amount = w()->ctl<QLineEdit>("EditSaisieSomme");
    typeOver(amount, QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(payee->text().startsWith(QStringLiteral("Dupont SA *"))) << payee->text().toStdString();

    QTest::mouseClick(payee, Qt::LeftButton, Qt::NoModifier, QPoint(5, payee->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), payee);
    for (const auto &[key, mods] : {std::pair{Qt::Key_End, Qt::NoModifier}, std::pair{Qt::Key_Left, Qt::NoModifier},
                                    std::pair{Qt::Key_C, Qt::ControlModifier}, std::pair{Qt::Key_Home, Qt::ShiftModifier}})
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    settle();

    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    auto *print = w()->ctl<QPushButton>("BtnPrintCheque");
    ASSERT_FALSE(print->isHidden());
    QTest::mouseClick(print, Qt::LeftButton);
    const PdfText pdf(path(QStringLiteral("cheque.pdf")));
    ASSERT_TRUE(pdf.ok());
    const std::vector<PdfLine> lines = pageLines(pdf);
    const PdfLine *stub = lineWith(lines, QStringLiteral("Pour"));
    ASSERT_NE(stub, nullptr) << pdf.allText().toStdString();
    EXPECT_EQ(stub->text, QStringLiteral("Pour Dupont SA"));
    const PdfLine *onCheque = lineWith(lines, QStringLiteral("Dupont SA *"));
    ASSERT_NE(onCheque, nullptr) << pdf.allText().toStdString();
    EXPECT_NEAR(onCheque->right - onCheque->left, length("AXA", 16), 3.0) << onCheque->text.toStdString();
    const QStringList journals = QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("J_*.txt")});
    ASSERT_EQ(journals.size(), 1);
    const QString journal = Cp1252::decode(readFile(QStringLiteral("Param/") + journals[0]));
    EXPECT_TRUE(journal.contains(QStringLiteral("Bénéficiaire : Dupont SA\r\n"))) << journal.toStdString();

    // A payee pasted with the field's own context menu is the one the journal gets.
    QApplication::setActiveWindow(w());
    payee->setFocus();
    payee->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Martin"));
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), payee->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(payee, &right);
    QAction *paste = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(top); menu && menu->isVisible())
            for (QAction *a : menu->actions())
                if (a->text().remove(u'&').startsWith(QLatin1String("Coller")))
                    paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    if (auto *menu = qobject_cast<QMenu *>(paste->parent()))
        menu->close();
    EXPECT_EQ(payee->text(), QStringLiteral("Martin"));
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("Martin"));
}

// A payee put on the cheque by the priority switch is the one printed and the one journaled; the
// entry is stamped by the program's clock, in its ISO week.
TEST_F(PrintedFillsTest, ThePriorityPayeeIsPrintedAndJournaled)
{
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 600, 71, 95, path(QStringLiteral("cheque.pdf")));
    giveSettings("[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\nTags=2\r\n[SHOW]\r\nJournal=1\r\nBenefPrior=1\r\n"
                 "BenefPriorText=Durand\r\n");
    ASSERT_TRUE(create());
    show();
    choose("AXA");
    clock().fixedNow = QDateTime(QDate(2026, 12, 31), QTime(12, 5, 0));
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    const PdfText pdf = fillAndPrint(QString(), QStringLiteral("12"));
    ASSERT_TRUE(pdf.ok());
    const PdfLine *payee = lineWith(pageLines(pdf), QStringLiteral("Durand"));
    ASSERT_NE(payee, nullptr) << pdf.allText().toStdString();
    EXPECT_EQ(payee->text, QStringLiteral("Durand"));
    const QStringList journals = QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("J_*.txt")});
    ASSERT_EQ(journals.size(), 1);
    const QString journal = Cp1252::decode(readFile(QStringLiteral("Param/") + journals[0]));
    EXPECT_TRUE(journal.contains(QStringLiteral("Bénéficiaire : Durand\r\n"))) << journal.toStdString();
    EXPECT_TRUE(journal.contains(QStringLiteral("ÉDITÉ LE 31 décembre 2026 à 12:05:00\r\n")));
    EXPECT_TRUE(journal.contains(QStringLiteral("(Semaine n° 53)\r\n")));
}

// A hand-edited cheque number that is no whole number stops the print before the job: nothing
// is printed, counted or journaled, and the confirmation panel is closed.
TEST_F(PrintedFillsTest, AChequeNumberThatIsNoNumberPrintsNothing)
{
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 600, 71, 95, path(QStringLiteral("cheque.pdf")));
    giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nCheque1AXA=12A\r\n[SHOW]\r\nJournal=1\r\n");
    ASSERT_TRUE(create());
    show();
    choose("AXA");
    ASSERT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("12A"));
    const int count = w()->printedChequeCount();

    // "Oui" on the confirmation panel once it is up.
    QWidget *panel = nullptr;
    ModalDriver driver;
    driver.then(QStringLiteral("AlertePrint"), [&](QDialog *d) {
        panel = d;
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnOUI")), Qt::LeftButton);
    });
    prompter().expectMessage(QStringLiteral("n'est pas un nombre entier"), B::Ok);
    fillAndPrint(QStringLiteral("Dupont"), QStringLiteral("12"));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(driver.ran(), 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cheque.pdf"))));
    EXPECT_EQ(w()->printedChequeCount(), count);
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("12A"));
    EXPECT_TRUE(QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("J_*.txt")}).isEmpty());
}

// Among 120 printers the 115th, remembered by its name, stays chosen at every paint and in the
// printer chooser, although its index text is cut to "11".
TEST_F(PrintedFillsTest, TheRememberedPrinterIsFoundByItsNameEverywhere)
{
    Printers::setSystemSourceForTests(
        [] {
            QStringList names;
            for (int i = 1; i <= 120; ++i)
                names << QStringLiteral("Imprimante %1").arg(i, 3, 10, QLatin1Char('0'));
            return Printers::SystemList{names, names.first()};
        },
        false);
    giveSettings(formatChosen() + "[PRINT]\r\nMigr4To5=1\r\nPrinterIndex=11\r\nPrinterName=Imprimante 115\r\n");
    ASSERT_TRUE(create());
    show();
    w()->repaint();
    settle();
    EXPECT_EQ(Printers::nameAt(Printers::currentIndex()), QStringLiteral("Imprimante 115"));

    QString tickedName;
    ModalDriver driver;
    driver.then(QStringLiteral("Printeuses"), [&](QDialog *d) {
        QListWidget *ticked = d->findChild<QListWidget *>();
        ASSERT_NE(ticked, nullptr);
        for (int i = 0; i < ticked->count(); ++i)
            if (ticked->item(i)->checkState() == Qt::Checked)
                tickedName = ticked->item(i)->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(w()->ctl<QWidget>("btnChoixPrinter"), Qt::LeftButton);
    EXPECT_EQ(driver.ran(), 1);
    EXPECT_EQ(tickedName, QStringLiteral("Imprimante 115"));
    w()->repaint();
    settle();
    EXPECT_EQ(Printers::nameAt(Printers::currentIndex()), QStringLiteral("Imprimante 115"));
}

// A complete face shows the pictogram of the checked position, with the positions menu on its
// right click and its turned picture on a double click.
TEST_F(PrintedFillsTest, TheCompleteFaceShowsThePositionPictogram)
{
    start("1");
    choose("AXA");
    trigger("PrintVertical");
    QWidget *picto = w()->ctl<QWidget>("ImgVert");
    EXPECT_TRUE(picto->isHidden());
    typeText(w()->ctl<QLineEdit>("EditBeneficiaire"), QStringLiteral("Dupont"));
    QLineEdit *a = w()->ctl<QLineEdit>("EditSaisieSomme");
    typeOver(a, QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(picto->isHidden());
    for (const char *other : {"ImgHoriz", "ImgVert2", "imgVert3", "ImgCentr", "ImgA4Bas", "ImgVertLaser"})
        EXPECT_TRUE(w()->ctl<QWidget>(other)->isHidden()) << other;

    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), picto->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(picto, &right);
    QWidget *menu = w()->printing().ppmChoixOrientPrint();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QTest::mouseDClick(picto, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(w()->printing().turnedState(QStringLiteral("PictoVertiStd")), QStringLiteral("R"));

    // Emptying the payee hides it again.
    w()->ctl<QLineEdit>("EditBeneficiaire")->clear();
    EXPECT_TRUE(picto->isHidden());
}

// A payee completed at its start after its fill (the stars are added by Enter, then Home and
// "Monsieur et Madame " are typed) is held against its line as the page prints it: "Monsieur et
// Madame SCI Les Tilleuls" measures 70.6 mm in the payee's font. Within its line it is printed with
// a fill of its own that ends at the line, short of the figures; wider than its line, by a fraction
// of a millimetre or by more, it is refused by name and nothing is printed.
TEST_F(PrintedFillsTest, APayeeCompletedBeforeItsFillIsHeldAgainstItsLineAsPrinted)
{
    start("1\r\n[SHOW]\r\nJournal=1");
    const QString name = QStringLiteral("Monsieur et Madame SCI Les Tilleuls");
    struct Case {
        const char *line; // the payee line's length; nullptr: the format's own
        bool printed;
    };
    const Case cases[] = {{nullptr, true}, {"72", true}, {"70", false}, {"69", false}};
    for (const char *format : {"LaBanquePostale", "SocieteGenerale"}) {
        choose(format);
        const BankFormat &f = *BankFormatTable::byMenuItem(QString::fromLatin1(format));
        QLineEdit *lineEdit = w()->ctl<QLineEdit>(FormatLayout(f).editName(16));
        bool journalMade = false, layoutChanged = false;
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(format) + " " + (c.line ? c.line : "factory"));
            if (c.line) {
                if (!layoutChanged)
                    prompter().expectMessage(QStringLiteral("IL EST CONSEILLÉ"), B::Ok);
                layoutChanged = true;
                lineEdit->setText(QString::fromLatin1(c.line));
            }
            const int line = lineEdit->text().toInt();
            if (!c.printed)
                prompter().expectMessage(QStringLiteral("Le bénéficiaire « %1 » mesure 70,").arg(name), B::Ok);
            else if (!journalMade)
                prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
            journalMade = journalMade || c.printed;
            QFile::remove(path(QStringLiteral("cheque.pdf")));

            type("EditBeneficiaire", QStringLiteral("SCI Les Tilleuls"));
            type("EditSaisieSomme", QStringLiteral("99"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QLineEdit *payee = w()->ctl<QLineEdit>("EditBeneficiaire");
            ASSERT_TRUE(payee->text().startsWith(QStringLiteral("SCI Les Tilleuls *"))) << payee->text().toStdString();
            payee->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
            typeText(QStringLiteral("Monsieur et Madame "));
            auto *print = w()->ctl<QPushButton>("BtnPrintCheque");
            ASSERT_FALSE(print->isHidden());
            QTest::mouseClick(print, Qt::LeftButton);
            EXPECT_EQ(prompter().pending(), 0);

            const PdfText pdf(path(QStringLiteral("cheque.pdf")));
            if (!c.printed) {
                EXPECT_FALSE(QFile::exists(path(QStringLiteral("cheque.pdf"))));
                continue;
            }
            ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
            const std::vector<PdfLine> lines = pageLines(pdf);
            const PdfLine *onCheque = lineWith(lines, QStringLiteral("Monsieur"));
            const PdfLine *figures = lineWith(lines, QStringLiteral("***99,00"));
            ASSERT_TRUE(onCheque && figures) << pdf.allText().toStdString();
            EXPECT_TRUE(onCheque->text.startsWith(name + QStringLiteral(" *"))) << onCheque->text.toStdString();
            EXPECT_LT(onCheque->right, figures->left) << onCheque->text.toStdString();
            EXPECT_NEAR(onCheque->right - onCheque->left, line, 2.5) << onCheque->text.toStdString();
        }
    }
    // The journal keeps the name as completed, without the fill it had when it was completed.
    const QStringList journals = QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("J_*.txt")});
    ASSERT_EQ(journals.size(), 2);
    for (const QString &journal : journals) {
        const QString text = Cp1252::decode(readFile(QStringLiteral("Param/") + journal));
        EXPECT_EQ(text.count(QStringLiteral("Bénéficiaire : ")), 2) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Bénéficiaire : %1\r\n").arg(name)), 2) << text.toStdString();
    }
}

// A place is held against its room unrounded: on the Banque Populaire cheque it is printed at
// 95 mm and the date at 134 mm on the same row, and "Saint-Jean-de-Maurienne" measures 39.9 mm
// in the place's font, "Saint-Martin-de-Belleville" 39.4 mm. What fits ends before the date.
TEST_F(PrintedFillsTest, APlaceIsHeldAgainstItsRoomUnrounded)
{
    start("1");
    choose("BanquePopulaire");
    const BankFormat &f = *BankFormatTable::byMenuItem(QStringLiteral("BanquePopulaire"));
    QLineEdit *dateX = w()->ctl<QLineEdit>(FormatLayout(f).editName(6));
    struct Case {
        const char *place;
        const char *dateX; // nullptr: the format's own, 134
        bool printed;
    };
    const Case cases[] = {
        {"Saint-Jean-de-Maurienne", nullptr, false},    // 39 mm of room
        {"Saint-Martin-de-Belleville", nullptr, false}, // 39 mm
        {"Saint-Jean-de-Maurienne", "133", false},      // 38 mm
        {"Saint-Jean-de-Maurienne", "136", true},       // 41 mm
        {"Saint-Jean-de-Maurienne", "135", true},       // 40 mm
    };
    bool journalMade = false, layoutChanged = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + (c.dateX ? c.dateX : "factory"));
        if (c.dateX) {
            if (!layoutChanged)
                prompter().expectMessage(QStringLiteral("IL EST CONSEILLÉ"), B::Ok);
            layoutChanged = true;
            dateX->setText(QString::fromLatin1(c.dateX));
        }
        type("EditLieu", QString::fromLatin1(c.place));
        type("EditDate", QStringLiteral("14 juillet 2027"));
        if (!c.printed)
            prompter().expectMessage(QStringLiteral("Le lieu « %1 » mesure 39,").arg(QLatin1String(c.place)), B::Ok);
        else if (!journalMade)
            prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        journalMade = journalMade || c.printed;
        QFile::remove(path(QStringLiteral("cheque.pdf")));
        w()->ctl<QLineEdit>("EditBeneficiaire")->clear();
        const PdfText pdf = fillAndPrint(QStringLiteral("Dupont"), QStringLiteral("99"));
        EXPECT_EQ(prompter().pending(), 0);
        if (!c.printed) {
            EXPECT_FALSE(QFile::exists(path(QStringLiteral("cheque.pdf"))));
            continue;
        }
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        const std::optional<PdfWord> place = pdf.find(QString::fromLatin1(c.place));
        const std::optional<PdfWord> date = pdf.find(QStringLiteral("14"));
        ASSERT_TRUE(place && date) << pdf.allText().toStdString();
        EXPECT_NEAR(place->yMin, date->yMin, 1.0);
        EXPECT_LT(place->xMax, date->xMin);
    }
}
