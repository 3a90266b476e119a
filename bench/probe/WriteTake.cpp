// Writes the phone recording bench/window_outside.sh opens: 590x1280 at
// 30 frames a second, 20 seconds of a gradient that moves every frame.
#include <cstdio>
#include <string>

#include "BenchMovie.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: window_take_writer FILE.mp4\n");
        return 2;
    }
    const std::string error = bench_movie::writeMovie(argv[1], {590, 1280, 30, 600, {}});
    if (!error.empty()) {
        std::fprintf(stderr, "The recording could not be written: %s.\n", error.c_str());
        return 1;
    }
    return 0;
}
