// The heap of a short job: opening a project builds hundreds of thousands of small values,
// and each 4 KiB page the heap takes costs a page fault, dear under a hypervisor.
#pragma once

namespace qv4z {

// Grows the heap once by some 1 GiB of address space, asks the kernel to back it with 2 MiB
// pages (where it gives them only on request), and keeps it: freed memory stays in the process for
// the next allocations instead of going back to the system and being faulted in again, and blocks
// of up to 32 MiB come from the heap too. Only untouched address space is taken; a kernel or
// allocator without these leaves the heap as it was. For short command-line jobs, called at the
// start of main before any thread starts; not for a long-lived window program, whose heap would
// never shrink.
void prepararMontonProceso();

}  // namespace qv4z
