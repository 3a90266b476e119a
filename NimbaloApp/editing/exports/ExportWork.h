#pragma once
// How much drawing and encoding one file of an export takes, so that a run's
// progress gives each of its files its own share of the work.
#include <filesystem>

#include "OstrelKit/project/ExportOptions.h"

namespace nimbalo::ExportWork {

// The work of a file of `seconds` written to `url` with `options`, in frame
// pixels, each frame's own cost (decoding, setting up its passes) counted as
// many more; every pass of a GIF that shrinks to its size limit counts.
double of(const ostrel::ExportOptions& options, const std::filesystem::path& url, double seconds);

}  // namespace nimbalo::ExportWork
