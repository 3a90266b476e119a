#include "NimbaloApp/editing/Features.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Features::Features(AppModel& m)
    : model(m),
      pictures(m),
      hover(m),
      timing(m),
      scans(m),
      clips(m),
      items(m),
      loading(m),
      recording(m),
      exports(m) {}

Features::Features(std::shared_ptr<AppModel> owned) : Features(*owned) { owned_ = std::move(owned); }

std::vector<std::string> Features::missingPorts() const { return model.missingPorts(); }

std::shared_ptr<AppModel> Features::sharedModel() {
    if (owned_) return owned_;
    return std::shared_ptr<AppModel>(std::shared_ptr<Features>(), &model);
}

std::shared_ptr<Features> makeFeatures(std::shared_ptr<AppModel> model) {
    return std::make_shared<Features>(std::move(model));
}

}  // namespace nimbalo
