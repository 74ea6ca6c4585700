#pragma once

class TMainFormQL;

// For the crash tests, which run the program as a process and kill it at a chosen point of a
// print. With QUILLANE_PRINT_STOP_AT set to the name of a point, the program presses its print
// button once its main window has been painted, and stops itself (SIGSTOP) on reaching that
// point, for the test to kill it there. Without the variable, as for every user, nothing happens.
namespace PrintStopPoint {

// Called by the print routine at each of its points: "numbered" (the cheque's number is stored
// as used, the job not started), "printed" (the cheque's file or job is handed over), "journaled"
// (its journal entry is written), "done" (the number on the panel has advanced) and "failed"
// (the job has failed and its number is given back, before the user is told).
void reached(const char *point);

// Whether the variable names a point of the print: the program body then runs pressPrint after
// the first paint.
bool armed();
// With the variable set to "write:<file name>", the program stops inside its atomic write of that
// file, the new bytes in the temporary file, the old file not yet replaced. Called at start.
void watchWrites();
// What the user does to print the cheque on the face: "Valider", then the print button.
void pressPrint(TMainFormQL &main);

} // namespace PrintStopPoint
