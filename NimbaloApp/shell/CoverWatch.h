#pragma once
// Whether a shown window is wholly covered by other windows, heard as it
// changes. Qt's X11 windows ask the server for no visibility reports and
// count a mapped window as exposed however covered it is, so the X server's
// reports are heard on a connection of our own. Off X (or without a
// display) nothing is watched: a window counts as uncovered.
#include <QtGlobal>

#include <functional>
#include <memory>

class QWidget;

namespace nimbalo {

// Watches while it lives; reports come on the interface thread.
class CoverWatch {
public:
    virtual ~CoverWatch() = default;
};

using CoverChanged = std::function<void(bool covered)>;

// The X server's reports for the X window `window`, with `changed` called as
// it becomes wholly covered and as any of it shows again; none without a
// display or once the window is gone. It starts uncovered.
std::unique_ptr<CoverWatch> watchX11Window(quintptr window, CoverChanged changed);
// The same for a top-level widget of this application on the xcb platform;
// none on any other.
std::unique_ptr<CoverWatch> watchX11Covering(QWidget& window, CoverChanged changed);

}  // namespace nimbalo
