#include "NimbaloApp/kit/PopupPlace.h"

#include <algorithm>

namespace nimbalo::PopupPlace {

QRect beside(const QRect& anchor, QSize popup, const QRect& screen) {
    const int below = screen.bottom() + 1 - (anchor.bottom() + 1);
    const int above = anchor.top() - screen.top();
    const bool down = popup.height() <= below || below >= above;
    const int height = std::min(popup.height(), std::max(down ? below : above, 0));
    const int width = std::min(popup.width(), screen.width());
    const int centred = anchor.left() + anchor.width() / 2 - width / 2;
    const int x = std::clamp(centred, screen.left(), screen.right() + 1 - width);
    const int y = down ? anchor.bottom() + 1 : anchor.top() - height;
    return QRect(x, y, width, height);
}

}  // namespace nimbalo::PopupPlace
