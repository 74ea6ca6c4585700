/*
 * Drives the letter header from the main window to paper. A template is written to disk or typed
 * in TRTF_Editor, a cheque or test page goes to a virtual printer, and the PDF is read back for
 * its words and their places. Steps in the editor run as a callback while its modal loop is up;
 * what they leave in edtPathRTF, the other fields and the files under Param is checked once it has
 * closed. Messages and file dialogs are announced to the prompter before the action that raises
 * them. PDF positions are in points, 72 to the inch.
 */
#include "app/TMainFormQL.h"
#include "areas/printing/TRTF_Editor.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "platform/RtfReader.h"
#include "support/FileSizeLimit.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfRedArea.h"
#include "support/PdfText.h"
#include "support/PrintPositionChoice.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QScrollBar>
#include <QToolButton>

#include <functional>

using B = Prompter::Button;

namespace {
// Resolution used by the tests of the plain fixture; HeaderResolutionTest replaces it through
// dpi().
constexpr int kDpi = 600;
} // namespace

// Gives each test an open main window whose printer writes cheque.pdf, plus helpers that act as
// the user would: typing, choosing a position, clicking a button. HeaderResolutionTest inherits
// all of it and changes only the resolution.
class HeaderWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // The unprintable edges below are passed in printer dots, rounded down: at 600 dpi, 3 mm
        // is 600 * 30 / 254 = 70 dots and 4 mm is 94. The tests that measure the page work from
        // the same 3 and 4 mm.
        MainWindowFixture::SetUp();
        // An unprintable edge of 3 and 4 mm.
        VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), dpi(), dpi() * 30 / 254, dpi() * 40 / 254, pdfPath());
        // A format chosen: no prompt for one covers the window.
        startWithFormatChosen();
    }

    // Virtual so that a derived fixture can change the resolution. SetUp runs after construction
    // is complete, so its calls reach the override.
    virtual int dpi() const { return kDpi; }
    QString pdfPath() const { return path(QStringLiteral("cheque.pdf")); }

    // Types into a field of the main window as the user does.
    void typeInto(const char *name, const QString &text)
    {
        type(name, text);
        settle();
    }

    void chooseAxa() { chooseFormat(w(), QStringLiteral("AXA")); }

    // The payee and the amount typed as the user does; the print button prints at once.
    void fillAndPrint(const QString &payee, const QString &amount)
    {
        {
            // The window is already open when these keys are written, so the direct print relies
            // on their being looked up after this point.
            IniFile ini(path(QStringLiteral("Param/Quilpar.ini")));
            ini.WriteBool(QStringLiteral("PRINT"), QStringLiteral("PanelShow"), true);
            ini.WriteBool(QStringLiteral("PRINT"), QStringLiteral("DirectAccept"), true);
        }
        typeInto("EditBeneficiaire", payee);
        typeInto("EditSaisieSomme", amount);
        QTest::mouseClick(w()->ctl<QWidget>("BtnPrintCheque"), Qt::LeftButton);
        settle();
    }

    // A cheque printed in the low A4 position, with the header of edtPathRTF.
    void printInLowA4()
    {
        // edtPathRTF must name the template before this is called. Choosing the low A4 position
        // raises the series notice, and the print itself raises the second message, so each is
        // announced just ahead of its own step.
        chooseAxa();
        prompter().expectMessage(QStringLiteral("ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES"), B::Ok);
        choosePrintPosition(w(), "rbPrintA4Bas");
        prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        fillAndPrint(QStringLiteral("Jean Dupont"), QStringLiteral("12"));
    }

    QString writeTemplate(const QByteArray &rtf)
    {
        // Uses the same file name at each call, so a second template replaces the first. Setting
        // edtPathRTF makes the file the current template without passing through the editor.
        const QString file = path(QStringLiteral("Param/Entete.rtf"));
        writeFile(QStringLiteral("Param/Entete.rtf"), rtf);
        w()->ctl<QLineEdit>("edtPathRTF")->setText(file);
        return file;
    }

    QString writeSeries(const QStringList &lines)
    {
        // Written in code page 1252 with CR LF between the lines and none after the last one.
        // edtPathSA then names this file as the series to read.
        writeFile(QStringLiteral("Series.txt"), Cp1252::encode(lines.join(QStringLiteral("\r\n"))));
        w()->ctl<QLineEdit>("edtPathSA")->setText(path(QStringLiteral("Series.txt")));
        return path(QStringLiteral("Series.txt"));
    }

    // Opens the editor from its menu item and runs the steps while it is up, as its modal loop
    // runs; an editor the steps left open is then dropped.
    void withEditor(const std::function<void(TRTF_Editor &)> &steps)
    {
        ModalDriver driver;
        // Registered before the menu item is triggered, because trigger() comes back only after
        // the modal editor has closed. The steps can therefore capture the test's local variables
        // by reference.
        driver.thenOn<TRTF_Editor>([&](TRTF_Editor *editor) {
            QApplication::setActiveWindow(editor);
            editor->editor()->setFocus();
            steps(*editor);
            if (editor->isVisible())
                editor->done(0);
        });
        trigger("Editeur_sa");
        // Without this count, a menu item that opened no editor would leave the checks inside the
        // steps unrun and the test would still pass.
        EXPECT_EQ(driver.ran(), 1);
    }

    static void click(TRTF_Editor &e, const char *button)
    {
        QTest::mouseClick(e.findChild<QToolButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // The button must exist under this object name: findChild() returns null for an unknown one,
    // and the result is used at once.
    static bool enabled(TRTF_Editor &e, const char *button)
    {
        return e.findChild<QToolButton *>(QString::fromLatin1(button))->isEnabled();
    }
};

TEST_F(HeaderWindowTest, TheHeaderPrintsAboveTheChequeWithItsVariablesReplaced)
{
    // Each variable of the template gets its value from a different place: the payee and amount
    // from the main window's cheque, $div_2$ and $div_4$ from the series file, $formul_polit_5$
    // from its field.
    chooseAxa();
    QString longLine;
    // Padded to two digits, so the words run from mot01 to mot60 and none is the beginning of
    // another when they are searched for in the PDF.
    for (int i = 1; i <= 60; ++i)
        longLine += QStringLiteral(" mot%1").arg(i, 2, 10, QLatin1Char('0'));
    writeTemplate("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
                  "ENTETE $ben$ / $som$ / ref=$div_2$ / vide=[$div_4$] / $formul_polit_5$\\par" +
                  longLine.toLatin1() + "\\par}");
    // The series below holds no <div_4>, so this earlier value must give way to an empty one: the
    // page shows "vide=[]" and not "vide=[ancien]".
    w()->ctl<QLineEdit>("div_4")->setText(QStringLiteral("ancien"));
    // The closing formulas don't come from the series file, so this one must reach the page as set
    // here.
    w()->ctl<QLineEdit>("polit_5")->setText(QStringLiteral("Salutations cordiales."));
    // <div_2> stands both before and after the <PRINT> line. For a cheque of the main window the
    // whole file is read and the last one wins, hence "ref=Cinquieme". The test print of the
    // editor stops at the first cheque instead.
    writeSeries({"<START>", "; essai", "<div_2>Troisieme</div_2>", "<BEN>Paul</BEN><PRINT>", "<div_2>Cinquieme</div_2>",
                 "<END>"});
    prompter().expectMessage(QStringLiteral("ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES"), B::Ok);
    choosePrintPosition(w(), "rbPrintA4Bas");

    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    // The payee itself contains a variable's name and must print just as typed, since a value put
    // into the header isn't searched again. The amount typed as 1234,50 is expected in its
    // formatted form, 1.234,50.
    fillAndPrint(QStringLiteral("Dupont $ben$"), QStringLiteral("1234,50"));

    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(pdf.pageCount(), 1);
    const QString text = pdf.allText();
    EXPECT_TRUE(text.contains(QStringLiteral("ENTETE Dupont $ben$ / 1.234,50 / ref=Cinquieme / vide=[] / "
                                             "Salutations cordiales.")))
        << text.toStdString();
    const auto header = pdf.find(QStringLiteral("ENTETE"));
    ASSERT_TRUE(header.has_value());
    EXPECT_LT(header->yMin * 25.4 / 72, 15.0); // at the top of the sheet, above the cheque
    // The long line wraps inside the paper: every word is there, none past the edge.
    for (int i = 1; i <= 60; ++i) {
        const auto word = pdf.find(QStringLiteral("mot%1").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_TRUE(word.has_value()) << i;
        EXPECT_LT(word->xMax, pdf.pageWidth(1)) << i;
    }
    EXPECT_GT(pdf.find(QStringLiteral("mot60"))->yMin, header->yMax);
    // The value read from the series also lands in the main window's own field, not just on the
    // page.
    EXPECT_EQ(w()->ctl<QLineEdit>("div_2")->text(), QStringLiteral("Cinquieme"));
}

TEST_F(HeaderWindowTest, NoHeaderOutsideTheLowA4PositionAndNoSeriesRead)
{
    chooseAxa();
    writeTemplate("{\\rtf1 ENTETE $ben$\\par}");
    // Holds a value for div_2 that would show up in the field if the file were read; the last
    // check of the test expects the field to stay empty.
    writeSeries({"<div_2>Lu</div_2>"});
    // Unlike the low A4 position, this one is chosen with no series notice announced.
    trigger("PrintHorizontal");
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    fillAndPrint(QStringLiteral("Jean Dupont"), QStringLiteral("12"));
    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok());
    // The payee proves that the cheque itself was printed, so the missing "ENTETE" can't be put
    // down to an empty page.
    EXPECT_TRUE(pdf.find(QStringLiteral("Dupont")).has_value());
    EXPECT_FALSE(pdf.find(QStringLiteral("ENTETE")).has_value());
    EXPECT_EQ(w()->ctl<QLineEdit>("div_2")->text(), QString());
}

TEST_F(HeaderWindowTest, ADamagedTemplateIsToldAndTheChequeStillPrints)
{
    chooseAxa();
    // Has no RTF opening at its start, so it can't be read as a template.
    writeTemplate("ceci n'est pas un entête");
    prompter().expectMessage(QStringLiteral("ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES"), B::Ok);
    choosePrintPosition(w(), "rbPrintA4Bas");
    // Announced after the position is chosen and ahead of the "vient d'être créé" message: the
    // template is read at the print, and its refusal is told before the print goes on.
    prompter().expectMessage(QStringLiteral("n'est pas un document RTF"), B::Ok);
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    fillAndPrint(QStringLiteral("Jean Dupont"), QStringLiteral("12"));
    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok());
    EXPECT_TRUE(pdf.find(QStringLiteral("Dupont")).has_value());
}

TEST_F(HeaderWindowTest, ClosingWithUnsavedChangesAsksAndACancelledSaveKeepsTheText)
{
    withEditor([&](TRTF_Editor &e) {
        EXPECT_EQ(QApplication::focusWidget(), e.editor());
        EXPECT_TRUE(e.windowTitle().isEmpty());
        typeText(QStringLiteral("Bonjour"));
        EXPECT_TRUE(e.modified());
        EXPECT_EQ(e.statusText(1), QStringLiteral("Texte modifié"));
        e.repaint();
        QApplication::processEvents();
        EXPECT_TRUE(e.modified()); // a repaint leaves the flag alone

        // Answers "Yes" to saving, then leaves the save dialog without a file, which std::nullopt
        // stands for. The closing must then be given up, or the text the user asked to keep would
        // be lost.
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::Yes);
        prompter().expectSaveFile(QString(), std::nullopt);
        e.close();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("Bonjour"));

        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::Cancel);
        // Escape has to raise the same question as close(); otherwise a single key would drop
        // unsaved text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());

        // "No" is the one answer here that closes the window with the text unsaved.
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        e.close();
        EXPECT_FALSE(e.isVisible());
    });
    // Neither the cancelled save nor the final "No" may leave a template behind, not even an empty
    // one.
    EXPECT_EQ(QDir(path(QStringLiteral("Param"))).entryList({"*.rtf", "*.RTF"}, QDir::Files).size(), 0);
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(HeaderWindowTest, WhatIsSavedOpensAgainAsTheTemplate)
{
    const QString file = path(QStringLiteral("Param/Lettre.rtf"));
    withEditor([&](TRTF_Editor &e) {
        typeText(QStringLiteral("Cher "));
        QTest::mouseClick(e.findChild<QToolButton *>("BoldBtn"), Qt::LeftButton);
        typeText(QStringLiteral("client"));
        // The document is new and has no file yet, so Ctrl+S asks for a name. A document that
        // already has one is written without this dialog.
        prompter().expectSaveFile(QStringLiteral("Enregistrer votre document RTF"), file);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(e.modified());
        EXPECT_EQ(e.windowTitle(), file);
        EXPECT_EQ(e.statusText(1), QStringLiteral("Fichier enregistré"));
        e.close();
        EXPECT_FALSE(e.isVisible());
    });
    // Saving in the editor also makes the file the main window's template, which is why the second
    // opening below loads it without any path being set.
    EXPECT_EQ(w()->ctl<QLineEdit>("edtPathRTF")->text(), file);
    QTextDocument saved;
    // Reads the file on its own first, so that a wrong result in the second editor can be told
    // apart from a wrong save.
    ASSERT_TRUE(RtfReader::read(readFile(QStringLiteral("Param/Lettre.rtf")), &saved));
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("Cher client"));

    withEditor([&](TRTF_Editor &e) {
        EXPECT_EQ(e.windowTitle(), file);
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("Cher client"));
        EXPECT_EQ(e.statusText(1), QStringLiteral("Texte chargé"));
        QTextCursor c(e.editor()->document());
        // Position 8 lies after "Cher cli", so the format read is that of the "i", inside the word
        // typed in bold.
        c.setPosition(8);
        EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
        e.close();
        EXPECT_FALSE(e.isVisible());
    });
}

TEST_F(HeaderWindowTest, CtrlSOnAFullDiskKeepsTheTemplateAsItWasAndTellsWhichFile)
{
    const QByteArray old = "{\\rtf1 ENTETE $ben$\\par}";
    const QString file = writeTemplate(old);
    withEditor([&](TRTF_Editor &e) {
        EXPECT_EQ(e.windowTitle(), file);
        typeText(QStringLiteral("Nouvel "));
        {
            // The template cannot grow past its old size, as on a disk that is full.
            ScopedFileSizeLimit full(old.size());
            // The limit is the length of the old file, 24 bytes. The new text is longer than the
            // old one, so it can't be written in full.
            prompter().expectMessage(QStringLiteral("n'a pas pu être enregistré"), B::Ok);
            // No save dialog is announced: the document was loaded from a file, so Ctrl+S writes
            // straight back to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        }
        EXPECT_EQ(prompter().pending(), 0);
        ASSERT_FALSE(prompter().prompts().isEmpty());
        EXPECT_TRUE(prompter().prompts().constLast().text.contains(file));
        EXPECT_TRUE(e.modified()) << "the text still counts as unsaved";
        EXPECT_NE(e.statusText(1), QStringLiteral("Fichier enregistré"));
    });
    // Compared byte for byte: a save that began by emptying or overwriting the template would fail
    // here.
    EXPECT_EQ(readFile(QStringLiteral("Param/Entete.rtf")), old);
    // The pattern also matches names with something before or after "Entete.rtf", and hidden files
    // are listed too, so a temporary copy left beside the template by the failed save would show
    // up.
    EXPECT_EQ(
        QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("*Entete.rtf*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("Entete.rtf")});
}

TEST_F(HeaderWindowTest, UndoAndRedoStepThroughTheTypingAndNewTextEndsTheRedo)
{
    withEditor([&](TRTF_Editor &e) {
        // A new page has nothing to undo, so the button starts disabled.
        EXPECT_FALSE(enabled(e, "UndoBtn"));
        typeText(QStringLiteral("abc"));
        EXPECT_TRUE(enabled(e, "UndoBtn"));
        click(e, "UndoBtn");
        // Each typed character is a step of its own: "abc" goes to "ab", then to "a". One undo for
        // the whole word would already fail here.
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("ab"));
        click(e, "UndoBtn");
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("a"));
        EXPECT_TRUE(enabled(e, "RedoBtn"));
        click(e, "RedoBtn");
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("ab"));
        // Typed after one redo, while "c" could still be brought back. The new character must
        // discard that step, or a later redo would mix two histories.
        typeText(QStringLiteral("x"));
        EXPECT_FALSE(enabled(e, "RedoBtn"));
        click(e, "UndoBtn");
        // Undoing the "x" returns to the text it was typed after, not to the earlier "abc".
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("ab"));
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        e.close();
    });
}

TEST_F(HeaderWindowTest, UndoNeverLeavesTheNewDocumentEmpty)
{
    withEditor([&](TRTF_Editor &e) {
        typeText(QStringLiteral("z"));
        click(e, "UndoBtn");
        // The first character typed is where undo stops, so the click changes nothing and the
        // button ends up disabled. In the test above, "abc" is likewise taken back only as far as
        // "a".
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("z"));
        EXPECT_FALSE(enabled(e, "UndoBtn"));
        // The remaining "z" still counts as an unsaved change, so closing asks its question.
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        e.close();
    });
}

TEST_F(HeaderWindowTest, DoubleClicksInsertTheVariablesAtTheCaret)
{
    withEditor([&](TRTF_Editor &e) {
        typeText(QStringLiteral("Pour "));
        QTest::mouseDClick(e.findChild<QLabel *>("lblBenef"), Qt::LeftButton);
        typeText(QStringLiteral(" ref "));
        auto *list = e.findChild<QListWidget *>("ListBox");
        // Row 2 counts from zero, so it is the third entry of the list and inserts $div_3$. The
        // single click selects it before the double-click.
        const QPoint third = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("Pour $ben$ ref $div_3$"));
        EXPECT_TRUE(cues().contains(QStringLiteral("Son003.wav")));
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        e.close();
    });
}

TEST_F(HeaderWindowTest, TheTestPrintUsesTheFirstChequeOfTheSeriesAndLeavesTheMainWindowsCheque)
{
    chooseAxa();
    writeTemplate("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 TEST $ben$ $som$ $div_1$ $formul_polit_2$\\par}");
    // Only what comes up to the first <PRINT> may reach the test page, so the second payee,
    // "Autre", must not appear.
    writeSeries({"<START>", "<div_1>Un</div_1><BEN>Paul Serie</BEN><SOM>99,00</SOM><PRINT>", "<BEN>Autre</BEN><PRINT>",
                 "<END>"});
    typeInto("EditBeneficiaire", QStringLiteral("Jean Dupont"));
    typeInto("EditSaisieSomme", QStringLiteral("12"));
    // Noted before the test page is printed with another payee and amount, and compared at the end
    // to show that the main window's cheque is unchanged.
    const QString ben = w()->ctl<QLineEdit>("edtBen")->text();
    const QString som = w()->ctl<QLineEdit>("edtSom")->text();
    w()->ctl<QLineEdit>("polit_2")->setText(QStringLiteral("Amitiés."));
    // The signature is ticked: the test page carries it too, at its millimetres.
    QImage red(20, 10, QImage::Format_RGB888);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path(QStringLiteral("Param/sig.bmp")), "BMP"));
    // The path is stored relative and with a backslash; the signature must be found from it all
    // the same.
    IniFile(path(QStringLiteral("Param/Quilpar.ini")))
        .WriteString(QStringLiteral("SIGNATURE"), QStringLiteral("PathSign"), QStringLiteral("Param\\sig.bmp"));
    w()->ctl<QCheckBox>("CheckBoxSign")->setChecked(true);
    withEditor([&](TRTF_Editor &e) {
        EXPECT_EQ(e.findChild<QLineEdit *>("polit_2")->text(), QStringLiteral("Amitiés."));
        // Changed in the editor only. The page must print "Bises.", and the main window's field
        // must hold it once the editor has closed, in place of "Amitiés.".
        e.findChild<QLineEdit *>("polit_2")->setText(QStringLiteral("Bises."));
        click(e, "PrintTestBtn");
        // The editor's own panel takes the payee of the series, while the main window keeps Jean
        // Dupont.
        EXPECT_EQ(e.findChild<QLineEdit *>("benef")->text(), QStringLiteral("Paul Serie"));
        e.close();
    });
    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("TEST Paul Serie 99,00 Un Bises.")))
        << pdf.allText().toStdString();
    EXPECT_EQ(w()->ctl<QLineEdit>("EditBeneficiaire")->text(), QStringLiteral("Jean Dupont"));
    EXPECT_EQ(w()->ctl<QLineEdit>("EditSaisieSomme")->text(), QStringLiteral("12"));
    EXPECT_EQ(w()->ctl<QLineEdit>("edtBen")->text(), ben);
    EXPECT_EQ(w()->ctl<QLineEdit>("edtSom")->text(), som);
    // Free values behave unlike the payee and the amount: the one read for the test page does stay
    // in the main window.
    EXPECT_EQ(w()->ctl<QLineEdit>("div_1")->text(), QStringLiteral("Un"));
    // Horizontal position: the signature 77 and 44 mm from the sheet's corner.
    const QRectF box = pdfRedAreaMm(pdfPath(), path(QString()), 150);
    EXPECT_NEAR(box.left(), 77, 0.3);
    EXPECT_NEAR(box.top(), 44, 0.3);
    EXPECT_EQ(w()->ctl<QLineEdit>("polit_2")->text(), QStringLiteral("Bises."));
}

TEST_F(HeaderWindowTest, ATestPrintWithoutSeriesFileSaysSoAndKeepsTheFreeValues)
{
    // The template uses a free value, so the page shows what becomes of it when there is no series
    // to read.
    writeTemplate("{\\rtf1 SANS SERIE $div_1$\\par}");
    w()->ctl<QLineEdit>("div_1")->setText(QStringLiteral("Garde"));
    withEditor([&](TRTF_Editor &e) {
        // No series file has been written in this test, and the message names the one that was
        // looked for.
        prompter().expectMessage(QStringLiteral("Le fichier Serie_Auto.txt situé en dossier Doc est introuvable."),
                                 B::Ok);
        click(e, "PrintTestBtn");
        e.close();
    });
    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    // The message doesn't stop the page. With no file to read, the field's old value is kept and
    // printed, whereas a file that was read but lacks the tag empties it, as "vide=[]" shows in
    // the first test.
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("SANS SERIE Garde"))) << pdf.allText().toStdString();
    EXPECT_EQ(w()->ctl<QLineEdit>("div_1")->text(), QStringLiteral("Garde"));
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(HeaderWindowTest, ATemplateInAFormerProgramFolderIsFoundInTheCurrentOne)
{
    writeFile(QStringLiteral("Param/Ancien.rtf"), "{\\rtf1 Retrouve\\par}");
    // The folder doesn't exist here, but a file of the same name stands in the current Param
    // folder and is loaded in its place.
    w()->ctl<QLineEdit>("edtPathRTF")->setText(QStringLiteral("C:\\Ancien\\Quillane\\Param\\Ancien.rtf"));
    withEditor([&](TRTF_Editor &e) {
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("Retrouve"));
        EXPECT_EQ(e.windowTitle(), path(QStringLiteral("Param/Ancien.rtf")));
        e.close();
    });
    // The path that was found replaces the old one in the main window, so the search isn't needed
    // at the next opening.
    EXPECT_EQ(w()->ctl<QLineEdit>("edtPathRTF")->text(), path(QStringLiteral("Param/Ancien.rtf")));

    // This name is absent from Param as well. The user is told, the editor still opens, and it is
    // ready for typing as with a new page.
    w()->ctl<QLineEdit>("edtPathRTF")->setText(QStringLiteral("C:\\Ancien\\Param\\Perdu.rtf"));
    prompter().expectMessage(QStringLiteral("Oupsss, le fichier nommé Perdu.rtf est absent"), B::Ok);
    withEditor([&](TRTF_Editor &e) {
        EXPECT_EQ(e.statusText(1), QStringLiteral("Vous pouvez directement saisir votre texte d'entête, ou bien "
                                                  "ouvrir un autre fichier RTF..."));
        e.close();
    });
    // The lost path is cleared rather than kept, so the editor can open next time as it does when
    // no template is set.
    EXPECT_EQ(w()->ctl<QLineEdit>("edtPathRTF")->text(), QString());
}

TEST_F(HeaderWindowTest, OpeningWhileModifiedAsksAndSavesFirst)
{
    writeFile(QStringLiteral("Param/Un.rtf"), "{\\rtf1 Un\\par}");
    writeFile(QStringLiteral("Param/Deux.rtf"), "{\\rtf1 Deux\\par}");
    w()->ctl<QLineEdit>("edtPathRTF")->setText(path(QStringLiteral("Param/Un.rtf")));
    withEditor([&](TRTF_Editor &e) {
        // The caret stands at the start of a loaded text, so the letter goes in front: the file
        // saved below must read "ZUn".
        typeText(QStringLiteral("Z"));
        // Three things follow from the one key: the question, the save, then the open dialog. The
        // save needs no dialog of its own because the text already has its file, Un.rtf.
        prompter().expectMessage(QStringLiteral("Avant d'ouvrir un document RTF :\r\n\r\ndésirez-vous sauvegarder"),
                                 B::Yes);
        prompter().expectOpenFile(QStringLiteral("Ouvrir le document RTF souhaité"),
                                  path(QStringLiteral("Param/Deux.rtf")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("Deux"));
        EXPECT_EQ(e.windowTitle(), path(QStringLiteral("Param/Deux.rtf")));
        EXPECT_FALSE(e.modified());

        // A damaged file is refused with its message; the text in the editor stays.
        writeFile(QStringLiteral("Param/Abime.rtf"), "pas du tout {\\rtf");
        typeText(QStringLiteral("Y"));
        // "No" gives up saving, not the text. The editor's content may be replaced only once the
        // new file has been read, so when that fails, "YDeux" must still be there under its old
        // title.
        prompter().expectMessage(QStringLiteral("Avant d'ouvrir un document RTF"), B::No);
        prompter().expectOpenFile(QString(), path(QStringLiteral("Param/Abime.rtf")));
        prompter().expectMessage(QStringLiteral("n'est pas un document RTF"), B::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("YDeux"));
        EXPECT_EQ(e.windowTitle(), path(QStringLiteral("Param/Deux.rtf")));
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        e.close();
    });
    QTextDocument saved;
    ASSERT_TRUE(RtfReader::read(readFile(QStringLiteral("Param/Un.rtf")), &saved));
    // Read from the disk, to show that the "Yes" really wrote the change before the other document
    // took its place.
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("ZUn"));
    // Holds the last document that was opened with success, not the damaged one that was chosen
    // after it.
    EXPECT_EQ(w()->ctl<QLineEdit>("edtPathRTF")->text(), path(QStringLiteral("Param/Deux.rtf")));
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(HeaderWindowTest, SavingOverAnExistingFileAsksFirst)
{
    writeFile(QStringLiteral("Param/Pris.rtf"), "{\\rtf1 Ancien\\par}");
    const QString taken = path(QStringLiteral("Param/Pris.rtf"));
    withEditor([&](TRTF_Editor &e) {
        typeText(QStringLiteral("Nouveau"));
        prompter().expectSaveFile(QString(), taken);
        // Refusing to overwrite must cancel the whole save: the file keeps its bytes and the text
        // stays marked as modified.
        prompter().expectMessage(QStringLiteral("ATTENTION : le fichier \"Pris.rtf\" existe déjà !"), B::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(e.modified());
        EXPECT_EQ(readFile(QStringLiteral("Param/Pris.rtf")), QByteArray("{\\rtf1 Ancien\\par}"));

        // The refused name wasn't taken over by the document, so the second Ctrl+S opens the save
        // dialog again.
        prompter().expectSaveFile(QString(), taken);
        prompter().expectMessage(QStringLiteral("existe déjà"), B::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(e.modified());

        // New: the saved text leaves the editor without a question.
        click(e, "NewBtn");
        EXPECT_TRUE(e.editor()->toPlainText().isEmpty());
        EXPECT_TRUE(e.windowTitle().isEmpty());
        typeText(QStringLiteral("brouillon"));
        // Here "No" throws the draft away and the page is emptied. It comes out unmodified, which
        // is why the closing below raises no question.
        prompter().expectMessage(QStringLiteral("Avant d'effacer votre saisie"), B::No);
        click(e, "NewBtn");
        EXPECT_TRUE(e.editor()->toPlainText().isEmpty());
        EXPECT_FALSE(e.modified());
        e.close();
        EXPECT_FALSE(e.isVisible());
    });
    QTextDocument saved;
    ASSERT_TRUE(RtfReader::read(readFile(QStringLiteral("Param/Pris.rtf")), &saved));
    EXPECT_EQ(saved.toPlainText(), QStringLiteral("Nouveau"));
    // "Nouveau" cuts the link with Pris.rtf, so closing on an unnamed page leaves the main window
    // without a template, although a file was saved earlier in the same session.
    EXPECT_TRUE(w()->ctl<QLineEdit>("edtPathRTF")->text().isEmpty());
}

TEST_F(HeaderWindowTest, TheRedBarMarksWhereTheChequePrintsAndFollowsTheText)
{
    withEditor([&](TRTF_Editor &e) {
        typeText(QStringLiteral("haut"));
        // A single line doesn't reach the limit, so there is no bar to place yet and the optional
        // is empty.
        EXPECT_FALSE(e.editor()->limitBarTop().has_value());
        // Enough line breaks to take the text past the limit and make the view scroll after the
        // caret, which the scrolling steps below need.
        for (int i = 0; i < 90; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeText(QStringLiteral("bas"));
        QApplication::processEvents();
        const auto top = e.editor()->limitBarTop();
        ASSERT_TRUE(top.has_value());
        QScrollBar *bar = e.editor()->verticalScrollBar();
        const int before = bar->value();
        bar->setValue(before - 100);
        ASSERT_TRUE(e.editor()->limitBarTop().has_value());
        // The bar belongs to the text, so scrolling up moves it down by the same amount. The
        // actual change is used instead of 100 because setValue() is held at the scroll bar's
        // minimum: from 60 the view could go up by 60 only.
        EXPECT_EQ(*e.editor()->limitBarTop(), *top + (before - bar->value()));
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        e.close();
    });
}

TEST_F(HeaderWindowTest, DraggingTheLeftHandleToTheRulersEdgeGivesNoLeftIndent)
{
    withEditor([&](TRTF_Editor &e) {
        typeText(QStringLiteral("Paragraphe"));
        auto *left = e.findChild<QLabel *>("LeftInd");
        auto *ruler = e.findChild<QWidget *>("Ruler");
        // The centre of the handle in its own coordinates; the positions of the mouse calls are
        // relative to the label, not to the ruler.
        const QPoint grip = left->rect().center();
        QTest::mousePress(left, Qt::LeftButton, {}, grip);
        QTest::mouseMove(left, grip + QPoint(120, 0));
        // Given at the same point again because the handle travels with the drag, so the pointer
        // is back over its centre.
        QTest::mouseRelease(left, Qt::LeftButton, {}, grip);
        EXPECT_GT(e.editor()->textCursor().blockFormat().leftMargin(), 100);
        // Distance of the handle's centre from the ruler's left edge after the first drag. Moving
        // back by just this much puts the pointer on the edge itself.
        const int x = left->mapTo(ruler, grip).x();
        QTest::mousePress(left, Qt::LeftButton, {}, grip);
        QTest::mouseMove(left, grip - QPoint(x, 0));
        QTest::mouseRelease(left, Qt::LeftButton, {}, grip);
        // A small negative margin is accepted too; what must not remain is any indent to the
        // right.
        EXPECT_LE(e.editor()->textCursor().blockFormat().leftMargin(), 0);
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        e.close();
    });
}

namespace {

// The point size and the font of every character of the text, as one line per run of like characters.
QString sizesAndFonts(const QTextDocument &doc)
{
    QStringList runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of text in one format, so uniform text gives a single entry such
            // as "16 Liberation Serif Bonjour le monde". A stray change of format would split it
            // in two with a "|". The font is the first family, or nothing if none is set.
            const QTextCharFormat f = it.fragment().charFormat();
            runs << QStringLiteral("%1 %2 %3")
                        .arg(f.fontPointSize())
                        .arg(f.fontFamilies().toStringList().value(0))
                        .arg(it.fragment().text());
        }
    return runs.join('|');
}

// Hands back the caller's own document so that the call fits inside an expression. A failed read
// is reported, and the document is returned all the same.
QTextDocument *readBack(const QByteArray &rtf, QTextDocument *doc)
{
    EXPECT_TRUE(RtfReader::read(rtf, doc));
    return doc;
}

} // namespace

TEST_F(HeaderWindowTest, TypingInTheSizeAndFontBoxesChangesOnlyTheFormatOfTheSelection)
{
    const QString file = path(QStringLiteral("Param/Boites.rtf"));
    withEditor([&](TRTF_Editor &e) {
        typeText(QStringLiteral("Bonjour le monde"));
        // Selects the whole text, which is what makes a misplaced key visible later: a character
        // reaching the editor would replace the entire sentence.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        auto *size = e.findChild<QSpinBox *>("FontSize");
        QTest::mouseClick(size->findChild<QLineEdit *>(), Qt::LeftButton);
        // The click goes to the line edit inside the spin box, but that one passes its focus on to
        // the box, so the box is the focus widget to compare with.
        ASSERT_EQ(QApplication::focusWidget(), size);
        // Selects the number in the box, so the digits typed next replace it instead of being
        // added to it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Checked after each digit, because the "1" may already change the size of the text. If
        // that gave the focus back to the editor, the "6" would overwrite the selected sentence.
        for (char digit : {'1', '6'}) {
            QTest::keyClick(QApplication::focusWidget(), digit);
            EXPECT_EQ(QApplication::focusWidget(), size) << digit;
            EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("Bonjour le monde")) << digit;
        }
        EXPECT_EQ(size->value(), 16);

        auto *font = e.findChild<QFontComboBox *>("FontName");
        QTest::mouseClick(font->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("Liberation Serif"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The focus may sit on the combo box or on a widget inside it; both mean that Enter didn't
        // send the user back to the text.
        EXPECT_TRUE(QApplication::focusWidget() == font || font->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(e.editor()->toPlainText(), QStringLiteral("Bonjour le monde"));

        // Back in the text, the boxes show what the file will hold.
        QTest::mouseClick(e.editor()->viewport(), Qt::LeftButton, {}, QPoint(40, 8));
        EXPECT_EQ(QApplication::focusWidget(), e.editor());
        // The click has dropped the selection, so the boxes now show the format at the caret and
        // no longer what was typed into them.
        EXPECT_EQ(size->value(), 16);
        EXPECT_EQ(font->currentFont().family(), QStringLiteral("Liberation Serif"));
        prompter().expectSaveFile(QStringLiteral("Enregistrer votre document RTF"), file);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(e.modified());
        e.close();
    });
    QTextDocument saved;
    // One run for the whole sentence shows that both changes reached each of its characters.
    EXPECT_EQ(sizesAndFonts(*readBack(readFile(QStringLiteral("Param/Boites.rtf")), &saved)),
              QStringLiteral("16 Liberation Serif Bonjour le monde"));
}

// Moving the caret in an empty page drops its format; what is typed then has the size the box
// shows, in the file and on paper.
TEST_F(HeaderWindowTest, TextTypedAfterTheCaretMovedInAnEmptyPageKeepsTheSizeShown)
{
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } moves[] = {
        {"Debut", Qt::Key_Home, {}},
        {"Fin", Qt::Key_End, {}},
        {"Gauche", Qt::Key_Left, {}},
        {"FinDoc", Qt::Key_End, Qt::ControlModifier},
    };
    for (const auto &m : moves) {
        // Each round must start on an empty page. Without this, the editor would load the file
        // saved by the round before.
        w()->ctl<QLineEdit>("edtPathRTF")->clear();
        const QString relative = QStringLiteral("Param/%1.rtf").arg(QString::fromLatin1(m.name));
        const QString file = path(relative);
        withEditor([&](TRTF_Editor &e) {
            QTest::keyClick(QApplication::focusWidget(), m.key, m.modifiers);
            typeText(QStringLiteral("Taille"));
            // A new page is set in 8 point "MS Sans Serif". The box alone could show 8 while the
            // text had lost its format, so the saved file is checked as well after the editor has
            // closed.
            EXPECT_EQ(e.findChild<QSpinBox *>("FontSize")->value(), 8) << m.name;
            prompter().expectSaveFile(QString(), file);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            // One round is enough for the page made by "Nouveau". The text was saved just before,
            // so the button raises no question.
            if (m.key == Qt::Key_Home) {
                // The same after "Nouveau".
                click(e, "NewBtn");
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
                typeText(QStringLiteral("Nouveau"));
                EXPECT_EQ(e.findChild<QSpinBox *>("FontSize")->value(), 8);
                prompter().expectSaveFile(QString(), path(QStringLiteral("Param/Nouveau.rtf")));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            }
            e.close();
        });
        QTextDocument saved;
        EXPECT_EQ(sizesAndFonts(*readBack(readFile(relative), &saved)), QStringLiteral("8 MS Sans Serif Taille"))
            << m.name;
    }
    QTextDocument saved;
    EXPECT_EQ(sizesAndFonts(*readBack(readFile(QStringLiteral("Param/Nouveau.rtf")), &saved)),
              QStringLiteral("8 MS Sans Serif Nouveau"));

    // The last one is the template: it prints at 8 points.
    QApplication::setActiveWindow(w()); // back in the main window
    // edtPathRTF still names the file of the last round, FinDoc.rtf, so its "Taille" is the word
    // found on the page.
    printInLowA4();
    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    const auto word = pdf.find(QStringLiteral("Taille"));
    ASSERT_TRUE(word.has_value()) << pdf.allText().toStdString();
    // A word's box is taller than its point size, here taken as 1.15 times: about 9.2 points for
    // 8. Text fallen back to 12 points would measure about 13.8, well outside the margin of 1.5.
    EXPECT_NEAR(word->yMax - word->yMin, 8 * 1.15, 1.5);
}

TEST_F(HeaderWindowTest, ItalicIsOfferedWhereverTheOtherStylesAre)
{
    const QString file = path(QStringLiteral("Param/Italique.rtf"));
    withEditor([&](TRTF_Editor &e) {
        // The button follows the state of the text through this test: off on an empty page, on
        // once something is typed, off after a save, and on again when the file has been loaded.
        EXPECT_FALSE(enabled(e, "ItalicBtn"));
        typeText(QStringLiteral("droit "));
        ASSERT_TRUE(enabled(e, "ItalicBtn"));
        click(e, "ItalicBtn");
        typeText(QStringLiteral("penche"));
        prompter().expectSaveFile(QString(), file);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(enabled(e, "ItalicBtn"));
        e.close();
    });
    QTextDocument saved;
    readBack(readFile(QStringLiteral("Param/Italique.rtf")), &saved);
    QTextCursor c(&saved);
    // Position 2 reads the "r" of "droit " and position 9 the last letter of "pen", on either side
    // of the click on the button.
    c.setPosition(2);
    EXPECT_FALSE(c.charFormat().fontItalic());
    c.setPosition(9);
    EXPECT_TRUE(c.charFormat().fontItalic());
    withEditor([&](TRTF_Editor &e) {
        EXPECT_EQ(e.statusText(1), QStringLiteral("Texte chargé"));
        EXPECT_TRUE(enabled(e, "ItalicBtn"));
        e.close();
    });
}

TEST_F(HeaderWindowTest, ATableFromAWordProcessorPrintsRowByRowWithTheIndentAfterIt)
{
    // RTF_DATA is a string literal given by the build, joined to the file name by the compiler.
    QFile table(QStringLiteral(RTF_DATA "/word-table.rtf"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    writeTemplate(table.readAll());
    printInLowA4();
    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    const auto amount = pdf.find(QStringLiteral("1.234,56"));
    const auto b1 = pdf.find(QStringLiteral("B1"));
    const auto a2 = pdf.find(QStringLiteral("A2"));
    const auto b2 = pdf.find(QStringLiteral("B2"));
    const auto indented = pdf.find(QStringLiteral("retrait"));
    ASSERT_TRUE(amount && b1 && a2 && b2 && indented) << pdf.allText().toStdString();
    // A row is one line, its cells apart; the next row below it.
    EXPECT_NEAR(b1->yMin, amount->yMin, 0.5);
    // Asks for a gap of at least 5 points, nearly 2 mm, so that the two cells stand as columns and
    // not as words of one sentence.
    EXPECT_GT(b1->xMin, amount->xMax + 5);
    EXPECT_GT(a2->yMin, amount->yMax);
    EXPECT_NEAR(b2->yMin, a2->yMin, 0.5);
    EXPECT_GT(b2->xMin, a2->xMax + 5);
    // The paragraph after the table: its own line, 2 cm in from the printable left edge (3 mm).
    EXPECT_GT(indented->yMin, a2->yMax);
    EXPECT_NEAR(indented->xMin * 25.4 / 72, 3 + 20, 0.5);
    const QString text = pdf.allText();
    // Cells joined without any gap would run the amount into the text of its neighbour.
    EXPECT_FALSE(text.contains(QStringLiteral("1.234,56cellule"))) << text.toStdString();
}

// The header laid out at the printer's own resolution: the same page at a coarse and a fine one.
class HeaderResolutionTest : public HeaderWindowTest, public testing::WithParamInterface<int>
{
protected:
    int dpi() const override { return GetParam(); }
};

TEST_P(HeaderResolutionTest, TheHeaderWrapsOverThePrintableWidthOnOnePage)
{
    chooseAxa();
    QByteArray words;
    // The numbers 101 to 180 have three digits each, so no word is the beginning of another.
    for (int i = 1; i <= 80; ++i)
        words += QByteArray(" mot") + QByteArray::number(100 + i);
    QByteArray lines;
    // Far more than a page holds: at 12 points a line takes about 14, so 120 lines need some 1,650
    // points against the 842 of an A4 sheet. The overflow is cut off, and no second page may
    // appear.
    for (int i = 1; i <= 120; ++i)
        lines += "\\par L" + QByteArray::number(1000 + i);
    // \\qc centres the title and \\fs28 sets it at 14 points; the \\pard after it ends the
    // centring, so that the words below start at the left edge.
    writeTemplate("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\qc\\b\\f0\\fs28 "
                  "ENTETE $ben$\\b0\\par\\pard\\fs24" +
                  words + lines + "\\par}");
    prompter().expectMessage(QStringLiteral("ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES"), B::Ok);
    choosePrintPosition(w(), "rbPrintA4Bas");
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    fillAndPrint(QStringLiteral("Jean Dupont"), QStringLiteral("12"));

    const PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(pdf.pageCount(), 1);
    // Points in a millimetre, to turn the printer's edges of 3 and 4 mm into the units of the PDF.
    const double pt = 72.0 / 25.4;
    const double right = pdf.pageWidth(1) - 3 * pt; // the printable area ends 3 mm before the edge
    // 14 points high at every resolution, centred on the printable width, from the printable top.
    const auto title = pdf.find(QStringLiteral("ENTETE"));
    const auto payee = pdf.find(QStringLiteral("Dupont"));
    ASSERT_TRUE(title && payee);
    // The printable area starts 4 mm down, about 11.3 points, and the title must start there and
    // not at the edge of the paper.
    EXPECT_NEAR(title->yMin, 4 * pt, 2.5);
    EXPECT_NEAR(title->yMax - title->yMin, 14 * 1.15, 2.5);
    // The line reads "ENTETE Jean Dupont", so the midpoint between the left of its first word and
    // the right of its last is the centre of the whole title.
    EXPECT_NEAR((title->xMin + payee->xMax) / 2, 3 * pt + (right - 3 * pt) / 2, 3);
    // The long paragraph wraps inside the printable width: every word, on several lines.
    QSet<int> rows;
    for (int i = 1; i <= 80; ++i) {
        const auto word = pdf.find(QStringLiteral("mot%1").arg(100 + i));
        ASSERT_TRUE(word.has_value()) << i;
        EXPECT_GE(word->xMin, 3 * pt - 0.5) << i;
        EXPECT_LE(word->xMax, right + 0.5) << i;
        // Rounded to whole points, so that words of the same line count as one row despite tiny
        // differences in position.
        rows.insert(qRound(word->yMin));
    }
    EXPECT_GE(rows.size(), 3);
    // Only what fits on the one page: the first lines are there, the last ones are dropped, and
    // no line stands past the printable bottom.
    EXPECT_TRUE(pdf.find(QStringLiteral("L1001")).has_value());
    EXPECT_FALSE(pdf.find(QStringLiteral("L1120")).has_value());
    for (const PdfWord &word : pdf.words()) {
        // Picks out the numbered lines L1001 to L1120 by their first letter and length. The cheque
        // printed on the same sheet has words of its own, which this limit isn't meant for.
        if (word.text.startsWith(QLatin1Char('L')) && word.text.size() == 5) {
            EXPECT_LE(word.yMax, pdf.pageHeight(1) - 4 * pt + 0.5) << word.text.toStdString();
        }
    }
}

// One value below and one above the 600 dpi of the other tests. The 3 and 4 mm edges become 35 and
// 47 dots at 300 dpi, 141 and 188 at 1200, while the sizes expected in points stay the same.
INSTANTIATE_TEST_SUITE_P(Resolutions, HeaderResolutionTest, testing::Values(300, 1200));
