/*
 * Prints in two stages. The first reads the pictures, positions, steps, text lines and copy count
 * from the back page's controls into a BackPrintLayout::Input, and throws QuillaneError on a bad
 * value before the printer is asked for anything. The second opens the positioned job, lets
 * BackPrintLayout work out the logo rectangles and line origins, and draws the same page once per
 * copy. An open job is left through endJob or, when something throws, through abortJob.
 */
#include "stub_back/BackPrinter.h"

#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/SpinEdit.h"
#include "platform/WindowsFonts.h"
#include "printing/PrintPosition.h"
#include "printing/PrintingArea.h"
#include "stub_back/BackArea.h"
#include "stub_back/BackPrintLayout.h"
#include "stub_back/StubBackArea.h"

#include <algorithm>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

void BackPrinter::BtnPrintDosChqClick(const Job &job)
{
    SoundCues::JoueSon001();
    if (Prompter::instance()->question(QStringLiteral("Lancement de l'Impression..."),
                                       QStringLiteral("Votre chèque est-il correctement inséré sur son dos ?"),
                                       Prompter::Button::Yes))
        BtnPrintDos(job);
}

bool BackPrinter::BtnPrintDos(const Job &job)
{
    BackArea &back = job.stub.back();
    // Blank or non-numeric text throws with the text quoted instead of counting as 0. Spaces
    // around the digits are accepted.
    auto number = [](SpinEdit *s) {
        bool ok = false;
        const int v = s->text().trimmed().toInt(&ok);
        if (!ok)
            throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(s->text()));
        return v;
    };
    BackPrintLayout::Input in;
    std::array<QImage, 2> pictures;
    for (BackArea::Logo k : {BackArea::Top, BackArea::Bottom}) {
        const QString stored = back.memory(k)->text();
        if (!stored.isEmpty()) {
            const QString path = BackArea::logoFile(stored);
            pictures[k] = QImage(path);
            if (pictures[k].isNull())
                throw QuillaneError(
                    QStringLiteral("Impossible de lire l'image du logo %1 :\r\n%2\r\n\r\nRien n'a "
                                   "été imprimé.")
                        .arg(k == BackArea::Top ? QStringLiteral("haut") : QStringLiteral("bas"), path));
            // The layout needs only the size; the image itself stays in pictures for drawing.
            in.picture[k] = pictures[k].size();
        }
        // Read even when there is no logo, so a bad position or step stops the print in that case
        // too.
        in.x[k] = number(back.position(k, BackArea::X));
        in.y[k] = number(back.position(k, BackArea::Y));
        in.stepX[k] = number(back.step(k, BackArea::X));
        in.stepY[k] = number(back.step(k, BackArea::Y));
    }
    for (int n = 0; n < 4; ++n)
        in.lines[n] = back.line(n + 1)->text();
    // A count out of range is moved to the nearest bound, not refused: 0 prints 1 copy and 150
    // prints 99.
    const int copies = std::clamp(number(back.copiesEdit()), 1, 99);

    PrinterDevice *device = Printers::current();
    if (!device)
        return false;
    PrintPlacement placement;
    if (!job.printing.beginPositionedJob(*device, placement))
        return false;
    // The job is open from here on, so whatever is thrown must abort it before reaching the
    // caller.
    try {
        const BackPrintLayout layout = BackPrintLayout::compute(in, PrintingArea::currentCaps(), placement);
        const QString family = job.stub.backFontBox()->isChecked() ? job.chosenFont : QStringLiteral("Courier New");
        // The copies are pages of the one job.
        for (int copy = 0; copy < copies; ++copy) {
            // The first copy uses the page the job opened with, so 3 copies ask for 2 new pages.
            if (copy > 0 && !device->newPage())
                throw QuillaneError(QStringLiteral("L'imprimante a refusé une nouvelle page."));
            QPainter &canvas = *device->canvas();
            for (BackArea::Logo k : {BackArea::Top, BackArea::Bottom})
                if (!layout.logo[k].isEmpty())
                    canvas.drawImage(layout.logo[k], pictures[k]);
            // Set again on each page, so no copy depends on the painter state left by the one
            // before.
            canvas.setFont(WindowsFonts::font(family, 12, true));
            canvas.setPen(Qt::black);
            canvas.setBrush(Qt::NoBrush);
            // The huge rectangle keeps its right and bottom edges from clipping the text; only its
            // top left corner places the line.
            for (int n = 0; n < 4; ++n)
                if (!in.lines[n].isEmpty())
                    canvas.drawText(QRectF(layout.line[n], QSizeF(1e6, 1e6)), Qt::AlignLeft | Qt::AlignTop,
                                    in.lines[n]);
        }
    } catch (...) {
        device->abortJob();
        throw;
    }
    QString error;
    const bool ended = device->endJob(&error);
    // Comes before the result is tested, so the focus also returns to the first line when the job
    // ends badly.
    back.line(1)->setFocus();
    if (!ended) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), error);
        return false;
    }
    return true;
}
