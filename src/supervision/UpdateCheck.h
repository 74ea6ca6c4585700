#pragma once

class TMainFormQL;

// Checks whether a newer version is published and tells the user.
void VerifMisesAJourClick(TMainFormQL &w);
