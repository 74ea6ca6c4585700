#pragma once

class TMainFormQL;

// Connects the main window's items of the online services and the console.
void connectSupervisionCommands(TMainFormQL &w);
