// The payee as the page prints it: the name the user typed with one fill of the program's after
// it, however the user edits the field once the fill is there; and the width the name is held to
// on its line is the width the printer draws.
#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"
#include "platform/Cp1252.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cmath>

using B = Prompter::Button;

namespace {

QString joined(const std::vector<PdfLine> &lines)
{
    QStringList texts;
    for (const PdfLine &l : lines)
        texts << l.text;
    return texts.join(u'|');
}

class PayeeOnThePageTest : public MainWindowFixture
{
protected:
    // Printing at once (no confirmation panel) with the journal on, in the low A4 position under
    // a letter that names the payee.
    void start(const char *tags)
    {
        writeFile(QStringLiteral("Param/Lettre.rtf"),
                  "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
                  "Lettre pour $ben$ fin\\par}");
        startOnVirtualPrinter(Cp1252::encode(
            QStringLiteral("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\n"
                           "DirectAccept=1\r\nOrientation=6\r\nTags=%1\r\n[SHOW]\r\nJournal=1\r\nTipOfDay_Show=0\r\n"
                           "VerifMaJ=0\r\n[RTF]\r\nPath=%2\r\n")
                .arg(QLatin1String(tags), path(QStringLiteral("Param/Lettre.rtf")))));
    }

    QLineEdit *payee() const { return edit("EditBeneficiaire"); }

    QLineEdit *lineLength(const char *format) const
    {
        return w()->ctl<QLineEdit>(
            FormatLayout(*BankFormatTable::byMenuItem(QString::fromLatin1(format))).editName(16));
    }

    // The payee and 99 typed, Enter: the conversion adds the fill.
    void typePayeeAndConvert(const QString &name)
    {
        QApplication::setActiveWindow(w());
        type("EditBeneficiaire", name);
        type("EditSaisieSomme", QStringLiteral("99"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Where, in the payee field, the caret stands before the character at that index.
    QPoint caretPoint(int index) const
    {
        const int was = payee()->cursorPosition();
        payee()->setCursorPosition(index);
        const QRect caret = payee()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        payee()->setCursorPosition(was);
        return caret.center();
    }

    // The print button clicked; the journal is made afresh by the print, so that it holds this
    // cheque alone.
    PdfText print()
    {
        QDir param(path(QStringLiteral("Param")));
        for (const QString &j : param.entryList({QStringLiteral("J_*.txt")}))
            param.remove(j);
        QFile::remove(chequePdf());
        prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        auto *button = w()->ctl<QPushButton>("BtnPrintCheque");
        EXPECT_FALSE(button->isHidden());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(prompter().pending(), 0);
        return PdfText(chequePdf());
    }

    QStringList journalPayees() const
    {
        QStringList payees;
        const QDir param(path(QStringLiteral("Param")));
        for (const QString &j : param.entryList({QStringLiteral("J_*.txt")})) {
            const QString text = Cp1252::decode(readFile(QStringLiteral("Param/") + j));
            static const QRegularExpression line(QStringLiteral("Bénéficiaire : ([^\r\n]*)\r\n"));
            for (auto it = line.globalMatch(text); it.hasNext();)
                payees << it.next().captured(1);
        }
        return payees;
    }
};

} // namespace

// "SCI Les Tilleuls", 99, Enter: the stars follow the name. Whatever the user then does inside
// the stars (Delete after the name's blank, Backspace, typing, a selection over the name and the
// fill typed over), the journal, the page and the letter take the name without any of the fill,
// and the page prints that name with one fill of its own.
TEST_F(PayeeOnThePageTest, AnEditInsideTheFillNeverMakesItPartOfThePayee)
{
    start("1");
    const QString name = QStringLiteral("SCI Les Tilleuls");
    const int afterBlank = int(name.size()) + 1;
    struct Edit {
        const char *what;
        int click;      // caret index of the click
        int shiftClick; // -1: none; else the caret index a Shift+click selects to
        Qt::Key key;    // pressed `times` times, unless keys are typed
        int times;
        const char *typed;
        const char *payee; // what the cheque is made out to then
    };
    const Edit edits[] = {
        {"Delete after the blank", afterBlank, -1, Qt::Key_Delete, 4, "", "SCI Les Tilleuls"},
        {"Backspace in the stars", afterBlank + 3, -1, Qt::Key_Backspace, 4, "", "SCI Les Tilleuls"},
        {"typed in the stars", afterBlank + 3, -1, Qt::Key_unknown, 0, "SARL", "SCI Les Tilleuls SARL"},
        {"name and fill selected, typed over", 12, afterBlank + 8, Qt::Key_unknown, 0, "y", "SCI Les Tilly"},
    };
    for (const char *format : {"AXA", "LaBanquePostale", "SocieteGenerale", "CESU"}) {
        chooseFormat(w(), QString::fromLatin1(format));
        const int line = lineLength(format)->text().toInt();
        for (const Edit &e : edits) {
            SCOPED_TRACE(std::string(format) + ": " + e.what);
            typePayeeAndConvert(name);
            ASSERT_TRUE(payee()->text().startsWith(name + QStringLiteral(" ****"))) << payee()->text().toStdString();

            const QPoint at = caretPoint(e.click);
            const QPoint to = e.shiftClick >= 0 ? caretPoint(e.shiftClick) : QPoint();
            QTest::mouseClick(payee(), Qt::LeftButton, Qt::NoModifier, at);
            ASSERT_EQ(QApplication::focusWidget(), payee());
            ASSERT_EQ(payee()->cursorPosition(), e.click);
            if (e.shiftClick >= 0) {
                QTest::mouseClick(payee(), Qt::LeftButton, Qt::ShiftModifier, to);
                ASSERT_EQ(payee()->selectionLength(), e.shiftClick - e.click);
            }
            for (int i = 0; i < e.times; ++i)
                QTest::keyClick(QApplication::focusWidget(), e.key);
            typeText(QString::fromLatin1(e.typed));

            const QString expected = QString::fromLatin1(e.payee);
            const PdfText pdf = print();
            ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
            const std::vector<PdfLine> lines = pdf.lines();
            EXPECT_EQ(journalPayees(), QStringList{expected});
            const PdfLine *onCheque = nullptr;
            const PdfLine *letter = nullptr;
            for (const PdfLine &l : lines) {
                if (l.text.startsWith(QStringLiteral("SCI ")))
                    onCheque = &l;
                if (l.text.startsWith(QStringLiteral("Lettre pour ")))
                    letter = &l;
            }
            ASSERT_TRUE(onCheque && letter) << joined(lines).toStdString();
            EXPECT_EQ(letter->text, QStringLiteral("Lettre pour %1 fin").arg(expected));
            // The name, a blank, then stars only, up to the line's end.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1 \\*+$").arg(QRegularExpression::escape(expected)))
                            .match(onCheque->text)
                            .hasMatch())
                << onCheque->text.toStdString();
            EXPECT_NEAR(onCheque->right - onCheque->left, line, 2.5) << onCheque->text.toStdString();
        }
    }
}

// The name deleted and only the fill left, the cheque has no payee: the print button goes at
// once, and the next conversion empties the field.
TEST_F(PayeeOnThePageTest, TheFillLeftAloneIsNoPayee)
{
    start("1");
    const QString name = QStringLiteral("SCI Les Tilleuls");
    typePayeeAndConvert(name);
    auto *button = w()->ctl<QPushButton>("BtnPrintCheque");
    ASSERT_FALSE(button->isHidden());
    const QPoint end = caretPoint(int(name.size()));
    QTest::mouseClick(payee(), Qt::LeftButton, Qt::NoModifier, caretPoint(0));
    QTest::mouseClick(payee(), Qt::LeftButton, Qt::ShiftModifier, end);
    ASSERT_EQ(payee()->selectedText(), name);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_TRUE(payee()->text().startsWith(QStringLiteral(" ***")));
    EXPECT_TRUE(button->isHidden());
    QTest::mouseClick(edit("EditSaisieSomme"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(payee()->text(), QString());
    EXPECT_TRUE(button->isHidden());
}

// A payee is held against its line at the width the page prints it: on AXA's 104 mm line, a name
// that prints 103.73 mm wide is printed; one that prints just past 104 mm is refused with the
// width the page gives it (read from a print on a longer line). CESU's 97 mm line the same, with
// a name of 96.70 mm. The series refuses the same name with the same width, and takes the other.
TEST_F(PayeeOnThePageTest, APayeeIsHeldAgainstItsLineAtTheWidthItPrints)
{
    start("2");
    struct Case {
        const char *format;
        int line;
        const char *fits;
        double fitsWidth;
        const char *wider;
    };
    const Case cases[] = {
        {"AXA", 104, "Société Civile Immobilière Les Tilleuls Vitré Parc Martin", 103.73,
         "Syndicat de copropriété Les Tilleuls du Centre, Lannion"},
        {"CESU", 97, "Syndicat de copropriété Les Tilleuls SARL, Josselin", 96.70,
         "Société Civile Immobilière Les Tilleuls Nord, Nantes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        chooseFormat(w(), QString::fromLatin1(c.format));
        QLineEdit *length = lineLength(c.format);
        ASSERT_EQ(length->text().toInt(), c.line);
        auto printedWidth = [&](const QString &name) {
            typePayeeAndConvert(name);
            const PdfText pdf = print();
            EXPECT_TRUE(pdf.ok()) << pdf.error().toStdString();
            for (const PdfLine &l : pdf.lines())
                if (l.text == name)
                    return l.right - l.left;
            ADD_FAILURE() << joined(pdf.lines()).toStdString();
            return 0.0;
        };

        const QString fits = QString::fromUtf8(c.fits);
        EXPECT_NEAR(printedWidth(fits), c.fitsWidth, 0.01);

        // The wider name's width as printed on a line long enough for it.
        const QString wider = QString::fromUtf8(c.wider);
        prompter().expectMessage(QStringLiteral("IL EST CONSEILLÉ"), B::Ok);
        length->setText(QString::number(c.line + 10));
        const double width = printedWidth(wider);
        ASSERT_GT(width, c.line);
        ASSERT_LT(width, c.line + 0.2);
        // Told in tenths, rounded up, so that it never reads as the line's own length.
        const QString told = QString::number(std::ceil(width * 10) / 10, 'f', 1).replace(u'.', u',');
        length->setText(QString::number(c.line));

        typePayeeAndConvert(wider);
        QFile::remove(chequePdf());
        prompter().expectMessage(QStringLiteral("Le bénéficiaire « %1 » mesure %2 millimètres").arg(wider, told),
                                 B::Ok);
        QTest::mouseClick(w()->ctl<QPushButton>("BtnPrintCheque"), Qt::LeftButton);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_FALSE(QFile::exists(chequePdf()));

        // The series: the name that fits passes its debug pass, the wider one is refused by its width.
        for (const QString &name : {fits, wider}) {
            SCOPED_TRACE(name.toStdString());
            writeFile(
                QStringLiteral("Doc/serie.txt"),
                Cp1252::encode(QStringLiteral("<START>\r\n<BEN>%1</BEN><SOM>12</SOM><PRINT>\r\n</END>\r\n").arg(name)));
            w()->ctl<QLineEdit>("edtPathSA")->setText(path(QStringLiteral("Doc/serie.txt")));
            prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
            if (name == wider)
                prompter().expectMessage(QStringLiteral("\"<BEN></BEN>\" mesure %1 millimètres : la ligne du "
                                                        "bénéficiaire du format en cours en mesure %2.")
                                             .arg(told)
                                             .arg(c.line),
                                         B::Ok);
            else
                prompter().expectMessage(QStringLiteral("Mode débug terminé avec succès"), B::Ok);
            runSeriesDebugPass();
            EXPECT_EQ(prompter().pending(), 0);
        }
    }
}
