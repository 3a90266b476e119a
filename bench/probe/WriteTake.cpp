// Writes the phone recording bench/window_outside.sh opens: 590x1280 at
// 30 frames a second, 20 seconds of a gradient that moves every frame; or
// another size, rate and number of frames (bench/window_memory.py).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchMovie.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "Usage: window_take_writer FILE.mp4 [WIDTH HEIGHT FPS FRAMES]\n");
        return 2;
    }
    bench_movie::MovieShape shape{590, 1280, 30, 600, {}};
    if (argc == 6) shape = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), {}};
    const std::string error = bench_movie::writeMovie(argv[1], shape);
    if (!error.empty()) {
        std::fprintf(stderr, "The recording could not be written: %s.\n", error.c_str());
        return 1;
    }
    return 0;
}
