#include "NimbaloApp/canvas/CanvasDrop.h"

#include <QString>

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/FileTypes.h"

namespace nimbalo::CanvasDrop {

namespace {

bool isProject(const std::filesystem::path& file) {
    const QString ext = QString::fromStdString(file.extension().string()).toLower();
    return ext == ".kestrune" || ext == ".nimbalo";
}

}  // namespace

Plan plan(const std::vector<std::filesystem::path>& dropped, bool hasRecording) {
    using K = Plan::Kind;
    const auto project = std::find_if(dropped.begin(), dropped.end(), isProject);
    if (project != dropped.end()) return {K::openProject, {*project}};
    if (hasRecording) return {K::import, dropped};
    for (const auto& file : dropped)
        if (ostrel::FileTypes::isMovie(file) || ostrel::FileTypes::isPicture(file)) return {K::openMedia, {file}};
    return {K::refuse, {}};
}

bool carryOut(Features& features, const Plan& plan) {
    using K = Plan::Kind;
    switch (plan.kind) {
        case K::openProject: {
            const auto file = plan.files.front();
            Features* f = &features;
            features.model.later(0, [f, file] { f->loading.open(file); });
            return true;
        }
        case K::openMedia: features.loading.open(plan.files.front()); return true;
        case K::import: return features.items.importFiles(plan.files);
        case K::refuse: return false;
    }
    return false;
}

}  // namespace nimbalo::CanvasDrop
