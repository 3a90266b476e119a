#pragma once
// The thumbnail band's tiles: how wide a tile is for the thumbnails' aspect
// and the band's height, how many fill the band, and which thumbnail each
// shows (the one at the place of its centre). A redraw costs one picture
// per tile, whatever the number of thumbnails.
#include <vector>

namespace nimbalo::filmstrip {

constexpr double kEmptyAspect = 0.46;  // width over height with no thumbnails
constexpr double kGap = 1;

struct Tile {
    double x = 0;
    double width = 0;
    int frame = -1;  // the thumbnail shown; -1: an empty tile
    bool operator==(const Tile&) const = default;
};

// A thumbnail's aspect from its pixel size; 0.46 when there is none.
double aspect(int frames, double pixelWidth, double pixelHeight);
// max(height × aspect, min(height × 1.1, 80), 12).
double tileWidth(double height, double aspect);
// The tiles of a band `width` wide holding `frames` thumbnails.
std::vector<Tile> tiles(double width, double height, double aspect, int frames);

}  // namespace nimbalo::filmstrip
