// The template run over a fake preview on virtual time: the hover preview
// leaves the project as it was, each template's marks, samples and one-step
// undo, and the case names its lines use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "RunRig.h"
#include "NimbaloApp/model/Template.h"
#include "NimbaloApp/shell/scripted/CaseText.h"

namespace nimbalo::ShotScript {
namespace template_shots_test {
namespace {

using test::RunRig;

size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    return size_t(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> startingWith(const std::vector<std::string>& lines, const std::string& head) {
    std::vector<std::string> found;
    for (const auto& line : lines)
        if (line.rfind(head, 0) == 0) found.push_back(line);
    return found;
}

TEST(TemplateShots, PreviewLeavesTheProjectAndEveryTemplateUndoesInOneStep) {
    RunRig r;
    // The screen's centre moves with time, and has no place after 20 s.
    r.rig.preview->toFrame = [](double t, float, float) -> std::optional<ostrel::Point> {
        if (t > 20) return std::nullopt;
        return ostrel::Point{0.5 + t / 100, 0.5};
    };
    r.run({{"NIMBALO_TEMPLATES", "/clips/t.mov"}, {"NIMBALO_OUT", "/nowhere/frames"}});
    const auto& all = Template::all();
    ASSERT_EQ(all.size(), 16u);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.front(), "preview: device centre 0.52 -> 0.52 while previewing -> 0.52 after; project unchanged: true");
    const auto templates = startingWith(r.out, "template ");
    ASSERT_EQ(templates.size(), all.size()) << testing::PrintToString(r.out);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(templates[i].rfind("template " + all[i].name + ": motion ", 0), 0u);
    EXPECT_EQ(countOf(r.out, "  one undo puts it back: true") + countOf(r.out, "  changed nothing"), all.size());
    EXPECT_EQ(countOf(r.out, "  one undo puts it back: false"), 0u);
    // Each template: its samples, its line, then its undo line.
    ASSERT_EQ(r.out.size(), 1 + 3 * all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(r.out[1 + 3 * i].rfind("  centre across: 0.0:0.50 0.5:0.51 ", 0), 0u) << r.out[1 + 3 * i];
        EXPECT_EQ(r.out[2 + 3 * i], templates[i]);
    }
    EXPECT_NE(r.out[1].find(" 20.0:0.70 20.5:-- "), std::string::npos) << r.out[1];
    EXPECT_EQ(r.quits, 1);
    // The window's own snapshots are not taken; frames come from the preview alone.
    EXPECT_TRUE(r.surface->saved.empty());
}

TEST(TemplateShots, MarksFollowTheTrimmedLength) {
    struct Case {
        double start, end;
        std::vector<double> marks;
        std::string lastSample;
    };
    for (const Case& c : {Case{0, 3, {2.2, 1.5, 1.6}, " 3.0:--"}, Case{5, 6, {7.2, 5.5, 4.6}, " 1.0:--"},
                          Case{0, 2.5, {2.2, 1.25, 1.1}, " 2.5:--"}}) {
        RunRig r;
        r.rig.preview->trimStartValue = c.start;
        r.rig.preview->trimEndValue = c.end;
        r.run({{"NIMBALO_TEMPLATES", "/clips/t.mov"}, {"NIMBALO_OUT", "/nowhere/frames"}});
        // The first template's marks in the order a, b, c, after the preview check's own seeks.
        const auto& seeks = r.rig.preview->seeks;
        const auto a = std::find_if(seeks.begin(), seeks.end(), [&](double t) { return std::abs(t - c.marks[0]) < 1e-9; });
        ASSERT_LE(a + 3, seeks.end()) << c.end;
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[std::ptrdiff_t(i)], c.marks[i], 1e-9) << c.end;
        ASSERT_GE(r.out.size(), 2u);
        const std::string& samples = r.out[1];
        EXPECT_EQ(samples.substr(samples.size() - c.lastSample.size()), c.lastSample) << samples;
    }
}

TEST(TemplateShots, CaseNamesAreLowerCamel) {
    EXPECT_EQ(caseText(ostrel::MotionPreset::tiltSlide), "tiltSlide");
    EXPECT_EQ(caseText(ostrel::MotionPreset::float_), "float");
    EXPECT_EQ(camelFromKebab("open-portrait"), "openPortrait");
}

}  // namespace
}  // namespace template_shots_test
}  // namespace nimbalo::ShotScript
