#include "NimbaloApp/timeline/FilmstripTiles.h"

#include <algorithm>
#include <cmath>

namespace nimbalo::filmstrip {

double aspect(int frames, double pixelWidth, double pixelHeight) {
    return frames > 0 ? pixelWidth / std::fmax(pixelHeight, 1) : kEmptyAspect;
}

double tileWidth(double height, double a) { return std::fmax(std::fmax(height * a, std::fmin(height * 1.1, 80)), 12); }

std::vector<Tile> tiles(double width, double height, double a, int frames) {
    std::vector<Tile> out;
    const double w = tileWidth(height, a);
    const double count = std::ceil(width / (w + kGap));
    if (!(count >= 1)) return out;
    for (int i = 0; i < int(count); ++i) {
        const double x = i * (w + kGap);
        int k = -1;
        if (frames > 0) {
            const double at = std::floor((x + w / 2) / std::fmax(width, 1) * frames);
            k = int(std::clamp(at, 0.0, double(frames - 1)));
        }
        out.push_back({x, w, k});
    }
    return out;
}

}  // namespace nimbalo::filmstrip
