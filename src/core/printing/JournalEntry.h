#pragma once

#include "core/cheque/ChequeDraft.h"
#include "values/JournalSelection.h"
#include "values/JournalSwitches.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One printed cheque as the journal records it: the cheque as it printed, how the journal took it
// and the moment of writing. JournalSchema draws every line from these; JournalFile writes it.
struct JournalEntry {
    ChequeDraft cheque;
    JournalSwitches switches;
    QDateTime writtenAt; // the moment of writing (line 1) and its week (line 2)

    // The journal it goes to.
    JournalSelection selection() const { return selectionOf(cheque, switches); }
    static JournalSelection selectionOf(const ChequeDraft &cheque, const JournalSwitches &switches);

    // The block, every line ended by CR LF, three empty lines last.
    QString text() const;
    // The block in Windows-1252.
    QByteArray bytes() const;

    // How the account line of an entry starts, up to the account number; the readers find an
    // account's entries by it.
    static QString accountLineStart(int account, const QString &displayName);
};
