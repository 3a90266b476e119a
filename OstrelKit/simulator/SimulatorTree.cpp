#include "OstrelKit/simulator/SimulatorTree.h"

#include <cmath>

#include "OstrelKit/platform/Json.h"
#include "base/Num.h"

namespace ostrel {

namespace {

using Json = ostrel::json::Value;

// Tool output: only finite numbers count as numbers.
std::optional<double> treeNumber(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::string> treeText(const Json& obj, const char* key) {
    const auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

uint64_t treeTraits(const Json& obj) {
    const auto it = obj.find("traits");
    if (it == obj.end()) return 0;
    if (it->is_number_unsigned()) return it->get<uint64_t>();
    if (it->is_number_integer()) return 0;  // negative
    if (const auto d = treeNumber(*it)) return base::num::sat_cast<uint64_t>(*d);
    return 0;
}

int64_t treeBelow(const Json& obj) {
    const auto it = obj.find("below");
    if (it == obj.end()) return 0;
    if (it->is_number_unsigned()) {
        const uint64_t u = it->get<uint64_t>();
        return u > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(u);
    }
    if (it->is_number_integer()) return it->get<int64_t>();
    if (const auto d = treeNumber(*it)) return base::num::sat_cast<int64_t>(*d);
    return 0;
}

std::optional<Rect> treeFrame(const Json& obj) {
    const auto it = obj.find("frame");
    if (it == obj.end() || !it->is_array() || it->size() != 4) return std::nullopt;
    double v[4];
    for (size_t i = 0; i < 4; ++i) {
        const auto d = treeNumber((*it)[i]);
        if (!d) return std::nullopt;
        v[i] = *d;
    }
    return Rect{v[0], v[1], v[2], v[3]};
}

}  // namespace

std::string SimulatorTree::Element::role() const {
    if (isSearchField() || isTextEntry()) return "field";
    if (isKeyboardKey()) return "key";
    if (isAdjustable()) return "adjustable";
    if (isButton()) return "button";
    if (isLink()) return "link";
    if (isHeader()) return "header";
    if (isText()) return "text";
    if (isImage()) return "image";
    return "element";
}

bool SimulatorTree::Element::isTappable() const {
    const bool acts = isButton() || isLink() || isSearchField() || isAdjustable() || isTextEntry();
    return acts && !isDisabled() && !isKeyboardKey();
}

std::optional<SimulatorTree> SimulatorTree::read(std::string_view bytes) {
    auto parsed = ostrel::json::parse(bytes);
    if (!parsed) return std::nullopt;
    const Json& top = *parsed;
    if (!top.is_object()) return std::nullopt;
    const auto width = top.find("width");
    const auto height = top.find("height");
    if (width == top.end() || height == top.end()) return std::nullopt;
    const auto w = treeNumber(*width);
    const auto h = treeNumber(*height);
    if (!w || !h) return std::nullopt;
    const auto list = top.find("elements");
    if (list == top.end() || !list->is_array()) return std::nullopt;
    for (const Json& item : *list)
        if (!item.is_object()) return std::nullopt;

    SimulatorTree tree;
    tree.app = treeText(top, "app").value_or("");
    tree.size = {*w, *h};
    tree.below = treeBelow(top);
    for (const Json& item : *list) {
        const auto frame = treeFrame(item);
        if (!frame) continue;
        Element e;
        e.label = treeText(item, "label");
        e.value = treeText(item, "value");
        e.id = treeText(item, "id");
        e.traits = treeTraits(item);
        e.frame = *frame;
        tree.elements.push_back(std::move(e));
    }
    return tree;
}

}  // namespace ostrel
