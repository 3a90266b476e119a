// Caption cues and words, their retiming, and the five caption looks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "OstrelKit/timeline/CaptionSRT.h"
#include "OstrelKit/timeline/CaptionTrack.h"

using namespace ostrel;

TEST(CaptionTrack, CuesAndWordsKeepAMinimumLength) {
    struct Case {
        double start, end, cueStart, cueEnd;
    };
    for (const Case& c : {Case{-1, 0.5, 0, 0.5}, Case{2, 2.05, 2, 2.1}, Case{3, 1, 3, 3.1}}) {
        CaptionCue cue = CaptionCue::make(Uuid::random(), c.start, c.end, "Hi");
        EXPECT_EQ(cue.start, c.cueStart);
        EXPECT_DOUBLE_EQ(cue.end, c.cueEnd);
    }
    EXPECT_DOUBLE_EQ(CaptionWord::make("w", 3, 2.9).end, 3.04);
    EXPECT_EQ(CaptionWord::make("w", 3, 3.5).end, 3.5);
    CaptionCue stored{Uuid::random(), 2, 2, "x", {}};
    EXPECT_EQ(stored.duration(), 0.1);

    CaptionTrack track;
    EXPECT_TRUE(track.isEmpty());
    track.enabled = false;
    track.cues = {stored};
    EXPECT_FALSE(track.isEmpty());
    CaptionCue other = stored;
    other.id = Uuid::random();
    EXPECT_NE(other, stored);
}

TEST(CaptionTrack, RetimingCarriesTheWords) {
    CaptionCue cue{Uuid::random(), 2, 4, "a b", {{"a", 2, 3}, {"b", 3, 4}}};
    cue.retime(10, 11);
    EXPECT_EQ(std::pair(cue.start, cue.end), std::pair(10.0, 11.0));
    EXPECT_EQ(std::pair(cue.words[0].start, cue.words[0].end), std::pair(10.0, 10.5));
    EXPECT_EQ(std::pair(cue.words[1].start, cue.words[1].end), std::pair(10.5, 11.0));

    CaptionCue flat{Uuid::random(), 2, 2, "a", {{"a", 2, 2.05}}};
    flat.retime(5, 5.2);  // old length counts as 0.1 s: the scale is 2
    EXPECT_DOUBLE_EQ(flat.words[0].end, 5.1);

    CaptionCue backwards{Uuid::random(), 1, 2, "a", {{"a", 1, 2}}};
    backwards.retime(5, 4);
    EXPECT_EQ(std::pair(backwards.start, backwards.end), std::pair(5.0, 4.0));
    EXPECT_DOUBLE_EQ(backwards.words[0].end, 5.04);  // a word keeps 0.04 s
}

TEST(CaptionTrack, PositionsAndPresets) {
    struct Pos {
        CaptionPosition p;
        const char* title;
        float y;
    };
    const Pos positions[] = {{CaptionPosition::bottom, "Bottom", 0.87f},
                             {CaptionPosition::lowerThird, "Lower Third", 0.76f},
                             {CaptionPosition::middle, "Middle", 0.5f},
                             {CaptionPosition::top, "Top", 0.14f}};
    for (const auto& p : positions) {
        EXPECT_EQ(title(p.p), p.title);
        EXPECT_EQ(captionY(p.p), p.y);
    }
    EXPECT_EQ(title(CaptionPreset::boldPop), "Bold Pop");
    EXPECT_EQ(title(CaptionPreset::cleanPill), "Clean Pill");

    CaptionStyle fresh;
    CaptionStyle same = fresh;
    apply(CaptionPreset::cleanPill, same);
    EXPECT_EQ(same, fresh);

    CaptionStyle user;
    user.backgroundColor = {0.5f, 0, 0};
    user.position = CaptionPosition::top;
    user.maxWordsPerCue = 9;
    struct Look {
        CaptionPreset preset;
        const char* font;
        TitleWeight weight;
        float size;
        Rgb highlight;
        bool keepsPlateColour;
        bool stroke, shadow, uppercase;
        TextAnim anim;
    };
    const Look looks[] = {
        {CaptionPreset::boldPop, "SF Pro Rounded", TitleWeight::heavy, 0.052f, {1, 0.84f, 0.18f}, true, true, true,
         false, TextAnim::pop},
        {CaptionPreset::editorial, "New York", TitleWeight::semibold, 0.044f, {1, 0.82f, 0.42f}, true, false, true,
         false, TextAnim::rise},
        {CaptionPreset::outline, "SF Pro", TitleWeight::heavy, 0.056f, {0.35f, 0.95f, 0.55f}, true, true, true, true,
         TextAnim::pop},
        {CaptionPreset::minimal, "SF Pro", TitleWeight::medium, 0.034f, {1, 1, 1}, false, false, false, false,
         TextAnim::fade},
        {CaptionPreset::cleanPill, "SF Pro", TitleWeight::semibold, 0.042f, {0.45f, 0.78f, 1}, false, false, false,
         false, TextAnim::fade},
    };
    for (const auto& l : looks) {
        CaptionStyle s = user;
        apply(CaptionPreset::outline, s);  // each preset sets every flag again
        apply(l.preset, s);
        EXPECT_EQ(s.preset, l.preset);
        EXPECT_EQ(s.font, l.font);
        EXPECT_EQ(s.weight, l.weight);
        EXPECT_EQ(s.size, l.size);
        EXPECT_EQ(s.highlightColor, l.highlight);
        EXPECT_EQ(s.backgroundColor == user.backgroundColor, l.keepsPlateColour) << s.font;
        EXPECT_EQ(s.stroke, l.stroke);
        EXPECT_EQ(s.shadow, l.shadow);
        EXPECT_EQ(s.uppercase, l.uppercase);
        EXPECT_EQ(s.anim, l.anim);
        EXPECT_EQ(s.position, CaptionPosition::top);
        EXPECT_EQ(s.maxWordsPerCue, 9);
    }
    CaptionStyle minimal = user;
    apply(CaptionPreset::minimal, minimal);
    EXPECT_EQ(minimal.backgroundColor, (Rgb{0.04f, 0.04f, 0.05f}));
    EXPECT_EQ(minimal.background, TitleBackground::box);
    minimal.size = 0.06f;  // a hand edit keeps the preset
    EXPECT_EQ(minimal.preset, CaptionPreset::minimal);
}

// Times that are not finite never enter a caption: the makers bound them, a
// retime refuses them, and grouping leaves such words out.
TEST(CaptionTrack, TimesThatAreNotFiniteNeverEnter) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        double start, end, cueStart, cueEnd, wordStart, wordEnd;
    };
    for (const Case& c : {Case{nan, inf, 0, 0.1, 0, 0.04}, Case{inf, 2, 0, 2, 0, 2}, Case{-inf, nan, 0, 0.1, 0, 0.04},
                          Case{1, -inf, 1, 1.1, 1, 1.04}}) {
        const CaptionCue cue = CaptionCue::make(Uuid::random(), c.start, c.end, "Hi");
        EXPECT_EQ(cue.start, c.cueStart) << c.start << " " << c.end;
        EXPECT_DOUBLE_EQ(cue.end, c.cueEnd) << c.start << " " << c.end;
        const CaptionWord word = CaptionWord::make("w", c.start, c.end);
        EXPECT_EQ(word.start, c.wordStart) << c.start << " " << c.end;
        EXPECT_DOUBLE_EQ(word.end, c.wordEnd) << c.start << " " << c.end;

        CaptionCue moved = CaptionCue::make(Uuid::random(), 1, 2, "a b", {CaptionWord::make("a", 1, 1.5)});
        const CaptionCue before = moved;
        moved.retime(c.start, c.end);
        EXPECT_EQ(moved, before) << c.start << " " << c.end;
    }

    const auto cues = CaptionSRT::groupWords({CaptionWord{"one", 0, 0.4}, CaptionWord{"two", inf, inf},
                                              CaptionWord{"three", 0.5, nan}, CaptionWord{"four", 0.6, 0.9}},
                                             5, 0.65, 34);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].text, "one four");
    EXPECT_EQ(cues[0].start, 0);
    EXPECT_EQ(cues[0].end, 0.9);
}
