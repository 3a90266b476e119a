#pragma once
// The window's director planning on the workers, each run through a
// renderer of its own set up as the export draws the project. For windows
// over the real preview; without it the director asks the preview on the
// interface thread.
namespace nimbalo {

class Features;

void planOnWorkers(Features& features);

}  // namespace nimbalo
