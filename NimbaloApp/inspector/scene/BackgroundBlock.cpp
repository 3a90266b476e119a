#include "NimbaloApp/inspector/scene/BackgroundBlock.h"

#include <algorithm>

#include "NimbaloApp/documents/Wallpapers.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Look.h"
#include "OstrelKit/platform/FileTypes.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

namespace {

using Mode = ostrel::BackgroundMode;
using Choice = ostrel::BackgroundChoice;

bool isMedia(Mode m) { return m == Mode::image || m == Mode::video || m == Mode::blur; }

ModelColor modelColour(const ostrel::Rgb& c) { return ModelColor{c.r, c.g, c.b, 1}; }

const SceneTables::NamedColour* solidNamed(const std::string& name) {
    for (const auto& row : SceneTables::solids())
        if (row.name == name) return &row;
    return nullptr;
}

const SceneTables::GradientPreset* presetNamed(const std::string& name) {
    for (const auto& row : SceneTables::gradients())
        if (row.name == name) return &row;
    return nullptr;
}

constexpr std::string_view kWallpaper = "wp:";

std::optional<std::string> wallpaperOf(const std::string& value) {
    if (value.size() <= kWallpaper.size() || value.compare(0, kWallpaper.size(), kWallpaper) != 0)
        return std::nullopt;
    return value.substr(kWallpaper.size());
}

}  // namespace

BackgroundBlock::BackgroundBlock(AppModel& model, Features& features, Wallpapers& wallpapers)
    : model_(model), features_(features), wallpapers_(wallpapers) {}

void BackgroundBlock::previewStyle(const std::optional<ostrel::Style>& style, const std::string& name) {
    if (style) features_.hover.previewStyle(style, name);
    else features_.hover.previewStyle(std::nullopt, std::nullopt);
}

BackgroundKind BackgroundBlock::kind() const {
    switch (model_.backgroundMode()) {
    case Mode::auto_:
    case Mode::gradient: return BackgroundKind::gradient;
    case Mode::solid: return BackgroundKind::colour;
    case Mode::transparent: return BackgroundKind::clear;
    default: return BackgroundKind::media;
    }
}

void BackgroundBlock::setKind(BackgroundKind kind) {
    if (kind == this->kind()) return;
    switch (kind) {
    case BackgroundKind::media: SceneEdits::setBackgroundMode(model_, Mode::blur); return;
    case BackgroundKind::colour: SceneEdits::setBackgroundMode(model_, Mode::solid); return;
    case BackgroundKind::gradient:
        SceneEdits::setBackgroundMode(model_, paletteIsPair() ? Mode::auto_ : Mode::gradient);
        return;
    case BackgroundKind::clear: SceneEdits::setBackgroundMode(model_, Mode::transparent); return;
    }
}

std::optional<std::filesystem::path> BackgroundBlock::customImage() const {
    const auto& image = model_.backgroundImage();
    if (!image || wallpapers_.name(image)) return std::nullopt;
    return image;
}

std::string BackgroundBlock::media() const {
    switch (model_.backgroundMode()) {
    case Mode::image:
        if (const auto wallpaper = wallpapers_.name(model_.backgroundImage()))
            return std::string(kWallpaper) + *wallpaper;
        return "image";
    case Mode::blur: return "blur";
    case Mode::video: return "video";
    default: return "";
    }
}

void BackgroundBlock::chooseMedia(const std::string& value) {
    if (value == "blur") {
        SceneEdits::setBackgroundMode(model_, Mode::blur);
    } else if (value == "image") {
        if (customImage())
            SceneEdits::setBackgroundMode(model_, Mode::image);
        else features_.loading.chooseBackgroundImage();
    } else if (value == "video") {
        if (model_.backgroundVideo())
            SceneEdits::setBackgroundMode(model_, Mode::video);
        else features_.loading.chooseBackgroundVideo();
    } else if (const auto wallpaper = wallpaperOf(value)) {
        const auto file = wallpapers_.installed(*wallpaper);  // only a click copies it
        if (!file) return;
        SceneEdits::showBackgroundImage(model_, *file);
    }
}

void BackgroundBlock::previewMedia(const std::optional<std::string>& value) {
    HoverPreviews& hover = features_.hover;
    if (!value) {
        hover.previewBackground(std::nullopt, std::nullopt);
    } else if (*value == "blur") {
        hover.previewBackground(Choice{Choice::BlurredVideo{}}, "Blurred Video");
    } else if (*value == "image") {
        if (const auto image = customImage())
            hover.previewBackground(Choice{Choice::Image{*image}}, image->filename().string());
    } else if (*value == "video") {
        if (const auto& video = model_.backgroundVideo())
            hover.previewBackground(Choice{Choice::Video{*video}}, video->filename().string());
    } else if (value->size() >= kWallpaper.size()) {
        const std::string name = value->substr(kWallpaper.size());
        // The shipped copy: hovering never copies into the data folder.
        if (const auto file = wallpapers_.bundled(name)) hover.previewBackground(Choice{Choice::Image{*file}}, name);
    }
}

bool BackgroundBlock::drop(const std::filesystem::path& file) {
    if (ostrel::FileTypes::isPicture(file)) {
        SceneEdits::showBackgroundImage(model_, file);
        return true;
    }
    if (ostrel::FileTypes::isMovie(file)) {
        SceneEdits::showBackgroundVideo(model_, file);
        return true;
    }
    return false;
}

std::optional<std::string> BackgroundBlock::solid() const {
    const ostrel::Rgb c = rgb(model_.color1());
    for (const auto& row : SceneTables::solids())
        if (SceneTables::close(row.rgb, c)) return row.name;
    return std::nullopt;
}

void BackgroundBlock::chooseSolid(const std::string& name) {
    if (const auto* row = solidNamed(name)) SceneEdits::setSolidColour(model_, modelColour(row->rgb));
}

void BackgroundBlock::previewSolid(const std::optional<std::string>& name) {
    const auto* row = name ? solidNamed(*name) : nullptr;
    if (row) features_.hover.previewBackground(Choice{Choice::Solid{row->rgb}}, std::string(row->name));
    else features_.hover.previewBackground(std::nullopt, std::nullopt);
}

std::string BackgroundBlock::gradient() const {
    if (model_.backgroundMode() == Mode::auto_) return "video";
    const ostrel::Rgb top = rgb(model_.color1());
    const ostrel::Rgb bottom = rgb(model_.color2());
    for (const auto& row : SceneTables::gradients())
        if (SceneTables::close(row.top, top) && SceneTables::close(row.bottom, bottom)) return row.name;
    return "custom";
}

void BackgroundBlock::chooseGradient(const std::string& value) {
    if (value == "video") {
        SceneEdits::setBackgroundMode(model_, Mode::auto_);
    } else if (const auto* row = presetNamed(value)) {
        SceneEdits::showGradient(model_, modelColour(row->top), modelColour(row->bottom));
    }
}

void BackgroundBlock::previewGradient(const std::optional<std::string>& value) {
    HoverPreviews& hover = features_.hover;
    if (value && *value == "video") {
        hover.previewBackground(Choice{Choice::Auto{}}, "Colours From the Video");
    } else if (const auto* row = value ? presetNamed(*value) : nullptr) {
        hover.previewBackground(Choice{Choice::Gradient{row->top, row->bottom}}, std::string(row->name));
    } else {
        hover.previewBackground(std::nullopt, std::nullopt);
    }
}

void BackgroundBlock::swapColours() { SceneEdits::swapColours(model_); }

void BackgroundBlock::editAsGradient() { features_.pictures.usePaletteAsGradient(); }

bool BackgroundBlock::paletteIsPair() const { return model_.query().palette().size() == 2; }

bool BackgroundBlock::patternOn() const { return model_.style().pattern != ostrel::BackgroundPattern::none; }

void BackgroundBlock::setPatternOn(bool on) {
    SceneEdits::setPattern(model_, on ? SceneTables::patterns().front().pattern : ostrel::BackgroundPattern::none);
}

void BackgroundBlock::previewPattern(const std::optional<ostrel::BackgroundPattern>& pattern) {
    if (!pattern) return previewStyle(std::nullopt, {});
    ostrel::Style s = model_.style();
    s.pattern = *pattern;
    previewStyle(s, SceneTables::title(*pattern));
}

bool BackgroundBlock::colours() const {
    const Mode m = model_.backgroundMode();
    return m == Mode::auto_ || m == Mode::gradient || m == Mode::solid;
}

std::vector<ostrel::BackgroundMotion> BackgroundBlock::motionTiles() const {
    std::vector<ostrel::BackgroundMotion> out = SceneTables::choices();
    if (!colours()) std::erase_if(out, [](auto kind) { return !SceneTables::goesOverPictures(kind); });
    return out;
}

bool BackgroundBlock::motionOn() const { return model_.style().bgMotion != ostrel::BackgroundMotion::none; }

void BackgroundBlock::setMotionOn(bool on) {
    using M = ostrel::BackgroundMotion;
    const M kind = !on ? M::none : colours() ? M::aurora : M::sweep;
    SceneEdits::setBackgroundMotion(model_, kind);
}

void BackgroundBlock::previewMotion(const std::optional<ostrel::BackgroundMotion>& motion) {
    if (!motion) return previewStyle(std::nullopt, {});
    ostrel::Style s = model_.style();
    s.bgMotion = *motion;
    previewStyle(s, SceneTables::motion(*motion).title);
}

bool BackgroundBlock::blendOn() const { return model_.style().bgBlend != ostrel::BackgroundBlend::none; }

void BackgroundBlock::setBlendOn(bool on) { SceneEdits::setBlendOn(model_, on); }

void BackgroundBlock::previewBlend(const std::optional<ostrel::BackgroundBlend>& blend) {
    if (!blend) return previewStyle(std::nullopt, {});
    ostrel::Style s = model_.style();
    s.bgBlend = *blend;
    previewStyle(s, SceneTables::title(*blend));
}

bool BackgroundBlock::showsPattern() const { return colours(); }
bool BackgroundBlock::showsBlend() const { return isMedia(model_.backgroundMode()); }
bool BackgroundBlock::showsMotion() const { return model_.backgroundMode() != Mode::transparent; }

}  // namespace nimbalo
