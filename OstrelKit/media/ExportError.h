#pragma once
// The failures that reading media and exporting raise. Not stored in files.
#include <cstdint>
#include <string>

namespace ostrel {

struct ExportError {
    enum class Kind : uint8_t { reader, writer, pixelBuffer, deviceTrack, noVideoTrack, cancelled, outputIsInput, render };

    Kind kind = Kind::cancelled;
    std::string message;  // reader, writer, pixelBuffer, deviceTrack, outputIsInput, render

    static ExportError reader(std::string m) { return {Kind::reader, std::move(m)}; }
    static ExportError writer(std::string m) { return {Kind::writer, std::move(m)}; }
    static ExportError pixelBuffer(std::string m) { return {Kind::pixelBuffer, std::move(m)}; }
    static ExportError deviceTrack(std::string m) { return {Kind::deviceTrack, std::move(m)}; }
    static ExportError noVideoTrack() { return {Kind::noVideoTrack, {}}; }
    static ExportError cancelled() { return {Kind::cancelled, {}}; }
    // The output would replace a file the export reads: the user's sentence.
    static ExportError outputIsInput(std::string m) { return {Kind::outputIsInput, std::move(m)}; }
    // The renderer failed to draw a frame (the GPU, its device, a shader): nothing of the file's.
    static ExportError render(std::string m) { return {Kind::render, std::move(m)}; }

    // The technical text; the user-facing wording is chosen elsewhere.
    std::string description() const;

    bool operator==(const ExportError&) const = default;
};

}  // namespace ostrel
