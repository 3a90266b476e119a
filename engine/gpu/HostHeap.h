#pragma once
// The process heap as a software GPU uses it.

namespace engine::gpu {

// Keeps freed memory in the process instead of handing it back to the
// system after every frame: a software renderer frees and takes back
// hundreds of megabytes of binning memory a frame, and each return costs
// thousands of page faults the next frame. Process-wide; applied once, before
// the first GPU instance opens, unless the shared device's engines asked
// otherwise.
void keep_heap_for_frames();

// The heap as the engines in use want it. Engines on the shared device (an
// editor's windows) draw small frames and stand still for long: freed memory
// goes back as it is freed, except while an engine with a device of its own
// (an export's, a still's) draws, whose large frames keep it.
void shared_engine_opened();
void own_engine_opened();
void own_engine_closed();
bool heap_kept_for_frames();

// Hands what the heap kept back to the system: a device that closes leaves up
// to the trim threshold free in each thread's arena, and an editor that has
// run a few exports would hold gigabytes it no longer uses. The trim runs on
// a thread of its own, one at a time: with a large heap it takes hundreds of
// milliseconds, and a renderer is often let go on the interface thread.
void return_kept_heap();

}  // namespace engine::gpu
