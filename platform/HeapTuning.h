#pragma once

// Asks the C library to grow the heap in large steps backed by transparent huge pages, where
// the system allows it. Loading a 100,000-task store touches some 70 MB of fresh memory; in
// 4 KB pages that is 30,000 page faults, a third of the load time.
void tuneHeapForLargeTables();
