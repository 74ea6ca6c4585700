#pragma once

// How the journal takes a printed cheque, as the printing settings say at the moment of writing.
struct JournalSwitches {
    bool on = false;       // LedU visible: an entry is written only then
    bool inverted = false; // cbInversEcritures: the new entry goes first in the file
    bool single = false;   // cbJournalUnique: one journal for every format and account
};
