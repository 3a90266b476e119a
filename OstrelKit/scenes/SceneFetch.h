#pragma once
// Fetching one address for the scene library through libcurl: HTTPS, or a
// local file: address, with redirects allowed only to HTTPS and bounded in
// number, and time limits on connecting and on a stalled transfer.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "OstrelKit/platform/Result.h"
#include "OstrelKit/scenes/SceneLibrary.h"

namespace ostrel::SceneFetch {

struct Answer {
    bool http = false;  // an HTTP answer, with a status
    long status = 0;
    std::string error;  // the transfer's own description when it failed
    bool ok() const { return error.empty(); }
};

// Receives the body piece by piece; false stops the transfer.
using Sink = std::function<bool(const char* data, size_t size)>;

// Fetches `url` into `sink`. A failed transfer (also one the sink stopped:
// the caller knows why) carries its description; the status is still given.
Answer get(const std::string& url, const SceneLibrary::Session& session, const Sink& sink);

// Whether `text` parses as an absolute address.
bool isURL(const std::string& text);
// The address without its last path component (and without query and
// fragment), ending in "/"; empty when it does not parse.
std::string folderOf(const std::string& url);

// Lower-case hexadecimal SHA-256 of a byte stream.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(const char* data, size_t size);
    std::string hex();  // once, at the end

private:
    void* context_;
};

}  // namespace ostrel::SceneFetch
