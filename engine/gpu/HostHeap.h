#pragma once
// The process heap as a software GPU uses it.

namespace engine::gpu {

// Keeps freed memory in the process instead of handing it back to the
// system after every frame: a software renderer frees and takes back
// hundreds of megabytes of binning memory a frame, and each return costs
// thousands of page faults the next frame. Process-wide; applied once, before
// the first GPU instance opens.
void keep_heap_for_frames();

// Hands what the heap kept back to the system: a device that closes leaves up
// to the trim threshold free in each thread's arena, and an editor that has
// run a few exports would hold gigabytes it no longer uses. The trim runs on
// a thread of its own, one at a time: with a large heap it takes hundreds of
// milliseconds, and a renderer is often let go on the interface thread.
void return_kept_heap();

}  // namespace engine::gpu
