// Every failure that reaches the user as one sentence, in the mapping's order.
#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "ModelTestKit.h"

namespace nimbalo {
namespace {

using ostrel::ExportError;

TEST(ErrorText, EachKnownFailureHasItsSentence) {
    const std::string diskFull = "Your disk is full. Free some space and try again.";
    const std::string readerTail = "Try a MOV or MP4 screen recording, or a PNG, JPEG or HEIC screenshot.";
    const struct {
        Failure failure;
        std::string text;
    } cases[] = {
        {{TaskCancelled{}}, "Stopped."},
        {{ExportError::cancelled()}, "Stopped."},
        {{SystemError{"cocoa", 640, "The file couldn't be saved."}}, diskFull},
        {{SystemError{"posix", ENOSPC, "Plus de place"}}, diskFull},
        {{SystemError{"other", 640, "Write failed."}}, "Something went wrong: Write failed."},
        {{SystemError::posix(ENOSPC)}, diskFull},
        {{ExportError::writer("No space left on device")}, diskFull},
        {{SystemError{"vision", 9, "e5rt: model missing"}},
         "Couldn't read the screen text. Free a few GB of disk space (macOS needs room for its text model) and try "
         "again."},
        {{ExportError::reader("unknownError")},
         "Couldn't read the screen text. Free a few GB of disk space (macOS needs room for its text model) and try "
         "again."},
        {{ostrel::ClipCheck::Problem::notAVideo()}, ostrel::ClipCheck::Problem::notAVideo().description()},
        {{ostrel::BackgroundError{"/Users/a/Pictures/sky.heic"}},
         "Couldn't read the background image \u201Csky.heic\u201D."},
        {{ExportError::reader("")}, "Couldn't read this file (). " + readerTail},
        {{ExportError::reader("bad header")}, "Couldn't read this file (bad header). " + readerTail},
        {{ExportError::writer("muxer")}, "Couldn't write the video (muxer). Check there's free space where you're saving."},
        // A frame that could not be drawn says so, with no word of disk space.
        {{ExportError::render("the GPU device stopped answering: a submission did not finish within 120 seconds")},
         "Couldn't draw the video's frames (the GPU device stopped answering: a submission did not finish within 120 "
         "seconds)."},
        {{ExportError::pixelBuffer("pool")}, "Ran out of video memory. Try a smaller resolution."},
        {{ExportError::deviceTrack("Device 2 has no video.")}, "Device 2 has no video."},
        {{ExportError::noVideoTrack()}, "This file has no video in it."},
        {{SystemError{"", 0, ""}}, "Something went wrong: "},
    };
    for (const auto& c : cases) EXPECT_EQ(AppModel::friendly(c.failure), c.text) << c.failure.description();
}

TEST(ErrorText, ThrownErrorsAreMappedByTheirKind) {
    EXPECT_EQ(AppModel::friendly(std::make_exception_ptr(TaskCancelled{})), "Stopped.");
    EXPECT_EQ(AppModel::friendly(std::make_exception_ptr(ExportError::noVideoTrack())), "This file has no video in it.");
    EXPECT_EQ(AppModel::friendly(std::make_exception_ptr(std::system_error(ENOSPC, std::generic_category(), "write"))),
              "Your disk is full. Free some space and try again.");
    EXPECT_EQ(AppModel::friendly(std::make_exception_ptr(std::runtime_error("boom"))), "Something went wrong: boom");
}

TEST(ErrorText, ThePreviewWordsItsErrorsTheSameWay) {
    test::ModelRig r;
    EXPECT_EQ(r.preview->describe(std::make_exception_ptr(ExportError::pixelBuffer("x"))),
              "Ran out of video memory. Try a smaller resolution.");
}

}  // namespace
}  // namespace nimbalo
