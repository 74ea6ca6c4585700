/*
 * Prints the back of the cheque as one job, with one page for each copy. BtnPrintDosChqClick asks
 * for confirmation and hands the job to BtnPrintDos, which first reads and checks the pictures and
 * numbers, then starts the job, computes the layout and draws. The order matters: a bad input
 * throws while no job is open, and an exception during drawing aborts the open job before it goes
 * on to the caller.
 */
#include "areas/stub_back/BackPrinter.h"

#include "core/stub_back/BackPrintLayout.h"
#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/SpinEdit.h"
#include "platform/WindowsFonts.h"
#include "values/PrintPlacement.h"
#include "values/PrinterCaps.h"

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
    // Spaces around the number are accepted, but an empty field or other text throws, with the
    // text quoted in the message.
    auto number = [](SpinEdit *s) {
        bool ok = false;
        const int v = s->text().trimmed().toInt(&ok);
        if (!ok)
            throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(s->text()));
        return v;
    };
    BackPrintLayout::Input in;
    std::array<QImage, 2> pictures;
    for (Logo k : {Top, Bottom}) {
        const QString stored = job.memory[k]->text();
        // Without a stored value the picture stays null and its size empty.
        if (!stored.isEmpty()) {
            const QString path = job.logoFile(stored);
            pictures[k] = QImage(path);
            if (pictures[k].isNull())
                throw QuillaneError(QStringLiteral("Impossible de lire l'image du logo %1 :\r\n%2\r\n\r\nRien n'a "
                                                   "été imprimé.")
                                        .arg(k == Top ? QStringLiteral("haut") : QStringLiteral("bas"), path));
            in.picture[k] = pictures[k].size();
        }
        in.x[k] = number(job.position[k][X]);
        in.y[k] = number(job.position[k][Y]);
        in.stepX[k] = number(job.step[k][X]);
        in.stepY[k] = number(job.step[k][Y]);
    }
    for (int n = 0; n < 4; ++n)
        in.lines[n] = job.lines[n]->text();
    // 0 prints one copy and 150 would print 99.
    const int copies = std::clamp(number(job.copies), 1, 99);

    PrinterDevice *device = Printers::current();
    // No printer ends the call quietly, with no message from here.
    if (!device)
        return false;
    PrintPlacement placement;
    if (!job.beginPositionedJob(*device, placement))
        return false;
    try {
        // The capabilities are asked for here, after the start of the job, because they are those
        // of the started job.
        const BackPrintLayout layout = BackPrintLayout::compute(in, job.caps(), placement);
        const QString family = job.fontBox->isChecked() ? job.chosenFont : QStringLiteral("Courier New");
        // The copies are pages of the one job.
        for (int copy = 0; copy < copies; ++copy) {
            // The job already opens on its first page, so three copies ask for two new pages.
            if (copy > 0 && !device->newPage())
                throw QuillaneError(QStringLiteral("L'imprimante a refusé une nouvelle page."));
            QPainter &canvas = *device->canvas();
            for (Logo k : {Top, Bottom})
                if (!layout.logo[k].isEmpty())
                    canvas.drawImage(layout.logo[k], pictures[k]);
            canvas.setFont(WindowsFonts::font(family, 12, true));
            canvas.setPen(Qt::black);
            canvas.setBrush(Qt::NoBrush);
            // The huge rectangle keeps a long line from being wrapped or cut; its top left corner
            // alone sets the place.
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
    // Ending the job stands outside the try block: a failure here is told in a dialog and returned
    // as false, not thrown.
    const bool ended = device->endJob(&error);
    job.lines[0]->setFocus();
    if (!ended) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), error);
        return false;
    }
    return true;
}
