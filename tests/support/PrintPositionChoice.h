#pragma once

class TMainFormQL;

// Chooses a print position as the user does: the position dialog opened by its toolbar button,
// the position's radio clicked, then Esc, which applies the choice. The prompt that tells the
// change must be expected by the caller.
void choosePrintPosition(TMainFormQL *w, const char *radio);
