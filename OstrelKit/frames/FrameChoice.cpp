#include <algorithm>
#include <cmath>
#include <limits>

#include "OstrelKit/frames/Bezels.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/records/DeviceSizeInfo.h"

namespace ostrel::Bezels {

namespace {

double misfitOf(const Bezel& b, double aspect) { return std::fabs(std::log(b.screenAspect() / std::fmax(aspect, 0.001))); }

bool hasColor(const Device& d, const std::string& color) {
    return std::any_of(d.bezels.begin(), d.bezels.end(), [&](const Bezel& b) { return b.color == color; });
}

bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

bool isDuoScreen(double w, double h) { return isDuoInner(w, h) || DeviceSizes::isDuoOuter(w, h); }

}  // namespace

double Device::misfit(double aspect) const {
    double best = std::numeric_limits<double>::infinity();
    for (const Bezel& b : bezels) best = std::fmin(best, misfitOf(b, aspect));
    return best;
}

std::optional<Bezel> Device::bezel(const std::optional<std::string>& color, double aspect) const {
    if (bezels.empty()) return std::nullopt;
    const std::string used = color && hasColor(*this, *color) ? *color : bezels.front().color;
    const double a = std::fmax(aspect, 0.001);
    const double best = misfit(a);
    const Bezel* nearest = nullptr;
    const Bezel* firstNear = nullptr;
    for (const Bezel& b : bezels) {
        const double m = misfitOf(b, a);
        if (!(m < best + 0.25)) continue;
        if (!firstNear) firstNear = &b;
        if (b.color == used && (!nearest || m < misfitOf(*nearest, a))) nearest = &b;
    }
    if (nearest) return *nearest;
    if (firstNear) return *firstNear;
    return bezels.front();  // every misfit was not a number
}

Category category(double w, double h) {
    if (!(w > 0) || !(h > 0) || isDuoScreen(w, h)) return Category::iPhone;
    const double r = w / h;
    if (h <= 560 && w >= 200 && w < h && r >= 0.78 && r <= 0.87) return Category::watch;
    if (isComputerScreen(w, h) || isWholeScreen(w, h)) return Category::mac;
    if (r > 0.6 && r < 1.7) return Category::iPad;
    return Category::iPhone;
}

std::optional<Bezel> pick(double w, double h, const std::vector<Device>& among, const std::optional<Bezel>& current,
                          DeviceSize size, const std::optional<std::string>& color) {
    if (!(w > 0) || !(h > 0)) return std::nullopt;
    Category cat = category(w, h);
    if (cat == Category::iPhone && isAndroid(size) &&
        std::any_of(among.begin(), among.end(), [](const Device& d) { return d.category == Category::android; }))
        cat = Category::android;

    std::vector<const Device*> candidates;
    for (const Device& d : among)
        if (d.category == cat) candidates.push_back(&d);

    const bool inner = isDuoInner(w, h);
    const bool outer = DeviceSizes::isDuoOuter(w, h);
    if (inner || outer) {
        std::vector<const Device*> duo, exact;
        for (const Device* d : candidates) {
            if (!contains(d->name, "Duo")) continue;
            duo.push_back(d);
            if (contains(d->name, inner ? "Inner" : "Outer")) exact.push_back(d);
        }
        candidates = exact.empty() ? duo : exact;
    } else if (cat == Category::iPhone) {
        std::erase_if(candidates, [](const Device* d) { return contains(d->name, "Duo"); });
    }
    if (candidates.empty()) return std::nullopt;

    const double ratio = w / h;
    std::optional<std::string_view> preferredName;
    if (cat == Category::mac) {
        const auto isDisplay = [](const std::string& n) { return n == "Studio Display" || n == "Studio Display XDR"; };
        if (!current || isDisplay(current->device)) {
            if (size == DeviceSize::monitor) preferredName = "Studio Display";
            if (size == DeviceSize::monitorXdr) preferredName = "Studio Display XDR";
        }
    } else if (cat == Category::android) {
        preferredName = androidFrameName(size);
    }
    const Device* preferred = nullptr;
    if (preferredName)
        for (const Device* d : candidates)
            if (d->name == *preferredName) {
                preferred = d;
                break;
            }

    if (current) {
        for (const Device* d : candidates) {
            if (d->name != current->device) continue;
            if (!preferred || preferred->name == d->name) return d->bezel(current->color, ratio);
            break;
        }
    }

    const Device* chosen = preferred;
    if (!chosen && cat == Category::iPhone && !inner && !outer) {
        const bool wantMax = size == DeviceSize::proMax;
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
            if (contains((*it)->name, "Pro") && contains((*it)->name, "Pro Max") == wantMax) {
                chosen = *it;
                break;
            }
    }
    if (!chosen) {
        std::vector<const Device*> order(candidates.rbegin(), candidates.rend());
        std::stable_partition(order.begin(), order.end(), [](const Device* d) { return d->name.starts_with("iMac"); });
        double bestMisfit = 0;
        for (const Device* d : order) {
            const double m = d->misfit(ratio);
            if (!chosen || m < bestMisfit - 0.0001) {
                chosen = d;
                bestMisfit = m;
            }
        }
    }
    std::optional<std::string> use = color;
    if (current && hasColor(*chosen, current->color)) use = current->color;
    return chosen->bezel(use, ratio);
}

}  // namespace ostrel::Bezels
