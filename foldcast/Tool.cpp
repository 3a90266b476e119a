#include "foldcast/Tool.h"

#include "foldcast/Commands.h"
#include "foldcast/Text.h"

namespace foldcast {

std::string_view message(StartUpError error) {
    switch (error) {
        case StartUpError::cantPose: return "this simulator can't be posed from here";
        case StartUpError::poseServiceNotTaken: return "the simulator didn't take the pose service";
    }
    return "";
}

bool readPiece(std::istream& in, std::string& piece) {
    piece.clear();
    std::streambuf* buf = in.rdbuf();
    while (piece.size() < lineBufferSize - 1) {
        const auto c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        piece.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !piece.empty();
}

int serve(Hid& hid, AccessibilityReport& report, Clock& clock, ToolIo& io) {
    io.out << "ready\n" << std::flush;
    std::string piece;
    while (readPiece(io.in, piece)) {
        if (!isValidUtf8(piece)) continue;
        const std::string_view line = trimmed(piece);
        if (line.empty()) continue;
        if (line == "tree") {
            if (const auto tree = report.tree()) {
                io.out << "tree " << *tree << "\nok tree\n" << std::flush;
            } else {
                io.out << "error tree\n" << std::flush;
            }
            continue;
        }
        const bool ok = run(hid, splitWords(line));
        io.out << (ok ? "ok " : "error ") << line << '\n' << std::flush;
    }
    clock.sleep(exitWait);
    return 0;
}

int toolMain(const std::vector<std::string>& args, Backends& backends, ToolIo& io) {
    if (args.empty()) {
        io.err << usageText << '\n' << std::flush;
        return 2;
    }
    AccessibilityReport report(backends.accessibility, backends.clock, io.err, backends.debug);
    if (args[0] == "tree") {
        const auto tree = report.tree();
        if (!tree) {
            io.err << nothingToRead << '\n' << std::flush;
            return 1;
        }
        io.out << *tree << '\n' << std::flush;
        return 0;
    }
    const std::unique_ptr<HidPlatform> platform = backends.loadHid();
    Hid hid(*platform, backends.clock);
    if (!hid.canPose()) {
        io.err << message(StartUpError::cantPose) << '\n' << std::flush;
        return 1;
    }
    if (!hid.openPoseService()) {
        io.err << message(StartUpError::poseServiceNotTaken) << '\n' << std::flush;
        return 1;
    }
    if (args[0] == "serve") return serve(hid, report, backends.clock, io);
    const bool ok = run(hid, args);
    if (!ok) io.err << notSent << '\n' << std::flush;
    backends.clock.sleep(exitWait);
    return ok ? 0 : 1;
}

}  // namespace foldcast
