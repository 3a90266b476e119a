#pragma once
// Where a made video is going, and what one make-video run hands back.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

enum class Destination : uint8_t { reels, appStore, website, launch, walkthrough };

struct Destinations {
    // The sheet's order.
    static constexpr std::array<Destination, 5> all{Destination::reels, Destination::appStore,
                                                    Destination::website, Destination::launch,
                                                    Destination::walkthrough};
    // Exact, case-sensitive; none for anything else.
    static std::optional<Destination> fromRaw(std::string_view raw);
    static std::string_view raw(Destination d);
    static std::string_view title(Destination d);
    // The grey line under the title in the sheet.
    static std::string_view line(Destination d);
    // One exported file per shape, in this order.
    static std::vector<ostrel::OutputAspect> shapes(Destination d);
    // The template the run applies, by whether the video shows a headline.
    static std::string_view templateName(Destination d, bool headline);
};

struct MadeVideo {
    std::vector<std::string> did;  // lower-case phrases, in order
    std::optional<std::string> polished;
    std::vector<std::filesystem::path> files;  // in the destination's shape order
    std::vector<ostrel::ReviewIssue> left;
    std::vector<std::string> notes;

    // What was done and how it was refined, in one paragraph; files, issues
    // and notes are shown beside it.
    std::string summary() const;
};

// What one make-video run is asked for.
struct MakeVideoRequest {
    Destination destination = Destination::reels;
    std::string headline;                 // as typed, perhaps empty
    std::optional<std::string> appName;   // none: the brand kit's name
    std::optional<std::filesystem::path> music;
    std::optional<std::filesystem::path> folder;  // none: the working folder
    std::optional<std::string> button;    // the end card's button text
    std::optional<std::filesystem::path> logo;
};

// Why a run stopped: a code an agent reports and a whole sentence for people.
struct MakeVideoError {
    std::string code;
    std::string message;
};

using MakeVideoResult = ostrel::Result<MadeVideo, MakeVideoError>;
// Each progress text as the run reaches it, on the interface thread.
using MakeVideoProgress = std::function<void(const std::string&)>;
// The run itself, on the interface thread.
using MakeVideoRun = std::function<ostrel::Task<MakeVideoResult>(MakeVideoRequest, MakeVideoProgress)>;

}  // namespace nimbalo
