/*
 * Builds the outcome of a print and settles the uncertain one. The end reported by the printer
 * goes through of; if that gives Unknown, question supplies the text for the user and answered
 * turns the reply into Printed or NotPrinted. Outcomes are not modified: answered returns another
 * one.
 */
#include "core/cheque/PrintOutcome.h"

PrintOutcome PrintOutcome::printed(const QString &notice)
{
    return PrintOutcome(Kind::Printed, notice);
}

PrintOutcome PrintOutcome::notPrinted(const QString &reason)
{
    return PrintOutcome(Kind::NotPrinted, reason);
}

PrintOutcome PrintOutcome::unknown(const QString &reason)
{
    return PrintOutcome(Kind::Unknown, reason);
}

PrintOutcome PrintOutcome::of(const PrinterDevice::JobEnd &end)
{
    switch (end.paper) {
    case PrinterDevice::JobEnd::Paper::Printed:
        return printed(end.said);
    case PrinterDevice::JobEnd::Paper::Unknown:
        return unknown(end.said);
    case PrinterDevice::JobEnd::Paper::NotPrinted:
        // The return below also takes a value outside the enumerators, so an unexpected end does
        // not count as printed.
        break;
    }
    return notPrinted(end.said);
}

QString PrintOutcome::question(const QString &chequeNumber, bool mayStillPrint) const
{
    // arg works on the literal alone, before the + joins it to m_reason, so a "%1" inside the
    // reason stays as it is.
    QString text = m_reason + QStringLiteral("\r\n\r\nLe chèque n° %1 est-il sorti de l'imprimante ?\r\n\r\n"
                                             "Oui : il est compté comme imprimé ; il est inscrit au journal et son "
                                             "numéro avance.\r\n")
                                  .arg(chequeNumber);
    // While the job may still print, "no" only says "not yet": the number waits for the job.
    if (mayStillPrint)
        return text + QStringLiteral("Non : il n'est pas inscrit au journal ; son travail d'impression pouvant encore "
                                     "s'imprimer, son numéro lui reste réservé jusqu'à ce que le système "
                                     "d'impression dise ce qu'il est devenu.");
    return text + QStringLiteral("Non : il n'est pas compté ; il n'est pas inscrit au journal et son numéro ne "
                                 "change pas.");
}

PrintOutcome PrintOutcome::answered(bool cameOut) const
{
    if (m_kind != Kind::Unknown)
        return *this;
    // A yes drops the reason, leaving no notice; a no keeps it and adds the user's statement.
    if (cameOut)
        return printed();
    return notPrinted(m_reason + QStringLiteral("\r\n\r\nVous avez indiqué que ce chèque n'est pas sorti de "
                                                "l'imprimante."));
}
