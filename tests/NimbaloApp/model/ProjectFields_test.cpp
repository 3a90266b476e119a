// Every project field, read from ProjectFields.h so that a new one joins by
// itself: a change to it is one undo step that undo takes back and redo brings
// again, and a saved project opens with it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>

#include "support/PreviewFakes.h"
#include "../../OstrelKit/project/ProjectSamples.h"
#include "../editing/loading/LoadFakes.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;
using test::LoadRig;
using test::ModelRig;
using fakes::FakePreview;

// FieldFiles a project names. Theirs is no media type, so a save leaves them
// where they are instead of copying them into the package: what opens names
// the very paths that were saved.
class FieldFiles {
public:
    FieldFiles() : root_(dir_.path().toStdString()) {}
    fs::path file(const std::string& name) const {
        const fs::path p = root_ / name;
        std::ofstream(p) << "x";
        return p;
    }
    fs::path take() const { return file("take.clip"); }
    const fs::path& root() const { return root_; }

private:
    QTemporaryDir dir_;
    fs::path root_;
};

// ---- one value away from the default per field type

template <class T>
struct FieldType {};

ostrel::MotionPreset sampleOf(FieldType<ostrel::MotionPreset>, const FieldFiles&) {
    return ostrel::MotionPreset::orbitGlide;
}
ostrel::OutputAspect sampleOf(FieldType<ostrel::OutputAspect>, const FieldFiles&) {
    return ostrel::OutputAspect::portrait;
}
ostrel::BackgroundMode sampleOf(FieldType<ostrel::BackgroundMode>, const FieldFiles&) {
    return ostrel::BackgroundMode::gradient;
}
// Stored as single floats: components a float holds exactly.
ModelColor sampleOf(FieldType<ModelColor>, const FieldFiles&) { return ModelColor{0.25, 0.5, 0.75, 1}; }
std::optional<fs::path> sampleOf(FieldType<std::optional<fs::path>>, const FieldFiles&) {
    return fs::path("/media/back.jpg");
}
std::optional<ostrel::SceneChoice> sampleOf(FieldType<std::optional<ostrel::SceneChoice>>, const FieldFiles&) {
    return ostrel::SceneChoice{"loft/v_top_view", 0.8f, "left"};
}
ostrel::Style sampleOf(FieldType<ostrel::Style>, const FieldFiles&) {
    ostrel::Style s = ostrel::defaultStyle();
    s.deviceSize = ostrel::DeviceSize::duo;
    s.bgMotion = ostrel::BackgroundMotion::rays;
    s.glow = 0.5f;
    return s;
}
ostrel::AudioSettings sampleOf(FieldType<ostrel::AudioSettings>, const FieldFiles&) { return samples::audio(); }
std::vector<ostrel::Title> sampleOf(FieldType<std::vector<ostrel::Title>>, const FieldFiles&) {
    return {samples::title()};
}
std::vector<ostrel::Callout> sampleOf(FieldType<std::vector<ostrel::Callout>>, const FieldFiles&) {
    return {samples::callout()};
}
ostrel::CardSettings sampleOf(FieldType<ostrel::CardSettings>, const FieldFiles&) { return samples::cards(); }
std::vector<ostrel::CameraShot> sampleOf(FieldType<std::vector<ostrel::CameraShot>>, const FieldFiles&) {
    return {samples::shot()};
}
ostrel::CropSettings sampleOf(FieldType<ostrel::CropSettings>, const FieldFiles&) { return {0.06f, 0.03f, 0, 0}; }
std::vector<ostrel::Censor> sampleOf(FieldType<std::vector<ostrel::Censor>>, const FieldFiles&) {
    return {samples::censor()};
}
ostrel::TouchSet sampleOf(FieldType<ostrel::TouchSet>, const FieldFiles&) { return samples::touches(); }
std::vector<ostrel::DeviceTrack> sampleOf(FieldType<std::vector<ostrel::DeviceTrack>>, const FieldFiles& files) {
    ostrel::DeviceTrack t = samples::deviceTrack();
    t.url = files.file("second.clip");  // an opened project finds its tracks
    return {t};
}
ostrel::PrimaryPlacement sampleOf(FieldType<ostrel::PrimaryPlacement>, const FieldFiles&) {
    return {0.1f, 0.2f, 0.3f, 0.9f};
}
std::optional<double> sampleOf(FieldType<std::optional<double>>, const FieldFiles&) { return 5.0; }
std::vector<ostrel::DeviceRotation> sampleOf(FieldType<std::vector<ostrel::DeviceRotation>>, const FieldFiles&) {
    return {ostrel::DeviceRotation{ostrel::Uuid::random(), 1, 90, 0.65, false}};
}
std::vector<ostrel::DeviceFold> sampleOf(FieldType<std::vector<ostrel::DeviceFold>>, const FieldFiles&) {
    return {ostrel::DeviceFold{ostrel::Uuid::random(), 2, ostrel::Foldcast::openPortrait, 180, 0.75, true}};
}
double sampleOf(FieldType<double>, const FieldFiles&) { return 0.25; }
ostrel::CaptionTrack sampleOf(FieldType<ostrel::CaptionTrack>, const FieldFiles&) { return samples::captions(); }
std::set<ostrel::TrackLane> sampleOf(FieldType<std::set<ostrel::TrackLane>>, const FieldFiles&) {
    return {ostrel::TrackLane::captions, ostrel::TrackLane::cover};
}
std::optional<ostrel::Footage> sampleOf(FieldType<std::optional<ostrel::Footage>>, const FieldFiles& files) {
    return ostrel::Footage{{{files.file("a.clip"), 4, 0}, {files.file("b.clip"), 3, 0.5}}};
}
std::optional<ostrel::EditList> sampleOf(FieldType<std::optional<ostrel::EditList>>, const FieldFiles&) {
    return samples::edits();
}

// ---- the preview's entries change in the preview

// The user trims.
void prepareInPreview(AppModel&, fakes::FakePreview&, const FieldFiles&, Trim Snapshot::*) {}
void changeInPreview(AppModel&, fakes::FakePreview& preview, const FieldFiles&, Trim Snapshot::*) {
    preview.trimTo(1, 8);
}

// The user sets a screenshot's length; the footage is the screenshot.
void prepareInPreview(AppModel& m, fakes::FakePreview& preview, const FieldFiles& files,
                      std::optional<double> Snapshot::*) {
    preview.still = true;
    preview.stillDurationValue = 6;
    m.setFootage(ostrel::Footage::single(files.take(), 6));
}
void changeInPreview(AppModel& m, fakes::FakePreview& preview, const FieldFiles& files,
                     std::optional<double> Snapshot::*) {
    preview.setStillDuration(4.5);
    m.setFootage(ostrel::Footage::single(files.take(), 4.5));
}

// ---- the table

using FieldStep = std::function<void(AppModel&, fakes::FakePreview&, const FieldFiles&)>;

struct FieldCase {
    std::string name;
    FieldStep prepare;
    FieldStep change;
    // Whether the field's snapshot entry is the same in both.
    std::function<bool(const Snapshot&, const Snapshot&)> same;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

void noPreparation(AppModel&, fakes::FakePreview&, const FieldFiles&) {}

std::vector<FieldCase> everyField() {
#define NIMBALO_CASE_FIELD(Type, name, Name, ...)                           \
    FieldCase{#name, noPreparation,                                         \
              [](AppModel& m, fakes::FakePreview&, const FieldFiles& files) { \
                  m.set##Name(sampleOf(FieldType<Type>{}, files));          \
              },                                                            \
              [](const Snapshot& a, const Snapshot& b) { return a.name == b.name; }},
#define NIMBALO_CASE_OWN(Type, name, Name, EntryType, entry)                \
    FieldCase{#name, noPreparation,                                         \
              [](AppModel& m, fakes::FakePreview&, const FieldFiles& files) { \
                  m.set##Name(sampleOf(FieldType<Type>{}, files));          \
              },                                                            \
              [](const Snapshot& a, const Snapshot& b) { return a.entry == b.entry; }},
#define NIMBALO_CASE_PREVIEW(Type, name, ...)                                 \
    FieldCase{#name,                                                          \
              [](AppModel& m, fakes::FakePreview& p, const FieldFiles& files) { \
                  prepareInPreview(m, p, files, &Snapshot::name);             \
              },                                                              \
              [](AppModel& m, fakes::FakePreview& p, const FieldFiles& files) { \
                  changeInPreview(m, p, files, &Snapshot::name);              \
              },                                                              \
              [](const Snapshot& a, const Snapshot& b) { return a.name == b.name; }},
    return {NIMBALO_PROJECT_FIELDS(NIMBALO_CASE_FIELD, NIMBALO_CASE_OWN, NIMBALO_CASE_PREVIEW)};
#undef NIMBALO_CASE_FIELD
#undef NIMBALO_CASE_OWN
#undef NIMBALO_CASE_PREVIEW
}

// The project every case starts from: a recording, and an outer screen, whose
// offset is stored only beside one.
void startingProject(AppModel& m, const FieldFiles& files) {
    m.setFootage(ostrel::Footage::single(files.take(), 10));
    m.setOuterVideo(fs::path("/media/cover.mov"));
}

class ProjectFieldsTest : public ::testing::TestWithParam<FieldCase> {
protected:
    FieldFiles files;
};

TEST_P(ProjectFieldsTest, AChangeIsOneUndoStepThatUndoTakesBack) {
    const FieldCase& c = GetParam();
    ModelRig rig(false);
    AppModel& m = rig.m();
    startingProject(m, files);
    c.prepare(m, *rig.preview, files);
    m.resetHistory();
    rig.settle();
    ASSERT_EQ(m.history().size(), 1u);
    const Snapshot before = m.snapshot();

    c.change(m, *rig.preview, files);
    rig.settle();
    ASSERT_EQ(m.history().size(), 2u);
    ASSERT_FALSE(c.same(m.history()[1], before)) << "the sample is the value the field had";
    const Snapshot after = m.history()[1];

    m.undo();
    rig.settle();
    EXPECT_EQ(m.historyIndex(), 0);
    EXPECT_TRUE(m.snapshot() == before);
    EXPECT_EQ(m.history().size(), 2u);  // the restore recorded no step of its own

    m.redo();
    rig.settle();
    EXPECT_EQ(m.historyIndex(), 1);
    EXPECT_TRUE(m.snapshot() == after);
}

TEST_P(ProjectFieldsTest, ASavedProjectOpensWithIt) {
    const FieldCase& c = GetParam();
    ModelRig saver(false);
    startingProject(saver.m(), files);
    c.prepare(saver.m(), *saver.preview, files);
    c.change(saver.m(), *saver.preview, files);
    saver.settle();
    const Snapshot saved = saver.m().snapshot();
    const fs::path package = files.root() / "Saved.kestrune";
    ASSERT_TRUE(saver.f().loading.write(package));
    const auto read = ostrel::ProjectFile::read(package);
    ASSERT_TRUE(read);

    LoadRig opener;
    opener.preview->loadAnswer = true;
    c.prepare(opener.m(), *opener.preview, files);
    auto load = [&](const ostrel::ProjectFile& file, const ostrel::Footage& footage, const AppModel::OptionalPath& from,
                    bool unsaved) { opener.loading().loadProject(file, footage, from, false, unsaved); };
    ASSERT_TRUE(fakes::finishedNow(
        opener.loading().present(*read, package, files.root(), "Saved", false, {}, load, opener.m().tasks().token())));
    opener.finish();
    EXPECT_FALSE(opener.m().loadingProject());
    EXPECT_TRUE(c.same(opener.m().snapshot(), saved));
}

INSTANTIATE_TEST_SUITE_P(Every, ProjectFieldsTest, ::testing::ValuesIn(everyField()),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nimbalo
