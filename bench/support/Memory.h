#pragma once

// The process's resident memory as the kernel counts it.

namespace bench {

// VmHWM, the peak resident size so far, in MiB.
double PeakResidentMiB();
// VmRSS, the resident size now, in MiB.
double ResidentMiB();
// Starts the peak over from the present resident size, so that the next PeakResidentMiB() tells
// the peak of what follows alone.
void ResetPeakResident();

} // namespace bench
