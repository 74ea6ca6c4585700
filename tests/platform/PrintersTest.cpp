/*
 * Checks the list of printers, the PDF printer and the geometry of print jobs. Tests that need
 * known printers install a fixed system list, and a VirtualPrinter that writes to a PDF file takes
 * the place of a device. A job goes through beginJob, drawing on canvas(), newPage where needed,
 * then endJob or abortJob. What came out is judged by the files on the fixture's desktop, or by
 * the words and positions PdfText finds in the PDF. The list and the current printer belong to the
 * whole process, so each test must leave them reset.
 */
#include "platform/FileFaults.h"
#include "platform/PdfPrinter.h"
#include "platform/PrintJob.h"
#include "platform/Printers.h"
#include "platform/QuillaneError.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ProgramFolderFixture.h"
#include "support/VirtualPrinter.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class PrintersTest : public ProgramFolderFixture
{
protected:
    // What a test installs in Printers is static and would otherwise still be there for the next
    // test of the process.
    void TearDown() override
    {
        Printers::resetForTests();
        ProgramFolderFixture::TearDown();
    }

    static void useSystem(const QStringList &names, const QString &defaultName, bool withPdf = true)
    {
        // The source is called later, when the list is first needed. It therefore captures copies
        // of the names, since the caller's arguments are often temporaries. Without withPdf the
        // "PDF" entry is left out, which is how a test gets an empty list.
        Printers::setSystemSourceForTests([=] { return Printers::SystemList{names, defaultName}; }, withPdf);
    }

    QString desktop() const { return home() + QStringLiteral("/Desktop"); }
    // Hidden files are listed too, so that a temporary file left behind by a job shows up. The
    // order by name lets tests compare whole lists.
    QStringList desktopFiles() const { return QDir(desktop()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// Draws the text with its top-left corner at (x, y) of the canvas, as a Windows TextOut does.
void drawTopLeft(QPainter *p, int x, int y, const QString &text)
{
    p->setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    // The text is aligned in a rectangle because drawText with a point would take y as the
    // baseline and put the letters above it. The rectangle is only made large enough for one word.
    p->drawText(QRectF(x, y, 4000, 1000), Qt::AlignLeft | Qt::AlignTop, text);
}

// Runs one whole job and needs a printer with none running. A failure can come from the start or
// only from endJob, when the file is completed, so both results count and either can fill the
// error.
bool printOneWord(PrinterDevice &printer, int x, int y, const QString &text, QString *error = nullptr)
{
    if (!printer.beginJob(QStringLiteral("Quillane"), error))
        return false;
    drawTopLeft(printer.canvas(), x, y, text);
    return printer.endJob(error);
}

} // namespace

TEST_F(PrintersTest, WithoutSystemPrintersOnlyThePdfPrinterIsThereAndIsTheDefault)
{
    useSystem({}, QString());
    EXPECT_EQ(Printers::names(), QStringList{"PDF"});
    EXPECT_EQ(Printers::defaultIndex(), 0);
    EXPECT_EQ(Printers::defaultName(), "PDF");
    ASSERT_NE(Printers::current(), nullptr);
    EXPECT_EQ(Printers::current()->name(), "PDF");
    EXPECT_EQ(Printers::currentIndex(), 0);
    EXPECT_EQ(Printers::current()->dpiX(), 600);
    EXPECT_EQ(Printers::current()->dpiY(), 600);
    EXPECT_EQ(Printers::current()->physicalOffsetX(), 0);
    EXPECT_EQ(Printers::current()->physicalOffsetY(), 0);
    // A4 at 600 dpi, all of it printable.
    EXPECT_NEAR(Printers::current()->physicalWidth(), 4961, 4);
    // A4 is 210 x 297 mm: 297 / 25.4 x 600 is 7015.7 dots, and the width gives 4960.6. The
    // tolerance leaves room for a page rounded to whole points, 595 of which make 4958 dots.
    EXPECT_NEAR(Printers::current()->physicalHeight(), 7016, 4);
    EXPECT_EQ(Printers::current()->printableWidth(), Printers::current()->physicalWidth());
}

TEST_F(PrintersTest, SystemPrintersComeSortedByNameThenPdfAndTheSystemDefaultIsChosen)
{
    useSystem({"zeta", "Bureau", "alpha", "Étage"}, "Bureau");
    // Case does not count in the sorting, so alpha comes before Bureau, but É sorts after z and
    // not beside e. "PDF" is added after the sorting and stays last whatever the other names are.
    const QStringList expected{"alpha", "Bureau", "zeta", "Étage", "PDF"};
    EXPECT_EQ(Printers::names(), expected);
    EXPECT_EQ(Printers::defaultName(), "Bureau");
    EXPECT_EQ(Printers::current()->name(), "Bureau");
    EXPECT_EQ(Printers::currentIndex(), 1);

    EXPECT_EQ(Printers::indexOf("zeta"), 2);
    EXPECT_EQ(Printers::indexOf("PDF"), 4);
    // Unlike the sorting, the lookup is exact about case.
    EXPECT_EQ(Printers::indexOf("ZETA"), -1);
    EXPECT_EQ(Printers::nameAt(0), "alpha");
    // The valid indexes are 0 to 4. Outside them the name is empty and the device is null, with
    // nothing raised.
    EXPECT_EQ(Printers::nameAt(5), QString());
    EXPECT_EQ(Printers::nameAt(-1), QString());
    EXPECT_EQ(Printers::openAt(5), nullptr);
    EXPECT_EQ(Printers::open("absente"), nullptr);
    ASSERT_NE(Printers::openAt(4), nullptr);
    EXPECT_EQ(Printers::openAt(4)->name(), "PDF");

    // A default the list does not hold (removed meanwhile) falls back to "PDF".
    useSystem({"alpha"}, "partie");
    EXPECT_EQ(Printers::defaultName(), "PDF");
}

TEST_F(PrintersTest, TheSystemListAlwaysEndsWithThePdfPrinter)
{
    // No list is installed here, so the names are those of the machine that runs the test. Only
    // what holds on any machine is checked.
    const QStringList names = Printers::names();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), "PDF");
    EXPECT_GE(Printers::defaultIndex(), 0);
    EXPECT_EQ(Printers::names(), names) << "the list is read once";
}

TEST_F(PrintersTest, AnEmptyListHasNoDefaultAndNoCurrentPrinter)
{
    useSystem({}, QString(), false);
    EXPECT_EQ(Printers::count(), 0);
    EXPECT_EQ(Printers::defaultIndex(), -1);
    // Code that asks for the current printer must expect null when the list is empty.
    EXPECT_EQ(Printers::current(), nullptr);
    EXPECT_FALSE(Printers::setCurrentIndex(0));
    EXPECT_EQ(Printers::currentIndex(), -1);
}

TEST_F(PrintersTest, ASubstitutedPrinterIsHandedOutThroughTheNormalPath)
{
    useSystem({"Laser", "Jet"}, "Laser");
    const QString out = home() + QStringLiteral("/virtuelle.pdf");
    VirtualPrinter::substituteFor("Jet", 300, 50, 30, out);
    ASSERT_TRUE(Printers::setCurrentIndex(Printers::indexOf("Jet")));
    // A refused index leaves the earlier choice in place: the printer is still Jet below.
    EXPECT_FALSE(Printers::setCurrentIndex(7));
    PrinterDevice *printer = Printers::current();
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->name(), "Jet");
    // Sorted, Jet comes before Laser, so its index is 0 although it was given second.
    EXPECT_EQ(Printers::currentIndex(), 0);
    EXPECT_EQ(printer->dpiX(), 300);
    EXPECT_EQ(printer->physicalOffsetX(), 50);
    ASSERT_TRUE(printer->beginJob("Quillane"));
    // Index 1 is Laser and would be accepted at another time. Until endJob the current printer
    // must stay the one whose canvas is being drawn on.
    EXPECT_FALSE(Printers::setCurrentIndex(1)) << "no change in the middle of a job";
    drawTopLeft(printer->canvas(), 10, 10, "Bonjour");
    ASSERT_TRUE(printer->endJob());
    // The cast shows that current() handed out the substitute itself, and its counter that the job
    // ended there once.
    EXPECT_EQ(dynamic_cast<VirtualPrinter *>(printer)->jobsEnded(), 1);
    EXPECT_TRUE(PdfText(out).find("Bonjour").has_value());
}

TEST_F(PrintersTest, PdfJobsGetANewNameEachTimeAndNeverReplaceAFile)
{
    const QDateTime fixed(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The clock is fixed, so both jobs fall in the same second and only the number at the end of
    // the name can tell their files apart.
    PdfPrinter pdf("PDF", [=] { return fixed; });
    QDir(desktop()).removeRecursively(); // the desktop folder is created when missing

    ASSERT_TRUE(printOneWord(pdf, 600, 600, "Premier"));
    EXPECT_EQ(pdf.lastFile(), desktop() + "/Quillane-20240305-140709-1.pdf");
    ASSERT_TRUE(printOneWord(pdf, 600, 600, "Second"));
    EXPECT_EQ(pdf.lastFile(), desktop() + "/Quillane-20240305-140709-2.pdf");
    EXPECT_TRUE(PdfText(desktop() + "/Quillane-20240305-140709-1.pdf").find("Premier").has_value());
    EXPECT_TRUE(PdfText(desktop() + "/Quillane-20240305-140709-2.pdf").find("Second").has_value());

    // A file of the user's that holds the next free name is skipped and left as it is.
    const QDateTime later = fixed.addSecs(1);
    PdfPrinter next("PDF", [=] { return later; });
    QFile mine(desktop() + "/Quillane-20240305-140710-1.pdf");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("a moi");
    mine.close();
    ASSERT_TRUE(printOneWord(next, 600, 600, "Troisieme"));
    // The number starts again at 1 for the new second. As that name is taken, the job gets 2.
    EXPECT_EQ(next.lastFile(), desktop() + "/Quillane-20240305-140710-2.pdf");
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "a moi");

    EXPECT_EQ(desktopFiles(), (QStringList{"Quillane-20240305-140709-1.pdf", "Quillane-20240305-140709-2.pdf",
                                           "Quillane-20240305-140710-1.pdf", "Quillane-20240305-140710-2.pdf"}));
}

TEST_F(PrintersTest, AnAbortedOrRefusedPdfJobLeavesNoFile)
{
    PdfPrinter pdf("PDF");
    ASSERT_TRUE(pdf.beginJob("Quillane"));
    EXPECT_TRUE(pdf.printing());
    drawTopLeft(pdf.canvas(), 100, 100, "Annule");
    pdf.abortJob();
    EXPECT_FALSE(pdf.printing());
    // The canvas lives only as long as its job, so a pointer taken from it must not be kept past
    // the end or the abort.
    EXPECT_EQ(pdf.canvas(), nullptr);
    EXPECT_TRUE(desktopFiles().isEmpty());

    // The two turns try a read-only desktop, then a full disk. Clearing first keeps the first
    // fault out of the second turn, where it would hide what the full disk does.
    for (int fault = 0; fault < 2; ++fault) {
        FileFaults::clear();
        if (fault == 0)
            FileFaults::setReadOnly(desktop());
        else
            FileFaults::setDiskFull(true);
        QString error;
        // The refusal comes at the start, before anything is drawn, and leaves the printer free
        // for another job.
        EXPECT_FALSE(pdf.beginJob("Quillane", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(pdf.printing());
        EXPECT_TRUE(desktopFiles().isEmpty());
    }
    FileFaults::clear();
    QString error;
    EXPECT_FALSE(pdf.endJob(&error)) << "no job is running";
    EXPECT_TRUE(printOneWord(pdf, 0, 0, "Repris"));
    // One file only, from the last job: the aborted one and both refused ones left nothing.
    EXPECT_EQ(desktopFiles().size(), 1);
}

// Qt's PDF engine ends a job well whatever its writes did: on a full disk the file it leaves is
// empty or cut. Such a job has failed, says so, and leaves no file on the desktop.
TEST_F(PrintersTest, APdfJobCutByAFullDiskFailsAndLeavesNoFile)
{
    PdfPrinter pdf("PDF");
    // A complete job comes first, because its size gives the limits to try and its file must
    // survive the failures.
    ASSERT_TRUE(printOneWord(pdf, 600, 600, "Entier"));
    const QString whole = pdf.lastFile();
    const qint64 size = QFileInfo(whole).size();
    // The limits go from no byte at all to three bytes short of the complete file, since a job
    // must fail even when only the very end is missing.
    for (const qint64 limit : {qint64(0), qint64(4096), size / 2, size - 200, size - 3}) {
        SCOPED_TRACE(limit);
        QString error;
        {
            // The limit holds for this block only, so the checks below and the last job run
            // without it.
            ScopedFileSizeLimit fullDisk(limit);
            EXPECT_FALSE(printOneWord(pdf, 600, 600, "Coupe", &error));
        }
        EXPECT_TRUE(error.contains(QStringLiteral("n'a pas pu être écrit en entier dans le dossier ") +
                                   QDir::toNativeSeparators(desktop())))
            << error.toStdString();
        EXPECT_FALSE(pdf.printing());
        EXPECT_EQ(desktopFiles(), QStringList{QFileInfo(whole).fileName()});
        // lastFile() still names the last job that succeeded, not the one that failed.
        EXPECT_EQ(pdf.lastFile(), whole);
    }
    EXPECT_TRUE(printOneWord(pdf, 600, 600, "Repris"));
    EXPECT_EQ(desktopFiles().size(), 2);
}

TEST_F(PrintersTest, TextLandsShiftedByThePhysicalOffsets)
{
    // The offsets are the unprintable margins in dots, and x and y the place on the canvas, which
    // starts at the printable corner.
    struct Case {
        int dpi, offsetX, offsetY, x, y;
    };
    for (const Case c : {Case{300, 50, 30, 400, 600}, Case{300, 0, 0, 400, 600}, Case{600, 118, 71, 1000, 2000},
                         Case{150, 20, 40, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi, offsets " << c.offsetX << "," << c.offsetY);
        const QString out = home() + QStringLiteral("/v.pdf");
        VirtualPrinter printer("Virtuelle", c.dpi, c.offsetX, c.offsetY, out);
        EXPECT_EQ(printer.dpiX(), c.dpi);
        EXPECT_EQ(printer.dpiY(), c.dpi);
        EXPECT_EQ(printer.physicalOffsetX(), c.offsetX);
        EXPECT_EQ(printer.physicalOffsetY(), c.offsetY);
        // The offset counts on both sides: with 118 dots the printable width is 236 less than the
        // sheet's.
        EXPECT_EQ(printer.printableWidth(), printer.physicalWidth() - 2 * c.offsetX);
        EXPECT_EQ(printer.printableHeight(), printer.physicalHeight() - 2 * c.offsetY);
        ASSERT_TRUE(printOneWord(printer, c.x, c.y, "Repere"));

        const PdfText text(out);
        ASSERT_TRUE(text.ok()) << text.error().toStdString();
        const auto word = text.find("Repere");
        ASSERT_TRUE(word.has_value()) << text.allText().toStdString();
        // The PDF measures in points, 72 to the inch. In the first case (400 + 50) x 72 / 300 is
        // 108 points. Without the offset it would be 96, far outside the half point allowed.
        EXPECT_NEAR(word->xMin, (c.x + c.offsetX) * 72.0 / c.dpi, 0.5);
        EXPECT_NEAR(word->yMin, (c.y + c.offsetY) * 72.0 / c.dpi, 0.5);
        EXPECT_NEAR(text.pageWidth(1), 595.3, 0.5);
    }
}

TEST_F(PrintersTest, LandscapeTurnsTheSheetAndPagesFollowEachOther)
{
    const QString out = home() + QStringLiteral("/v.pdf");
    VirtualPrinter printer("Virtuelle", 300, 50, 30, out);
    // Taken before the turn, so that the checks below can expect the two sizes exchanged.
    const int width = printer.physicalWidth(), height = printer.physicalHeight();
    printer.setLandscape(true);
    EXPECT_TRUE(printer.landscape());
    EXPECT_EQ(printer.physicalWidth(), height);
    EXPECT_EQ(printer.physicalHeight(), width);

    ASSERT_TRUE(printer.beginJob("Quillane"));
    printer.setLandscape(false); // ignored while printing
    EXPECT_TRUE(printer.landscape());
    drawTopLeft(printer.canvas(), 0, 0, "Une");
    ASSERT_TRUE(printer.newPage());
    drawTopLeft(printer.canvas(), 0, 0, "Deux");
    ASSERT_TRUE(printer.endJob());
    EXPECT_EQ(printer.lastDocumentName(), "Quillane");

    const PdfText text(out);
    // beginJob already opens the first page, so one newPage() makes two.
    EXPECT_EQ(text.pageCount(), 2);
    // The long side of A4, 297 mm, is 841.9 points: the sheet itself is turned, not only the
    // drawing.
    EXPECT_NEAR(text.pageWidth(1), 841.9, 0.5);
    ASSERT_TRUE(text.find("Deux").has_value());
    EXPECT_EQ(text.find("Deux")->page, 2);
}

TEST_F(PrintersTest, PropertiesOfThePdfPrinterLeaveItWritingToTheDesktop)
{
    useSystem({}, QString());
    // An unknown name returns false without opening a dialog; no driver is there yet to close one.
    EXPECT_FALSE(Printers::showProperties("absente", nullptr));

    QString seen;
    ModalDriver driver;
    // The step must be in place before showProperties, which returns only once its dialog is
    // closed.
    driver.then([&](QDialog *dialog) {
        seen = dialog->windowTitle();
        dialog->reject();
    });
    EXPECT_FALSE(Printers::showProperties("PDF", nullptr));
    EXPECT_EQ(driver.ran(), 1);
    EXPECT_TRUE(seen.contains("PDF")) << seen.toStdString();

    // Having shown the properties must not redirect the printer: the next job still writes a file
    // of its own to the desktop.
    ASSERT_TRUE(printOneWord(*Printers::current(), 100, 100, "Apres"));
    ASSERT_EQ(desktopFiles().size(), 1);
    EXPECT_TRUE(desktopFiles().first().startsWith("Quillane-"));
}

// A drawing that fails inside a print job's frame drops the job, so that the printer is free and
// no page is left, and the failure goes on to the handler's guard.
TEST_F(PrintersTest, AJobWhoseDrawingFailsIsDroppedAndTheFailureGoesOn)
{
    const QString out = home() + QStringLiteral("/virtuelle.pdf");
    VirtualPrinter printer(QStringLiteral("Virtuelle"), 300, 0, 0, out);
    // Tells an error raised by the drawing from a job that never reached it; EXPECT_THROW alone
    // would accept a QuillaneError from either.
    bool drew = false;
    EXPECT_THROW(PrintJob::run(printer, QStringLiteral("Essai"), PrintJob::Told::Box,
                               [&] {
                                   drew = true;
                                   drawTopLeft(printer.canvas(), 10, 10, "Bonjour");
                                   throw QuillaneError(QStringLiteral("dessin impossible"));
                               }),
                 QuillaneError);
    EXPECT_TRUE(drew);
    EXPECT_FALSE(printer.printing());
    // The job ends by exactly one abort and no normal end, so the half-drawn page never becomes a
    // file.
    EXPECT_EQ(printer.jobsAborted(), 1);
    EXPECT_EQ(printer.jobsEnded(), 0);
    EXPECT_FALSE(QFile::exists(out));
}
