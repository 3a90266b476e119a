// Every symbol name the editor paints has a bundled drawing, so no widget
// falls back to a dot or to nothing on a desktop without a matching theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "NimbaloApp/kit/Icons.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {
namespace icons_test {

// The symbol names kept as data across the editor and the kit (command ids
// such as "file.open" or "audio.clips.start" are not symbols and are left out).
constexpr std::string_view kPaintedSymbols[] = {
    "align.vertical.bottom", "align.vertical.center", "align.vertical.top", "aqi.medium", "arrow.clockwise.circle",
    "arrow.counterclockwise", "arrow.down", "arrow.down.circle", "arrow.down.circle.fill", "arrow.down.doc",
    "arrow.down.forward.circle", "arrow.down.right.and.arrow.up.left", "arrow.down.right.and.arrow.up.left.circle",
    "arrow.down.right.square", "arrow.down.to.line", "arrow.down.to.line.compact", "arrow.left",
    "arrow.left.and.right", "arrow.left.and.right.square", "arrow.left.arrow.right.circle", "arrow.left.to.line",
    "arrow.right", "arrow.right.and.line.vertical.and.arrow.left", "arrow.triangle.2.circlepath",
    "arrow.trianglehead.2.clockwise.rotate.90", "arrow.trianglehead.counterclockwise.rotate.90",
    "arrow.turn.left.down", "arrow.up", "arrow.up.and.down.and.sparkles", "arrow.up.and.down.text.horizontal",
    "arrow.up.arrow.down.circle", "arrow.up.backward.circle", "arrow.up.circle", "arrow.up.forward",
    "arrow.up.left.and.arrow.down.right", "arrow.up.to.line", "arrow.up.to.line.compact", "arrow.uturn.backward",
    "arrow.uturn.forward", "arrow.uturn.up", "aspectratio", "backward.end.fill", "backward.frame.fill",
    "book.pages", "bubbles.and.sparkles", "building.columns", "camera.viewfinder", "captions.bubble",
    "captions.bubble.fill", "checkmark", "checkmark.circle.fill", "chevron.down", "chevron.left", "chevron.right",
    "circle.lefthalf.filled", "clock", "cloud", "cloud.sun", "creditcard", "cube.transparent", "cursorarrow", "diamond",
    "diamond.fill", "doc.on.doc", "doc.text", "ellipsis.bubble", "ellipsis.circle", "envelope",
    "exclamationmark.circle", "exclamationmark.triangle", "exclamationmark.triangle.fill", "eye", "eye.slash",
    "eye.slash.fill", "eyes", "film", "film.fill", "film.stack", "folder", "forward.end", "forward.frame.fill",
    "gauge.with.dots.needle.67percent", "gearshape", "globe", "hand.raised", "hand.tap", "hand.tap.fill", "hare",
    "hourglass", "info.circle.fill", "ipad", "ipad.landscape", "iphone", "iphone.gen3", "iphone.motion",
    "lamp.desk", "laptopcomputer", "laptopcomputer.and.iphone", "line.diagonal", "link", "link.badge.plus",
    "list.bullet.indent", "lock.fill", "lock.open", "magnifyingglass", "mic", "minus", "minus.magnifyingglass",
    "music.note", "paintbrush.pointed", "pause.fill", "pendulum.2", "person.crop.circle", "photo", "photo.artframe",
    "photo.badge.plus", "photo.on.rectangle", "photo.on.rectangle.angled", "play.fill", "playpause", "plus",
    "plus.magnifyingglass", "plus.rectangle.on.rectangle", "plus.square.on.square", "plus.viewfinder",
    "point.topleft.down.to.point.bottomright.curvepath", "record.circle", "rectangle.2.swap",
    "rectangle.badge.minus", "rectangle.bottomhalf.inset.filled", "rectangle.center.inset.filled",
    "rectangle.dashed", "rectangle.lefthalf.inset.filled", "rectangle.lefthalf.inset.filled.arrow.left",
    "rectangle.on.rectangle", "rectangle.portrait", "rectangle.portrait.inset.filled",
    "rectangle.portrait.lefthalf.inset.filled", "rectangle.portrait.righthalf.inset.filled",
    "rectangle.portrait.rotate", "rectangle.righthalf.inset.filled", "rectangle.split.2x1", "rotate.3d",
    "rotate.3d.circle", "rotate.right", "scissors.badge.ellipsis", "scope", "sidebar.trailing",
    "slider.horizontal.3", "snowflake", "sparkles", "sparkles.rectangle.stack", "speaker.wave.2",
    "square.and.arrow.down", "square.and.arrow.up", "square.grid.2x2", "square.on.square", "square.stack",
    "square.stack.3d.forward.dottedline", "swirl.circle.righthalf.filled", "text.aligncenter", "text.alignleft",
    "text.alignright", "text.badge.plus", "text.bubble", "text.bubble.fill", "text.viewfinder",
    "textformat.characters", "textformat.size", "textformat.size.smaller", "timeline.selection", "timer",
    "tortoise", "trash", "tray.and.arrow.up", "triangle", "video.fill", "wand.and.sparkles", "wand.and.stars",
    "water.waves", "waveform", "waveform.badge.mic", "xmark", "xmark.circle.fill",
};

TEST(Icons, EveryPaintedSymbolHasADrawing) {
    for (const std::string_view name : kPaintedSymbols) EXPECT_TRUE(Icons::has(name)) << name;
}

TEST(Icons, EveryMotionPresetsSymbolHasADrawing) {
    // The palette, the tray and the inspector show these beside the presets' names.
    for (const auto& row : ostrel::motionPresets()) EXPECT_TRUE(Icons::has(row.symbol)) << row.title;
}

TEST(Icons, BundledListsEachDrawingOnceInOrder) {
    const auto names = Icons::bundled();
    ASSERT_FALSE(names.empty());
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1], names[i]);
    for (const std::string_view name : kPaintedSymbols)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(Icons, ThemeNameComesFromTheFirstEntryWhenTheDrawingIsSupplied) {
    // "trash" has only a theme name in the first table and its drawing in the second.
    EXPECT_TRUE(Icons::has("trash"));
    EXPECT_EQ(Icons::themeName("trash"), "user-trash");
    EXPECT_EQ(Icons::themeName("play.fill"), "media-playback-start");
    EXPECT_EQ(Icons::themeName("no.such.symbol"), "");
    EXPECT_FALSE(Icons::has("no.such.symbol"));
    EXPECT_FALSE(Icons::has("file.open"));
}

}  // namespace icons_test
}  // namespace nimbalo
