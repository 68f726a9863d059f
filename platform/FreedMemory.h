#pragma once

// Hands the heap's free pages back to the system once a large collection has
// been read or imported: the millions of small strings freed on the way stay
// resident otherwise, as the allocator returns only the top of its heap.
// Costs a walk over the heap, so it is asked for only after large work.
void ReturnFreedMemory();
