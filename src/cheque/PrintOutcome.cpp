/*
 * Turns what the printer device reports about the paper into printed, not printed or unknown, with
 * a text to show. An unknown outcome leads to question(), and answered() returns a settled outcome
 * made from the user's reply.
 */
#include "cheque/PrintOutcome.h"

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
        break;
    }
    return notPrinted(end.said);
}

QString PrintOutcome::question(const QString &chequeNumber) const
{
    // arg() applies to the literal alone, so a %1 inside m_reason stays as it is.
    return m_reason + QStringLiteral("\r\n\r\nLe chèque n° %1 est-il sorti de l'imprimante ?\r\n\r\n"
                                     "Oui : il est compté comme imprimé ; il est inscrit au journal et son numéro "
                                     "avance.\r\n"
                                     "Non : il n'est pas compté ; il n'est pas inscrit au journal et son numéro ne "
                                     "change pas.")
                          .arg(chequeNumber);
}

PrintOutcome PrintOutcome::answered(bool cameOut) const
{
    // A settled outcome ignores the reply. For Unknown, yes drops the reason, and no keeps it in
    // front of the added sentence.
    if (m_kind != Kind::Unknown)
        return *this;
    if (cameOut)
        return printed();
    return notPrinted(m_reason + QStringLiteral("\r\n\r\nVous avez indiqué que ce chèque n'est pas sorti de "
                                                "l'imprimante."));
}
