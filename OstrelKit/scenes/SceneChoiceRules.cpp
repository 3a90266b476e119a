#include "OstrelKit/scenes/SceneChoiceRules.h"

#include "OstrelKit/scenes/SceneLibrary.h"

namespace ostrel {

std::string title(const SceneChoice& choice) {
    const auto p = SceneLibrary::parts(choice.id);
    if (!p) return choice.id;
    return SceneLibrary::title(p->scene) + " \u00B7 " + SceneLibrary::title(p->shot);
}

SceneOptions options(const SceneChoice& choice) {
    return SceneOptions{SceneLibrary::folderFor(choice.id), choice.brightness, choice.mainScreen};
}

}  // namespace ostrel
