#pragma once

class TMainFormQL;

// Disables the reset buttons whose settings hold their default values: once at start-up for the
// format layouts, the print offsets and the currency settings; at each showing of the upper-stub
// tab for the stub's two buttons. Only ever disables.
void FactoryValuesCheck(TMainFormQL &w);
void FactoryValuesCheckSoucheSup(TMainFormQL &w);
