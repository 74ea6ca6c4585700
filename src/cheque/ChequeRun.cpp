/*
 * Ends the device's job and returns a Printed or NotPrinted report as it stands; m_ask runs only
 * for Unknown and must then be callable.
 */
#include "cheque/ChequeRun.h"

#include "platform/PrinterDevice.h"

ChequeRun::ChequeRun(PrinterDevice &device, const QString &chequeNumber, Ask ask)
    : m_device(device), m_number(chequeNumber), m_ask(std::move(ask))
{
}

PrintOutcome ChequeRun::finish()
{
    const PrintOutcome outcome = PrintOutcome::of(m_device.endJobFollowed());
    if (outcome.kind() != PrintOutcome::Kind::Unknown)
        return outcome;
    return outcome.answered(m_ask(outcome.question(m_number)));
}
