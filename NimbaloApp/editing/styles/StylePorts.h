#pragma once
// What templates and the style clipboard need beyond the model: the camera
// director, the system clipboard, the multi-device layout and the brand kit.
// The application hands in real ones; tests hand in fakes. None set: the
// operation behaves as if the answer were "nothing".
#include <functional>
#include <optional>
#include <string>

#include "OstrelKit/project/BrandKit.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/TitleMeasure.h"

namespace nimbalo {

// The automatic camera director as a template meets it.
class TemplateDirector {
public:
    virtual ~TemplateDirector() = default;
    // The camera shots hold moves the director made.
    virtual bool hasDirectorMove() const = 0;
    // Directs the camera again over the current shots; true when it changed them.
    virtual bool applyDirector() = 0;
};

// The system clipboard's typed items, as UTF-8 bytes.
class StyleClipboard {
public:
    virtual ~StyleClipboard() = default;
    // The bytes held under `type`; none when the clipboard has no such item.
    virtual std::optional<std::string> data(const std::string& type) const = 0;
    // Clears every item on the clipboard, then puts this one alone.
    virtual void replace(const std::string& type, const std::string& bytes) = 0;
};

namespace StyleTypes {
inline const std::string titleStyle = "com.quillane.nimbalo.title-style";
inline const std::string look = "com.quillane.nimbalo.look";
}  // namespace StyleTypes

struct StylePorts {
    TemplateDirector* director = nullptr;  // none: no director moves, nothing directed again
    StyleClipboard* clipboard = nullptr;   // none: copies go nowhere and pastes find nothing
    // Lays the extra devices out without a step of its own; none: they stay.
    std::function<void(ostrel::MultiDeviceLayout)> layOut;
    // The application's brand kit; none: the default kit.
    std::function<ostrel::BrandKit()> brandKit;
    const ostrel::TitleMeasure* measure = nullptr;  // none: the title renderer's
};

}  // namespace nimbalo
