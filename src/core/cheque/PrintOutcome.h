#pragma once

#include "platform/PrinterDevice.h"

#include <QString>

// What became of a cheque sent to the printer. Printed: it counts (journal entry, next number,
// printed count, the series going on). Not printed: nothing of it counts, for the reason given.
// Unknown: the printing system cannot say whether its paper was used; only the user can, and the
// cheque counts on their word alone.
class PrintOutcome
{
public:
    enum class Kind { Printed, NotPrinted, Unknown };

    // A notice, when not empty, is told to the user about a cheque that printed.
    static PrintOutcome printed(const QString &notice = QString());
    static PrintOutcome notPrinted(const QString &reason);
    static PrintOutcome unknown(const QString &reason);
    static PrintOutcome of(const PrinterDevice::JobEnd &end);

    Kind kind() const { return m_kind; }
    QString reason() const { return m_reason; }
    bool counts() const { return m_kind == Kind::Printed; }

    // The question an unknown outcome puts to the user, quoting the cheque's number; what "no"
    // means depends on whether the job may still print.
    QString question(const QString &chequeNumber, bool mayStillPrint = false) const;
    // The user's word on an unknown outcome: whether the cheque came out of the printer.
    PrintOutcome answered(bool cameOut) const;

private:
    PrintOutcome(Kind kind, const QString &reason) : m_kind(kind), m_reason(reason) {}

    Kind m_kind;
    QString m_reason;
};
