#pragma once

namespace LargeBuffers {

// Buffers of a megabyte and more (a file read whole, the text of a save) are taken from the
// system and handed back to it when freed. Left to itself, glibc raises that limit to the size
// of the first such buffer freed, and from then on every save of a large store leaves its tens
// of megabytes in the heap. Called once, at the start of a program that saves large files.
void returnToTheSystem();

} // namespace LargeBuffers
