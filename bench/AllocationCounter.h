// Counts the bytes that operator new hands out, to measure the peak memory of a pass.
#ifndef VELMORIC_BENCH_ALLOCATIONCOUNTER_H
#define VELMORIC_BENCH_ALLOCATIONCOUNTER_H

#include <cstddef>

namespace Velmoric {

// Bytes allocated and not yet freed, through this program's operator new, which the loaded
// plug-in library and the libraries it uses call too.
size_t AllocatedBytes() noexcept;

// The highest AllocatedBytes() since the last ResetPeak().
size_t PeakAllocatedBytes() noexcept;
void ResetPeak() noexcept;

}  // namespace Velmoric

#endif
