#pragma once
// A project file may hold numbers no edit makes (a cut past the end of its
// recording, a speed of 1e-9, a caption ending before it starts): a file
// written by hand, by another program or damaged. Loading brings each into
// the range the editor keeps, so none is shown, exported or saved back.
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/Footage.h"
#include "OstrelKit/project/ProjectFile.h"

namespace ostrel::ProjectFileRanges {

// Seconds: no recording, item or video of a project runs longer than a day.
inline constexpr double kLongestTime = 24 * 3600;

// Brings the project's values into range and returns the stored names of the
// fields it changed ("edits.speed", "stillDuration" ...), each once, in a
// fixed order; empty when all were in range. With `recordingLength` (seconds,
// above 0) the cut is also kept inside the recording: a piece wholly past its
// end goes, and a cut left with none plays the whole recording.
std::vector<std::string> bringIntoRange(ProjectFile& project, std::optional<double> recordingLength);

// The same for footage made from a project's clips: a length that is
// negative, not finite or beyond any recording is read from the file again
// (0), a start inside the file is not negative. Whether it changed anything.
bool bringIntoRange(Footage& footage);

// The one sentence a load shows for the fields `bringIntoRange` changed.
std::string notice(const std::vector<std::string>& fields);

}  // namespace ostrel::ProjectFileRanges
