#pragma once

#include <QtGlobal>

// The peak of this process's resident memory, from /proc: what a step really took, where the
// address space says nothing (reserved is not used).

// Starts the peak afresh at the present size; false when the system does not allow it.
bool resetResidentPeak();
// The peak since the last reset, in kB; -1 when it cannot be read.
qint64 residentPeakKb();
