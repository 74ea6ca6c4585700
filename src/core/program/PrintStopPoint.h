#pragma once

// Named points of the program's work (a print, a file write) where the crash tests stop the
// program to kill it there. A point is one call: reached("name"). The program built for the tests
// installs what a point does; in the user's program nothing is installed and a point does nothing.
namespace PrintStopPoint {

// The print routine's points: "numbered" (the cheque's number is stored as used, the job not
// started), "printed" (the cheque's file or job is handed over), "journaled" (its journal entry
// is written), "done" (the number on the panel has advanced) and "failed" (the job has failed and
// its number is given back, before the user is told).
void reached(const char *point);

using Handler = void (*)(const char *point);
void install(Handler handler);

} // namespace PrintStopPoint
