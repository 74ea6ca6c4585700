#pragma once

class TMainFormQL;

// Shows the tip of the day when the main window has been shown.
void TipOfDayExecute(TMainFormQL &w);
