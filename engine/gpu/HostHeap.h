#pragma once
// The process heap as a software GPU uses it.

namespace engine::gpu {

// Keeps freed memory in the process instead of handing it back to the
// system after every frame: a software renderer frees and takes back
// hundreds of megabytes of binning memory a frame, and each return costs
// thousands of page faults the next frame. Process-wide; applied once, before
// the first GPU instance opens.
void keep_heap_for_frames();

}  // namespace engine::gpu
