#pragma once
// How the intro and outro cards add to a video's length and where the video
// sits between them. The intro's last half second dissolves into the video;
// the outro arrives over the video's last moment.
#include <cstdint>
#include <optional>

namespace ostrel {

enum class CardKind : uint8_t;
struct CardSettings;

struct CardTiming {
    static constexpr double introOverlap = 0.5;
    static constexpr double outroOverlap = 0.6;

    double content = 0;  // seconds of video between the cards
    double intro = 0;    // card lengths; 0 when a card is not shown
    double outro = 0;

    // A length that is negative or not finite counts as 0: an endless card
    // would make a video that never ends.
    CardTiming(double content = 0, double intro = 0, double outro = 0);

    double lead() const;        // output time at which the video starts
    double contentEnd() const;  // output time at which the video ends
    double overlap() const;     // how long the outro lies over the video
    double tail() const;        // what the outro adds after the video
    double total() const;       // length of the finished video
    double outroStart() const;
    bool hasCards() const { return intro > 0 || outro > 0; }
    // The output time that best shows the card standing still.
    double holdTime(CardKind kind) const;

    // Timeline time (the recording's, negative inside the opening card, past
    // `duration` inside the closing one) to output time and back, for a
    // recording of `duration` seconds trimmed from `trimStart`. Without a
    // closing card the time runs on past the trim end, so looping edges stay
    // continuous.
    double outputTime(double t, double duration, double trimStart) const;
    double timelineTime(double o, double duration, double trimStart) const;

    struct Span {
        std::optional<double> start;
        std::optional<double> end;
        bool operator==(const Span&) const = default;
    };
    // When the main device may be seen while cards are drawn over the scene;
    // `end` is the project's own end of the main device, in output time.
    static Span deviceShown(const CardSettings& cards, const CardTiming& timing, std::optional<double> end);

    bool operator==(const CardTiming&) const = default;
};

}  // namespace ostrel
