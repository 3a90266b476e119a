// Titles, picture overlays and the cards' logo, and the warning for a title
// over the zoomed-in screen.
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/items/NewItemSpan.h"
#include "NimbaloApp/editing/items/NewTitles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo {

using ostrel::Title;
using ostrel::TrackLane;

void ItemEdits::seekToNewItem(double start, double duration) {
    if (!model_.query().isPlaying())
        model_.transport().seek(start + model_.query().trimStart() + std::min(duration * 0.5, 0.6));
}

namespace NewTitles {

NewItemSpan spanAt(double at, double range) { return newItemSpanAt(at, range, kSeconds); }

Title text(const AppModel& model, NewItemSpan span) {
    Title title;
    title.y = model.aspect() == ostrel::OutputAspect::landscape ? 0.09f : 0.1f;
    title.start = span.start;
    title.duration = span.duration;
    return title;
}

Title picture(const std::filesystem::path& file, std::optional<double> aspect, NewItemSpan span) {
    Title title;
    title.image = file;
    title.text = "";
    title.y = 0.5f;
    title.size = aspect ? float(0.4 / std::max(*aspect, 1.0)) : 0.4f;
    title.animIn = ostrel::TextAnim::fade;
    title.start = span.start;
    title.duration = span.duration;
    return title;
}

}  // namespace NewTitles

void ItemEdits::addTitle() {
    if (noticed(model_, laneOpen(model_, TrackLane::titles))) return;
    const auto span = newItemSpan(model_, NewTitles::kSeconds);
    if (!span) return;
    model_.checkpoint();
    NewTitle made{NewTitles::text(model_, *span)};
    const Title& title = made.title;
    if (!addTitle(made)) return;
    model_.select(Selection::title(title.id));
    model_.window().setEditingTitle(title.id);
    seekToNewItem(title.start, title.duration);
}

Edited<ItemEdits::AddedTitle> ItemEdits::addTitle(const NewTitle& spec) {
    if (auto open = laneOpen(model_, TrackLane::titles); !open) return ostrel::fail(open.error());
    AddedTitle added{spec.title.id};
    auto next = model_.titles();
    const bool firstText = !spec.title.isPicture() &&
                           std::all_of(next.begin(), next.end(), [](const Title& t) { return t.isPicture(); });
    if (firstText && !spec.keepDeviceSize && model_.style().deviceScale > kFirstHeadlineScale) {
        model_.updateStyle([](ostrel::Style& s) { s.deviceScale = kFirstHeadlineScale; });
        added.deviceShrunk = true;
    }
    next.push_back(spec.title);
    model_.setTitles(std::move(next));
    return added;
}

EditStatus ItemEdits::editTitles(const ListEdit<Title>& edit) {
    if (auto open = laneOpen(model_, TrackLane::titles); !open) return open;
    auto next = editedList(model_.titles(), edit, "title");
    if (!next) return ostrel::fail(next.error());
    model_.setTitles(std::move(next).value());
    return ostrel::Ok{};
}

EditStatus ItemEdits::setTitles(std::vector<Title> titles) {
    if (auto open = laneOpen(model_, TrackLane::titles); !open) return open;
    model_.setTitles(std::move(titles));
    return ostrel::Ok{};
}

ostrel::Task<std::optional<ItemEdits::Path>> ItemEdits::choosePicture(std::string message,
                                                                       ostrel::CancelToken token) {
    if (!model_.prompter()) co_return std::nullopt;
    const OpenPanel panel{FileKinds::picture, std::move(message)};
    const auto chosen = co_await model_.prompter()->openedOne(panel, token);
    if (!chosen) co_return std::nullopt;
    const auto aspectOf =
        ports.audioFiles ? ports.audioFiles->pictureAspect(*chosen) : ostrel::TitleRenderer::pictureAspect(*chosen);
    if (aspectOf) co_return chosen;
    model_.prompter()->tell("Couldn't read “" + chosen->filename().string() + "”",
                   "Choose a PNG, JPEG, HEIC, TIFF, GIF or WebP picture.");
    co_return std::nullopt;
}

void ItemEdits::addPicture() {
    if (noticed(model_, laneOpen(model_, TrackLane::titles)) || !model_.prompter()) return;
    model_.tasks().keep(addPictureTask(model_.tasks().token()));
}

ostrel::Task<> ItemEdits::addPictureTask(ostrel::CancelToken token) {
    const auto file = co_await choosePicture("Choose a picture to show on the video", token);
    if (!file) co_return;
    const auto span = newItemSpan(model_, NewTitles::kSeconds);
    if (!span) co_return;
    model_.checkpoint();
    const auto ratio =
        ports.audioFiles ? ports.audioFiles->pictureAspect(*file) : ostrel::TitleRenderer::pictureAspect(*file);
    const Title title = NewTitles::picture(*file, ratio, *span);
    auto next = model_.titles();
    next.push_back(title);
    model_.setTitles(next);
    model_.select(Selection::title(title.id));
    model_.window().setInspectorTab(InspectorTab::item);
    model_.window().setShowInspector(true);
    seekToNewItem(title.start, title.duration);
}

void ItemEdits::replacePicture(const ostrel::Uuid& id) {
    const auto& list = model_.titles();
    if (std::none_of(list.begin(), list.end(), [&](const Title& t) { return t.id == id && t.isPicture(); })) return;
    if (model_.prompter()) model_.tasks().keep(replacePictureTask(id, model_.tasks().token()));
}

ostrel::Task<> ItemEdits::replacePictureTask(ostrel::Uuid id, ostrel::CancelToken token) {
    const auto file = co_await choosePicture("Choose the picture to show instead", token);
    if (!file) co_return;
    // The picture may have gone while the panel was up.
    const auto& list = model_.titles();
    if (std::none_of(list.begin(), list.end(), [&](const Title& t) { return t.id == id && t.isPicture(); })) co_return;
    model_.checkpoint();
    auto next = model_.titles();
    for (auto& t : next)
        if (t.id == id && t.isPicture()) {
            t.image = *file;
            break;
        }
    model_.setTitles(next);
}

void ItemEdits::toggleBoldOfEditedTitle() {
    const auto editing = model_.window().editingTitle();
    if (!editing) return;
    auto next = model_.titles();
    auto it = std::find_if(next.begin(), next.end(), [&](const Title& t) { return t.id == *editing; });
    if (it == next.end()) return;
    using W = ostrel::TitleWeight;
    it->weight = it->weight == W::bold || it->weight == W::heavy ? W::regular : W::bold;
    model_.setTitles(next);
}

void ItemEdits::removeTitle(const ostrel::Uuid& id) {
    model_.checkpoint();
    auto next = model_.titles();
    std::erase_if(next, [&](const Title& t) { return t.id == id; });
    model_.setTitles(next);
    const auto s = model_.selection();
    if (s && s->kind == Selection::Kind::title && s->id == id) model_.select(std::nullopt);
}

void ItemEdits::chooseLogo() {
    if (!model_.prompter()) return;
    model_.tasks().keep(chooseLogoTask(model_.tasks().token()));
}

ostrel::Task<> ItemEdits::chooseLogoTask(ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::anyImage, "Choose a logo or app icon"};
    const auto chosen = co_await model_.prompter()->openedOne(panel, token);
    if (!chosen) co_return;
    auto c = model_.cards();
    c.logo = *chosen;
    model_.setCards(c);
}

ItemEdits::OptionalNumber ItemEdits::titleOverZoomedScreen(const Title& title) const {
    if (title.isPicture() || title.depth != ostrel::LayerDepth::front ||
        title.background != ostrel::TitleBackground::none)
        return std::nullopt;
    std::vector<ostrel::CameraShot> zooming;
    for (const auto& s : model_.shots()) {
        if (s.isDevice()) continue;
        using K = ostrel::CameraMoveKind;
        const bool keyedZoom = s.kind == K::keyframes && std::any_of(s.keys.begin(), s.keys.end(), [](const auto& k) {
                                   return k.zoom > 1.15f;
                               });
        if (s.kind == K::zoomToArea || s.kind == K::pushIn || keyedZoom) zooming.push_back(s);
    }
    std::stable_sort(zooming.begin(), zooming.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    if (zooming.empty() || !ports.canvasPoints) return std::nullopt;
    const auto px = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    const auto box = ostrel::TitleRenderer::box(title, ostrel::Size{double(px.width), double(px.height)}, std::nullopt);
    const double bx = title.x - box.width / 2, by = title.y - box.height / 2;
    for (const auto& s : zooming) {
        const double lo = std::max(s.start, title.start);
        const double hi = std::min(s.start + s.duration, title.start + title.duration);
        if (!(hi > lo)) continue;
        for (int i = 0; i <= 10; ++i) {
            const double t = lo + (hi - lo) * i / 10;
            double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
            bool all = true;
            for (auto [cx, cy] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) {
                const auto p = ports.canvasPoints->framePoint(t, cx, cy);
                if (!p) {
                    all = false;
                    break;
                }
                x0 = std::min(x0, p->first), x1 = std::max(x1, p->first);
                y0 = std::min(y0, p->second), y1 = std::max(y1, p->second);
            }
            if (all && x0 < bx + box.width && bx < x1 && y0 < by + box.height && by < y1) return t;
        }
    }
    return std::nullopt;
}

}  // namespace nimbalo
