#include "app/TMainFormQL.h"
#include "platform/Printers.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using B = Prompter::Button;

namespace {

// La Banque Postale, printed on a virtual printer without the confirmation panel.
const QByteArray kBanquePostale = "[CHOIX BANQUE]\r\nBanque=22\r\nCompte=1\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\n"
                                  "DirectAccept=1\r\n";
// Windows-1252, 45 characters.
const QByteArray kLongPlace = "Saint-R\xE9my-en-Bouzemont-Saint-Genest-et-Isson";

class FaceInputRefusalsTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &settings) { startOnVirtualPrinter(settings); }
    QString printedCount() const { return label("lblNbrChqPrint"); }

    // Focuses the field as a click on it does, replacing what it holds.
    void focus(const char *name)
    {
        QApplication::setActiveWindow(w());
        edit(name)->setFocus();
        edit(name)->selectAll();
    }
    // The amount typed, Enter, then "Imprimer" clicked.
    void validateAndPrint(const QString &amount)
    {
        type("EditSaisieSomme", amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
        ASSERT_FALSE(print->isHidden());
        QTest::mouseClick(print, Qt::LeftButton);
    }
    void paste(const QString &clip)
    {
        QGuiApplication::clipboard()->setText(clip);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }
};

} // namespace

// A pasted credit note or two spreadsheet cells are refused, quoted, and the amount keeps its
// text; blanks, the currency sign, a trailing line end and zeros past the decimals still go.
TEST_F(FaceInputRefusalsTest, APasteWithASignOrTwoNumbersIsRefusedByName)
{
    start(kBanquePostale);
    struct Case {
        QString clip;
        const char *message; // nullptr: taken
        const char *amount;
    };
    const Case cases[] = {
        {QStringLiteral("-50"), "Le texte collé \"-50\" porte un signe moins", "7"},
        {QStringLiteral("50-"), "\"50-\" porte un signe moins", "7"},
        {QStringLiteral("\u221250"), "porte un signe moins", "7"},
        {QStringLiteral("12\r\n50"), "Le texte collé \"12\u21B550\" contient plusieurs nombres", "7"},
        {QStringLiteral("12\n50\n"), "contient plusieurs nombres", "7"},
        {QStringLiteral("12\t50"), "Le texte collé \"12\u21E550\" contient plusieurs nombres", "7"},
        {QStringLiteral("12,50\r\n"), nullptr, "12,50"},
        {QStringLiteral(" 1 234,50 \u20AC"), nullptr, "1234,50"},
        {QStringLiteral("Montant :\t50"), "Le texte collé \"Montant :\u21E550\" n'est pas un montant", "7"},
        {QStringLiteral("85,0000"), nullptr, "85,00"},
        {QStringLiteral("12,001"), "\"12,001\" se lit de deux façons", "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        type("EditSaisieSomme", QStringLiteral("7"));
        ASSERT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("7"));
        if (c.message)
            prompter().expectMessage(QString::fromUtf8(c.message), B::Ok);
        paste(c.clip);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(edit("EditSaisieSomme")->text(), QString::fromLatin1(c.amount));
    }
    // What was taken is converted as pasted.
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    focus("EditSaisieSomme");
    paste(QStringLiteral("50\r\n"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(label("Label8").contains(QStringLiteral("CINQUANTE EUROS"), Qt::CaseInsensitive))
        << label("Label8").toStdString();
}

// A payee or a place wider than its line on the cheque, in its printed font, is refused at the
// print by name: nothing is printed, journaled or counted. What fits is printed whole.
TEST_F(FaceInputRefusalsTest, APayeeOrPlaceWiderThanItsLineIsRefusedAtThePrint)
{
    start(kBanquePostale);
    ASSERT_EQ(label("lblBqChoisie"), QStringLiteral("La Banque Postale"));
    const QString tooLong =
        QStringLiteral("Societe Cooperative Agricole du Val de Saone et des Monts du Lyonnais Reunis");
    ASSERT_EQ(tooLong.size(), 76);
    type("EditBeneficiaire", tooLong);
    prompter().expectMessage(QStringLiteral("Le bénéficiaire « %1 » mesure").arg(tooLong), B::Ok);
    validateAndPrint(QStringLiteral("99"));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(QFile::exists(chequePdf()));
    EXPECT_EQ(printedCount(), QStringLiteral("0"));

    // Typed on after the fill of a payee that fitted: the payee is the name and what was typed,
    // never the fill's stars.
    type("EditBeneficiaire", QStringLiteral("SCI Les Tilleuls"));
    type("EditSaisieSomme", QStringLiteral("99"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(edit("EditBeneficiaire")->text().contains(QStringLiteral("***")));
    edit("EditBeneficiaire")->setFocus();
    edit("EditBeneficiaire")->end(false);
    typeText(QStringLiteral("EDF Entreprises"));
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("SCI Les Tilleuls EDF Entreprises"));
    // The next conversion fills after that payee afresh: one run of stars, after the whole name.
    focus("EditSaisieSomme");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const QString shown = edit("EditBeneficiaire")->text();
    const QString name = QStringLiteral("SCI Les Tilleuls EDF Entreprises ");
    ASSERT_TRUE(shown.startsWith(name)) << shown.toStdString();
    EXPECT_GT(shown.size(), name.size()) << shown.toStdString();
    EXPECT_EQ(shown.mid(name.size()), QString(shown.size() - name.size(), QLatin1Char('*'))) << shown.toStdString();

    // The place's room runs to the cheque's edge here, the date being printed under it.
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    type("EditLieu", QStringLiteral("Villefranche-sur-Saone-Beaujol"));
    ASSERT_EQ(edit("EditLieu")->text().size(), 30);
    prompter().expectMessage(QStringLiteral("Le lieu « Villefranche-sur-Saone-Beaujol » mesure"), B::Ok);
    validateAndPrint(QStringLiteral("99"));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(QFile::exists(chequePdf()));
    EXPECT_EQ(printedCount(), QStringLiteral("0"));

    type("EditLieu", QStringLiteral("Lyon"));
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    validateAndPrint(QStringLiteral("99"));
    EXPECT_EQ(prompter().pending(), 0);
    const PdfText pdf(chequePdf());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_TRUE(pdf.find(QStringLiteral("Dupont")));
    EXPECT_TRUE(pdf.find(QStringLiteral("Lyon")));
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("***99,00"))) << pdf.allText().toStdString();
    EXPECT_EQ(printedCount(), QStringLiteral("1"));
}

// Where the date is printed on the place's row, the place's room ends where the date begins.
TEST_F(FaceInputRefusalsTest, APlaceIsRefusedWhereItWouldRunOverTheDate)
{
    start(kBanquePostale + "[SAISIE LIEU]\r\nLieu=" + kLongPlace + "\r\n");
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    struct Case {
        const char *format;
        const char *place;
        bool refused;
    };
    // AXA: place at 85 mm, date at 131 mm on the same row; CreditAgricole_: 73 and 137 mm.
    const Case cases[] = {
        {"CreditAgricole_", nullptr, true}, // the stored 45 characters, 78 mm
        {"AXA", "Villefranche-sur-Saone-Beaujol", true},
        {"CreditAgricole_", "Villefranche-sur-Saone-Beaujol", false},
    };
    int printed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + (c.place ? c.place : "stored"));
        trigger(c.format);
        settle();
        if (c.place)
            type("EditLieu", QString::fromLatin1(c.place));
        QFile::remove(chequePdf());
        if (c.refused)
            prompter().expectMessage(QStringLiteral("Le lieu « %1 » mesure").arg(edit("EditLieu")->text()), B::Ok);
        else if (printed++ == 0)
            prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        validateAndPrint(QStringLiteral("10"));
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(QFile::exists(chequePdf()), !c.refused);
    }
}

// A stored place longer than its field is kept whole, through the start and the close, without a
// word; the print refuses it when it is wider than its room, and typing is held to the field's
// limit once the user has brought the text within it.
TEST_F(FaceInputRefusalsTest, AStoredPlaceLongerThanItsFieldIsKeptAndGuardedAtThePrint)
{
    start(kBanquePostale + "[SAISIE LIEU]\r\nLieu=" + kLongPlace + "\r\n");
    const QString place = QString::fromLatin1(kLongPlace);
    EXPECT_EQ(prompter().prompts().size(), 0);
    EXPECT_EQ(edit("EditLieu")->text(), place);

    type("EditBeneficiaire", QStringLiteral("Dupont"));
    prompter().expectMessage(QStringLiteral("Le lieu « %1 » mesure").arg(place), B::Ok);
    validateAndPrint(QStringLiteral("10"));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(QFile::exists(chequePdf()));

    close();
    EXPECT_TRUE(settingsBytes().contains("[SAISIE LIEU]\r\nLieu=" + kLongPlace + "\r\n"))
        << settingsBytes().toStdString();

    ASSERT_TRUE(create());
    show();
    QApplication::setActiveWindow(w());
    EXPECT_EQ(edit("EditLieu")->text(), place);
    edit("EditLieu")->setFocus();
    edit("EditLieu")->end(false);
    for (int i = 0; i < 16; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    ASSERT_EQ(edit("EditLieu")->text(), place.left(29));
    typeText(QStringLiteral("xyz"));
    EXPECT_EQ(edit("EditLieu")->text(), place.left(29) + QStringLiteral("x"));
}

// The priority amount at the start takes the road of its switch: a value the decimal options
// would change is refused by name, its switch goes off and the amount stays at zero.
TEST_F(FaceInputRefusalsTest, ThePriorityAmountAtTheStartIsRefusedAsItsSwitchRefusesIt)
{
    struct Case {
        const char *option; // key of the decimal mode, in its section
        const char *text;
        bool refused;
        const char *amount; // the amount field at the start
    };
    const Case cases[] = {
        {"YesDecimal=1\r\n", "12,50", true, "0"},
        {"YesDecimal=1\r\n", "12", false, "12"},
        {"", "12,5", false, "12,5"},
        {"", "12,345", true, "0,00"},
        {"ThreeDecimal=1\r\n", "12,5", false, "12,5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray option(c.option);
        const QByteArray settings = kBanquePostale + (option.startsWith("Yes") ? option : QByteArray()) +
                                    "[SHOW]\r\nSomPrior=1\r\nSomPriorText=" + c.text + "\r\n" +
                                    (option.startsWith("Three") ? option : QByteArray());
        if (c.refused)
            prompter().expectMessage(QStringLiteral("Montant prioritaire « %1 » refusé.").arg(QLatin1String(c.text)),
                                     B::Ok);
        start(settings);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveSom"))->isChecked(), !c.refused);
        EXPECT_EQ(edit("EditSomPrioritaire")->text(), QLatin1String(c.text));
        EXPECT_EQ(edit("EditSaisieSomme")->text(), QLatin1String(c.amount));
        type("EditBeneficiaire", QStringLiteral("Dupont"));
        focus("EditSaisieSomme");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(label("Label8").contains(QStringLiteral("DOUZE EUROS")), !c.refused) << label("Label8").toStdString();
        close();
        const QByteArray ini = settingsBytes();
        EXPECT_TRUE(ini.contains(QByteArray("SomPriorText=") + c.text + "\r\n")) << ini.toStdString();
        EXPECT_TRUE(ini.contains(c.refused ? "SomPrior=0\r\n" : "SomPrior=1\r\n")) << ini.toStdString();
    }
}

// An amount with zero extra decimals is its value on every road: picked from the amount list or
// from the recurring payments, it converts and prints as 85,00; 12,001 stays refused.
TEST_F(FaceInputRefusalsTest, AnAmountWithZeroExtraDecimalsIsTakenAsItsValue)
{
    writeFile(QStringLiteral("Param/ListRec.cfg"),
              "[GESTILISTREC]\r\nCol10=Abonnement\r\nCol11=Assurance\r\nCol20=EDF\r\nCol21=MAAF\r\nCol30=85,000\r\n"
              "Col31=12,001\r\n");
    start(kBanquePostale + "[LISTSOMMES]\r\nLS0=85,000\r\nLS1=12,001\r\n");
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    auto *amounts = w()->ctl<QComboBox>(QStringLiteral("cbbListSom"));
    auto pickAmount = [&](Qt::Key row) {
        trigger("VoirListeSommes");
        ASSERT_TRUE(amounts->view()->isVisible());
        QTest::keyClick(amounts->view(), row);
        QTest::keyClick(amounts->view(), Qt::Key_Return);
    };
    // With the giant display on (as it starts), a picked amount is converted at once.
    pickAmount(Qt::Key_Home);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("85,00"));
    EXPECT_TRUE(label("Label8").contains(QStringLiteral("QUATRE-VINGT-CINQ EUROS"))) << label("Label8").toStdString();
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    QTest::mouseClick(w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque")), Qt::LeftButton);
    EXPECT_EQ(prompter().pending(), 0);
    {
        const PdfText pdf(chequePdf());
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        EXPECT_TRUE(pdf.allText().contains(QStringLiteral("***85,00"))) << pdf.allText().toStdString();
        EXPECT_TRUE(pdf.allText().contains(QStringLiteral("QUATRE-VINGT-CINQ EUROS"))) << pdf.allText().toStdString();
    }

    prompter().expectMessage(QStringLiteral("Aucun chèque ne sera imprimé"), B::Ok);
    pickAmount(Qt::Key_End);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("12,001"));
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());

    auto chooseRecurring = [&](int row) {
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            QApplication::setActiveWindow(d);
            d->findChild<QTabWidget *>(QStringLiteral("PageCtrl_PR"))->setCurrentIndex(1);
            auto *list = d->findChild<QListWidget *>(QStringLiteral("listboxPRChoix"));
            const QRect r = list->visualItemRect(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        });
        trigger("ListPaieRecur");
        QApplication::setActiveWindow(w());
        EXPECT_EQ(driver.ran(), 1);
    };
    chooseRecurring(2);
    ASSERT_EQ(edit("EditBeneficiaire")->text(), QStringLiteral("EDF"));
    focus("EditSaisieSomme");
    edit("EditSaisieSomme")->end(false);
    ASSERT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("85,000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("85,00"));
    EXPECT_FALSE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());

    chooseRecurring(3);
    ASSERT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("12,001"));
    focus("EditSaisieSomme");
    prompter().expectMessage(QStringLiteral("Aucun chèque ne sera imprimé"), B::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());
}

// The slanted label lies over "Valider" without taking its clicks: the click converts the amount.
TEST_F(FaceInputRefusalsTest, AClickThroughTheSlantedLabelReachesTheButtonUnderIt)
{
    start(kBanquePostale + "[SHOW]\r\nAngleTOShow=1\r\nAngleTOX=20\r\nAngleTOY=40\r\nAngleTOString=CH\xC8QUE "
                           "ANNUL\xC9 - SP\xC9"
                           "CIMEN SANS VALEUR - NE PAS ENCAISSER\r\n");
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    type("EditSaisieSomme", QStringLiteral("50"));
    auto *valider = w()->ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"));
    auto *slanted = w()->ctl<QWidget>(QStringLiteral("lblAngleTextOut"));
    ASSERT_FALSE(valider->isHidden());
    ASSERT_TRUE(slanted->isVisible());
    const QPoint at = valider->mapTo(w(), valider->rect().center());
    ASSERT_TRUE(slanted->geometry().contains(slanted->parentWidget()->mapFrom(w(), at)));
    ASSERT_TRUE(w()->ctl<QWidget>(QStringLiteral("Label8"))->isHidden());
    QTest::mouseClick(w()->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(w()->ctl<QWidget>(QStringLiteral("Label8"))->isHidden());
    EXPECT_TRUE(label("Label8").contains(QStringLiteral("CINQUANTE EUROS"))) << label("Label8").toStdString();
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("50,00"));

    // On the bare face, a double-click within the label is still the label's: it opens its tab.
    QWidget *face = slanted->parentWidget();
    const QRect over = slanted->geometry().intersected(face->rect());
    std::optional<QPoint> bare;
    for (int y = over.top() + 2; !bare && y < over.bottom(); y += 4)
        for (int x = over.left() + 2; !bare && x < over.right(); x += 4)
            if (!face->childAt(x, y))
                bare = QPoint(x, y);
    ASSERT_TRUE(bare);
    ASSERT_EQ(w()->outerHeight(), 420);
    QTest::mouseDClick(w()->windowHandle(), Qt::LeftButton, {}, face->mapTo(w(), *bare));
    EXPECT_EQ(w()->outerHeight(), 592);
}
