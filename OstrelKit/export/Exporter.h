#pragma once
// Turns one project (footage and export options) into one file: an MPEG-4
// or QuickTime movie, a looping GIF or a PNG. Loads the media, picks the
// kind, mixes the sound for movies, writes into a temporary file beside the
// output and renames it into place only when everything was written, so a
// failed or cancelled export leaves an existing output as it was and nothing
// behind; the temporary folders a killed export left are swept by the next
// export into that folder. One Exporter serves one export; cancel() may come
// from any thread.
//
// exportFootage blocks while it works: call it off the interface thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/export/ExportStats.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/media/Footage.h"

namespace ostrel {

class Exporter {
public:
    Exporter() = default;
    Exporter(const Exporter&) = delete;
    Exporter& operator=(const Exporter&) = delete;

    // Stops the running export at its next check; every later export of this
    // object fails with `cancelled` too.
    void cancel();
    bool isCancelled() const;

    // Writes `output`. The kind is the options' `kind`, else the file's
    // extension, else a movie; a kind the extension contradicts, a frame
    // rate or GIF width of 0 or less are `writer` errors before anything is read;
    // an output that is one of the export's inputs is an `outputIsInput` error.
    Result<ExportStats, ExportError> exportFootage(const Footage& footage, const std::filesystem::path& output,
                                                   const ExportOptions& options, ExportProgress progress = {});
    // The same for one movie or picture file.
    Result<ExportStats, ExportError> exportInput(const std::filesystem::path& input,
                                                 const std::filesystem::path& output, const ExportOptions& options,
                                                 ExportProgress progress = {});

    // The media, background, range, cards, extra devices and scene of an
    // export; shared with the frame stills.
    static Result<ExportScene, ExportError> load(const Footage& footage, const ExportOptions& options);

private:
    mutable std::mutex lock_;  // guards cancelled_
    bool cancelled_ = false;
};

}  // namespace ostrel
