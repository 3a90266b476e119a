#pragma once
// The rules of the background block of the canvas page, over the window's
// model: which kind and which tile each grid shows, which of the scene's
// edits a click, a drop or a switch makes, and what a hovered tile previews.
// The block's widgets only bind to these; nothing here records an undo step
// (the model does, after its quiet time) but "Edit as Gradient".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/scene/SceneTables.h"
#include "OstrelBindings/Style.h"

namespace nimbalo {

class AppModel;
struct Features;
class Wallpapers;

class BackgroundBlock {
public:
    BackgroundBlock(AppModel& model, Features& features, Wallpapers& wallpapers);

    AppModel& model() const { return model_; }
    Wallpapers& wallpapers() const { return wallpapers_; }

    // The kind segments. Choosing the kind already shown changes nothing.
    BackgroundKind kind() const;
    void setKind(BackgroundKind kind);

    // The media tiles: "blur", "image", "video", "wp:" and a wallpaper's
    // name, or "" for none.
    std::string media() const;
    void chooseMedia(const std::string& value);
    void previewMedia(const std::optional<std::string>& value);
    // The background picture when it is the user's own, not a wallpaper.
    std::optional<std::filesystem::path> customImage() const;
    // A dropped file: a picture or a movie is taken, anything else refused.
    bool drop(const std::filesystem::path& file);

    // The colour panel's swatch close to colour 1, if any.
    std::optional<std::string> solid() const;
    void chooseSolid(const std::string& name);
    void previewSolid(const std::optional<std::string>& name);

    // The gradient tiles: "video", a preset's name, or "custom" for none.
    std::string gradient() const;
    void chooseGradient(const std::string& value);
    void previewGradient(const std::optional<std::string>& value);
    void swapColours();
    void editAsGradient();
    // Exactly two picked colours make the "From Video" art and "Edit as Gradient".
    bool paletteIsPair() const;

    // The pattern switch: on writes the first pattern, never the last one.
    bool patternOn() const;
    void setPatternOn(bool on);
    void previewPattern(const std::optional<ostrel::BackgroundPattern>& pattern);

    // A background made of colours rather than media.
    bool colours() const;
    std::vector<ostrel::BackgroundMotion> motionTiles() const;
    bool motionOn() const;
    void setMotionOn(bool on);
    void previewMotion(const std::optional<ostrel::BackgroundMotion>& motion);

    bool blendOn() const;
    void setBlendOn(bool on);
    void previewBlend(const std::optional<ostrel::BackgroundBlend>& blend);

    // Which follow-on sections the block shows.
    bool showsPattern() const;
    bool showsBlend() const;
    bool showsMotion() const;

private:
    AppModel& model_;
    Features& features_;
    Wallpapers& wallpapers_;

    void previewStyle(const std::optional<ostrel::Style>& style, const std::string& name);
};

}  // namespace nimbalo
