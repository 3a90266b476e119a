#pragma once
// A plain-language account of what happens in a recording, for agents that
// plan an edit without watching it.
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Geometry.h"

namespace ostrel {

struct RecordingMap {
    struct Screen {
        double start = 0;  // start, end and words: given by the maker
        double end = 0;
        std::optional<std::string> title;
        std::vector<std::string> words;
        bool operator==(const Screen&) const = default;
    };

    struct Tap {
        double start = 0;  // start, end, isDrag, x and y: given by the maker
        double end = 0;
        bool isDrag = false;
        float x = 0;
        float y = 0;
        std::optional<std::string> control;
        std::optional<Rect> area;
        std::optional<std::string> opens;
        bool operator==(const Tap&) const = default;
    };

    struct Span {
        double start = 0;  // given by the maker
        double end = 0;
        std::optional<std::string> reaches;
        bool operator==(const Span&) const = default;
    };

    struct Moment {
        double time = 0;  // time, why and score: given by the maker
        std::string why;
        int score = 0;
        std::optional<Rect> area;
        bool operator==(const Moment&) const = default;
    };

    double duration = 0;
    std::vector<Screen> screens;
    std::vector<Tap> taps;
    std::vector<Span> scrolls;
    std::vector<Span> still;
    std::vector<Moment> moments;  // ranked best first

    bool operator==(const RecordingMap&) const = default;
};

}  // namespace ostrel
