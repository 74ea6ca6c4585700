#pragma once

#include "cheque/PrintOutcome.h"

#include <QString>

#include <functional>

class PrinterDevice;

// The one place that decides whether a cheque sent to the printer counts. It ends the job
// running on the device and gives the outcome; where the printing system cannot say whether the
// paper was used, the user is asked whether cheque n° X came out of the printer, and their word
// decides. The cheque's number stays taken until then, so no other cheque gets it.
class ChequeRun
{
public:
    // Puts the question to the user: true when they answer that the cheque came out.
    using Ask = std::function<bool(const QString &question)>;

    ChequeRun(PrinterDevice &device, const QString &chequeNumber, Ask ask);

    PrintOutcome finish();

private:
    PrinterDevice &m_device;
    QString m_number;
    Ask m_ask;
};
