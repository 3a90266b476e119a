// One shape's turn of the make-video run: the shape, the template and the
// headline's timing, no stand-in titles, the opening and end cards, the
// brand, then the polish, the review and the export of one movie file.
#include <QString>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "NimbaloApp/direction/BestStretch.h"
#include "NimbaloApp/direction/MakeVideo.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

using ostrel::OutputAspect;
using ostrel::Title;

namespace {

// The refit after a shape change waits this long for the last change.
constexpr double kMadeRefitSettles = 0.75;

const char* const kMadeNoIcon =
    "The end card has no icon: give the app's (logo: a picture file, or logo_from_recording: [time, x, y, w, h] to "
    "cut it from the recording).";

// The movies makes are writing now (interface thread only): the exporter
// renames each into place only once it is whole, so a free name must be
// free of these as well as of the files already there.
std::set<std::filesystem::path>& madeBeingWritten() {
    static std::set<std::filesystem::path> writing;
    return writing;
}

// `wanted`, or else the first of "<name> 2.mp4", "<name> 3.mp4" … that no
// file holds and no make is writing: a make never writes over a movie.
std::filesystem::path madeFreeName(const std::filesystem::path& wanted) {
    for (int n = 1;; ++n) {
        const std::filesystem::path candidate =
            n == 1 ? wanted
                   : wanted.parent_path() /
                         (wanted.stem().string() + " " + std::to_string(n) + wanted.extension().string());
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)) &&
            !madeBeingWritten().contains(candidate))
            return candidate;
    }
}

// Holds a movie's name for as long as its export runs.
class MadeClaim {
public:
    explicit MadeClaim(std::filesystem::path file) : file_(std::move(file)) { madeBeingWritten().insert(file_); }
    ~MadeClaim() { madeBeingWritten().erase(file_); }
    MadeClaim(const MadeClaim&) = delete;
    MadeClaim& operator=(const MadeClaim&) = delete;

private:
    std::filesystem::path file_;
};

bool madePlaceholder(const Title& title) {
    const std::string text = QString::fromStdString(title.text).trimmed().toStdString();
    return text == Title{}.text || text == "A second line about it";
}

std::vector<Title>::iterator madeFirstText(std::vector<Title>& titles) {
    return std::find_if(titles.begin(), titles.end(), [](const Title& t) { return !t.isPicture(); });
}

// While it stands, the window's polish reviews the destination's shapes, not
// those the window's export settings name: its banner's issues speak of
// what is being made.
class MadeReviewShapes {
public:
    MadeReviewShapes(Features& w, std::vector<OutputAspect> shapes) : ports_(w.polish.ports) {
        savedInput_ = ports_.reviewInput;
        savedReview_ = ports_.fullReview;
        ProjectReview* review = &w.review;
        ports_.reviewInput = [review, shapes] { return review->reviewInput(shapes); };
        ports_.fullReview = [review, shapes](ostrel::CancelToken token) { return review->fullReview(shapes, token); };
    }
    ~MadeReviewShapes() {
        ports_.reviewInput = std::move(savedInput_);
        ports_.fullReview = std::move(savedReview_);
    }
    MadeReviewShapes(const MadeReviewShapes&) = delete;
    MadeReviewShapes& operator=(const MadeReviewShapes&) = delete;

private:
    Polish::Ports& ports_;
    decltype(Polish::Ports::reviewInput) savedInput_;
    decltype(Polish::Ports::fullReview) savedReview_;
};

const ostrel::TitleMeasure& madeMeasure() {
    static const ostrel::RendererMeasure measure;
    return measure;
}

}  // namespace

ostrel::Task<std::optional<MakeVideoError>> VideoMaker::finishShape(OutputAspect shape, bool first,
                                                                    ostrel::CancelToken token) {
    AppModel& m = w_.model;
    const std::string label = fileLabel(shape);
    say("Styling " + label);
    styleShape(shape);
    timeHeadline();
    clearPlaceholders();
    setCards(first);
    brand(shape, first);

    // A new shape refits the titles a moment later; the polish and the
    // export see them fitted.
    if (w_.polish.refitPending()) co_await ostrel::sleep(m.scheduler(), token, kMadeRefitSettles);
    say("Polishing " + label);
    bool polished = false;
    {
        const MadeReviewShapes destination(w_, shapes_);
        polished = co_await w_.review.polishNow(token);
    }
    if (polished && first) {
        if (const auto summary = w_.scans.directedSummary()) made_.polished = *summary;
    }

    std::vector<OutputAspect> reviewed(1, shape);
    auto issues = co_await w_.review.fullReview(std::move(reviewed), token);
    for (auto& issue : issues) {
        if (multiShape()) issue.message = "In " + label + ": " + issue.message;
        made_.left.push_back(std::move(issue));
    }
    co_return co_await exportShape(shape, token);
}

void VideoMaker::styleShape(OutputAspect shape) {
    AppModel& m = w_.model;
    if (m.aspect() != shape) m.setAspect(shape);
    if (template_) {
        if (!headline_.empty() && template_->headline) {
            auto titles = m.titles();
            if (auto head = madeFirstText(titles); head != titles.end()) {
                head->text = headline_;
            } else {
                Title made;
                made.text = headline_;
                titles.push_back(made);
            }
            m.setTitles(titles);
        }
        w_.styles.apply(*template_, std::nullopt);
    }
    // A template with a shape of its own has just changed it.
    if (m.aspect() != shape) m.setAspect(shape);
}

void VideoMaker::timeHeadline() {
    AppModel& m = w_.model;
    if (!template_ || headline_.empty() || !template_->headline || !template_->aspect) return;
    const auto change = [&m](auto edit) {
        auto titles = m.titles();
        auto head = madeFirstText(titles);
        if (head == titles.end()) return false;
        edit(*head);
        m.setTitles(titles);
        return true;
    };
    const double length = trimmedLength();
    if (!change([](Title& t) { t.start = 0.4; })) return;
    double duration = std::clamp(length - 1.5, 1.0, 3.1);
    change([duration](Title& t) { t.duration = duration; });
    if (request_.destination != Destination::reels) return;
    change([](Title& t) { t.start = 0; });
    change([](Title& t) { t.animIn = ostrel::TextAnim::none; });
    duration = std::min(duration + 0.4, 2.6);
    change([duration](Title& t) { t.duration = duration; });
}

void VideoMaker::clearPlaceholders() {
    AppModel& m = w_.model;
    auto titles = m.titles();
    const auto gone = std::remove_if(titles.begin(), titles.end(), madePlaceholder);
    if (gone != titles.end()) {
        titles.erase(gone, titles.end());
        m.setTitles(titles);
    }
    if (const auto s = m.selection(); s && s->kind == Selection::Kind::title) m.select(std::nullopt);
    m.window().setEditingTitle(std::nullopt);
}

void VideoMaker::setCards(bool first) {
    AppModel& m = w_.model;
    const std::string& name = start_.appName;
    const auto write = [&m](auto change) {
        auto cards = m.cards();
        change(cards);
        m.setCards(cards);
    };
    if (headlineOnCard_ && (!name.empty() || !headline_.empty())) {
        write([&](ostrel::CardSettings& c) { c.name = name.empty() ? headline_ : name; });
        write([&](ostrel::CardSettings& c) { c.tagline = name.empty() ? std::string() : headline_; });
        write([](ostrel::CardSettings& c) { c.intro = true; });
        const bool outro = !name.empty() && request_.destination == Destination::launch;
        write([outro](ostrel::CardSettings& c) { c.outro = outro; });
    }
    if (!start_.endsOnCard) return;
    if (request_.logo) write([this](ostrel::CardSettings& c) { c.logo = request_.logo; });
    endOnCard(m, w_.brand.kit().logo, name, headline_, start_.button);
    if (!m.cards().logo && first) made_.notes.push_back(kMadeNoIcon);
    if (headline_.empty()) return;
    auto titles = m.titles();
    const auto head = madeFirstText(titles);
    if (head == titles.end()) return;
    const Title kept = *head;
    const auto copies = std::remove_if(titles.begin(), titles.end(), [&kept](const Title& t) {
        return t.id != kept.id && t.text == kept.text && t.start > kept.start;
    });
    if (copies == titles.end()) return;
    titles.erase(copies, titles.end());
    m.setTitles(titles);
}

void VideoMaker::brand(OutputAspect shape, bool first) {
    const ostrel::BrandKit kit = w_.brand.kit();
    if (kit.isEmpty()) return;
    const ostrel::PixelSize pixels = ostrel::size(shape, ostrel::OutputPreset::hd1080);
    const ostrel::TitleMeasure& measure = w_.brand.ports.measure ? *w_.brand.ports.measure : madeMeasure();
    w_.brand.setBranded(kit.apply(w_.brand.branded(), trimmedLength(),
                                  ostrel::Size{double(pixels.width), double(pixels.height)},
                                  [&measure](const Title& t, ostrel::Size f) { return measure.box(t, f, std::nullopt); }));
    if (first) made_.did.push_back("put it in your brand");
}

std::optional<MakeVideoError> VideoMaker::refused(const std::exception_ptr& failed, const std::string& label) {
    using Refusal = Exports::AgentExportRefusal;
    try {
        std::rethrow_exception(failed);
    } catch (const Refusal& refusal) {
        // An App Store preview outside its lengths is left out, with a note.
        if (refusal.kind() == Refusal::Kind::previewLength) {
            made_.notes.push_back("Not exported in " + label + ": an App Store preview is 15\u201330 s, and this is " +
                                  ostrel::NumText::fixed(refusal.seconds(), 1) + " s.");
            return std::nullopt;
        }
        return MakeVideoError{refusal.kind() == Refusal::Kind::noVideo ? "NO_VIDEO" : "EXPORT_REFUSED", refusal.what()};
    } catch (...) {
    }
    return MakeVideoError{"EXPORT_FAILED", AppModel::friendly(failed)};
}

ostrel::Task<std::optional<MakeVideoError>> VideoMaker::exportShape(OutputAspect shape, ostrel::CancelToken token) {
    AppModel& m = w_.model;
    const std::string label = fileLabel(shape);
    say("Exporting " + label);
    const std::filesystem::path folder = request_.folder ? *request_.folder : Loading::workingFolder(m);
    const std::filesystem::path file =
        madeFreeName(folder / (m.fileName() + " \u2013 " + std::string(Destinations::title(request_.destination)) +
                               (multiShape() ? " " + label : std::string()) + ".mp4"));
    const MadeClaim claim(file);
    const auto adjust = [shape](ostrel::ExportOptions& o) {
        o.preset = ostrel::OutputPreset::hd1080;
        o.aspect = shape;
        if (o.codec == ostrel::OutputCodec::prores4444) o.codec = ostrel::OutputCodec::hevc;
        if (ostrel::isAppStore(shape)) {
            o.codec = ostrel::OutputCodec::h264;
            o.fps = 30;
            o.tenBit = false;
        }
    };
    std::exception_ptr failed;
    try {
        co_await w_.exports.agentExported(file, adjust, token);
    } catch (const ostrel::Cancelled&) {
        throw;
    } catch (...) {
        failed = std::current_exception();
    }
    if (!failed) {
        made_.files.insert(made_.files.begin(), file);
        co_return std::nullopt;
    }
    co_return refused(failed, label);
}

}  // namespace nimbalo
