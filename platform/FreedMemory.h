#pragma once

// Freed memory handed back to the system. The C library keeps what is freed
// for reuse, whole full-screen frames included once a few have been freed:
// without this, a window that showed one still of a 4K screen would hold on to
// two such frames for the rest of the day.

// Every thread allocates from one pool, so that what a worker thread made (a
// copy of the screen) can be handed back too: the C library hands back only
// the main pool whole. Called first in main, before any thread starts.
void AllocateFromOnePool();

// Hands back what is free now.
void ReturnFreedMemory();
