#pragma once
// The window's director planning on the workers, through a renderer of its
// own set up as the export draws the project. For windows over the real
// preview; without it the director plans through the preview on the
// interface thread.
namespace nimbalo {

class Features;

void planDirectorOnWorkers(Features& features);

}  // namespace nimbalo
