#pragma once

#include <QString>

#include <functional>

class PrinterDevice;

// The frame of a print job other than a cheque's (a test page, a listing, a template): begins the
// job, draws it, drops it when the drawing fails (the failure goes on to the caller) and ends it.
// A job that cannot begin or end is told in the window's own way, with the printer's message.
class PrintJob
{
public:
    enum class Told {
        Box,       // an error box through the prompter
        CueAndBox, // the error cue, then the box
        Thrown,    // a QuillaneError, which the handler's guard shows in the default error box
    };

    // True when the job was drawn and handed over.
    static bool run(PrinterDevice &printer, const QString &documentName, Told told, const std::function<void()> &draw);
};
