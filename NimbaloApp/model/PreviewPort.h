#pragma once
// The live preview and the owning document, as the window's model reaches them.
#include "OstrelKit/preview/IPreview.h"

namespace nimbalo {

// The window's live preview, as the model and its features reach it.
using PreviewPort = ostrel::IPreview;

// The owning document, as the model reaches it: the change mark and the window.
class DocumentLink {
public:
    virtual ~DocumentLink() = default;
    virtual void updateChangeCount() = 0;
    virtual void refreshWindow() = 0;
};

}  // namespace nimbalo
