#pragma once

#include "values/BankFormat.h"

#include <QString>

// Which journal a cheque goes to, as the main window's controls say at the moment of writing.
struct JournalSelection {
    const BankFormat *format = nullptr; // the checked format item; none while BqDefaut is checked
    QString displayName;                // caption of lblBqChoisie
    int account = 0;                    // digit of the checked RbRBCpt1..RbRBCpt9; 0 when none is
    bool journalUnique = false;         // cbJournalUnique
};
