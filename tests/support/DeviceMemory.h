#pragma once
// The software renderer's device memory this process holds, read from outside the GPU layer.
#include <fstream>
#include <sstream>
#include <string>

namespace device_memory {

// Its memory objects are shared mappings named so; resident MB (0 on another GPU).
inline double resident_mb() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool in_device = false;
    double kb = 0;
    while (std::getline(smaps, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.find('-') != std::string::npos && first.back() != ':') {
            in_device = line.find("/memfd:allocation") != std::string::npos;
        } else if (in_device && first == "Rss:") {
            double v = 0;
            words >> v;
            kb += v;
        }
    }
    return kb / 1024.0;
}

}  // namespace device_memory
