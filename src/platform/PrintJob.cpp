/*
 * Runs begin, draw and end in that order, with tell turning a refused begin or end into a box or
 * an exception. Under Told::Thrown, such a refusal never comes back as false.
 */
#include "platform/PrintJob.h"

#include "platform/PrinterDevice.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"

namespace {
void tell(PrintJob::Told told, const QString &error)
{
    if (told == PrintJob::Told::Thrown)
        throw QuillaneError(error);
    if (told == PrintJob::Told::CueAndBox)
        SoundCues::JoueSon004();
    Prompter::instance()->error(QString(), error);
}
} // namespace

bool PrintJob::run(PrinterDevice &printer, const QString &documentName, Told told, const std::function<void()> &draw)
{
    QString error;
    if (!printer.beginJob(documentName, &error)) {
        tell(told, error);
        return false;
    }
    try {
        draw();
    } catch (...) {
        printer.abortJob();
        throw;
    }
    // Outside the try, so a QuillaneError from tell does not lead to abortJob.
    if (!printer.endJob(&error)) {
        tell(told, error);
        return false;
    }
    return true;
}
