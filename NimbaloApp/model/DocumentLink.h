#pragma once
// The owning document, as the window's model reaches it: the change mark
// and the window.
namespace nimbalo {

class DocumentLink {
public:
    virtual ~DocumentLink() = default;
    virtual void updateChangeCount() = 0;
    virtual void refreshWindow() = 0;
};

}  // namespace nimbalo
