/*
 * Drives the series text editor as a user would: a test writes a series file, opens it through
 * runEditor, and types, clicks and checks the controls inside the lambda. What ended up on disk or
 * in the PDF is mostly read back after runEditor returns. An answer to a message or dialog is
 * queued on prompter() before the key or click that raises it. Disk faults are switched on around
 * a single action and lifted before the next one, so that they touch nothing else.
 */
#include "platform/Cp1252.h"
#include "platform/FileFaults.h"
#include "platform/Printers.h"
#include "series/ExpertSAFixture.h"
#include "support/FileSizeLimit.h"
#include "support/PdfRedArea.h"
#include "support/PdfText.h"
#include "support/VirtualPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <optional>

namespace {

// Two cheques, the first with a div_1 field, give the colour checks a tag of each kind. "Martin"
// occurs once, so searches for it are unambiguous, and the first cheque line is the longer one,
// which the check of the printed red relies on. The text is plain ASCII.
const QByteArray kSeries = "<START>\r\n<BEN>Dupont</BEN><SOM>12,50</SOM><div_1>Facture 3</div_1><PRINT>\r\n"
                           "<BEN>Martin</BEN><SOM>100,00</SOM><PRINT>\r\n</END>\r\n//\r\n";

class ExpertSAEditTest : public ExpertSAFixture
{
protected:
    // Rewrites the same Serie.txt at each call, so a loop over cases starts from fresh bytes every
    // time.
    QString series(const QByteArray &bytes = kSeries) const
    {
        writeFile(QStringLiteral("Serie.txt"), bytes);
        return path(QStringLiteral("Serie.txt"));
    }
    // Gives the colour of the first character of the first match. QTextCursor::charFormat()
    // describes the character before the cursor, hence the + 1: at the start of the match itself
    // it would report the character in front of the fragment.
    QColor colourAt(const QString &fragment) const
    {
        QTextDocument *doc = in<QTextEdit>("RichEditSA")->document();
        const QTextCursor found = doc->find(fragment);
        EXPECT_FALSE(found.isNull()) << fragment.toStdString();
        QTextCursor c(doc);
        c.setPosition(found.selectionStart() + 1);
        return c.charFormat().foreground().color();
    }
    // Positions count a line end as one character, as text() does, so an index found in text() can
    // be passed here unchanged. The caret of a fresh cursor has no selection, so typing inserts
    // and replaces nothing.
    void caretTo(int position) const
    {
        auto *edit = in<QTextEdit>("RichEditSA");
        QTextCursor c(edit->document());
        c.setPosition(position);
        edit->setTextCursor(c);
        edit->setFocus();
    }
};

} // namespace

TEST_F(ExpertSAEditTest, TheFileOpensColouredAndCtrlSSavesItAfterTheSaveSucceeded)
{
    const QString file = series();
    runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &e) {
        QSignalSpy savedAs(&e, &TExpertSA::savedAs);
        EXPECT_EQ(in<QLabel>("lblMode")->text(), QStringLiteral("Mode Édition"));
        EXPECT_EQ(e.windowTitle(), file);
        // The document holds "\n" where the file has "\r\n"; the save has to put the pairs back,
        // which the byte comparison at the end checks.
        EXPECT_EQ(text(), Cp1252::decode(kSeries).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_FALSE(shown("btnStart"));
        EXPECT_FALSE(enabled("SaveBtn"));
        EXPECT_FALSE(enabled("UndoBtn"));
        EXPECT_FALSE(e.modified());
        EXPECT_EQ(strip(), QColor(Qt::blue));
        EXPECT_EQ(colourAt(QStringLiteral("<START>")), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(colourAt(QStringLiteral("</BEN>")), QColor(0xC6, 0xC6, 0xFF));
        // The value between the BEN tags has its own colour, distinct from that of the tags around
        // it.
        EXPECT_EQ(colourAt(QStringLiteral("Martin")), QColor(Qt::yellow));
        EXPECT_EQ(colourAt(QStringLiteral("<SOM>")), QColor(0xA8, 0xFF, 0xA8));
        EXPECT_EQ(colourAt(QStringLiteral("</div_1>")), QColor(0xFF, 0xA4, 0xFF));
        EXPECT_EQ(colourAt(QStringLiteral("<PRINT>")), QColor(0xFF, 0x00, 0x00));
        EXPECT_EQ(colourAt(QStringLiteral("</END>")), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(colourAt(QStringLiteral("//")), QColor(0xFF, 0xFF, 0xFF));

        // "Martin" is 6 characters long, so the caret lands just before its closing tag.
        caretTo(text().indexOf(QStringLiteral("Martin")) + 6);
        type(QStringLiteral(" é€"));
        EXPECT_TRUE(e.modified());
        EXPECT_TRUE(enabled("SaveBtn"));
        EXPECT_TRUE(enabled("UndoBtn"));
        EXPECT_EQ(strip(), QColor(Qt::red));

        // A write that fails leaves the text marked as changed.
        FileFaults::setDiskFull(true);
        prompter().expectMessage(QStringLiteral("n'a pas pu être enregistré"), B::Ok);
        key(Qt::Key_S, Qt::ControlModifier);
        // Lifted before the second Ctrl+S, which must succeed on the same text without any
        // retyping.
        FileFaults::clear();
        EXPECT_TRUE(e.modified());
        EXPECT_TRUE(enabled("SaveBtn"));
        EXPECT_EQ(strip(), QColor(Qt::red));
        // The failed save must leave the old bytes whole, not a file cut short.
        EXPECT_EQ(readFile(QStringLiteral("Serie.txt")), kSeries);

        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(e.modified());
        EXPECT_FALSE(enabled("SaveBtn"));
        EXPECT_EQ(strip(), QColor(Qt::blue));
        EXPECT_EQ(savedAs.count(), 0); // the same file: the series window keeps its path
        // No answer is queued here: with the text saved, Escape closes the editor without the
        // question asked about unsaved changes.
        key(Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    QByteArray expected = kSeries;
    // In Windows-1252 "é" is the byte E9 and "€" the byte 80. The euro sign is absent from
    // Latin-1, so this also tells the two encodings apart.
    expected.replace("Martin</BEN>", "Martin \xE9\x80</BEN>");
    EXPECT_EQ(readFile(QStringLiteral("Serie.txt")), expected);
}

TEST_F(ExpertSAEditTest, UndoAndRedoStepThroughTheTypedStatesAndUndoNeverEmptiesTheText)
{
    const QString file = series("abc\r\n");
    runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &) {
        caretTo(3);
        // Each typed character is a state of its own: "abc", "abcd", "abcde". Two undos therefore
        // lead back to the opened text, where undo is disabled.
        type(QStringLiteral("de"));
        EXPECT_EQ(text(), QStringLiteral("abcde\n"));
        click("UndoBtn");
        EXPECT_EQ(text(), QStringLiteral("abcd\n"));
        EXPECT_EQ(in<QTextEdit>("RichEditSA")->textCursor().position(), 4); // the caret comes back too
        EXPECT_TRUE(enabled("RedoBtn"));
        click("UndoBtn");
        EXPECT_EQ(text(), QStringLiteral("abc\n"));
        EXPECT_FALSE(enabled("UndoBtn"));
        click("RedoBtn");
        EXPECT_EQ(text(), QStringLiteral("abcd\n"));
        click("RedoBtn");
        EXPECT_EQ(text(), QStringLiteral("abcde\n"));
        // One redo more than there are states: the text stays as it is and the button ends up
        // disabled.
        click("RedoBtn");
        EXPECT_EQ(text(), QStringLiteral("abcde\n"));
        EXPECT_FALSE(enabled("RedoBtn"));
        // Typing again ends the redo run.
        caretTo(5);
        type(QStringLiteral("f"));
        EXPECT_EQ(text(), QStringLiteral("abcdef\n"));
        click("UndoBtn");
        EXPECT_EQ(text(), QStringLiteral("abcde\n"));
        // "abcde" still differs from the "abc" on disk, so leaving asks first. "Non" drops the
        // changes, and the file read below is unchanged.
        prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
        key(Qt::Key_Escape);
    });
    EXPECT_EQ(readFile(QStringLiteral("Serie.txt")), QByteArray("abc\r\n"));

    // A new file: the one character typed stays when undo would leave nothing.
    runEditor(QStringLiteral("EDIT"), path(QStringLiteral("Absent.txt")), [&](TExpertSA &e) {
        caretTo(0);
        type(QStringLiteral("a"));
        click("UndoBtn");
        EXPECT_EQ(text(), QStringLiteral("a"));
        EXPECT_FALSE(enabled("UndoBtn"));
        // No file named yet: the save asks for one.
        prompter().expectSaveFile(QStringLiteral("Enregistrer votre fichier de Séries Automatiques"),
                                  path(QStringLiteral("Neuf.txt")));
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(e.modified());
    });
    // The text was "a" with no line end; the save closes the last line with "\r\n".
    EXPECT_EQ(readFile(QStringLiteral("Neuf.txt")), QByteArray("a\r\n"));
    // Saving under a new name also updates the path in the series window, unlike a save to the
    // file already open.
    EXPECT_EQ(w()->ctl<QLineEdit>("edtPathSA")->text(), path(QStringLiteral("Neuf.txt")));
}

TEST_F(ExpertSAEditTest, TheTextPrintsInItsColoursInsideTheMarginsAndACancelledDialogPrintsNothing)
{
    const QString pdf = path(QStringLiteral("serie.pdf"));
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 300, 30, 45, pdf);
    const QString file = series();
    runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &) {
        // The second argument is the user's answer to the print dialog: false cancels it, and no
        // PDF may exist afterwards.
        prompter().expectPrint(QString(), false);
        click("PrintBtn");
        EXPECT_FALSE(QFileInfo::exists(pdf));

        prompter().expectPrint(QString(), true);
        click("PrintBtn");

        // The text shown by this button has "\r\n" line ends again, although the document itself
        // holds "\n".
        prompter().expectMessage(QStringLiteral("<BEN>Martin</BEN><SOM>100,00</SOM><PRINT>\r\n</END>\r\n//\r\n"),
                                 B::Ok);
        click("CodeBtn");
    });
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const PdfText page(pdf);
    ASSERT_TRUE(page.ok()) << page.error().toStdString();
    EXPECT_EQ(page.pageCount(), 1);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    // The job's title is read from the PDF with the external pdfinfo tool, which has to be
    // installed where the tests run.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Séries_Automatiques")));
    const auto start = page.find(QStringLiteral("<START>"));
    const auto line = page.find(QStringLiteral("<BEN>Martin</BEN><SOM>100,00</SOM><PRINT>"));
    ASSERT_TRUE(start && line) << page.allText().toStdString();
    // 0.2 inch is 14.4 points from the sheet's edges.
    EXPECT_NEAR(start->xMin, 14.4, 1.5);
    EXPECT_GE(start->yMin, 14.0);
    // The text may start up to 12 points below the margin, which leaves room for the space above
    // the letters in the first line.
    EXPECT_LT(start->yMin, 14.4 + 12);
    // The red of "<PRINT>" stands at the end of the two cheque lines, nowhere else.
    const auto firstEnd = page.find(QStringLiteral("3</div_1><PRINT>"));
    ASSERT_TRUE(firstEnd);
    const QRectF red = pdfRedAreaMm(pdf, path(QString()), 150);
    ASSERT_FALSE(red.isEmpty());
    // A point is 1/72 inch, so 14.4 points make 14.4 * 25.4 / 72 = 5.08 mm.
    const double mm = 25.4 / 72;
    // One rectangle encloses all the red. Its left edge must lie more than 20 mm after the start
    // of the lines, so a red tag at the head of a line would fail here. The right edge is bounded
    // by the longer first line, the top by the first cheque line and the bottom by the second.
    EXPECT_GT(red.left(), line->xMin * mm + 20);
    EXPECT_LT(red.right(), firstEnd->xMax * mm + 1);
    EXPECT_GT(red.top(), firstEnd->yMin * mm - 1);
    EXPECT_LT(red.bottom(), line->yMax * mm + 1);
}

TEST_F(ExpertSAEditTest, ALongFilePrintsOnFollowingPagesWithEveryLineOnce)
{
    const QString pdf = path(QStringLiteral("long.pdf"));
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 300, 30, 45, pdf);
    QByteArray bytes;
    // Padding to three digits gives L001 to L150, so that no word is the beginning of another.
    for (int i = 1; i <= 150; ++i)
        bytes += QStringLiteral("L%1\r\n").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
    const QString file = series(bytes);
    runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &) {
        prompter().expectPrint(QString(), true);
        click("PrintBtn");
    });
    const PdfText printed(pdf);
    ASSERT_TRUE(printed.ok()) << printed.error().toStdString();
    EXPECT_GE(printed.pageCount(), 2);
    for (int i = 1; i <= 150; ++i) {
        const QString word = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
        // Whole words are compared over all pages: 0 means a line lost at a page break, 2 a line
        // printed again on the next page.
        const auto count = std::count_if(printed.words().begin(), printed.words().end(),
                                         [&](const PdfWord &w) { return w.text == word; });
        EXPECT_EQ(count, 1) << word.toStdString();
    }
    // Every page keeps its margins of 0.2 inch (14.4 points) at the head and the foot.
    for (const PdfWord &w : printed.words()) {
        EXPECT_GE(w.yMin, 14.0) << w.text.toStdString();
        EXPECT_LE(w.yMax, printed.pageHeight(w.page) - 14.0) << w.text.toStdString();
    }
}

// On the PDF printer, the only one: a job that cannot start, or whose file is not written whole,
// is told with the error cue and leaves no printing job nor file behind.
TEST_F(ExpertSAEditTest, APrintThatCannotStartOrEndIsToldAndLeavesNothing)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const struct {
        const char *name;
        const char *told;
        bool readOnly;    // the desktop refuses writes: the job cannot start
        qint64 fileLimit; // a disk too full for the PDF: the job cannot end
    } cases[] = {
        {"read-only desktop", "Impossible de créer le fichier PDF", true, 0},
        {"full disk", "n'a pas pu être écrit en entier", false, 4096},
    };
    const QString file = series();
    runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &) {
        // Both cases run in the same editor, so the second also shows that a print can be started
        // again after one that failed.
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            if (c.readOnly)
                FileFaults::setReadOnly(desktop);
            prompter().expectPrint(QString(), true);
            prompter().expectMessage(QString::fromUtf8(c.told), B::Ok);
            // Cues pile up over the cases; counting from here keeps the sound of the first case
            // from satisfying the second.
            const qsizetype cuesBefore = cues().size();
            {
                // The optional applies the limit in the second case alone, and the block ends it
                // right after the click, before anything else is checked.
                std::optional<ScopedFileSizeLimit> full;
                if (c.fileLimit > 0)
                    full.emplace(c.fileLimit);
                click("PrintBtn");
            }
            FileFaults::clear();
            EXPECT_EQ(prompter().pending(), 0);
            EXPECT_EQ(prompter().prompts().last().icon, Prompter::Icon::Error);
            EXPECT_TRUE(cues().mid(cuesBefore).contains(QStringLiteral("Son004.wav")));
            // An assertion rather than an expectation, because the next line dereferences the
            // pointer.
            ASSERT_NE(Printers::current(), nullptr);
            EXPECT_FALSE(Printers::current()->printing());
            // Hidden files are listed too, so a partial PDF under a dotted name would also be
            // found.
            EXPECT_TRUE(QDir(desktop).entryList({QStringLiteral("*.pdf")}, QDir::Files | QDir::Hidden).isEmpty());
        }
    });
}

// A file written on Linux is shown with its accents and saved back in UTF-8, its mark kept or
// left out as it was; a Windows-1252 file stays Windows-1252.
TEST_F(ExpertSAEditTest, ASaveKeepsTheEncodingOfTheFile)
{
    const QString before = QStringLiteral("<START>\r\n<BEN>Société</BEN><SOM>12,50</SOM><PRINT>\r\n</END>\r\n");
    const QString after = QStringLiteral("<START>\r\n<BEN>Société Générale</BEN><SOM>12,50</SOM><PRINT>\r\n</END>\r\n");
    // The same encoder makes the file to open and the bytes expected after the save, so a case
    // differs from the others in its encoding alone.
    struct Case {
        const char *name;
        std::function<QByteArray(const QString &)> encode;
    };
    const Case cases[] = {
        {"UTF-8 with its mark", [](const QString &t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
        {"UTF-8", [](const QString &t) { return t.toUtf8(); }},
        {"Windows-1252", [](const QString &t) { return Cp1252::encode(t); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = series(c.encode(before));
        runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &e) {
            // The text is the same in all three cases: the three bytes of the UTF-8 mark must not
            // show up as characters at its start.
            EXPECT_EQ(text(), QString(before).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            caretTo(text().indexOf(QStringLiteral("</BEN>")));
            type(QStringLiteral(" Générale"));
            key(Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(e.modified());
            key(Qt::Key_Escape);
        });
        // Comparing bytes shows both the mark and the encoding: "é" takes the two bytes C3 A9 in
        // UTF-8 and the single byte E9 in Windows-1252.
        EXPECT_EQ(readFile(QStringLiteral("Serie.txt")), c.encode(after));
    }
}

// A character that Windows-1252 cannot hold is refused by the save of such a file, which would
// write it as "?"; a UTF-8 file takes it.
TEST_F(ExpertSAEditTest, ASaveRefusesWhatTheFilesEncodingCannotHold)
{
    const QString before = QStringLiteral("<START>\r\n<BEN>Société</BEN><SOM>12,50</SOM><PRINT>\r\n</END>\r\n");
    const QString after = QStringLiteral("<START>\r\n<BEN>Société Łódź</BEN><SOM>12,50</SOM><PRINT>\r\n</END>\r\n");
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
        const QByteArray old = utf8 ? before.toUtf8() : Cp1252::encode(before);
        const QString file = series(old);
        runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &e) {
            caretTo(text().indexOf(QStringLiteral("</BEN>")));
            type(QStringLiteral(" Łódź"));
            // Both "Ł" and "ź" are missing from Windows-1252, while "ó" is in it; the message
            // names the first one that does not fit.
            if (!utf8)
                prompter().expectMessage(QStringLiteral("le caractère \"Ł\" ne peut pas être écrit dans ce fichier"),
                                         B::Ok);
            key(Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(prompter().pending(), 0);
            // A refused save leaves the text marked as changed, so in the Windows-1252 case Escape
            // asks before leaving, and "Non" keeps the old file.
            EXPECT_EQ(e.modified(), !utf8);
            if (!utf8)
                prompter().expectMessage(QStringLiteral("Avant de quitter"), B::No);
            key(Qt::Key_Escape);
        });
        EXPECT_EQ(readFile(QStringLiteral("Serie.txt")), utf8 ? after.toUtf8() : old);
    }
}

TEST_F(ExpertSAEditTest, CtrlSOnAFullDiskKeepsTheOldFileTellsWhichAndLeavesTheTextChanged)
{
    const QString file = series();
    runEditor(QStringLiteral("EDIT"), file, [&](TExpertSA &e) {
        caretTo(text().indexOf(QStringLiteral("Martin")) + 6);
        type(QStringLiteral(" et fils"));
        {
            // The series file cannot grow past its old size, as on a disk that is full.
            ScopedFileSizeLimit full(kSeries.size());
            prompter().expectMessage(QStringLiteral("n'a pas pu être enregistré"), B::Ok);
            key(Qt::Key_S, Qt::ControlModifier);
        }
        EXPECT_EQ(prompter().pending(), 0);
        // Stops here when no message was shown, since constLast() may not be called on an empty
        // list.
        ASSERT_FALSE(prompter().prompts().isEmpty());
        EXPECT_TRUE(prompter().prompts().constLast().text.contains(file)) << "the message names the file";
        EXPECT_EQ(readFile(QStringLiteral("Serie.txt")), kSeries);
        // The wildcards and the Hidden filter would also catch a temporary copy left beside the
        // file; the series file must be the sole match.
        EXPECT_EQ(QDir(programFolder()).entryList({QStringLiteral("*Serie.txt*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Serie.txt")});
        EXPECT_TRUE(e.modified());
        EXPECT_TRUE(enabled("SaveBtn"));
        EXPECT_EQ(strip(), QColor(Qt::red));
    });
}
