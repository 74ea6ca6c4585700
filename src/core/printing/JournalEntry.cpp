/*
 * Ties a printed cheque to its journal: the cheque and switches give the selection that names the
 * file, JournalSchema lays out the block, and bytes encodes exactly what text returns.
 */
#include "core/printing/JournalEntry.h"

#include "core/cheque/JournalSchema.h"
#include "platform/Cp1252.h"

JournalSelection JournalEntry::selectionOf(const ChequeDraft &cheque, const JournalSwitches &switches)
{
    return {cheque.format, cheque.formatName, cheque.account, switches.single};
}

QString JournalEntry::accountLineStart(int account, const QString &displayName)
{
    return JournalSchema::accountLineStart(JournalSchema::GetTagCompteJournal(account), displayName);
}

QString JournalEntry::text() const
{
    return JournalSchema::write(cheque, writtenAt);
}

QByteArray JournalEntry::bytes() const
{
    return Cp1252::encode(text());
}
