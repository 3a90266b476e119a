#pragma once
// The software renderer splits each pass among its threads, one a core by
// default, and a pass ends when its last thread does. On a crowded machine a
// thread that gave up its core waits a scheduler slice (3-5 ms) to get it
// back, at every pass; with four a core the others take up its tiles
// meanwhile. On an idle machine the extra threads cost nothing.
namespace ostrel {

// Threads for `cores` cores: four a core, at most the renderer's 32.
int softwareRasterThreads(int cores);

// Sets the software renderer's thread count for the process from its own
// cores, unless the user has set one; called before any thread starts.
void spreadSoftwareRaster();

}  // namespace ostrel
