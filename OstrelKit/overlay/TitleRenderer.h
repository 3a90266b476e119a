#pragma once
// Titles and intro/outro cards drawn into overlay pictures and handed to the
// engine as overlay layers. Pictures are 8-bit RGBA, premultiplied, sRGB, top
// row first, and pixels nothing covers are zero. Stateless: every call lays
// out and draws anew and may run on any thread (text needs a QGuiApplication;
// without one no text picture is made).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/overlay/TextPicture.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/CardTiming.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TitleMeasure.h"

class QFont;
class QImage;

namespace ostrel {

namespace TitleRenderer {

// The measure of one title, pixels of the output frame.
struct Metrics {
    double px = 0;        // font size
    double kern = 0;      // extra advance after each character
    double textW = 0;     // laid-out text, rounded up
    double textH = 0;
    double padX = 0;      // text to the edge of the background box
    double padY = 0;
    double margin = 0;    // room around the box for the shadow and outline
    double width() const { return textW + 2 * (padX + margin); }
    double height() const { return textH + 2 * (padY + margin); }
    bool operator==(const Metrics&) const = default;
};

// A widest text that never breaks a line.
inline constexpr double unlimitedWidth = 1e6;

// The font of a family name at `size` pixels; names the system lacks fall back
// through the alias table.
QFont font(const std::string& family, double size, TitleWeight weight, bool italic = false);
// The families offered by the font picker, in order.
const std::vector<std::string>& fontChoices();

Metrics metrics(const Title& title, double shortSide, double maxWidth);
// The title picture with its box, its text or both; none when its size is not
// finite or reaches the limit (6 x the short side, 256 to 16384 pixels).
std::optional<Picture> picture(const Title& title, double shortSide, double maxWidth, bool drawBox = true,
                               bool drawText = true);
// Width and height as fractions of the frame: the box without its margin.
Size box(const Title& title, Size frame, std::optional<double> maxWidth);
// Letter cells of a text picture of `pictureSize` pixels; they tile it.
std::vector<OverlayPiece> pieces(const Title& title, double shortSide, double maxWidth, Size pictureSize);

std::vector<OverlayLayer> titleLayers(const std::vector<Title>& titles, Size frame, double lead);
// One text at an explicit place and time: its layer, or a box layer and a text
// layer with pieces for a piece animation on a background.
std::vector<OverlayLayer> textLayers(const Title& title, Size frame, float x, float y, double start, double end,
                                     TextAnim animIn, TextAnim animOut, double durIn, double durOut,
                                     LayerDepth depth, std::optional<double> maxWidth, double opacity);

// Opaque vertical blend of two colours, mixed in linear light; nothing for a
// size outside 1...TextPicture::maxSide a side or past TextPicture::maxBytes.
std::vector<uint8_t> gradientPicture(int width, int height, Rgb top, Rgb bottom);
// A green disc with a white check mark.
std::optional<Picture> tickPicture(int side);
// Whether an image has see-through corners (false without alpha).
bool hasClearCorners(const QImage& image);

// A picture title: the image file at the title's size against the short side.
struct Drawn {
    Picture picture;
    float size = 0;  // layer height as a fraction of the frame's
};
std::optional<Drawn> picturePixels(const Title& title, const std::filesystem::path& file, Size frame);
std::optional<double> pictureAspect(const std::filesystem::path& file);

// ---- cards
using Leave = std::pair<TextAnim, double>;

// A logo file drawn `side` pixels high with a clear margin of side / 6; app
// icons on a white rounded square with a shadow. None for side <= 8 or a file
// that cannot be decoded.
std::optional<Picture> logoPicture(const std::filesystem::path& file, int side);

std::vector<OverlayLayer> card(const CardSettings& cards, CardKind kind, const CardColors& colors, Size frame,
                               double start, double end, bool entering, float deviceSide);
std::vector<OverlayLayer> cardLayout(const CardSettings& cards, CardKind kind, const CardColors& colors, Size frame,
                                     double start, double end, bool entering);
// Every title and card layer of a video.
std::vector<OverlayLayer> layers(const std::vector<Title>& titles, const CardSettings& cards, Size frame,
                                 const CardTiming& timing, const std::optional<CardColors>& palette);

std::vector<OverlayLayer> statContent(const CardSettings& cards, Rgb ink, Size frame, double start, double end,
                                      Leave leave);
std::vector<OverlayLayer> featureContent(const CardSettings& cards, CardKind kind, Rgb ink, Size frame, double start,
                                         double end, Leave leave);
std::vector<OverlayLayer> endContent(const CardSettings& cards, CardKind kind, Rgb ink, bool dark, Size frame,
                                     double start, double end, Leave leave);

// The size factor of card texts: 1.2 in a tall frame, times textScale held to 0.7...1.6.
double cardTextFactor(const CardSettings& cards, Size frame);
// A card text: the title defaults with the card's font, no shadow and `ink`.
Title cardText(const CardSettings& cards, const std::string& text, double size, Rgb ink,
               TitleWeight weight = TitleWeight::bold);

}  // namespace TitleRenderer

// The timeline's measure answered by the renderer.
class RendererMeasure : public TitleMeasure {
public:
    Size box(const Title& title, Size frame, std::optional<double> maxWidth) const override;
    std::vector<OverlayLayer> card(const CardSettings& cards, CardKind kind, const CardColors& colors, Size frame,
                                   double start, double end, bool entering, float deviceSide) const override;
};

}  // namespace ostrel
