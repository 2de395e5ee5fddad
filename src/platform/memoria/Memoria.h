#pragma once
// Memory the program has freed goes back to the system only when the allocator is asked to
// give it back: after a large report is closed, the menu would otherwise keep its size.

namespace Memoria {

// Returns the free memory of the process's heap to the system, where the C library allows it.
void RestituisciLibera();

// The process's resident memory in bytes, or -1 where it cannot be read.
long long Residente();

} // namespace Memoria
