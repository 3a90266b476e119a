#include "OstrelBindings/FontSetup.h"

#include "engine/keyfont/FontConfig.h"

namespace ostrel {

const FontSetup& setUpFonts() {
    static const FontSetup setup = [] {
        const engine::keyfont::FontConfigStatus& status = engine::keyfont::load_font_config();
        return FontSetup{status.ok(), status.file.string(), status.message};
    }();
    return setup;
}

}  // namespace ostrel
